/*
 * Runs one request from address to finished result, choosing a transport by scheme: local file,
 * libcurl, or one that only reports an error. Settings are collected first and frozen by
 * SendWebRequest, which creates the backend and starts the operation. From then on each Advance
 * polls the backend into the shared response, lets Deliver move the new bytes to the buffer or the
 * receiver, and then checks for abort, timeout and completion. Abort only sets a flag and stops
 * the transport; the next Advance turns that into the final error.
 */
#include "engine/WebRequest.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/SafeFile.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kJarScheme = "jar:file://";
constexpr std::string_view kApkAssets = "!/assets";

// Only `text` is folded, so `prefix` must already be lower case. Folding covers ASCII letters and
// ignores the locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The scheme of "scheme://...", or empty for a plain path.
std::string_view SchemeOf(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    const auto isLetter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    if (!isLetter(url[0])) {
        return {};
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.' && c != ':') {
            return {};
        }
    }
    return url.substr(0, colon);
}

// Reads a whole local file at the first poll.
class LocalFileBackend final : public WebRequestBackend {
public:
    explicit LocalFileBackend(std::string path) : path_(std::move(path)) {}

    void Poll(WebResponse& response) override {
        // The failure outcome is set up front, so each early return below only has to add its
        // text; the last line alone turns it into success.
        response.done = true;
        response.progress = 1.0f;
        response.result = WebResult::ConnectionError;
        std::error_code ec;
        if (path_.empty()) {
            response.error = "Cannot read a file without a path";
            return;
        }
        // The error_code overload does not throw. A path that cannot be examined counts as no
        // folder here and gets its precise error from the read below.
        if (std::filesystem::is_directory(path_, ec)) {
            response.error = "Cannot read " + path_ + ": it is a folder";
            return;
        }
        std::string content;
        std::string why;
        switch (SafeFile::ReadWhole(path_, content, &why)) {
            case SafeFile::ReadStatus::Missing:
                response.error = "Cannot read " + path_ + ": " + std::strerror(ENOENT);
                return;
            case SafeFile::ReadStatus::Unreadable:
                response.error = "Cannot read " + why;
                return;
            case SafeFile::ReadStatus::Read:
                break;
        }
        response.data.assign(content.begin(), content.end());
        response.downloadedBytes = response.data.size();
        response.result = WebResult::Success;
    }

private:
    std::string path_;
};

// Ends at the first poll with a fixed error.
class FailingBackend final : public WebRequestBackend {
public:
    explicit FailingBackend(std::string error) : error_(std::move(error)) {}
    void Poll(WebResponse& response) override {
        response.done = true;
        response.progress = 1.0f;
        response.error = error_;
        response.result = WebResult::ConnectionError;
    }

private:
    std::string error_;
};

}  // namespace

std::unique_ptr<WebRequestBackend> MakeWebRequestBackend(const WebRequestParams& params) {
    // Local addresses are settled first, so what reaches the scheme test below always needs
    // another transport.
    if (std::optional<std::string> path = WebRequest::LocalPathOf(params.url)) {
        if (params.method != "GET") {
            return std::make_unique<FailingBackend>("Unsupported method " + params.method +
                                                    " for a local file");
        }
        return std::make_unique<LocalFileBackend>(std::move(*path));
    }
    const std::string_view scheme = SchemeOf(params.url);
    if (StartsWithNoCase(scheme, "http") &&
        (scheme.size() == 4 || (scheme.size() == 5 && (scheme[4] | 0x20) == 's'))) {
        return MakeCurlBackend(params);
    }
    return std::make_unique<FailingBackend>("Unsupported address " + params.url + " (no transport for " +
                                            std::string(scheme.empty() ? params.url : scheme) + ")");
}

std::optional<std::string> WebRequest::LocalPathOf(std::string_view url) {
    if (StartsWithNoCase(url, kJarScheme)) {
        const std::size_t assets = url.find(kApkAssets);
        if (assets == std::string_view::npos) {
            return std::nullopt;
        }
        return Device::StreamingFolder() + std::string(url.substr(assets + kApkAssets.size()));
    }
    if (StartsWithNoCase(url, kFileScheme)) {
        return std::string(url.substr(kFileScheme.size()));
    }
    if (!SchemeOf(url).empty()) {
        return std::nullopt;
    }
    return std::string(url);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    WebRequestParams params;
    params.url = std::move(url);
    return std::make_shared<WebRequest>(Key{}, std::move(params));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<std::uint8_t> body) {
    WebRequestParams params;
    params.method = "POST";
    params.url = std::move(url);
    params.body = std::move(body);
    return std::make_shared<WebRequest>(Key{}, std::move(params));
}

// The base is initialised before params_, so it reads the address before the parameters are moved
// away.
WebRequest::WebRequest(Key, WebRequestParams params)
    : AsyncOperation(params.url), params_(std::move(params)) {}

