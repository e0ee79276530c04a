/*
 * Stores named text records as enciphered files, with each public call resolving to a folder and
 * then to the matching call that takes the folder itself. A save enciphers the text first, then
 * either queues the bytes on SaveWriter or flushes that queue and writes at once, depending on the
 * shared count writeBehind_. Reads go through FileManager and hand back its status along with the
 * text. Failures end as log lines, so callers get no error from a save or a delete.
 */
#include "framework/core/LocalTextStore.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/SafeFile.h"
#include "framework/core/AppSetting.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/GamePath.h"
#include "framework/core/SaveWriter.h"
#include "framework/core/XXTEAHelper.h"

namespace GameFramework {
namespace {

constexpr std::string_view kNoFolder = "no data folder (the game's or the user's folder is not made)";

const std::string& FolderFor(bool perUser) {
    const GamePath& paths = GamePath::Instance();
    return perUser ? paths.MineGameDataPath() : paths.MineGameDataBasePath();
}

}  // namespace

int LocalTextStore::writeBehind_ = 0;

// A count rather than a flag, so scopes may nest: with two alive, the end of the inner one leaves
// 1 and saves are still queued until the outer one ends.
LocalTextStore::WriteBehind::WriteBehind() {
    ++writeBehind_;
}

LocalTextStore::WriteBehind::~WriteBehind() {
    --writeBehind_;
}

void LocalTextStore::Save(std::string_view name, std::string_view text, bool perUser) {
    SaveIn(FolderFor(perUser), name, text);
}

std::string LocalTextStore::Read(std::string_view name, bool perUser) {
    return ReadIn(FolderFor(perUser), name);
}

FileManager::EncipheredText LocalTextStore::ReadEnciphered(std::string_view name, bool perUser) {
    return ReadEncipheredIn(FolderFor(perUser), name);
}

void LocalTextStore::Delete(std::string_view name, bool perUser) {
    DeleteIn(FolderFor(perUser), name);
}

void LocalTextStore::DeleteAll() {
    const GamePath& paths = GamePath::Instance();
    const std::string& game = AppSetting::MineGameName();
    // Both halves of the path are checked before they are joined, since an empty game name would
    // leave just the root, and the emptying would then take in the folders of other games.
    if (paths.RootPath().empty() || !GamePath::IsValidFolderName(game)) {
        CLog::Error("删除本地文件发生异常: the game name \"" + game + "\" is not a folder of its own");
        return;
    }
    DeleteAllIn(paths.RootPath() + game);
}

// Plain joining with no separator added: "Data/" and "bag" give "Data/bag.txt", but "Data" would
// give "Databag.txt".
std::string LocalTextStore::PathOf(const std::string& folder, std::string_view name) {
    return folder + std::string(name) + ".txt";
}

void LocalTextStore::SaveIn(const std::string& folder, std::string_view name, std::string_view text) {
    // Tested before the path is built, because an empty folder would leave a bare relative name
    // such as "bag.txt", resolved against the working directory.
    if (folder.empty()) {
        CLog::Error("存储本地文件发生异常：" + std::string(kNoFolder));
        return;
    }
    const std::string path = PathOf(folder, name);
    if (FileManager::IsKeptInPlace(path)) {
        CLog::Error("存储本地文件发生异常：" + path +
                    " is unreadable and could not be set aside; it is not written over");
        return;
    }
    // Enciphered before the choice of route, so a queued save owns its bytes and does not depend
    // on the caller's text after the return.
    Bytes cipher = XXTEAHelper::Encrypt(TextEncoding::GetBytes(text), BuildSettings::EncryptKey);
    if (writeBehind_ > 0) {
        SaveWriter::Instance().Queue(path, std::move(cipher), "存储本地文件发生异常：");
        return;
    }
    // Earlier queued saves go out first; otherwise an older queued text for the same path could
    // land on top of this newer one.
    SaveWriter::Instance().Flush();
    std::error_code ec;
    // An existing folder is no error here, so only ec is tested, not the returned bool.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) {
        CLog::Error("存储本地文件发生异常：" + ec.message());
        return;
    }
    std::string error;
    if (!engine::SafeFile::WriteAtomically(path, cipher, &error)) {
        CLog::Error("存储本地文件发生异常：" + error);
    }
}

std::string LocalTextStore::ReadIn(const std::string& folder, std::string_view name) {
    return ReadEncipheredIn(folder, name).text;
}

FileManager::EncipheredText LocalTextStore::ReadEncipheredIn(const std::string& folder,
                                                             std::string_view name) {
    if (folder.empty()) {
        CLog::Error("读取本地文件发生异常" + std::string(kNoFolder));
        return {};
    }
    const std::string path = PathOf(folder, name);
    FileManager::EncipheredText read = FileManager::ReadEnciphered(path, BuildSettings::EncryptKey);
    // Only this status is logged; a missing file is an ordinary result that the caller sees in the
    // status.
    if (read.status == FileManager::EncipheredText::Status::Unreadable) {
        CLog::Error("读取本地文件发生异常" + read.error);
    }
    return read;
}

void LocalTextStore::DeleteIn(const std::string& folder, std::string_view name) {
    if (folder.empty()) {
        CLog::Error("删除本地文件发生异常" + std::string(kNoFolder));
        return;
    }
    // Flushed before the file is looked for, so that a save still in the queue cannot bring the
    // record back after its removal.
    SaveWriter::Instance().Flush();
    const std::string path = PathOf(folder, name);
    std::error_code ec;
    // A record that was never saved ends here quietly, and a folder that happens to bear the name
    // is left alone.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return;
    }
    std::filesystem::remove(path, ec);
    if (ec) {
        CLog::Error("删除本地文件发生异常" + ec.message());
    }
}

void LocalTextStore::DeleteAllIn(const std::string& folder) {
    if (folder.empty()) {
        CLog::Error("删除本地文件发生异常" + std::string(kNoFolder));
        return;
    }
    FileManager::DeletDir(folder);
}

}  // namespace GameFramework
