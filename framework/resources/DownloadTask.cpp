#include "framework/resources/DownloadTask.h"

#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

int& Serial() {
    static int serial = 0;
    return serial;
}

}  // namespace

TOWER_REGISTER_RESET(DownloadTask, [] { DownloadTask::ResetSerialIds(); })

std::shared_ptr<DownloadTask> DownloadTask::Create(std::string downloadPath, std::string downloadUri,
                                                   int priority, int flushSize, float timeout,
                                                   std::any userData, TaskResultCallBack resultCallBack) {
    auto task = std::make_shared<DownloadTask>();
    task->Initialize(++Serial(), priority, std::move(resultCallBack));
    task->status_ = DownloadTaskStatus::Todo;
    task->downloadPath_ = std::move(downloadPath);
    task->downloadUri_ = std::move(downloadUri);
    task->flushSize_ = flushSize;
    task->timeout_ = timeout;
    task->userData_ = std::move(userData);
    return task;
}

void DownloadTask::Clear() {
    TaskBase::Clear();
    userData_.reset();
    status_ = DownloadTaskStatus::Todo;
    downloadPath_.clear();
    downloadUri_.clear();
    flushSize_ = 0;
    timeout_ = 0.0f;
}

void DownloadTask::ResetSerialIds() {
    Serial() = 0;
}

}  // namespace GameFramework
