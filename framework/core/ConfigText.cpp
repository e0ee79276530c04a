/*
 * Turns configuration text into records by two separate routes. JSON text goes through Parse,
 * which cuts off a prefix when asked, parses, checks the shape for the given form and hands back
 * pointers into the caller's document; the Records template in the header then binds those objects
 * to typed records. Compact text goes through ReadCompact, which splits it at "^" and files each
 * piece under the key that CompactKey takes from it. Parse returns its failure as a reason and
 * logs nothing, while ReadCompact logs a bad or repeated record and carries on.
 */
#include "framework/core/ConfigText.h"

#include "framework/core/CLog.h"
#include "framework/core/Utility.h"

namespace GameFramework {
namespace {

// The first JSON value of the text; what follows it is not read, as the engine's own reader does.
// nlohmann's SAX parser stops after one value when it is not strict; its DOM builder is the one
// the library's own parse uses.
nlohmann::json ParseFirstValue(std::string_view text) {
    nlohmann::json value;
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder(value, true);
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                              /*strict=*/false);
    return value;
}

// The pointers aim into `list`, so they hold only while the caller keeps that document alive and
// unchanged. The first element that is not an object ends the run with a reason, and the ones
// before it stay in `records`.
std::optional<std::string> CollectObjects(const nlohmann::json& list,
                                          std::vector<const nlohmann::json*>& records) {
    records.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& record = list[i];
        if (!record.is_object()) {
            return "record " + std::to_string(i) + " is not a JSON object";
        }
        records.push_back(&record);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ConfigText::Parse(std::string_view text, Form form, bool cut,
                                             nlohmann::json& document,
                                             std::vector<const nlohmann::json*>& records) {
    records.clear();
    // Drops whatever stands before the first bracket: for Form::Array, "v1 [{}]" has its "[" at 3
    // and becomes "[{}]".
    if (cut) {
        const char start = form == Form::Array ? '[' : '{';
        const std::size_t at = text.find(start);
        if (at == std::string_view::npos) {
            return std::string("no \"") + start + "\" in the text";
        }
        text.remove_prefix(at);
    }
    try {
        // Only the Object form accepts text after its value; for the other two, the library's full
        // parse throws on it and the message becomes the reason.
        document = form == Form::Object ? ParseFirstValue(text) : nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return std::string(e.what());
    }
    switch (form) {
        case Form::Array:
            if (!document.is_array()) {
                return std::string("the text is not a JSON array");
            }
            return CollectObjects(document, records);
        case Form::Single:
            if (!document.is_object()) {
                return std::string("the text is not a JSON object");
            }
            records.push_back(&document);
            return std::nullopt;
        case Form::Object: {
            if (!document.is_object()) {
                return std::string("the text is not a JSON object");
            }
            const auto datas = document.find("Datas");
            // An absent or null Datas is an empty table, not a failure.
            if (datas == document.end() || datas->is_null()) {
                return std::nullopt;
            }
            if (!datas->is_array()) {
                return std::string("Datas is not a JSON array");
            }
            return CollectObjects(*datas, records);
        }
    }
    return std::nullopt;
}

std::string ConfigText::CompactKey(std::string_view record) {
    const std::size_t colon = record.find(':');
    const std::size_t comma = record.find(',');
    if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon) {
        return {};
    }
    // For id:"12",name:x the colon is at 2 and the comma at 7, so four characters from 3 are taken
    // and "12" loses its quotes below.
    std::string_view key = record.substr(colon + 1, comma - colon - 1);
    while (!key.empty() && key.front() == '"') {
        key.remove_prefix(1);
    }
    while (!key.empty() && key.back() == '"') {
        key.remove_suffix(1);
    }
    return std::string(key);
}

void ConfigText::ReadCompact(std::string_view table, std::string_view text,
                             std::map<std::string, std::string>& map) {
    std::size_t begin = 0;
    // Only pieces that a "^" ends are records.
    for (std::size_t end = text.find('^'); end != std::string_view::npos; end = text.find('^', begin)) {
        const std::string_view record = text.substr(begin, end - begin);
        // Moved on before either `continue`, since the next search starts at `begin` and would
        // otherwise find the same "^" for ever.
        begin = end + 1;
        if (record.empty()) {
            continue;
        }
        std::string key = CompactKey(record);
        if (key.empty()) {
            CLog::Error("配置文件" + std::string(table) + " 中数据[" + std::string(record) + "]不合法");
            continue;
        }
        // The map is not cleared first, so a key from an earlier call also counts as a duplicate.
        const auto [at, added] = map.try_emplace(std::move(key), record);
        if (!added) {
            LogDuplicateKey(table, at->first);
        }
    }
}

void ConfigText::LogParseFailure(std::string_view table, std::string_view why) {
    CLog::Error("配置文件" + std::string(table) + "解析失败：" + std::string(why));
}

void ConfigText::LogDuplicateKey(std::string_view table, std::string_view key) {
    CLog::Error(Utility::Text::Format("表[{0}]中有相同键({1})", table, key));
}

}  // namespace GameFramework
