#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/resources/ITaskAgent.h"
#include "framework/resources/IWebRequestAgentHelper.h"
#include "framework/resources/WebRequestTask.h"

namespace GameFramework {

// Works one WebRequestTask at a time through its helper and fails it with "Timeout" once it has
// run for the task's time-out in real (unscaled) seconds.
class WebRequestAgent final : public ITaskAgent<WebRequestTask>,
                              public std::enable_shared_from_this<WebRequestAgent> {
public:
    // A helper that is an engine component is checked before every use, so one destroyed from
    // outside is not reached.
    explicit WebRequestAgent(IWebRequestAgentHelper* helper);

    float FreeWaitTimes() const override { return freeWaitTimes_; }
    void SetFreeWaitTimes(float seconds) override { freeWaitTimes_ = seconds; }
    std::shared_ptr<WebRequestTask> Task() const override { return task_; }
    void Initialize() override;
    StartTaskStatus Start(std::shared_ptr<WebRequestTask> task) override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Reset() override;
    void Shutdown() override;

    float WaitTime() const { return waitTime_; }
    IWebRequestAgentHelper* Helper() const;

    std::function<void(WebRequestAgent&)> WebRequestAgentStart;
    std::function<void(WebRequestAgent&, const std::vector<std::uint8_t>&)> WebRequestAgentSuccess;
    std::function<void(WebRequestAgent&, const std::string&)> WebRequestAgentFailure;

private:
    void OnHelperComplete(WebRequestAgentHelperCompleteEventArgs& args);
    void OnHelperError(const std::string& errorMessage);

    IWebRequestAgentHelper* helper_;
    engine::Ref<engine::Component> helperComponent_;
    bool helperIsComponent_ = false;
    std::shared_ptr<WebRequestTask> task_;
    float waitTime_ = 0.0f;
    float freeWaitTimes_ = 0.0f;
    WebRequestAgentHelperCompleteHandler completeHandler_;
    WebRequestAgentHelperErrorHandler errorHandler_;
};

}  // namespace GameFramework
