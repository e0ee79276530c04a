#include "sdk/Util.h"

#include <cctype>

#include "engine/Log.h"
#include "framework/core/CLog.h"

namespace QRXSDK {
namespace {

constexpr std::string_view kMember = "\"password\"";
constexpr std::string_view kAssignment = "password=";

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    return at;
}

// The position of the quote closing the string that opens at `open`, or the end.
std::size_t ClosingQuote(std::string_view text, std::size_t open) {
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at;
        }
    }
    return text.size();
}

std::size_t ValueEnd(std::string_view text, std::size_t from) {
    const std::size_t end = text.find_first_of(",}", from);
    return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

std::string Util::HidePasswords(std::string_view data) {
    std::string out;
    out.reserve(data.size());
    std::size_t at = 0;
    while (at < data.size()) {
        if (data.substr(at).starts_with(kMember)) {
            const std::size_t colon = SkipBlanks(data, at + kMember.size());
            if (colon < data.size() && data[colon] == ':') {
                const std::size_t value = SkipBlanks(data, colon + 1);
                if (value < data.size() && data[value] == '"') {
                    out += data.substr(at, value + 1 - at);
                    out += "***";
                    at = ClosingQuote(data, value);
                } else {
                    out += data.substr(at, value - at);
                    out += "***";
                    at = ValueEnd(data, value);
                }
                continue;
            }
        }
        if (data.substr(at).starts_with(kAssignment)) {
            out += kAssignment;
            out += "***";
            at = ValueEnd(data, at + kAssignment.size());
            continue;
        }
        out += data[at++];
    }
    return out;
}

std::optional<nlohmann::json> Util::DataParse(std::string_view data) {
    // Written whether or not the framework's logging is on.
    engine::Log::Info("get callback data: " + HidePasswords(data));
    bool tooDeep = false;
    const auto depthLimit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > kMaxDepth;
        return !tooDeep;
    };
    nlohmann::json parsed = nlohmann::json::parse(data, depthLimit, false);
    if (tooDeep) {
        engine::Log::Error("callback data nested deeper than " + std::to_string(kMaxDepth) +
                           " levels is not read");
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

std::string Util::GetText(const std::optional<nlohmann::json>& data, std::string_view key) {
    if (!data) {
        return {};
    }
    const auto it = data->find(key);
    if (it == data->end() || it->is_null()) {
        return {};
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    std::string text;
    if (it->is_boolean()) {
        GameFramework::AppendObjectText(text, it->get<bool>());
    } else if (it->is_number_unsigned()) {
        GameFramework::AppendObjectText(text, it->get<std::uint64_t>());
    } else if (it->is_number_integer()) {
        GameFramework::AppendObjectText(text, it->get<std::int64_t>());
    } else if (it->is_number_float()) {
        GameFramework::AppendObjectText(text, it->get<double>());
    } else {
        text = it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text;
}

}  // namespace QRXSDK
