/*
 * Maps protocol numbers of the data service to names, paths and full addresses. InitUrls joins
 * ServiceBaseUrl and PathOf into a table for protocols 2 to 14, AddUrl fills a second table for
 * other numbers, and GetUrl picks between the two by number alone. Both tables hold finished
 * strings, so a later change of ServiceBaseUrl reaches the built-in ones only through another
 * InitUrls and the extra ones not at all. IsSafeAddress works on the address passed in and touches
 * neither table.
 */
#include "framework/resources/HttpUrl.h"

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "framework/resources/HttpProtocolType.h"
#include "framework/resources/WebRequestManager.h"

namespace GameFramework {

std::string HttpUrl::ServiceBaseUrl = TOWER_DATA_SERVICE_BASE;
std::map<int, std::string> HttpUrl::ExtraUrls;
std::map<int, std::string> HttpUrl::builtIn_;

TOWER_REGISTER_RESET(HttpUrl, [] { HttpUrl::Reset(); })

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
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

}  // namespace

std::string ProtocolName(int protocol) {
    // The order must follow HttpProtocolType, which starts at 1: protocol 3 reads names[2],
    // "Login". A new protocol needs an entry here and a higher limit in the test below.
    static const char* const names[] = {"Heart",
                                        "ServerTime",
                                        "Login",
                                        "UpLoadPlayerData",
                                        "GetAllPlayerData",
                                        "GetPlayerData",
                                        "DeletePlayerData",
                                        "GetOtherPlayerData",
                                        "UploadCommonData",
                                        "GetCommonData",
                                        "DeleteCommonData",
                                        "Version",
                                        "UserIsExists",
                                        "CutoverLogin"};
    if (protocol >= 1 && protocol <= 14) {
        return names[protocol - 1];
    }
    return std::to_string(protocol);
}

std::string HttpUrl::PathOf(int protocol) {
    // Without a default label, a number outside the enumeration matches no case and falls through
    // to the empty path, as Heart does.
    switch (static_cast<HttpProtocolType>(protocol)) {
        case HttpProtocolType::ServerTime:
            return "/sys/nowTime";
        case HttpProtocolType::Login:
            return "/auth/login";
        case HttpProtocolType::UpLoadPlayerData:
            return "/data/private/update";
        case HttpProtocolType::GetAllPlayerData:
            return "/data/private/getall";
        case HttpProtocolType::GetPlayerData:
            return "/data/private/get";
        case HttpProtocolType::DeletePlayerData:
            return "/data/private/delete";
        case HttpProtocolType::GetOtherPlayerData:
            return "/data/visit/get";
        case HttpProtocolType::UploadCommonData:
            return "/data/public/update";
        case HttpProtocolType::GetCommonData:
            return "/data/public/get";
        case HttpProtocolType::DeleteCommonData:
            return "/data/public/delete";
        case HttpProtocolType::Version:
            return "/data/private/version";
        case HttpProtocolType::UserIsExists:
            return "/data/private/exists";
        case HttpProtocolType::CutoverLogin:
            return "/data/bind";
        case HttpProtocolType::Heart:
            break;
    }
    return {};
}

void HttpUrl::InitUrls() {
    for (int protocol = 2; protocol <= 14; ++protocol) {
        builtIn_[protocol] = ServiceBaseUrl + PathOf(protocol);
    }
}

std::optional<std::string> HttpUrl::GetUrl(int protocol) {
    // Numbers 2 to 14 are looked up in the built-in table alone, so an entry for one of them in
    // ExtraUrls is not consulted. Heart, number 1, has an address only if AddUrl gave it one.
    const auto& table = protocol >= 2 && protocol <= 14 ? builtIn_ : ExtraUrls;
    const auto found = table.find(protocol);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

void HttpUrl::AddUrl(int protocol, const std::string& url, bool withBase) {
    // The first address for a number stays; a second is logged as an error and dropped until
    // ClearUrls or Reset empties the table.
    if (ExtraUrls.contains(protocol)) {
        CLog::Error("重复定义的协议Url" + std::to_string(protocol));
        return;
    }
    // No separator is put between base and url, so with withBase the url has to bring its own
    // leading slash.
    ExtraUrls[protocol] = withBase ? ServiceBaseUrl + url : url;
}

void HttpUrl::ClearUrls() {
    ExtraUrls.clear();
}

bool HttpUrl::IsSafeAddress(const std::string& url) {
    if (StartsWithNoCase(url, "https://")) {
        return true;
    }
    if (!StartsWithNoCase(url, "http://")) {
        return false;
    }
    // The host is compared whole, so a longer name that merely begins with "localhost" is refused.
    // The IPv6 loopback matches only in its bracketed form.
    const std::string host = WebRequestManager::HostOf(url);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

void HttpUrl::Reset() {
    ServiceBaseUrl = TOWER_DATA_SERVICE_BASE;
    ExtraUrls.clear();
    // After this GetUrl finds nothing for 2 to 14 until InitUrls runs again.
    builtIn_.clear();
}

}  // namespace GameFramework
