/*
 * Works out, per record key, whether the device or the server holds the newer copy, and drives the
 * transfers that follow. UserLogin loads the user's version file and asks for the server's
 * versions; OnServerVersions compares both sides and fills DownloadKeys and UploadKeys; Run sends
 * the requests. Reply handlers then strike keys off until CheckCompletion finds both lists empty.
 * LocalVersions is the working copy and reaches the disk through SaveVersionFile. Replies that
 * arrive while Syncing is false leave the versions alone.
 */
#include "framework/resources/GameDataVersionMgr.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/LocalTextStore.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/HttpManager.h"

namespace GameFramework {
namespace {

// Holds a pointer rather than the object, so that Reset can destroy the manager and the next
// Instance call builds a fresh one.
std::unique_ptr<GameDataVersionMgr>& InstancePtr() {
    static std::unique_ptr<GameDataVersionMgr> instance;
    return instance;
}

// The result points into the list, so adding or erasing entries may invalidate it. A key that is
// absent gives null.
const GameDataVersion* FindIn(const std::vector<GameDataVersion>& list, std::string_view key) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const GameDataVersion& v) { return v.dataKey == key; });
    return found == list.end() ? nullptr : &*found;
}

// An absent key changes nothing. The key must not refer to an element of the list, because the
// elements are moved while they are compared with it.
void Remove(std::vector<std::string>& keys, const std::string& key) {
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

// A copy of the pool's managers, so that a manager's operation may change the pool.
std::vector<std::shared_ptr<DataManagerBase>> AutoSynManagers() {
    // Stays empty when the pool has no manager list. The shared pointers keep each manager alive
    // while a caller walks the copy.
    std::vector<std::shared_ptr<DataManagerBase>> found;
    if (const auto* managers = DataManagerPool::Instance().Managers()) {
        for (const DataManagerPool::Entry& entry : *managers) {
            if (entry.manager->AutoSyn) {
                found.push_back(entry.manager);
            }
        }
    }
    return found;
}

}  // namespace

TOWER_REGISTER_RESET(GameDataVersionMgr, [] { GameDataVersionMgr::Reset(); })

GameDataVersionMgr& GameDataVersionMgr::Instance() {
    std::unique_ptr<GameDataVersionMgr>& instance = InstancePtr();
    if (!instance) {
        instance = std::make_unique<GameDataVersionMgr>();
    }
    return *instance;
}

void GameDataVersionMgr::Reset() {
    InstancePtr().reset();
    // A static member outlives the instance, so it has to be put back by hand.
    IsUseOldDataUpload = true;
}

GameDataVersion* GameDataVersionMgr::FindLocal(std::string_view key) {
    // The cast only undoes the const that FindIn adds; the entries belong to this non-const
    // object.
    return const_cast<GameDataVersion*>(FindIn(LocalVersions, key));
}

// Counts one save of a record. A key seen for the first time starts at -1 and ends at 0; a key at
// 4 goes to 5. The file is rewritten on each call.
void GameDataVersionMgr::AddGameVer(const std::string& key) {
    if (key.empty()) {
        CLog::Error("GameData:AddGameVer时，DataKey为空");
        return;
    }
    GameDataVersion* entry = FindLocal(key);
    if (entry == nullptr) {
        LocalVersions.push_back({key, -1});
        // Taken after the push_back, which may move the whole vector.
        entry = &LocalVersions.back();
    }
    ++entry->versionNumber;
    SaveVersionFile();
}

void GameDataVersionMgr::UserLogin(std::int64_t uid, bool forceDownload, bool uploadLocal) {
    const std::string uidText = std::to_string(uid);
    CLog::Log("GameData:开始数据同步：" + CLog::Masked(uidText));
    ForceDownload = forceDownload;
    bool refresh = true;
    // Must be compared before SetLoginUserID below overwrites the previous ID, or each login would
    // look like a repeat.
    if (uidText == GlobalData::LoginUserID()) {
        CLog::Log("GameData:和上次登陆ID一样 不用刷新内存数据");
        refresh = false;
    }
    GlobalData::SetLoginUserID(uidText);
    UserDataPrefs::OnSave();
    if (forceDownload) {
        CLog::Warning("GameData:强制下载数据");
        refresh = true;
    }
    GamePath::Instance().RefreshUserPath();
    UploadAll = false;
    // A first upload of local data takes the place of the refresh: the managers' memory is then
    // left as it is, even for a different user.
    if (GlobalData::IsSynLocalData() == 0 && uploadLocal) {
        UploadAll = true;
        CLog::Warning("GameData:强制上传数据");
    } else if (refresh) {
        CLog::Log("GameData:刷新一下内存数据");
        for (const auto& manager : AutoSynManagers()) {
            manager->UpdataData(false);
        }
    }
    // The local versions have to be in place before the server's answer is compared with them. The
    // old server list goes too, because OnServerVersions merges into it and would otherwise mix in
    // the last user's keys.
    LoadVersionFile(uidText);
    ServerVersions.clear();
    // Set before the request, since OnRequestFailed ignores failures while neither this flag nor
    // Syncing is set.
    waitingForVersions_ = true;
    HttpManager::Instance()->RequestAllGameDataVer();
}

