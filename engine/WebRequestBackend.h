#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a request asks for. Only GET exists for now; headers and a body join it with the HTTP
// transport.
struct WebRequestParams {
    std::string method = "GET";
    std::string url;
};

// What a transport reports back; it fills `data`, sets `progress` (0 to 1) and, once the transfer
// has ended, `done` with `error` empty on success.
struct WebResponse {
    std::vector<std::uint8_t> data;
    std::string error;
    float progress = 0.0f;
    bool done = false;
};

// The work behind one WebRequest. It is polled once a frame at step 4 until it reports done, so a
// transport that waits on the network (a libcurl multi handle, say) checks its transfers in Poll
// and never blocks the frame.
class WebRequestBackend {
public:
    virtual ~WebRequestBackend() = default;
    virtual void Poll(WebResponse& response) = 0;
    // The request is dropped before its end; the transport stops what it started.
    virtual void Abort() {}
};

// The transport for an address: local files for plain paths, "file://" and the Android
// streaming form; an address of another scheme gets one that fails with an error text.
std::unique_ptr<WebRequestBackend> MakeWebRequestBackend(const WebRequestParams& params);

}  // namespace engine
