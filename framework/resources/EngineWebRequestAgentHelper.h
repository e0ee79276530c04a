#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/WebRequest.h"
#include "framework/resources/WebRequestAgentHelperBase.h"

namespace GameFramework {

// Runs one engine WebRequest at a time and checks it every frame; a finished request raises the
// complete event with the answer bytes or the error event with the engine's error text. Every
// request carries "Content-Type" "application/json;charset=UTF-8", then the given headers.
class EngineWebRequestAgentHelper final : public WebRequestAgentHelperBase {
public:
    static constexpr const char* kContentType = "application/json;charset=UTF-8";

    void AddWebRequestAgentHelperComplete(WebRequestAgentHelperCompleteHandler handler) override;
    void RemoveWebRequestAgentHelperComplete(const WebRequestAgentHelperCompleteHandler& handler) override;
    void AddWebRequestAgentHelperError(WebRequestAgentHelperErrorHandler handler) override;
    void RemoveWebRequestAgentHelperError(const WebRequestAgentHelperErrorHandler& handler) override;
    void Request(const std::string& uri, const Headers* headers) override;
    void Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                 const Headers* headers) override;
    void Reset() override;
    void Shutdown() override;

    // The request in flight, for tests.
    const std::shared_ptr<engine::WebRequest>& CurrentRequest() const { return request_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool HasHandlers() const { return !completeHandlers_.empty() && !errorHandlers_.empty(); }
    void Send(std::shared_ptr<engine::WebRequest> request, const Headers* headers);
    void Dispose();

    std::shared_ptr<engine::WebRequest> request_;
    bool disposed_ = false;
    std::vector<WebRequestAgentHelperCompleteHandler> completeHandlers_;
    std::vector<WebRequestAgentHelperErrorHandler> errorHandlers_;
};

}  // namespace GameFramework
