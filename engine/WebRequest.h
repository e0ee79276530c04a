#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/WebRequestBackend.h"

namespace engine {

// A request for the content at an address, received into memory. It is an AsyncOperation: a
// routine awaits the pointer that SendWebRequest returns, other code watches IsDone or adds
// OnCompleted.
//
//   auto request = WebRequest::Get(path);
//   co_await request->SendWebRequest();
//   if (request->HasError()) { ... request->Error() ... } else { ... request->Text() ... }
//
// Addresses read from the local disk by the engine itself: a plain path, "file://" followed by a
// path, and the Android streaming form "jar:file://<apk>!/assets/...", which reads the rest of the
// address under the device's streaming folder. The read happens at step 4 of the frame after the
// send. Other schemes (http, https) have no transport yet: such a request fails with an error
// text (see WebRequestBackend.h).
class WebRequest final : public AsyncOperation {
    struct Key {
        explicit Key() = default;
    };

public:
    static std::shared_ptr<WebRequest> Get(std::string url);

    WebRequest(Key, WebRequestParams params);
    ~WebRequest() override;

    // Starts the request; a second call does nothing. Returns the request, for co_await.
    std::shared_ptr<WebRequest> SendWebRequest();

    const std::string& Url() const { return params_.url; }
    const std::string& Method() const { return params_.method; }
    bool IsSent() const { return sent_; }

    // What arrived; empty until done and after a failure.
    const std::vector<std::uint8_t>& Data() const { return response_.data; }
    // The received bytes as UTF-8 text.
    std::string Text() const;
    // Why the request failed; empty while running and on success.
    const std::string& Error() const { return response_.error; }
    bool HasError() const { return IsDone() && !response_.error.empty(); }

    // The file that a local address reads, or nothing for an address of another scheme.
    static std::optional<std::string> LocalPathOf(std::string_view url);

protected:
    void Advance() override;

private:
    WebRequestParams params_;
    std::unique_ptr<WebRequestBackend> backend_;
    WebResponse response_;
    bool sent_ = false;
};

}  // namespace engine
