#include "engine/WebRequest.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/Device.h"
#include "engine/SafeFile.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kJarScheme = "jar:file://";
constexpr std::string_view kApkAssets = "!/assets";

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
        response.done = true;
        response.progress = 1.0f;
        std::error_code ec;
        if (path_.empty()) {
            response.error = "Cannot read a file without a path";
            return;
        }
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
    }

private:
    std::string error_;
};

}  // namespace

std::unique_ptr<WebRequestBackend> MakeWebRequestBackend(const WebRequestParams& params) {
    if (params.method != "GET") {
        return std::make_unique<FailingBackend>("Unsupported method " + params.method);
    }
    if (std::optional<std::string> path = WebRequest::LocalPathOf(params.url)) {
        return std::make_unique<LocalFileBackend>(std::move(*path));
    }
    const std::string_view scheme = SchemeOf(params.url);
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

WebRequest::WebRequest(Key, WebRequestParams params)
    : AsyncOperation(params.url), params_(std::move(params)) {}

WebRequest::~WebRequest() {
    if (backend_ && !response_.done) {
        backend_->Abort();
    }
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
    if (!sent_) {
        sent_ = true;
        backend_ = MakeWebRequestBackend(params_);
        AsyncOperation::Start(self);
    }
    return self;
}

std::string WebRequest::Text() const {
    return std::string(response_.data.begin(), response_.data.end());
}

void WebRequest::Advance() {
    backend_->Poll(response_);
    if (!response_.done) {
        SetProgress(response_.progress);
        return;
    }
    if (!response_.error.empty()) {
        response_.data.clear();
    }
    Finish();
}

}  // namespace engine
