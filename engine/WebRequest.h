#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/WebRequestBackend.h"

namespace engine {

// A request for the content at an address, received into memory or handed chunk by chunk to a
// receiver. It is an AsyncOperation: a routine awaits the pointer that SendWebRequest returns,
// other code watches IsDone or adds OnCompleted.
//
//   auto request = WebRequest::Get(path);
//   co_await request->SendWebRequest();
//   if (request->HasError()) { ... request->Error() ... } else { ... request->Text() ... }
//
// Addresses read from the local disk by the engine itself: a plain path, "file://" followed by a
// path, and the Android streaming form "jar:file://<apk>!/assets/...", which reads the rest of the
// address under the device's streaming folder. The read happens at step 4 of the frame after the
// send. "http://" and "https://" go through libcurl's multi interface, polled at step 4 of every
// frame on the main thread; redirects are followed, and a redirect to another origin (scheme,
// host or port) carries none of the request's headers but "Content-Type". Other schemes fail
// with an error text.
class WebRequest final : public AsyncOperation {
    struct Key {
        explicit Key() = default;
    };

public:
    // Takes each received chunk (at most the chunk size given with it); false aborts the request.
    using Receiver = std::function<bool(std::span<const std::uint8_t>)>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<std::uint8_t> body);

    WebRequest(Key, WebRequestParams params);
    ~WebRequest() override;

    // Starts the request; a second call does nothing. Returns the request, for co_await.
    std::shared_ptr<WebRequest> SendWebRequest();

    const std::string& Url() const { return params_.url; }
    const std::string& Method() const { return params_.method; }
    bool IsSent() const { return sent_; }

    // Settings, taken into account only before the request is sent.
    // Replaces an earlier value of the same name (names compare without case). A name or value
    // with a line break, or a name with a colon, is refused (warning line).
    void SetRequestHeader(std::string name, std::string value);
    const std::vector<WebHeader>& RequestHeaders() const { return params_.headers; }
    // Unscaled seconds from the send after which the request fails with "Request timeout"; 0,
    // the default, waits for ever.
    void SetTimeout(float seconds);
    float Timeout() const { return timeout_; }
    void SetRedirectLimit(int limit);
    // Received data goes to the receiver in chunks of at most `chunkSize` bytes instead of Data().
    void SetReceiver(std::size_t chunkSize, Receiver receiver);

    // Ends a request that is still running with "Request aborted"; it reports done at its next
    // step 4. Safe from the receiver and from any callback.
    void Abort();

    // What arrived; empty until done and after a failure (and always with a receiver).
    const std::vector<std::uint8_t>& Data() const { return data_; }
    // The received bytes as UTF-8 text.
    std::string Text() const;
    // Why the request failed; empty while running and on success.
    const std::string& Error() const { return response_.error; }
    bool HasError() const { return IsDone() && !response_.error.empty(); }
    WebResult Result() const { return response_.result; }
    bool IsNetworkError() const { return response_.result == WebResult::ConnectionError; }
    bool IsHttpError() const { return response_.result == WebResult::ProtocolError; }
    // The HTTP status of the last response, 0 before one (and for local files).
    long ResponseCode() const { return response_.responseCode; }
    const std::vector<WebHeader>& ResponseHeaders() const { return response_.headers; }
    // The first response header of that name (without case), if any.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // Body bytes received so far, whether buffered or handed to the receiver.
    std::uint64_t DownloadedBytes() const { return response_.downloadedBytes; }

    // The file that a local address reads, or nothing for an address of another scheme.
    static std::optional<std::string> LocalPathOf(std::string_view url);

protected:
    void Advance() override;

private:
    // Hands what the transport received to the receiver or the buffer; false once aborted.
    bool Deliver();
    void EndWith(std::string error);

    WebRequestParams params_;
    std::unique_ptr<WebRequestBackend> backend_;
    WebResponse response_;
    std::vector<std::uint8_t> data_;
    Receiver receiver_;
    std::size_t chunkSize_ = 0;
    float timeout_ = 0.0f;
    double elapsed_ = 0.0;
    bool sent_ = false;
    bool aborted_ = false;
};

}  // namespace engine
