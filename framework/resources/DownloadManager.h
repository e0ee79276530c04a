#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "framework/resources/DownloadAgent.h"
#include "framework/resources/DownloadCounter.h"
#include "framework/resources/DownloadEventArgs.h"
#include "framework/resources/DownloadTask.h"
#include "framework/resources/TaskPool.h"

namespace GameFramework {

class DownloadManager;

template <class Args>
using DownloadEventHandler = engine::Delegate<void(DownloadManager& sender, Args& args)>;

// Downloads files from addresses to local paths, on the scene object "DownloadManager" that
// survives scene loads. Each download is a task of the manager's pool, worked by a download agent
// with its own engine helper; agents are added on demand up to the pool's capacity. Events come in
// the order start, updates, then success or failure, on the main thread.
//
//   auto* downloads = DownloadManager::Instance();
//   downloads->AddDownloadSuccess([](DownloadManager&, DownloadSuccessEventArgs& e) { ... });
//   int id = downloads->AddDownload(target, url, /*priority=*/5);
//
// Targets must lie inside the device's persistent folder: a path leaving it is refused like an
// empty one. The index from address to queued download forgets a download as soon as it ends
// (success, failure or removal), so a failed or removed download can be queued again.
class DownloadManager final : public engine::Component {
public:
    static constexpr int kDefaultFlushSize = 0x100000;
    static constexpr float kDefaultTimeout = 300.0f;

    static DownloadManager* Instance();

    int AddDownload(const std::string& downloadPath, const std::string& downloadUri);
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, int priority);
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, std::any userData);
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, int priority,
                    std::any userData);

    bool RemoveDownload(int serialId);
    void RemoveAllDownloads();
    void ChangeDownTaskPriority(int serialId, int priority) { pool_.ChangeTaskPriority(serialId, priority); }
    // The first queued download of that address that has not ended, or -1.
    int HaveDownTask(const std::string& downloadUri) const;
    bool HaveDownTask(int serialId) const { return pool_.HaveDownTask(serialId); }
    std::vector<TaskInfo> GetAllDownloadInfos() const { return pool_.GetAllTaskInfos(); }

    bool Paused() const { return pool_.Paused(); }
    void SetPaused(bool paused) { pool_.SetPaused(paused); }
    int TotalAgentCount() const { return pool_.TotalAgentCount(); }
    int FreeAgentCount() const { return pool_.FreeAgentCount(); }
    int WorkingAgentCount() const { return pool_.WorkingAgentCount(); }
    int WaitingTaskCount() const { return pool_.WaitingTaskCount(); }
    int Capacity() const { return pool_.Capacity(); }
    void SetCapacity(int capacity) { pool_.SetCapacity(capacity); }

    // For downloads queued afterwards.
    int FlushSize() const { return flushSize_; }
    void SetFlushSize(int bytes) { flushSize_ = bytes; }
    float Timeout() const { return timeout_; }
    void SetTimeout(float seconds) { timeout_ = seconds; }
    // Bytes per second over all downloads.
    float CurrentSpeed() const { return counter_.CurrentSpeed(); }

    void AddDownloadStart(DownloadEventHandler<DownloadStartEventArgs> handler);
    void RemoveDownloadStart(const DownloadEventHandler<DownloadStartEventArgs>& handler);
    void AddDownloadUpdate(DownloadEventHandler<DownloadUpdateEventArgs> handler);
    void RemoveDownloadUpdate(const DownloadEventHandler<DownloadUpdateEventArgs>& handler);
    void AddDownloadSuccess(DownloadEventHandler<DownloadSuccessEventArgs> handler);
    void RemoveDownloadSuccess(const DownloadEventHandler<DownloadSuccessEventArgs>& handler);
    void AddDownloadFailure(DownloadEventHandler<DownloadFailureEventArgs> handler);
    void RemoveDownloadFailure(const DownloadEventHandler<DownloadFailureEventArgs>& handler);

    // One more agent over the helper; no capacity check.
    void AddDownloadAgentHelper(IDownloadAgentHelper* helper);

    // Ends every download, forgets the instance and destroys the manager's object.
    void Shutdown();

    // Whether a download may write to this path: inside the persistent folder, after "..", "."
    // and links that exist are resolved.
    static bool IsAllowedPath(const std::string& downloadPath);

protected:
    void Update() override;

private:
    void OnAgentStart(DownloadAgent& agent);
    void OnAgentUpdate(DownloadAgent& agent, std::int64_t bytes);
    void OnAgentSuccess(DownloadAgent& agent, std::int64_t length);
    void OnAgentFailure(DownloadAgent& agent, const std::string& errorMessage);
    void Forget(int serialId);

    TaskPool<DownloadTask> pool_;
    DownloadCounter counter_{1.0f, 10.0f};
    int flushSize_ = kDefaultFlushSize;
    float timeout_ = kDefaultTimeout;
    // Address -> serial ids of its downloads that have not ended, in queue order.
    std::map<std::string, std::vector<int>> uriIndex_;
    std::vector<DownloadEventHandler<DownloadStartEventArgs>> startHandlers_;
    std::vector<DownloadEventHandler<DownloadUpdateEventArgs>> updateHandlers_;
    std::vector<DownloadEventHandler<DownloadSuccessEventArgs>> successHandlers_;
    std::vector<DownloadEventHandler<DownloadFailureEventArgs>> failureHandlers_;
};

}  // namespace GameFramework