void GameDataVersionMgr::LoadVersionFile(const std::string& uidText) {
    GamePath::Instance().CreateUserFolder(uidText);
    const std::string text = LocalTextStore::Read(VersionFileName, true);
    LocalVersions.clear();
    if (!text.empty()) {
        // With exceptions switched off, broken text yields a value that is not an array. It ends
        // in the error branch with an empty list, which Reconcile refills at -1.
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_array()) {
            for (const nlohmann::json& line : parsed) {
                // One bad line is skipped alone; the other lines still count.
                if (!line.is_object() || !line.contains("dataKey") || !line["dataKey"].is_string()) {
                    continue;
                }
                GameDataVersion version{line["dataKey"].get<std::string>(), -1};
                // A missing or non-integer number leaves the key at -1, so any server version from
                // 0 up counts as newer.
                if (line.contains("versionNumber") && line["versionNumber"].is_number_integer()) {
                    version.versionNumber = line["versionNumber"].get<int>();
                }
                // A key named twice keeps its first line.
                if (FindLocal(version.dataKey) == nullptr) {
                    LocalVersions.push_back(std::move(version));
                }
            }
        } else {
            CLog::Error("GameData:the version file of user " + CLog::Masked(uidText) +
                        " is not a JSON array");
        }
    } else {
        CLog::Warning("Login:用户[" + CLog::Masked(uidText) + "] 本地为拥有版本文件");
    }
    Reconcile();
}

// Brings LocalVersions in line with the managers that synchronise. With a at 3 and b at 5 in the
// file, and managers for b and c, the result is b at 5 and c at -1.
void GameDataVersionMgr::Reconcile() {
    const auto managers = AutoSynManagers();
    for (const auto& manager : managers) {
        if (FindLocal(manager->DataKey()) == nullptr) {
            LocalVersions.push_back({manager->DataKey(), -1});
        }
    }
    std::erase_if(LocalVersions, [&](const GameDataVersion& version) {
        return std::none_of(managers.begin(), managers.end(),
                            [&](const auto& manager) { return manager->DataKey() == version.dataKey; });
    });
    SaveVersionFile();
}

// Also reached through the service link outside a synchronisation; OnGameDataReply then delivers
// the records without touching versions.
void GameDataVersionMgr::RequestGameDataByKeys(const std::vector<std::string>& keys) {
    HttpManager::Instance()->RequestGameData(keys);
}

void GameDataVersionMgr::OnServerVersions(const OrderedPairs<int>& versions) {
    waitingForVersions_ = false;
    for (const auto& [key, version] : versions) {
        if (const GameDataVersion* known = FindIn(ServerVersions, key)) {
            // Known keys are updated in place, so a key repeated in the reply ends with its last
            // number.
            const_cast<GameDataVersion*>(known)->versionNumber = version;
        } else {
            ServerVersions.push_back({key, version});
        }
    }
    DownloadKeys.clear();
    UploadKeys.clear();
    // The three policies exclude each other, and a forced download wins over UploadAll. It takes
    // each key the server lists without comparing numbers and uploads nothing.
    if (ForceDownload) {
        for (const GameDataVersion& server : ServerVersions) {
            DownloadKeys.push_back(server.dataKey);
        }
    } else if (UploadAll) {
        for (const GameDataVersion& local : LocalVersions) {
            CLog::Warning("GameData:触发老用户数据绑定,强制上传本地数据");
            UploadKeys.push_back(local.dataKey);
        }
    } else {
        // Local 3 against server 5 downloads, 5 against 3 uploads, and equal numbers do neither. A
        // key known to one side only is copied to the other. Both tests are strict, so no key
        // lands in both lists.
        for (const GameDataVersion& server : ServerVersions) {
            const GameDataVersion* local = FindIn(LocalVersions, server.dataKey);
            if (local == nullptr || local->versionNumber < server.versionNumber) {
                DownloadKeys.push_back(server.dataKey);
            }
        }
        for (const GameDataVersion& local : LocalVersions) {
            const GameDataVersion* server = FindIn(ServerVersions, local.dataKey);
            if (server == nullptr || server->versionNumber < local.versionNumber) {
                UploadKeys.push_back(local.dataKey);
            }
        }
    }
    Run();
}

