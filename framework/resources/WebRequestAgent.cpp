/*
 * Drives one web request from start to end by linking a task to a helper. Start marks the task
 * Doing and passes its address, headers and any post data to the helper. The helper's events, or
 * the time-out in Update, then lead to OnHelperComplete or OnHelperError, which set the final
 * status, call the owner's callback and mark the task done. Initialize must run after a shared_ptr
 * owns the agent, because it subscribes through weak_from_this.
 */
#include "framework/resources/WebRequestAgent.h"

#include "framework/core/GameFrameworkException.h"

namespace GameFramework {

WebRequestAgent::WebRequestAgent(IWebRequestAgentHelper* helper) : helper_(helper) {
    if (helper == nullptr) {
        throw GameFrameworkException("Web request agent helper is invalid.");
    }
    // The engine can destroy a component while the raw pointer stays set. The flag lets Helper
    // tell a destroyed component from a helper that never was one.
    if (auto* component = dynamic_cast<engine::Component*>(helper)) {
        helperComponent_ = component;
        helperIsComponent_ = true;
    }
}

IWebRequestAgentHelper* WebRequestAgent::Helper() const {
    if (helperIsComponent_ && !helperComponent_) {
        return nullptr;
    }
    return helper_;
}

void WebRequestAgent::Initialize() {
    freeWaitTimes_ = 0.0f;
    const std::weak_ptr<WebRequestAgent> weak = weak_from_this();
    // The weak capture keeps the helper's handler list from holding the agent alive, and an event
    // that arrives after the agent is gone is dropped.
    completeHandler_ = [weak](WebRequestAgentHelperCompleteEventArgs& args) {
        if (const auto self = weak.lock()) {
            self->OnHelperComplete(args);
        }
    };
    errorHandler_ = [weak](WebRequestAgentHelperErrorEventArgs& args) {
        if (const auto self = weak.lock()) {
            self->OnHelperError(args.ErrorMessage);
        }
    };
    if (IWebRequestAgentHelper* helper = Helper()) {
        helper->AddWebRequestAgentHelperComplete(completeHandler_);
        helper->AddWebRequestAgentHelperError(errorHandler_);
    }
}

StartTaskStatus WebRequestAgent::Start(std::shared_ptr<WebRequestTask> task) {
    if (!task) {
        throw GameFrameworkException("Task is invalid.");
    }
    // Keeps the agent alive to the end of the call, even if the start callback releases its last
    // other owner.
    const auto self = shared_from_this();
    task_ = task;
    task->SetStatus(WebRequestTaskStatus::Doing);
    if (WebRequestAgentStart) {
        WebRequestAgentStart(*this);
    }
    // The start callback may have removed the task; the pool then frees this agent.
    if (task_ != task || task->SerialId() == 0) {
        return StartTaskStatus::CanResume;
    }
    if (IWebRequestAgentHelper* helper = Helper()) {
        if (const auto& postData = task->GetPostData()) {
            helper->Request(task->WebRequestUri(), *postData, task->HttpHead());
        } else {
            helper->Request(task->WebRequestUri(), task->HttpHead());
        }
    }
    waitTime_ = 0.0f;
    return StartTaskStatus::CanResume;
}

void WebRequestAgent::Update(float /*elapseSeconds*/, float realElapseSeconds) {
    if (!task_ || task_->Status() != WebRequestTaskStatus::Doing) {
        return;
    }
    waitTime_ += realElapseSeconds;
    // With a time-out of 30, frames of 0.5 seconds reach it on the 60th update; a time-out of 0
    // fails on the first.
    if (waitTime_ >= task_->Timeout()) {
        OnHelperError("Timeout");
    }
}

void WebRequestAgent::OnHelperComplete(WebRequestAgentHelperCompleteEventArgs& args) {
    // A local owner, because the success callback may reset the agent and so empty task_ before
    // SetDone below.
    const std::shared_ptr<WebRequestTask> task = task_;
    if (!task) {
        return;
    }
    if (IWebRequestAgentHelper* helper = Helper()) {
        helper->Reset();
    }
    task->SetStatus(WebRequestTaskStatus::Done);
    if (WebRequestAgentSuccess) {
        WebRequestAgentSuccess(*this, args.GetWebResponseBytes());
    }
    task->SetDone(true);
}

void WebRequestAgent::OnHelperError(const std::string& errorMessage) {
    const auto self = shared_from_this();
    const std::shared_ptr<WebRequestTask> task = task_;
    if (!task) {
        return;
    }
    if (IWebRequestAgentHelper* helper = Helper()) {
        helper->Reset();
    }
    task->SetStatus(WebRequestTaskStatus::Error);
    if (WebRequestAgentFailure) {
        WebRequestAgentFailure(*this, errorMessage);
    }
    // Set after the callback, so while the callback runs the task has its Error status but is not
    // yet marked done.
    task->SetDone(true);
}

void WebRequestAgent::Reset() {
    if (IWebRequestAgentHelper* helper = Helper()) {
        helper->Reset();
    }
    task_.reset();
    waitTime_ = 0.0f;
}

void WebRequestAgent::Shutdown() {
    Reset();
    if (IWebRequestAgentHelper* helper = Helper()) {
        // The handlers are kept as members so that the ones given to the helper in Initialize can
        // be named again here.
        helper->RemoveWebRequestAgentHelperComplete(completeHandler_);
        helper->RemoveWebRequestAgentHelperError(errorHandler_);
        helper->Shutdown();
    }
}

}  // namespace GameFramework
