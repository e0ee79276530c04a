#include "framework/resources/EngineWebRequestAgentHelper.h"

#include <algorithm>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "framework/core/CLog.h"

namespace GameFramework {
namespace {

template <class List, class Handler>
void EraseFirst(List& list, const Handler& handler) {
    const auto it = std::find(list.begin(), list.end(), handler);
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

void EngineWebRequestAgentHelper::AddWebRequestAgentHelperComplete(
    WebRequestAgentHelperCompleteHandler handler) {
    completeHandlers_.push_back(std::move(handler));
}

void EngineWebRequestAgentHelper::RemoveWebRequestAgentHelperComplete(
    const WebRequestAgentHelperCompleteHandler& handler) {
    EraseFirst(completeHandlers_, handler);
}

void EngineWebRequestAgentHelper::AddWebRequestAgentHelperError(WebRequestAgentHelperErrorHandler handler) {
    errorHandlers_.push_back(std::move(handler));
}

void EngineWebRequestAgentHelper::RemoveWebRequestAgentHelperError(
    const WebRequestAgentHelperErrorHandler& handler) {
    EraseFirst(errorHandlers_, handler);
}

void EngineWebRequestAgentHelper::Request(const std::string& uri, const Headers* headers) {
    if (!HasHandlers()) {
        CLog::Error("Web request agent helper handler is invalid.");
        return;
    }
    Send(engine::WebRequest::Get(uri), headers);
}

void EngineWebRequestAgentHelper::Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                                          const Headers* headers) {
    if (!HasHandlers()) {
        return;
    }
    Send(engine::WebRequest::Post(uri, postData), headers);
}

void EngineWebRequestAgentHelper::Send(std::shared_ptr<engine::WebRequest> request, const Headers* headers) {
    Reset();
    request->SetRequestHeader("Content-Type", kContentType);
    if (headers != nullptr) {
        for (const auto& [name, value] : *headers) {
            request->SetRequestHeader(name, value);
        }
    }
    request_ = std::move(request);
    request_->SendWebRequest();
}

void EngineWebRequestAgentHelper::Update() {
    if (!request_ || !request_->IsDone()) {
        return;
    }
    // The handlers reset this helper, which drops the request: everything is read first.
    const std::shared_ptr<engine::WebRequest> request = request_;
    if (request->HasError()) {
        const auto args = WebRequestAgentHelperErrorEventArgs::Create(request->Error());
        const auto handlers = errorHandlers_;
        for (const auto& handler : handlers) {
            handler(*args);
        }
        args->Clear();
    } else {
        const auto args = WebRequestAgentHelperCompleteEventArgs::Create(request->Data());
        const auto handlers = completeHandlers_;
        for (const auto& handler : handlers) {
            handler(*args);
        }
        args->Clear();
    }
    // A handler that did not reset the helper must not hear of this request again.
    if (request_ == request) {
        Reset();
    }
}

void EngineWebRequestAgentHelper::Reset() {
    if (request_) {
        request_->Abort();
        request_.reset();
    }
}

void EngineWebRequestAgentHelper::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    Reset();
}

void EngineWebRequestAgentHelper::Shutdown() {
    CLog::Log("摧毁下载辅助器");
    Dispose();
    engine::Destroy(GetObject());
}

void EngineWebRequestAgentHelper::OnDestroy() {
    Dispose();
}

}  // namespace GameFramework
