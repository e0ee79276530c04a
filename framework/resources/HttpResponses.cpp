/*
 * Turns the text of a data-service reply into a typed record, or into a redacted text for the log.
 * ReadReply parses the text, fills code and msg through ReadHead, finds the data object with
 * DataOf and hands it to the ReadData overload for the record's type. The field readers write to
 * their target only when the member is there with a fitting type and range, so otherwise the
 * record's defaults stand. RedactReply is a separate path that shares only ParseObject with the
 * reading. Nothing here keeps state between calls.
 */
#include "framework/resources/HttpResponses.h"

#include <limits>

#include "framework/resources/HttpProtocolType.h"

namespace GameFramework {
namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> ParseObject(std::string_view text) {
    // With exceptions switched off, a syntax error yields a discarded value instead of a throw;
    // empty text ends the same way.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

void ReadInt(const Json& object, const char* name, std::int64_t& out) {
    const auto found = object.find(name);
    if (found != object.end() && found->is_number_integer()) {
        // The parser stores a number without a minus sign as unsigned. One above
        // 9223372036854775807 does not fit the signed type, so out keeps its earlier value.
        out = found->is_number_unsigned() &&
                      found->get<std::uint64_t>() >
                          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                  ? out
                  : found->get<std::int64_t>();
    }
}

void ReadInt(const Json& object, const char* name, int& out) {
    // Starting from the current value lets a missing member pass the range test and write the same
    // value back. A lobby of 3000000000 fits wide but not int, so the earlier value stays.
    std::int64_t wide = out;
    ReadInt(object, name, wide);
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(wide);
    }
}

void ReadBool(const Json& object, const char* name, bool& out) {
    const auto found = object.find(name);
    if (found != object.end() && found->is_boolean()) {
        out = found->get<bool>();
    }
}

void ReadText(const Json& object, const char* name, std::string& out) {
    const auto found = object.find(name);
    if (found != object.end() && found->is_string()) {
        out = found->get<std::string>();
    }
}

void ReadVersions(const Json& object, const char* name, OrderedPairs<int>& out) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_object()) {
        return;
    }
    for (const auto& [key, value] : found->items()) {
        // The two limits are tested apart: numbers without a minus sign arrive as unsigned and
        // meet the upper one here, negative ones meet the lower one below. An unfitting entry is
        // dropped alone and the rest are still read.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max())) {
            continue;
        }
        const std::int64_t version = value.get<std::int64_t>();
        if (version >= std::numeric_limits<int>::min()) {
            out.emplace_back(key, static_cast<int>(version));
        }
    }
}

void ReadHead(const Json& object, IResponseData& head) {
    ReadInt(object, "code", head.code);
    ReadText(object, "msg", head.msg);
}

// A data member that is null, text or an array counts as absent. The pointer leads into object, so
// it is valid only while the parsed reply lives.
const Json* DataOf(const Json& object, bool* hasData) {
    const auto found = object.find("data");
    const bool present = found != object.end() && found->is_object();
    if (hasData != nullptr) {
        *hasData = present;
    }
    return present ? &*found : nullptr;
}

void ReadData(const Json& data, ResponseServerTime& reply) {
    ReadInt(data, "nowTime", reply.data.nowTime);
}

void ReadData(const Json& data, ResponseLoginInfo& reply) {
    auto& d = reply.data;
    ReadInt(data, "uid", d.uid);
    ReadBool(data, "isNewPlayer", d.isNewPlayer);
    ReadBool(data, "isNewDevice", d.isNewDevice);
    ReadText(data, "userId", d.userId);
    ReadText(data, "token", d.token);
    ReadText(data, "openId", d.openId);
    ReadInt(data, "lobby", d.lobby);
    ReadText(data, "lobbyHost", d.lobbyHost);
    ReadText(data, "param", d.param);
}

void ReadData(const Json& data, ResponseVersion& reply) {
    ReadVersions(data, "version", reply.data.version);
}

void ReadData(const Json& data, ResponseGameData& reply) {
    const auto found = data.find("data");
    if (found != data.end() && found->is_object()) {
        for (const auto& [key, value] : found->items()) {
            // A record is sent as its JSON text; one sent as an object is taken as its text.
            reply.data.data.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    ReadVersions(data, "version", reply.data.version);
}

void ReadData(const Json& data, ResponseBind& reply) {
    ReadInt(data, "uid", reply.data.uid);
    ReadText(data, "userId", reply.data.userId);
    ReadText(data, "token", reply.data.token);
}

void ReadData(const Json& data, ResponseUserExists& reply) {
    ReadInt(data, "uid", reply.data.uid);
    ReadBool(data, "exists", reply.data.exists);
}

void RedactTokens(Json& value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            // Whatever a token member holds, even an object, is replaced whole; other members are
            // searched at every depth.
            if (key == "token") {
                member = "***";
            } else {
                RedactTokens(member);
            }
        }
    } else if (value.is_array()) {
        for (Json& element : value) {
            RedactTokens(element);
        }
    }
}

}  // namespace

std::optional<IResponseData> IResponseData::Read(std::string_view text) {
    const std::optional<Json> parsed = ParseObject(text);
    if (!parsed) {
        return std::nullopt;
    }
    IResponseData head;
    ReadHead(*parsed, head);
    return head;
}

template <class Reply>
std::optional<Reply> ReadReply(std::string_view text, bool* hasData) {
    const std::optional<Json> parsed = ParseObject(text);
    if (!parsed) {
        if (hasData != nullptr) {
            *hasData = false;
        }
        return std::nullopt;
    }
    Reply reply;
    ReadHead(*parsed, reply);
    if (const Json* data = DataOf(*parsed, hasData)) {
        // The overload is chosen by the type of reply. Each one has to be declared above this
        // template, because one added below it in the unnamed namespace would not be found.
        ReadData(*data, reply);
    }
    return reply;
}

// The header only declares the template, so other files link against these instantiations. A new
// reply record needs its own line here as well as a ReadData overload.
template std::optional<ResponseServerTime> ReadReply<ResponseServerTime>(std::string_view, bool*);
template std::optional<ResponseLoginInfo> ReadReply<ResponseLoginInfo>(std::string_view, bool*);
template std::optional<ResponseVersion> ReadReply<ResponseVersion>(std::string_view, bool*);
template std::optional<ResponseGameData> ReadReply<ResponseGameData>(std::string_view, bool*);
template std::optional<ResponseBind> ReadReply<ResponseBind>(std::string_view, bool*);
template std::optional<ResponseUserExists> ReadReply<ResponseUserExists>(std::string_view, bool*);

std::string RedactReply(int protocol, std::string_view text) {
    std::optional<Json> parsed = ParseObject(text);
    if (!parsed) {
        // Not JSON: nothing in it can be told apart, so none of it is written.
        return "(" + std::to_string(text.size()) + " bytes, not JSON)";
    }
    if (protocol == static_cast<int>(HttpProtocolType::Login) ||
        protocol == static_cast<int>(HttpProtocolType::CutoverLogin)) {
        // Indexing would insert a missing member, so the test keeps a reply without data from
        // being logged as if it had one.
        if (parsed->contains("data")) {
            (*parsed)["data"] = "***";
        }
    }
    RedactTokens(*parsed);
    return parsed->dump();
}

}  // namespace GameFramework
