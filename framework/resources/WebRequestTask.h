#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/resources/TaskBase.h"

namespace GameFramework {

enum class WebRequestTaskStatus : std::uint8_t { Todo = 0, Doing = 1, Done = 2, Error = 3 };

// One request of the web request manager's pool, with its own copy of the headers that were
// shared when it was made.
class WebRequestTask final : public TaskBase {
public:
    using Headers = std::map<std::string, std::string>;

    // Takes the next serial id of web request tasks (the first is 1). Without post data the
    // request is a GET.
    static std::shared_ptr<WebRequestTask> Create(std::string webRequestUri,
                                                  std::optional<std::vector<std::uint8_t>> postData,
                                                  int priority, float timeout, std::any userData,
                                                  TaskResultCallBack resultCallBack, const Headers* headers);

    WebRequestTaskStatus Status() const { return status_; }
    void SetStatus(WebRequestTaskStatus status) { status_ = status; }
    const std::string& WebRequestUri() const { return webRequestUri_; }
    const std::optional<std::vector<std::uint8_t>>& GetPostData() const { return postData_; }
    float Timeout() const { return timeout_; }
    const std::any& UserData() const { return userData_; }
    // Null when the request was made without shared headers.
    const Headers* HttpHead() const { return httpHead_ ? &*httpHead_ : nullptr; }

    std::string Description() const override { return webRequestUri_; }
    // The headers stay.
    void Clear() override;

    static void ResetSerialIds();

private:
    WebRequestTaskStatus status_ = WebRequestTaskStatus::Todo;
    std::string webRequestUri_;
    std::optional<std::vector<std::uint8_t>> postData_;
    float timeout_ = 0.0f;
    std::any userData_;
    std::optional<Headers> httpHead_;
};

}  // namespace GameFramework
