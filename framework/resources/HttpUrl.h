#pragma once

#include <map>
#include <optional>
#include <string>

// The data service's base address, a setting of the build. The records and the login token travel
// with every request, so the default is https; plain http is accepted only for loopback hosts.
#ifndef TOWER_DATA_SERVICE_BASE
#define TOWER_DATA_SERVICE_BASE "https://minidata.invalid:8080/mini-data"
#endif

namespace GameFramework {

// The addresses of the data service's protocols: the base followed directly by the protocol's
// path. Main thread only.
class HttpUrl {
public:
    static std::string ServiceBaseUrl;
    // Protocol number -> address, for protocols without a built-in path.
    static std::map<int, std::string> ExtraUrls;

    // Fills the built-in addresses of protocols 2 to 14 from ServiceBaseUrl.
    static void InitUrls();
    // Protocols 2 to 14: the built-in address (none before InitUrls); others: the extra one.
    static std::optional<std::string> GetUrl(int protocol);
    static void AddUrl(int protocol, const std::string& url, bool withBase);
    static void ClearUrls();

    // The built-in path of a protocol; empty for one without.
    static std::string PathOf(int protocol);
    // Whether the records and the token may go to this address: https anywhere, http only to
    // 127.0.0.1, ::1 or localhost.
    static bool IsSafeAddress(const std::string& url);

    // The state at start-up.
    static void Reset();

private:
    static std::map<int, std::string> builtIn_;
};

}  // namespace GameFramework
