/*
 * The non-template half of the JSON code: it escapes texts, writes parsed node trees and prepares
 * text for parsing. WriteText also serves the templates of the header, so typed values and nodes
 * are escaped alike. Writing appends to one string passed down the recursion, and reading strips
 * line breaks before JsonHelper parses.
 */
#include "framework/core/Json.h"

namespace GameFramework {
namespace json_detail {

void WriteText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace json_detail

namespace {

// One pass of removing every occurrence of `from` (no rescanning of what the removal joins).
std::string RemoveAll(std::string_view text, std::string_view from) {
    // Needs a non-empty `from`, or the search would not advance. Removing "\r " from two carriage
    // returns and two spaces takes the middle pair and leaves a new "\r " behind.
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// Recurses once per nesting level. A null pointer, at the top or as an item or member, is written
// as null and keeps its place.
void WriteNode(std::string& out, const JsonData* node) {
    if (node == nullptr) {
        out += "null";
        return;
    }
    const std::string_view type = node->Type();
    if (type == DataType::NUMBER) {
        out += node->ToString();
    } else if (type == DataType::STRING) {
        json_detail::WriteText(out, node->ToString());
    } else if (type == DataType::BOOL) {
        out += node->ToBool() ? "true" : "false";
    } else if (type == DataType::ARRAY) {
        out += '[';
        bool first = true;
        const std::vector<const JsonData*> items = node->GetList().value();
        for (const JsonData* item : items) {
            if (!first) {
                out += ',';
            }
            first = false;
            WriteNode(out, item);
        }
        out += ']';
    } else if (type == DataType::OBJECT) {
        out += '{';
        bool first = true;
        for (const std::string& key : *node->GetKeys()) {
            if (!first) {
                out += ',';
            }
            first = false;
            out += '"';
            // The key goes out unescaped, unlike text values, to match how the reader takes keys.
            out += key;
            out += "\":";
            WriteNode(out, node->Get(key));
        }
        out += '}';
    }
}

}  // namespace

const Json& Json::Instance() {
    static const Json instance;
    return instance;
}

std::string Json::ToJson(const JsonData& node) {
    std::string out;
    WriteNode(out, &node);
    return out;
}

std::unique_ptr<JsonData> Json::ToObject(std::string_view text) {
    if (text.find_first_of("\r\n") == std::string_view::npos) {
        return JsonHelper::GetJsonData(text);
    }
    // The pairs with a space must go first, since removing the bare breaks would leave that space
    // behind. "a\r\n b" becomes "a\rb" and then "ab". Breaks inside quoted texts are removed as
    // well.
    std::string clean = RemoveAll(text, "\r ");
    clean = RemoveAll(clean, "\n ");
    clean = RemoveAll(clean, "\r");
    clean = RemoveAll(clean, "\n");
    return JsonHelper::GetJsonData(clean);
}

}  // namespace GameFramework
