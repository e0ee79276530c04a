/*
 * Builds the tasks that the request pool runs and empties them after use. Create numbers the tasks
 * from one shared counter, which the registered reset sets back to 0, so the next task after a
 * reset has id 1 again.
 */
#include "framework/resources/WebRequestTask.h"

#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

// The counter lives inside the function so that it is ready at first use, even while other static
// objects are still being set up.
int& Serial() {
    static int serial = 0;
    return serial;
}

}  // namespace

TOWER_REGISTER_RESET(WebRequestTask, [] { WebRequestTask::ResetSerialIds(); })

std::shared_ptr<WebRequestTask> WebRequestTask::Create(std::string webRequestUri,
                                                       std::optional<std::vector<std::uint8_t>> postData,
                                                       int priority, float timeout, std::any userData,
                                                       TaskResultCallBack resultCallBack,
                                                       const Headers* headers) {
    auto task = std::make_shared<WebRequestTask>();
    task->Initialize(++Serial(), priority, std::move(resultCallBack));
    task->status_ = WebRequestTaskStatus::Todo;
    task->webRequestUri_ = std::move(webRequestUri);
    task->postData_ = std::move(postData);
    task->timeout_ = timeout;
    task->userData_ = std::move(userData);
    // The map is copied, so headers changed later leave this task alone; a null pointer keeps
    // HttpHead null.
    if (headers != nullptr) {
        task->httpHead_ = *headers;
    }
    return task;
}

void WebRequestTask::Clear() {
    TaskBase::Clear();
    timeout_ = 0.0f;
    status_ = WebRequestTaskStatus::Todo;
    webRequestUri_.clear();
    postData_.reset();
    userData_.reset();
}

void WebRequestTask::ResetSerialIds() {
    Serial() = 0;
}

}  // namespace GameFramework
