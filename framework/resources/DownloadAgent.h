#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/resources/DownloadTask.h"
#include "framework/resources/IDownloadAgentHelper.h"
#include "framework/resources/ITaskAgent.h"

namespace GameFramework {

// Works one DownloadTask at a time: the body goes to the target path + ".download" (deleted first,
// so every download starts from byte 0) and replaces the target only once complete and of the
// received length; a failed download deletes it. The task fails with "Timeout" once it has run for its
// time-out in real seconds (the whole transfer, not an idle gap). Sizes are 64-bit.
class DownloadAgent final : public ITaskAgent<DownloadTask>,
                            public std::enable_shared_from_this<DownloadAgent> {
public:
    // A helper that is an engine component is checked before every use.
    explicit DownloadAgent(IDownloadAgentHelper* helper);
    ~DownloadAgent() override;

    float FreeWaitTimes() const override { return freeWaitTimes_; }
    void SetFreeWaitTimes(float seconds) override { freeWaitTimes_ = seconds; }
    std::shared_ptr<DownloadTask> Task() const override { return task_; }
    void Initialize() override;
    StartTaskStatus Start(std::shared_ptr<DownloadTask> task) override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Reset() override;
    void Shutdown() override;
    // Releases the file once.
    void Dispose();

    float WaitTime() const { return waitTime_; }
    std::int64_t StartLength() const { return startLength_; }
    std::int64_t DownloadedLength() const { return downloadedLength_; }
    std::int64_t SavedLength() const { return savedLength_; }
    std::int64_t CurrentLength() const { return startLength_ + downloadedLength_; }
    IDownloadAgentHelper* Helper() const;

    static std::string TemporaryPathOf(const std::string& downloadPath) { return downloadPath + ".download"; }

    std::function<void(DownloadAgent&)> DownloadAgentStart;
    std::function<void(DownloadAgent&, std::int64_t bytes)> DownloadAgentUpdate;
    std::function<void(DownloadAgent&, std::int64_t length)> DownloadAgentSuccess;
    std::function<void(DownloadAgent&, const std::string& errorMessage)> DownloadAgentFailure;

private:
    void OnUpdateBytes(DownloadAgentHelperUpdateBytesEventArgs& args);
    void OnUpdateLength(DownloadAgentHelperUpdateLengthEventArgs& args);
    void OnComplete(DownloadAgentHelperCompleteEventArgs& args);
    void OnError(bool deleteDownloading, const std::string& errorMessage);
    void CloseFile();

    IDownloadAgentHelper* helper_;
    engine::Ref<engine::Component> helperComponent_;
    bool helperIsComponent_ = false;
    std::shared_ptr<DownloadTask> task_;
    static constexpr std::size_t kFileBufferBytes = 256 * 1024;
    std::vector<char> fileBuffer_;
    std::ofstream file_;
    std::int64_t unflushed_ = 0;
    float waitTime_ = 0.0f;
    std::int64_t startLength_ = 0;
    std::int64_t downloadedLength_ = 0;
    std::int64_t savedLength_ = 0;
    bool disposed_ = false;
    float freeWaitTimes_ = 0.0f;
    DownloadAgentHelperUpdateBytesHandler updateBytesHandler_;
    DownloadAgentHelperUpdateLengthHandler updateLengthHandler_;
    DownloadAgentHelperCompleteHandler completeHandler_;
    DownloadAgentHelperErrorHandler errorHandler_;
};

}  // namespace GameFramework
