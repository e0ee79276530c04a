#include "framework/core/LocalTextStore.h"

#include <filesystem>
#include <system_error>

#include "engine/SafeFile.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/XXTEAHelper.h"

namespace GameFramework {

std::string LocalTextStore::PathOf(const std::string& folder, std::string_view name) {
    return folder + std::string(name) + ".txt";
}

void LocalTextStore::Save(const std::string& folder, std::string_view name, std::string_view text) {
    const std::string path = PathOf(folder, name);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) {
        CLog::Error("存储本地文件发生异常：" + ec.message());
        return;
    }
    const Bytes cipher = XXTEAHelper::Encrypt(TextEncoding::GetBytes(text), BuildSettings::EncryptKey);
    std::string error;
    if (!engine::SafeFile::WriteAtomically(path, cipher, &error)) {
        CLog::Error("存储本地文件发生异常：" + error);
    }
}

std::string LocalTextStore::Read(const std::string& folder, std::string_view name) {
    const FileManager::EncipheredText read =
        FileManager::ReadEnciphered(PathOf(folder, name), BuildSettings::EncryptKey);
    if (read.status == FileManager::EncipheredText::Status::Unreadable) {
        CLog::Error("读取本地文件发生异常" + read.error);
    }
    return read.text;
}

void LocalTextStore::Delete(const std::string& folder, std::string_view name) {
    const std::string path = PathOf(folder, name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return;
    }
    std::filesystem::remove(path, ec);
    if (ec) {
        CLog::Error("删除本地文件发生异常" + ec.message());
    }
}

void LocalTextStore::DeleteAll(const std::string& folder) {
    if (folder.empty()) {
        CLog::Error("删除本地文件发生异常: no folder given");
        return;
    }
    FileManager::DeletDir(folder);
}

}  // namespace GameFramework
