#include "framework/core/JsonHelper.h"

#include "engine/AsciiText.h"
#include "framework/core/NumberText.h"
#include "framework/core/StringTools.h"

namespace GameFramework {
namespace {

constexpr int kEnd = -1;

struct ParseFailure {};

class Parser {
public:
    explicit Parser(std::string_view text) : json_(text) {}

    JsonData::Node Document() {
        token_ = NextNonBlank();
        if (token_ == '{') {
            return ParseObject();
        }
        if (token_ == '[') {
            return ParseArray();
        }
        return nullptr;
    }

private:
    int Take() { return static_cast<unsigned char>(json_[pos_++]); }

    // Skips line feed, carriage return and space (not tab).
    int NextNonBlank() {
        while (pos_ < json_.size()) {
            const int c = Take();
            if (c != '\n' && c != '\r' && c != ' ') {
                return c;
            }
        }
        return kEnd;
    }

    // Skips line feed and carriage return only.
    int NextChar() {
        while (pos_ < json_.size()) {
            const int c = Take();
            if (c != '\n' && c != '\r') {
                return c;
            }
        }
        return kEnd;
    }

    void Enter() {
        if (++depth_ > JsonHelper::kMaxDepth) {
            throw ParseFailure{};
        }
    }

    JsonData::Node ParseObject() {
        Enter();
        JsonData::Node node = JsonData::MakeObject();
        while (token_ != '}' && pos_ < json_.size() && token_ != kEnd) {
            if (token_ != ',') {
                const std::string raw = ReadKey();
                const std::string_view key = StringTools::Trim(raw);
                if (key.empty()) {
                    break;
                }
                std::string stored(key);
                node->SetValue(std::move(stored), ParseValue());
            }
            token_ = NextNonBlank();
        }
        --depth_;
        return node;
    }

    // From the current token up to ":" (not included), dropping quotes and "{"; stops early at
    // "}" or the end.
    std::string ReadKey() {
        std::string key;
        for (int c = token_; c != ':' && c != '}' && c != kEnd; c = NextChar()) {
            if (c != '"' && c != '{') {
                key.push_back(static_cast<char>(c));
            }
        }
        return key;
    }

    JsonData::Node ParseValue() {
        token_ = NextNonBlank();
        if (token_ == '{') {
            return ParseObject();
        }
        if (token_ == '[') {
            return ParseArray();
        }
        return ParsePrimitive();
    }

    JsonData::Node ParseArray() {
        Enter();
        std::vector<JsonData::Node> items;
        while (true) {
            token_ = NextNonBlank();
            if (token_ == ']' || token_ == kEnd) {
                break;
            }
            if (token_ == '}') {
                // An item read would give the brace back and meet it again for ever; it ends the
                // list instead and is left for the object around it.
                --pos_;
                break;
            }
            if (token_ == '{') {
                items.push_back(ParseObject());
            } else if (token_ == '[') {
                items.push_back(ParseArray());
            } else if (token_ != ',') {
                if (JsonData::Node item = ParsePrimitive()) {
                    items.push_back(std::move(item));
                }
            }
        }
        auto node = std::make_unique<JsonData>();
        node->SetValue(std::move(items));
        --depth_;
        return node;
    }

    // Characters up to a quote, ",", "}", "]" or the end; a closing bracket is given back.
    std::string ReadWord() {
        std::string word;
        while (true) {
            const int c = NextChar();
            if (c == kEnd || c == '"' || c == ',') {
                break;
            }
            if (c == '}' || c == ']') {
                --pos_;
                break;
            }
            word.push_back(static_cast<char>(c));
        }
        return word;
    }

    static void AppendUtf8(std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // Four hexadecimal digits at the position, or nothing (the position unchanged).
    std::optional<char32_t> Hex4() {
        if (pos_ + 4 > json_.size()) {
            return std::nullopt;
        }
        char32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = json_[pos_ + i];
            int digit = 0;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return std::nullopt;
            }
            value = value * 16 + static_cast<char32_t>(digit);
        }
        pos_ += 4;
        return value;
    }

    // After a backslash inside a text.
    void ReadEscape(std::string& text) {
        if (pos_ >= json_.size()) {
            text.push_back('\\');
            return;
        }
        const char c = json_[pos_];
        const char* simple = nullptr;
        switch (c) {
            case '"':
                simple = "\"";
                break;
            case '\\':
                simple = "\\";
                break;
            case '/':
                simple = "/";
                break;
            case 'b':
                simple = "\b";
                break;
            case 'f':
                simple = "\f";
                break;
            case 'n':
                simple = "\n";
                break;
            case 'r':
                simple = "\r";
                break;
            case 't':
                simple = "\t";
                break;
            default:
                break;
        }
        if (simple) {
            ++pos_;
            text += simple;
            return;
        }
        if (c == 'u') {
            ++pos_;
            if (const std::optional<char32_t> unit = Hex4()) {
                char32_t cp = *unit;
                if (cp >= 0xD800 && cp <= 0xDBFF && pos_ + 6 <= json_.size() && json_[pos_] == '\\' &&
                    json_[pos_ + 1] == 'u') {
                    const std::size_t back = pos_;
                    pos_ += 2;
                    const std::optional<char32_t> low = Hex4();
                    if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
                    } else {
                        pos_ = back;
                    }
                }
                if (cp >= 0xD800 && cp <= 0xDFFF) {
                    cp = 0xFFFD;
                }
                AppendUtf8(text, cp);
                return;
            }
            text += "\\u";
            return;
        }
        text.push_back('\\');
    }

    JsonData::Node ParsePrimitive() {
        const int c = token_;
        auto node = std::make_unique<JsonData>();
        if (c == '"') {
            std::string text;
            for (int next = NextChar(); next != kEnd && next != '"'; next = NextChar()) {
                if (next == '\\') {
                    ReadEscape(text);
                } else {
                    text.push_back(static_cast<char>(next));
                }
            }
            node->SetValue(std::move(text));
            return node;
        }
        if (c == 't' || c == 'T' || c == 'f' || c == 'F') {
            std::string word(1, static_cast<char>(c));
            word += ReadWord();
            node->SetValue(engine::AsciiLower(word) == "true");
            return node;
        }
        if (c == 'n' || c == 'N') {
            ReadWord();
            return nullptr;
        }
        std::string word;
        if (c != kEnd) {
            word.push_back(static_cast<char>(c));
        }
        word += ReadWord();
        if (word == "}" || word == "]") {
            --pos_;
            return nullptr;
        }
        const std::optional<double> number = NumberText::ParseDouble(StringTools::Trim(word));
        if (!number) {
            throw ParseFailure{};
        }
        node->SetValue(*number);
        return node;
    }

    std::string_view json_;
    std::size_t pos_ = 0;
    int token_ = kEnd;
    int depth_ = 0;
};

}  // namespace

std::unique_ptr<JsonData> JsonHelper::GetJsonData(std::string_view text) {
    try {
        return Parser(text).Document();
    } catch (const ParseFailure&) {
        return nullptr;
    }
}

}  // namespace GameFramework
