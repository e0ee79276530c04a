#include "framework/resources/DataManagerPool.h"

#include <exception>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/resources/ModelRegister.h"

namespace GameFramework {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

struct DataManagerPoolAccess {
    static void Reset() { DataManagerPool::Instance().managers_.reset(); }
};

TOWER_REGISTER_RESET(DataManagerPool, [] { DataManagerPoolAccess::Reset(); })

DataManagerPool& DataManagerPool::Instance() {
    static DataManagerPool pool;
    return pool;
}

void DataManagerPool::OnInit() {
    managers_.emplace();
    RegisterManagers();
    CLog::LogCode("初始化DataManagerPool完成");
}

void DataManagerPool::RegisterManagers() {
    const std::string& gameName = AppSetting::MineGameName();
    for (const engine::TypeInfo* type : engine::TypeRegistry::Types()) {
        const nlohmann::json* value = type->FindMark(ModelRegister::kMark);
        if (value == nullptr) {
            continue;
        }
        const std::optional<ModelRegister> mark = ModelRegister::FromMark(*value);
        if (!mark) {
            throw GameFrameworkException("The ModelRegister mark of '" + std::string(type->FullName()) +
                                         "' is not {GameName, AutoSyn}.");
        }
        if (mark->GameName != gameName) {
            continue;
        }
        std::shared_ptr<DataManagerBase> manager = type->Create<DataManagerBase>();
        if (!manager) {
            throw GameFrameworkException("'" + std::string(type->FullName()) +
                                         "' is marked as a data manager but is not one.");
        }
        manager->AutoSyn = mark->AutoSyn;
        CLog::Log("[" + manager->DataKey() + "]设置数据是否自动同步：" + TrueFalse(manager->AutoSyn) +
                  "modelRegister的值：" + TrueFalse(mark->AutoSyn));
        manager->OnInit();
        Store(type->CppType(), std::move(manager));
    }
}

void DataManagerPool::Store(std::type_index type, std::shared_ptr<DataManagerBase> manager) {
    for (Entry& entry : *managers_) {
        if (entry.type == type) {
            entry.manager = std::move(manager);
            return;
        }
    }
    managers_->push_back({type, std::move(manager)});
}

std::shared_ptr<DataManagerBase> DataManagerPool::Find(std::type_index type) const {
    if (managers_) {
        for (const Entry& entry : *managers_) {
            if (entry.type == type) {
                return entry.manager;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<DataManagerBase> DataManagerPool::FindByKey(const std::string& key) const {
    if (managers_) {
        for (const Entry& entry : *managers_) {
            if (entry.manager->DataKey() == key) {
                return entry.manager;
            }
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<DataManagerBase>> DataManagerPool::Snapshot() const {
    std::vector<std::shared_ptr<DataManagerBase>> out;
    if (managers_) {
        out.reserve(managers_->size());
        for (const Entry& entry : *managers_) {
            out.push_back(entry.manager);
        }
    }
    return out;
}

void DataManagerPool::SaveData() {
    for (const std::shared_ptr<DataManagerBase>& manager : Snapshot()) {
        try {
            manager->OnSave();
        } catch (const std::exception& e) {
            engine::Log::Error("保存数据[" + manager->DataKey() + "]时发生异常=" + e.what());
        } catch (...) {
            engine::Log::Error("保存数据[" + manager->DataKey() + "]时发生异常=unknown exception");
        }
    }
}

void DataManagerPool::OnRelease() {
    SaveData();
    for (const std::shared_ptr<DataManagerBase>& manager : Snapshot()) {
        manager->OnRelease();
    }
    if (managers_) {
        managers_->clear();
    }
}

void DataManagerPool::OnServerData(const std::string& key, const std::string& json) {
    CLog::LogCode("接收到服务器回传数据Key[" + key + "] Info[" + json + "]");
    for (const std::shared_ptr<DataManagerBase>& manager : Snapshot()) {
        if (manager->DataKey() == key) {
            manager->UpdateDataCallBack(json);
            manager->WriteLocalData(json);
        }
    }
}

void DataManagerPool::UploadDataByKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const std::shared_ptr<DataManagerBase> manager = FindByKey(key);
        if (!manager) {
            continue;
        }
        CLog::Log("Login:账号数据同步 ------需要上传数据[" + key + "]");
        // Local writes come back on even when the save throws; left off, every later save of
        // the manager would be dropped.
        struct Restore {
            DataManagerBase& manager;
            ~Restore() { manager.SaveLocalEnabled = true; }
        } restore{*manager};
        manager->SaveLocalEnabled = false;
        manager->OnSave();
    }
}

void DataManagerPool::UpdateAllData() {
    for (const std::shared_ptr<DataManagerBase>& manager : Snapshot()) {
        manager->UpdataData(true);
    }
}

void DataManagerPool::UpdateDataByKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (const std::shared_ptr<DataManagerBase> manager = FindByKey(key)) {
            CLog::Warning("Login:账号数据同步 ------需要更新数据[" + key + "]");
            manager->UpdataData(true);
        }
    }
}

}  // namespace GameFramework
