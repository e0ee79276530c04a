#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GameFramework {

// A map read from a reply in the order of its members.
template <class V>
using OrderedPairs = std::vector<std::pair<std::string, V>>;

// The head of every reply. A reply object without `code` counts as code 0.
struct IResponseData {
    int code = 0;
    std::string msg;

    // The head of a reply text; none when the text is not a JSON object. Integers are read as
    // integers, never through doubles.
    static std::optional<IResponseData> Read(std::string_view text);
};

struct ResponseServerTime : IResponseData {
    struct Data {
        std::int64_t nowTime = 0;
    } data;
};

struct ResponseLoginInfo : IResponseData {
    struct Data {
        std::int64_t uid = 0;
        bool isNewPlayer = false;
        bool isNewDevice = false;
        std::string userId;
        std::string token;
        std::string openId;
        int lobby = 0;
        std::string lobbyHost;
        std::string param;
    } data;
};

struct ResponseVersion : IResponseData {
    struct Data {
        OrderedPairs<int> version;
    } data;
};

struct ResponseGameData : IResponseData {
    struct Data {
        OrderedPairs<std::string> data;
        OrderedPairs<int> version;
    } data;
};

struct ResponseBind : IResponseData {
    struct Data {
        std::int64_t uid = 0;
        std::string userId;
        std::string token;
    } data;
};

struct ResponseUserExists : IResponseData {
    struct Data {
        std::int64_t uid = 0;
        bool exists = false;
    } data;
};

// One downloaded record handed to the saved-game synchronisation.
struct GameDataEntry {
    std::string dataKey;
    std::string JsonData;
    int versionNumber = -1;
};

// Reads a reply text as its record; none when it is not a JSON object. Members that are missing
// or of another type keep their defaults; `HasData` tells whether the `data` object was there.
template <class Reply>
std::optional<Reply> ReadReply(std::string_view text, bool* hasData = nullptr);

// The reply text for a log line: the token and the login record replaced by "***".
std::string RedactReply(int protocol, std::string_view text);

}  // namespace GameFramework
