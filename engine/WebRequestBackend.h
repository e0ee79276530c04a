#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A header as sent or received: name and value, in their order.
using WebHeader = std::pair<std::string, std::string>;

// What a request asks for.
struct WebRequestParams {
    std::string method = "GET";
    std::string url;
    // Sent in this order; a name appears once (WebRequest replaces an earlier value).
    std::vector<WebHeader> headers;
    std::vector<std::uint8_t> body;
    // Redirects followed before the request fails; 0 refuses every redirect.
    int redirectLimit = 32;
};

// How a transfer ended.
enum class WebResult {
    InProgress,
    Success,
    ConnectionError,  // nothing usable came back: no connection, a cut transfer, an abort
    ProtocolError,    // the server answered with a status of 400 or more
};

// What a transport reports back. It appends what arrived since the last poll to `data` (the
// request drains it into its own buffer or its receiver), sets `progress` (0 to 1) and, once the
// transfer has ended, `done` with `result` and, for a failure, `error`.
struct WebResponse {
    std::vector<std::uint8_t> data;
    std::string error;
    WebResult result = WebResult::InProgress;
    long responseCode = 0;
    // Of the final response, after any redirects.
    std::vector<WebHeader> headers;
    std::uint64_t downloadedBytes = 0;
    float progress = 0.0f;
    bool done = false;
};

// The work behind one WebRequest. It is polled once a frame at step 4 until it reports done, so a
// transport that waits on the network (the libcurl multi handle) checks its transfers in Poll and
// never blocks the frame.
class WebRequestBackend {
public:
    virtual ~WebRequestBackend() = default;
    virtual void Poll(WebResponse& response) = 0;
    // The request is dropped before its end; the transport stops what it started. Never called
    // from inside Poll.
    virtual void Abort() {}
};

// The transport for an address: local files for plain paths, "file://" and the Android
// streaming form (GET only); libcurl for "http://" and "https://"; an address of another scheme
// gets one that fails with an error text.
std::unique_ptr<WebRequestBackend> MakeWebRequestBackend(const WebRequestParams& params);

// The libcurl transport (CurlTransport.cpp).
std::unique_ptr<WebRequestBackend> MakeCurlBackend(const WebRequestParams& params);

}  // namespace engine
