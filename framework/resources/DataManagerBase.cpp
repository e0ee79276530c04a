#include "framework/resources/DataManagerBase.h"

#include "engine/TypeRegistry.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/GamePath.h"
#include "framework/core/LocalTextStore.h"
#include "framework/core/SdkServices.h"
#include "framework/core/XXTEAHelper.h"
#include "framework/resources/DataServiceLink.h"
#include "framework/resources/ILoginProcedure.h"

namespace GameFramework {
namespace {

bool ServiceInUse(const DataManagerBase& manager) {
    return manager.AutoSyn && SdkServices::Instance().IsUseServer();
}

}  // namespace

const std::string& DataManagerBase::DataKey() const {
    if (dataKey_.empty()) {
        const std::string fullName = engine::TypeRegistry::FullNameOf(typeid(*this));
        const std::size_t dot = fullName.rfind('.');
        dataKey_ = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    }
    return dataKey_;
}

void DataManagerBase::SaveLocalData(const std::string& json) {
    const bool service = ServiceInUse(*this);
    if (SaveLocalEnabled) {
        WriteLocalData(json);
        if (service) {
            DataServiceLink::Instance().AddGameVer(DataKey());
        }
    }
    if (service) {
        DataServiceLink::Instance().RequestUploadGameData(DataKey(), json);
    }
}

std::string DataManagerBase::ReadLocalData() {
    FileManager::EncipheredText read = LocalTextStore::ReadEnciphered(DataKey(), AutoSyn);
    switch (read.status) {
        case FileManager::EncipheredText::Status::Missing:
            return {};
        case FileManager::EncipheredText::Status::Unreadable:
            // The store sets a file it cannot read aside; one it could not move is still there and
            // must not be written over by the record kept in its place.
            localWriteBlocked_ = FileManager::IsKeptInPlace(LocalFilePath());
            return {};
        case FileManager::EncipheredText::Status::Read:
            break;
    }
    if (read.text.empty()) {
        // A saved record is never empty: the file was cut short.
        SetAsideLocalData("the record file is empty");
    }
    return std::move(read.text);
}

void DataManagerBase::UpdataData(bool fromServer) {
    if (fromServer && ServiceInUse(*this)) {
        DataServiceLink::Instance().RequestGameDataByKeys({DataKey()});
        return;
    }
    UpdateDataCallBack(ReadLocalData());
}

void DataManagerBase::UpdateDataCallBack(const std::string& /*json*/) {}

void DataManagerBase::SynServerTime(std::int64_t /*serverTime*/) {}

void DataManagerBase::WriteLocalData(const std::string& json) {
    // TryGame and OnlyLogin play without keeping anything on the device.
    if (static_cast<int>(ILoginProcedure::accountType()) < static_cast<int>(AccountType::None)) {
        return;
    }
    if (localWriteBlocked_) {
        CLog::Error("DataManager[" + DataKey() + "]: the unreadable record file " + LocalFilePath() +
                    " is still in place and is not written over");
        return;
    }
    LocalTextStore::Save(DataKey(), json, AutoSyn);
}

std::string DataManagerBase::LocalFilePath() const {
    const GamePath& paths = GamePath::Instance();
    const std::string& folder = AutoSyn ? paths.MineGameDataPath() : paths.MineGameDataBasePath();
    return folder.empty() ? std::string() : LocalTextStore::PathOf(folder, DataKey());
}

void DataManagerBase::SetAsideLocalData(std::string_view reason) {
    const std::string path = LocalFilePath();
    if (path.empty() || !FileManager::IsFileExists(path)) {
        return;
    }
    if (!FileManager::SetAside(path, reason)) {
        localWriteBlocked_ = true;
    }
}

}  // namespace GameFramework