void GameDataVersionMgr::Run() {
    // Set before the check, because CheckCompletion clears it again when there is nothing to
    // transfer; the end is then announced without a request.
    Syncing = true;
    CheckCompletion();
    if (!Syncing) {
        return;
    }
    // Copies: the requests may answer (and change the lists) before these return.
    const std::vector<std::string> downloads = DownloadKeys;
    const std::vector<std::string> uploads = UploadKeys;
    if (!downloads.empty()) {
        RequestGameDataByKeys(downloads);
    }
    if (uploads.empty()) {
        return;
    }
    if (IsUseOldDataUpload) {
        DataManagerPool::Instance().UploadDataByKeys(uploads);
        return;
    }
    for (const std::string& key : uploads) {
        for (const auto& manager : AutoSynManagers()) {
            if (manager->DataKey() == key) {
                CLog::Log("Login:账号数据同步 ------需要上传数据[" + key + "]");
                // This overload only queues the text; HttpManager sends the queued records
                // together a few frames later.
                HttpManager::Instance()->RequestUploadGameData(key,
                                                               LocalTextStore::Read(key, manager->AutoSyn));
                break;
            }
        }
    }
}

void GameDataVersionMgr::OnGameDataReply(const std::vector<GameDataEntry>& entries) {
    for (const GameDataEntry& entry : entries) {
        // Records are delivered even outside a synchronisation; only the bookkeeping below depends
        // on Syncing.
        DataManagerPool::Instance().OnServerData(entry.dataKey, entry.JsonData);
        if (!Syncing) {
            continue;
        }
        // Struck off before the checks below, so a record without a local entry or a usable
        // version still counts as settled and cannot hold up the end.
        Remove(DownloadKeys, entry.dataKey);
        GameDataVersion* local = FindLocal(entry.dataKey);
        if (local == nullptr) {
            // No synchronised manager has this key: there is no version to keep for it.
            CLog::Warning("GameData:数据[" + entry.dataKey + "] has no local version; skipped");
            continue;
        }
        if (entry.versionNumber == -1) {
            CLog::Warning("GameData:数据[" + entry.dataKey + "]版本号异常[-1]");
            continue;
        }
        local->versionNumber = entry.versionNumber;
    }
    // Outside a synchronisation the key lists may be empty, and the check would announce an end
    // that nobody started.
    if (Syncing) {
        CheckCompletion();
    }
}

void GameDataVersionMgr::OnUploadReply(const OrderedPairs<int>& versions) {
    // Ordinary saves upload through the same protocol; their replies leave the version numbers to
    // AddGameVer.
    if (!Syncing) {
        return;
    }
    for (const auto& [key, version] : versions) {
        CLog::Log("GameData:数据上传成功" + key);
        Remove(UploadKeys, key);
        if (GameDataVersion* local = FindLocal(key)) {
            // Taking over the server's number makes both sides equal, so the next login does not
            // transfer this record again.
            local->versionNumber = version;
        }
    }
    CheckCompletion();
}

void GameDataVersionMgr::OnRequestFailed(int protocol) {
    // Ends a synchronisation once. If the download and the upload both fail, the second failure
    // finds both flags down and sends no second message.
    if (!Syncing && !waitingForVersions_) {
        return;
    }
    // State is settled before the message goes out, so a listener that logs in again at once does
    // not have its new state wiped here.
    Syncing = false;
    waitingForVersions_ = false;
    DownloadKeys.clear();
    UploadKeys.clear();
    // The versions settled so far are kept; the rest is decided again at the next login.
    SaveVersionFile();
    CLog::Warning("Login:同步数据失败 " + ProtocolName(protocol));
    MsgDispatcher::SendMessage(GlobalEventType::LoginSynDataFail, MsgArgs{protocol});
}

void GameDataVersionMgr::CheckCompletion() {
    if (!DownloadKeys.empty() || !UploadKeys.empty()) {
        return;
    }
    // Recorded only when no key is left open, so a forced upload that broke off can be repeated at
    // a later login. Once it is 1, UserLogin no longer sets UploadAll.
    if (UploadAll) {
        GlobalData::SetIsSynLocalData(1);
        UserDataPrefs::OnSave();
    }
    Syncing = false;
    SaveVersionFile();
    CLog::LogCode("Login:同步数据完成");
    MsgDispatcher::SendMessage(GlobalEventType::LoginSynDataOver);
}

void GameDataVersionMgr::SaveVersionFile() {
    VersionList = LocalVersions;
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const GameDataVersion& version : VersionList) {
        // Two pairs that start with a string become a JSON object, as in
        // {"dataKey":"a","versionNumber":3}; ordered_json keeps the fields in this order.
        lines.push_back({{"dataKey", version.dataKey}, {"versionNumber", version.versionNumber}});
    }
    LocalTextStore::Save(VersionFileName, lines.dump(), true);
}

}  // namespace GameFramework
