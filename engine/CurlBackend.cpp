/*
 * Runs web requests over libcurl without blocking the loop. One shared multi handle carries the
 * transfers and is performed once a frame; curl's callbacks fill the backend that owns each
 * transfer, and a finished one is only marked. The owner's Poll then moves the received bytes into
 * its response and, once the transfer is marked, either starts the next hop of a redirect or fills
 * in the outcome. Redirects are followed here rather than by curl, so the limit, the method change
 * and the dropping of headers are applied per hop.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/WebRequestBackend.h"

namespace engine {
namespace {

// Large reads keep a loopback or fast link busy between the frames that poll it.
constexpr long kReceiveBufferBytes = 256 * 1024;

class CurlBackend;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // Header lines arrive with their line end, so the back also loses "\r\n", and the blank line
    // that closes the headers becomes empty.
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// "scheme://host:port" in lower case, or nothing when the address does not parse.
std::optional<std::string> OriginOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::optional<std::string> origin;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        // CURLU_DEFAULT_PORT fills in a port the address leaves out, so an https address has the
        // same origin with and without ":443".
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            std::string text = std::string(scheme) + "://" + host + ":" + port;
            std::transform(text.begin(), text.end(), text.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
            origin = std::move(text);
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

bool IsHttpAddress(const std::string& url) {
    const std::optional<std::string> origin = OriginOf(url);
    return origin && (origin->starts_with("http://") || origin->starts_with("https://"));
}

// One multi handle for every transfer, so connections are reused between requests. It is
// performed once a frame, before step 4 polls the requests; it lives until the process ends
// (requests still held at exit remove their transfers from it).
class CurlMulti {
public:
    static CurlMulti& Instance() {
        if (!Slot()) {
            Slot().emplace();
        }
        return *Slot();
    }
    // Made on the first transfer, so a program without one never starts libcurl.
    static std::optional<CurlMulti>& Slot() {
        static std::optional<CurlMulti> multi;
        return multi;
    }

    bool Add(CURL* easy) {
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            return false;
        }
        ++transfers_;
        return true;
    }
    void Remove(CURL* easy) {
        if (curl_multi_remove_handle(multi_, easy) == CURLM_OK) {
            --transfers_;
        }
    }

    void Perform();

    // Drops the connections kept for reuse, when no transfer is running.
    void Restart() {
        // A transfer still attached would be left in a handle that no longer exists.
        if (transfers_ == 0) {
            curl_multi_cleanup(multi_);
            multi_ = curl_multi_init();
        }
    }

    CurlMulti() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }

private:
    CURLM* multi_ = nullptr;
    int transfers_ = 0;
};

// One request with all its redirect hops. The members outlive each easy handle, so the next hop is
// built from them once the last is released.
class CurlBackend final : public WebRequestBackend {
public:
    explicit CurlBackend(const WebRequestParams& params)
        : method_(params.method),
          url_(params.url),
          headers_(params.headers),
          body_(params.body),
          redirectsLeft_(params.redirectLimit) {
        Begin();
    }
    ~CurlBackend() override { Stop(); }
    // curl keeps this object's address for its callbacks, so it must stay in one place.
    CurlBackend(const CurlBackend&) = delete;
    CurlBackend& operator=(const CurlBackend&) = delete;

    void Poll(WebResponse& response) override;
    void Abort() override { Stop(); }

    // Only records the result; Poll acts on it later, so no transfer is added or removed while
    // Perform reads its messages.
    void OnTransferDone(CURLcode code) {
        finished_ = true;
        code_ = code;
    }

private:
    void Begin();
    void Stop();
    // Sets up the next hop of a redirect; false when it is refused (error_ says why).
    bool Redirect();
    void OnHeaderLine(std::string_view line);
    void StartResponse(std::string_view statusLine);

    // curl fails the transfer when the count returned differs from what it delivered, so a
    // redirect's body is reported as taken even though it is dropped.
    static std::size_t ReceiveBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* backend = static_cast<CurlBackend*>(self);
        const std::size_t bytes = size * count;
        if (!backend->discardBody_) {
            std::vector<std::uint8_t>& received = backend->received_;
            const std::size_t at = received.size();
            received.resize(at + bytes);
            std::memcpy(received.data() + at, data, bytes);
            backend->downloaded_ += bytes;
        }
        return bytes;
    }
    static std::size_t ReceiveHeader(char* data, std::size_t size, std::size_t count, void* self) {
        static_cast<CurlBackend*>(self)->OnHeaderLine(std::string_view(data, size * count));
        return size * count;
    }

    std::string method_;
    std::string url_;
    std::vector<WebHeader> headers_;
    std::vector<std::uint8_t> body_;
    int redirectsLeft_;

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::string setupError_;
    bool finished_ = false;
    CURLcode code_ = CURLE_OK;

    // The response being received (a redirect's is replaced by the next one's).
    long status_ = 0;
    std::string statusLine_;
    std::vector<WebHeader> responseHeaders_;
    std::optional<std::string> location_;
    std::optional<std::uint64_t> contentLength_;
    bool discardBody_ = false;
    bool redirectRefused_ = false;
    // The bytes since the last Poll; downloaded_ keeps the total.
    std::vector<std::uint8_t> received_;
    std::uint64_t downloaded_ = 0;
};

// Defined after CurlBackend because it calls into it. The private pointer set in Begin leads from
// curl's handle back to the backend.
void CurlMulti::Perform() {
    if (transfers_ == 0) {
        return;
    }
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        if (owner != nullptr) {
            static_cast<CurlBackend*>(owner)->OnTransferDone(message->data.result);
        }
    }
}

void CurlBackend::Begin() {
    easy_ = curl_easy_init();
    if (easy_ == nullptr) {
        setupError_ = "Cannot start a transfer for " + url_;
        return;
    }
    errorBuffer_[0] = '\0';
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlBackend::ReceiveBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlBackend::ReceiveHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    if (method_ == "GET") {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else if (method_ == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else {
        // Any other method, such as PUT, is sent as a POST under its own name, so it carries the
        // body the same way.
        if (method_ != "POST") {
            curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method_.c_str());
        }
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes. curl does not copy the data, so body_
        // must stay unchanged until Stop; given a null pointer, it would ask a read callback for
        // the body instead.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS,
                         body_.empty() ? "" : reinterpret_cast<const char*>(body_.data()));
    }
    for (const WebHeader& header : headers_) {
        // curl sends "Name;" as a header with an empty value.
        const std::string line =
            header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    if (!body_.empty()) {
        // No wait for "100 Continue" before the body.
        headerList_ = curl_slist_append(headerList_, "Expect:");
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    if (!CurlMulti::Instance().Add(easy_)) {
        setupError_ = "Cannot start a transfer for " + url_;
        Stop();
    }
}

// May run more than once, as after Abort and again in the destructor. The easy handle leaves the
// multi handle before its cleanup, and the header list goes last because the easy handle refers to
// it.
void CurlBackend::Stop() {
    if (easy_ != nullptr) {
        CurlMulti::Instance().Remove(easy_);
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
}

// "HTTP/1.1 404 Not Found" gives 404, read after the first space; the empty line Poll passes
// between hops gives 0.
void CurlBackend::StartResponse(std::string_view statusLine) {
    statusLine_ = std::string(Trim(statusLine));
    status_ = 0;
    const std::size_t space = statusLine_.find(' ');
    if (space != std::string::npos) {
        status_ = std::strtol(statusLine_.c_str() + space + 1, nullptr, 10);
    }
    responseHeaders_.clear();
    location_.reset();
    contentLength_.reset();
    discardBody_ = false;
}

void CurlBackend::OnHeaderLine(std::string_view line) {
    // Each status line starts over, so an interim "100 Continue" leaves nothing behind in the
    // final response.
    if (line.starts_with("HTTP/")) {
        StartResponse(line);
        return;
    }
    if (Trim(line).empty()) {
        // The end of this response's headers: a redirect's body is not the answer.
        if (status_ >= 300 && status_ < 400 && location_) {
            discardBody_ = true;
            // With a limit of 1 the first redirect is followed and leaves 0, so a second is
            // refused. A 3xx without a Location does not get here and keeps its body.
            redirectRefused_ = redirectsLeft_ <= 0;
        }
        return;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    WebHeader header{std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))};
    if (EqualsNoCase(header.first, "Location")) {
        location_ = header.second;
    } else if (EqualsNoCase(header.first, "Content-Length")) {
        char* end = nullptr;
        const unsigned long long length = std::strtoull(header.second.c_str(), &end, 10);
        // Without a digit strtoull stops where it began, and the length stays unknown instead of
        // becoming 0.
        if (end != header.second.c_str()) {
            contentLength_ = length;
        }
    }
    responseHeaders_.push_back(std::move(header));
}

// Must run before Stop: the address belongs to the easy handle and is copied from it. curl has
// already resolved a relative Location.
bool CurlBackend::Redirect() {
    char* next = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &next);
    const std::string target = next != nullptr ? next : "";
    if (target.empty() || !IsHttpAddress(target)) {
        setupError_ = "Redirect to an unsupported address: " + target;
        return false;
    }
    // Compared before url_ changes. Scheme and port count, so going from http to https on one host
    // also drops the headers.
    if (OriginOf(target) != OriginOf(url_)) {
        // The caller's headers (a token, say) were meant for the first origin only.
        std::erase_if(headers_,
                      [](const WebHeader& header) { return !EqualsNoCase(header.first, "Content-Type"); });
    }
    // 303 turns every method but HEAD into GET, 301 and 302 only POST, and the body goes. A PUT
    // answered with 302, or a POST with 307, is repeated as it was.
    if (status_ == 303 || ((status_ == 301 || status_ == 302) && method_ == "POST")) {
        if (method_ != "HEAD") {
            method_ = "GET";
        }
        body_.clear();
    }
    url_ = target;
    --redirectsLeft_;
    return true;
}

void CurlBackend::Poll(WebResponse& response) {
    if (!setupError_.empty()) {
        response.done = true;
        response.result = WebResult::ConnectionError;
        response.error = setupError_;
        return;
    }
    if (!received_.empty()) {
        if (response.data.empty()) {
            // The two buffers trade places, so neither is reallocated frame after frame.
            response.data.swap(received_);
        } else {
            response.data.insert(response.data.end(), received_.begin(), received_.end());
        }
        received_.clear();
    }
    response.downloadedBytes = downloaded_;
    // Stays below 1 until success is known: 500 of 2000 bytes give 0.25, all 2000 give 0.999.
    // Without a usable length, progress is left as it was.
    if (contentLength_ && *contentLength_ > 0 && !discardBody_) {
        response.progress = std::min(0.999f, static_cast<float>(static_cast<double>(downloaded_) /
                                                                static_cast<double>(*contentLength_)));
    }
    if (!finished_) {
        return;
    }
    if (code_ == CURLE_OK && discardBody_ && !redirectRefused_) {
        // Redirect reads the old easy handle, which Stop then releases. A refusal has set
        // setupError_, so the nested Poll ends in its first branch.
        const bool followed = Redirect();
        Stop();
        if (!followed) {
            Poll(response);
            return;
        }
        // Left as they were, finished_ would end the next hop with the old result and discardBody_
        // would drop its body. Should Begin fail, the next Poll reports it.
        finished_ = false;
        StartResponse({});
        Begin();
        return;
    }
    response.done = true;
    response.responseCode = status_;
    response.headers = responseHeaders_;
    // A transport failure comes first, as status_ may already hold a good code when the connection
    // breaks off mid-body. The error buffer is more specific than the code's general text but can
    // be empty.
    if (code_ != CURLE_OK) {
        response.result = WebResult::ConnectionError;
        response.error = errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : curl_easy_strerror(code_);
    } else if (redirectRefused_) {
        response.result = WebResult::ConnectionError;
        response.error = "Redirect limit exceeded";
    } else if (status_ >= 400) {
        response.result = WebResult::ProtocolError;
        response.error = statusLine_.empty() ? "HTTP " + std::to_string(status_) : statusLine_;
    } else {
        response.result = WebResult::Success;
        response.progress = 1.0f;
    }
    Stop();
}

// The constant exists for its initialiser, which adds the system at program start. It asks Slot
// rather than Instance, so frames before the first request do not create the multi handle.
[[maybe_unused]] const bool kTransfers = (Loop::AddSystem(
                                              FrameStep::AsyncWork, "web transfers",
                                              [] {
                                                  if (CurlMulti::Slot()) {
                                                      CurlMulti::Slot()->Perform();
                                                  }
                                              },
                                              -1),
                                          true);

}  // namespace

TOWER_REGISTER_RESET(
    CurlMulti,
    [] {
        if (CurlMulti::Slot()) {
            CurlMulti::Slot()->Restart();
        }
    },
    ResetRegistry::kEnginePhase)

std::unique_ptr<WebRequestBackend> MakeCurlBackend(const WebRequestParams& params) {
    // A transfer that could not be started still gives a backend, whose first Poll reports the
    // error.
    return std::make_unique<CurlBackend>(params);
}

}  // namespace engine