// A request dropped while running still has to stop its transport; one that has reported done has
// nothing left to stop.
WebRequest::~WebRequest() {
    if (backend_ && !response_.done) {
        backend_->Abort();
    }
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (sent_) {
        return;
    }
    // A line break would end the header and start another that the caller never set.
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
        // The name is cut at its first line break, which keeps the warning on one line.
        Log::Warning("WebRequest: the header \"" + std::string(name.substr(0, name.find_first_of("\r\n"))) +
                     "\" is refused: its name or value holds a line break or its name a colon");
        return;
    }
    for (WebHeader& header : params_.headers) {
        // Equal lengths turn the prefix test into a whole-name comparison. Replacing in place
        // keeps the header's position in the sending order.
        if (header.first.size() == name.size() && StartsWithNoCase(header.first, AsciiLower(name))) {
            header.second = std::move(value);
            return;
        }
    }
    params_.headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetTimeout(float seconds) {
    if (!sent_) {
        // Zero, negative and NaN values all end up as 0, which means no timeout.
        timeout_ = seconds > 0.0f ? seconds : 0.0f;
    }
}

void WebRequest::SetRedirectLimit(int limit) {
    if (!sent_) {
        params_.redirectLimit = limit > 0 ? limit : 0;
    }
}

void WebRequest::SetReceiver(std::size_t chunkSize, Receiver receiver) {
    if (!sent_) {
        // A chunk size of 0 would keep the loop in Deliver from ever advancing.
        chunkSize_ = chunkSize > 0 ? chunkSize : 1;
        receiver_ = std::move(receiver);
    }
}

void WebRequest::Abort() {
    if (aborted_ || IsDone()) {
        return;
    }
    aborted_ = true;
    if (backend_) {
        backend_->Abort();
    }
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    // shared_from_this needs a shared_ptr owner, which Get and Post provide through make_shared.
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
    if (!sent_) {
        sent_ = true;
        backend_ = MakeWebRequestBackend(params_);
        // Abort may have come before the send, when there was no backend to tell. The operation
        // still starts, so that Advance can report the end.
        if (aborted_) {
            backend_->Abort();
        }
        AsyncOperation::Start(self);
    }
    return self;
}

std::string WebRequest::Text() const {
    return std::string(data_.begin(), data_.end());
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    const std::string lower = AsciiLower(name);
    for (const WebHeader& header : response_.headers) {
        if (header.first.size() == lower.size() && StartsWithNoCase(header.first, lower)) {
            return header.second;
        }
    }
    return std::nullopt;
}

bool WebRequest::Deliver() {
    if (response_.data.empty()) {
        return !aborted_;
    }
    if (!receiver_) {
        if (data_.empty()) {
            // The first batch is taken over by swapping buffers, without copying; later ones are
            // appended.
            data_.swap(response_.data);
        } else {
            data_.insert(data_.end(), response_.data.begin(), response_.data.end());
        }
        response_.data.clear();
        return !aborted_;
    }
    // Taken out first: the receiver may abort, and a transport may not be touched again after.
    std::vector<std::uint8_t> received;
    received.swap(response_.data);
    const std::span<const std::uint8_t> all(received);
    // With 10 bytes and a chunk size of 4 the receiver gets 4, 4 and 2. An abort made inside the
    // receiver stops the loop before the next chunk.
    for (std::size_t at = 0; at < all.size() && !aborted_; at += chunkSize_) {
        if (!receiver_(all.subspan(at, std::min(chunkSize_, all.size() - at)))) {
            Abort();
        }
    }
    // The buffer goes back for the transport to fill again.
    received.clear();
    if (response_.data.empty()) {
        response_.data.swap(received);
    }
    return !aborted_;
}

void WebRequest::EndWith(std::string error) {
    response_.done = true;
    response_.result = WebResult::ConnectionError;
    response_.error = std::move(error);
}

void WebRequest::Advance() {
    // After an abort the backend is not polled again, but the steps below still run to finish the
    // request.
    if (!aborted_) {
        backend_->Poll(response_);
    }
    const bool delivered = Deliver();
    if (!delivered || aborted_) {
        // An error the transport already reported is kept. A transfer that succeeded but whose
        // last chunk the receiver refused has no error yet and so ends as aborted.
        if (!response_.done || response_.error.empty()) {
            EndWith("Request aborted");
        }
    } else if (!response_.done) {
        // Time counts only while the transfer is unfinished, so a response completing in this very
        // frame wins over the timeout.
        elapsed_ += Time::UnscaledDeltaTime();
        // The tolerance absorbs the rounding of summed float frame times (25 x 0.02 s is 0.5 s).
        if (timeout_ > 0.0f && elapsed_ + 1e-6 >= timeout_) {
            // Set directly because the error text differs from that of Abort; it also makes a
            // later Abort call do nothing.
            aborted_ = true;
            backend_->Abort();
            EndWith("Request timeout");
        }
    }
    if (!response_.done) {
        SetProgress(response_.progress);
        return;
    }
    // Bytes buffered before the failure are dropped, so a partial body is never taken for a whole
    // one.
    if (!response_.error.empty()) {
        data_.clear();
    }
    // Comes last, so that whoever sees the request done finds its error and data settled.
    Finish();
}

}  // namespace engine
