#include "framework/resources/EngineWebRequestDownloadAgentHelper.h"

#include <algorithm>

#include "engine/Destroy.h"
#include "engine/Ref.h"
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

// Calls a copy of the list (handlers may change it), then empties the record.
template <class List, class Args>
void Raise(const List& handlers, Args& args) {
    const List copy = handlers;
    for (const auto& handler : copy) {
        handler(args);
    }
    args.Clear();
}

}  // namespace

void EngineWebRequestDownloadAgentHelper::AddDownloadAgentHelperUpdateBytes(
    DownloadAgentHelperUpdateBytesHandler handler) {
    updateBytesHandlers_.push_back(std::move(handler));
}
void EngineWebRequestDownloadAgentHelper::RemoveDownloadAgentHelperUpdateBytes(
    const DownloadAgentHelperUpdateBytesHandler& handler) {
    EraseFirst(updateBytesHandlers_, handler);
}
void EngineWebRequestDownloadAgentHelper::AddDownloadAgentHelperUpdateLength(
    DownloadAgentHelperUpdateLengthHandler handler) {
    updateLengthHandlers_.push_back(std::move(handler));
}
void EngineWebRequestDownloadAgentHelper::RemoveDownloadAgentHelperUpdateLength(
    const DownloadAgentHelperUpdateLengthHandler& handler) {
    EraseFirst(updateLengthHandlers_, handler);
}
void EngineWebRequestDownloadAgentHelper::AddDownloadAgentHelperComplete(
    DownloadAgentHelperCompleteHandler handler) {
    completeHandlers_.push_back(std::move(handler));
}
void EngineWebRequestDownloadAgentHelper::RemoveDownloadAgentHelperComplete(
    const DownloadAgentHelperCompleteHandler& handler) {
    EraseFirst(completeHandlers_, handler);
}
void EngineWebRequestDownloadAgentHelper::AddDownloadAgentHelperError(
    DownloadAgentHelperErrorHandler handler) {
    errorHandlers_.push_back(std::move(handler));
}
void EngineWebRequestDownloadAgentHelper::RemoveDownloadAgentHelperError(
    const DownloadAgentHelperErrorHandler& handler) {
    EraseFirst(errorHandlers_, handler);
}

bool EngineWebRequestDownloadAgentHelper::HasHandlers() const {
    return !updateBytesHandlers_.empty() && !updateLengthHandlers_.empty() && !completeHandlers_.empty() &&
           !errorHandlers_.empty();
}

void EngineWebRequestDownloadAgentHelper::Download(const std::string& downloadUri,
                                                   const std::any& /*userData*/) {
    if (!HasHandlers()) {
        CLog::Error("Download agent helper handler is invalid.");
        return;
    }
    Send(downloadUri, {});
}

void EngineWebRequestDownloadAgentHelper::Download(const std::string& downloadUri, std::int64_t fromPosition,
                                                   const std::any& /*userData*/) {
    if (!HasHandlers()) {
        return;
    }
    Send(downloadUri, "bytes=" + std::to_string(fromPosition) + "-");
}

void EngineWebRequestDownloadAgentHelper::Download(const std::string& downloadUri, std::int64_t fromPosition,
                                                   std::int64_t toPosition, const std::any& /*userData*/) {
    if (!HasHandlers()) {
        CLog::Error("Download agent helper handler is invalid.");
        return;
    }
    Send(downloadUri, "bytes=" + std::to_string(fromPosition) + "-" + std::to_string(toPosition));
}

void EngineWebRequestDownloadAgentHelper::Send(const std::string& downloadUri, const std::string& range) {
    Reset();
    auto request = engine::WebRequest::Get(downloadUri);
    if (!range.empty()) {
        request->SetRequestHeader("Range", range);
    }
    const engine::Ref<EngineWebRequestDownloadAgentHelper> self(this);
    const engine::WebRequest* identity = request.get();
    request->SetReceiver(kBufferSize, [self, identity](std::span<const std::uint8_t> chunk) {
        if (EngineWebRequestDownloadAgentHelper* helper = self.Get()) {
            helper->Receive(identity, chunk);
        }
        return true;
    });
    request_ = std::move(request);
    request_->SendWebRequest();
}

void EngineWebRequestDownloadAgentHelper::Receive(const engine::WebRequest* request,
                                                  std::span<const std::uint8_t> chunk) {
    // A request this helper has already dropped reports nothing.
    if (chunk.empty() || request_.get() != request) {
        return;
    }
    const auto length = static_cast<std::int64_t>(chunk.size());
    const auto bytes = DownloadAgentHelperUpdateBytesEventArgs::Create(chunk, 0, length);
    Raise(updateBytesHandlers_, *bytes);
    // The bytes' handlers may have ended the download.
    if (request_.get() != request) {
        return;
    }
    const auto delta = DownloadAgentHelperUpdateLengthEventArgs::Create(length);
    Raise(updateLengthHandlers_, *delta);
}

void EngineWebRequestDownloadAgentHelper::Update() {
    if (!request_ || !request_->IsDone()) {
        return;
    }
    const std::shared_ptr<engine::WebRequest> request = request_;
    if (!request->HasError()) {
        const auto args = DownloadAgentHelperCompleteEventArgs::Create(
            static_cast<std::int64_t>(request->DownloadedBytes()));
        Raise(completeHandlers_, *args);
    } else {
        const auto args = DownloadAgentHelperErrorEventArgs::Create(
            request->ResponseCode() == RangeNotSatisfiableErrorCode, request->Error());
        Raise(errorHandlers_, *args);
    }
    // Without a handler that resets this helper the same end would be raised every frame.
    if (request_ == request) {
        Reset();
    }
}

void EngineWebRequestDownloadAgentHelper::Reset() {
    if (request_) {
        request_->Abort();
        request_.reset();
    }
}

void EngineWebRequestDownloadAgentHelper::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    Reset();
}

void EngineWebRequestDownloadAgentHelper::Shutdown() {
    Dispose();
    engine::Destroy(GetObject());
}

void EngineWebRequestDownloadAgentHelper::OnDestroy() {
    Dispose();
}

}  // namespace GameFramework
