#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/resources/TaskBase.h"

namespace GameFramework {

enum class DownloadTaskStatus : std::uint8_t { Todo = 0, Doing = 1, Done = 2, Error = 3 };

// One download of the download manager's pool: the source address, the target file, and the
// flush size and time-out that were current when it was queued.
class DownloadTask final : public TaskBase {
public:
    // Takes the next serial id of download tasks (the first is 1).
    static std::shared_ptr<DownloadTask> Create(std::string downloadPath, std::string downloadUri,
                                                int priority, int flushSize, float timeout, std::any userData,
                                                TaskResultCallBack resultCallBack);

    DownloadTaskStatus Status() const { return status_; }
    void SetStatus(DownloadTaskStatus status) { status_ = status; }
    const std::string& DownloadPath() const { return downloadPath_; }
    const std::string& DownloadUri() const { return downloadUri_; }
    int FlushSize() const { return flushSize_; }
    float Timeout() const { return timeout_; }
    const std::any& UserData() const { return userData_; }

    std::string Description() const override { return downloadPath_; }
    void Clear() override;

    // Serial ids start again from 1 (the state at start-up).
    static void ResetSerialIds();

private:
    DownloadTaskStatus status_ = DownloadTaskStatus::Todo;
    std::string downloadPath_;
    std::string downloadUri_;
    int flushSize_ = 0;
    float timeout_ = 0.0f;
    std::any userData_;
};

}  // namespace GameFramework
