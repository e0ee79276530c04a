#pragma once

#include <string>
#include <vector>

namespace GameFramework {

// What the data managers ask of the data service while it is in use: count a local save in the
// saved-game versions, queue a record for the batched upload, fetch records. The service is idle
// in this game (the account type never reaches Tourist or Account), so with nothing installed
// these do nothing; the data service installs its own when it is built. Main thread only.
class DataServiceLink {
public:
    virtual ~DataServiceLink() = default;

    // The link in use.
    static DataServiceLink& Instance();
    // Puts another link in place (null: the idle one); returns the one replaced. The caller keeps
    // it alive while it is installed; the reset between tests returns to the idle one.
    static DataServiceLink* Install(DataServiceLink* link);

    // One more local save of the record `key`.
    virtual void AddGameVer(const std::string& key);
    // Queues the record for the next batched upload.
    virtual void RequestUploadGameData(const std::string& key, const std::string& json);
    // Asks for the records; they arrive through DataManagerPool::OnServerData.
    virtual void RequestGameDataByKeys(const std::vector<std::string>& keys);
};

}  // namespace GameFramework
