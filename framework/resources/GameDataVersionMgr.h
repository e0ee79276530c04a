#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/resources/HttpResponses.h"

namespace GameFramework {

// One line of the version file: a saved record's key and how many saves it has seen.
struct GameDataVersion {
    std::string dataKey;
    int versionNumber = -1;
};

// Keeps the data managers' saved records in step between the device and the data service by
// version numbers. The device's versions live in the per-user file "GameDataVer"; at login the
// server's versions decide per key whether the record is downloaded or uploaded, and when every
// key is settled "GF_LoginSynDataOver" is sent. A request of the synchronisation that fails ends
// it with "GF_LoginSynDataFail" [protocol number]; the next login starts over. Main thread only.
class GameDataVersionMgr {
public:
    static constexpr std::string_view VersionFileName = "GameDataVer";
    // Uploads during a synchronisation go through the data managers' saves.
    static inline bool IsUseOldDataUpload = true;

    static GameDataVersionMgr& Instance();

    // In the order the keys were first added.
    std::vector<GameDataVersion> LocalVersions;
    std::vector<GameDataVersion> ServerVersions;
    bool Syncing = false;
    bool ForceDownload = false;
    std::vector<std::string> DownloadKeys;
    std::vector<std::string> UploadKeys;
    bool UploadAll = false;
    // What the version file holds as of the last save.
    std::vector<GameDataVersion> VersionList;

    void AddGameVer(const std::string& key);
    void UserLogin(std::int64_t uid, bool forceDownload, bool uploadLocal);
    void RequestGameDataByKeys(const std::vector<std::string>& keys);

    void OnServerVersions(const OrderedPairs<int>& versions);
    void OnGameDataReply(const std::vector<GameDataEntry>& entries);
    void OnUploadReply(const OrderedPairs<int>& versions);
    // A request of the synchronisation got no usable answer.
    void OnRequestFailed(int protocol);

    // The local entry of a key; null when there is none.
    GameDataVersion* FindLocal(std::string_view key);

    static void Reset();

private:
    void LoadVersionFile(const std::string& uidText);
    void Reconcile();
    void Run();
    void CheckCompletion();
    void SaveVersionFile();

    // Between UserLogin and the server's versions.
    bool waitingForVersions_ = false;
};

}  // namespace GameFramework
