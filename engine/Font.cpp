/*
 * Estimates the size of text from two per-character widths and a line height, all in ems, without
 * opening the font file. Measuring decodes UTF-8 one code point at a time, classes each as wide or
 * narrow, and scales its advance by the font size. The same metrics are written to and read from
 * JSON, where loading rejects values that could not be measured with.
 */
#include "engine/Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/AssetJson.h"

namespace engine {
namespace {

// Inclusive ranges of the wide class: Hangul Jamo, CJK radicals through Yi, Hangul syllables, CJK
// compatibility, vertical and compatibility forms, full-width forms, pictographs, CJK extensions.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 11> kWideRanges{{
    {0x1100, 0x115F},
    {0x2E80, 0x303E},
    {0x3041, 0xA4CF},
    {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF},
    {0x20000, 0x3FFFD},
}};

// Decodes one code point at `i` and steps past it; an invalid sequence gives its first byte alone.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    }
    // The length test comes first because substr would silently shorten a sequence cut off by the
    // end of the text.
    if (length > 1 && i + length <= text.size() && asset_json::IsValidUtf8(text.substr(i, length))) {
        // The mask keeps the lead byte's payload bits, and each following byte adds six more. For
        // E4 B8 AD the length is 3 and the mask 0x0F, so the code grows from 0x4 to 0x138 to
        // 0x4E2D, which is in a wide range.
        std::uint32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length;
        return code;
    }
    // Stepping by one byte even on bad input guarantees that the caller's loop ends. A stray byte
    // is at most 0xFF, below the first wide range, so it measures as narrow.
    ++i;
    return lead;
}

// An absent field gives the fallback, while nullopt means the field is present but unusable: not a
// number, not finite, negative, or zero where that is barred.
std::optional<float> ReadEms(const nlohmann::json& content, std::string_view field, float fallback,
                             bool zeroAllowed) {
    const nlohmann::json* value = asset_json::Member(content, field);
    if (!value) {
        return fallback;
    }
    if (!value->is_number()) {
        return std::nullopt;
    }
    const double number = value->get<double>();
    if (!std::isfinite(number) || number < 0.0 || (!zeroAllowed && number == 0.0)) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

}  // namespace

bool Font::IsWide(std::uint32_t codePoint) {
    return std::any_of(kWideRanges.begin(), kWideRanges.end(), [codePoint](const auto& range) {
        return codePoint >= range.first && codePoint <= range.second;
    });
}

float Font::Advance(std::uint32_t codePoint, float size) const {
    return (IsWide(codePoint) ? metrics_.wideAdvance : metrics_.narrowAdvance) * size;
}

// Gives the width of the widest line, with no wrapping. At size 10 and a narrow advance of 0.5,
// "ab\nc" has lines of 10 and 5 and returns 10. Carriage returns add nothing, so CRLF text
// measures like LF text.
float Font::TextWidth(std::string_view text, float size) const {
    float widest = 0.0f;
    float line = 0.0f;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint32_t code = NextCodePoint(text, i);
        if (code == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
        } else if (code != '\r') {
            line += Advance(code, size);
        }
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, line);
}

// Empty text is still one line high, and a trailing newline adds another line. Counting bytes is
// enough, since a newline byte never occurs inside a multi-byte UTF-8 sequence.
Vec2 Font::Measure(std::string_view text, float size) const {
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    return {TextWidth(text, size), static_cast<float>(lines) * LineHeight(size)};
}

// The keys must match those FromJson reads. The font's name is not among them; FromJson takes it
// as a separate argument.
nlohmann::json Font::ContentToJson() const {
    return {{"file", file_},
            {"narrowAdvance", metrics_.narrowAdvance},
            {"wideAdvance", metrics_.wideAdvance},
            {"lineHeight", metrics_.lineHeight}};
}

// Returns null on the first problem found and puts the reason in `error` if one was passed; on
// success `error` is left untouched.
std::shared_ptr<Font> Font::FromJson(std::string name, const nlohmann::json& content, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (!content.is_object()) {
        return fail("a font is a JSON object");
    }
    const nlohmann::json* file = asset_json::Member(content, "file");
    // The type test must precede get_ref, which throws when the value is not a string.
    if (!file || !file->is_string() || file->get_ref<const std::string&>().empty()) {
        return fail("a font needs its \"file\", the name of the font file it is drawn with");
    }
    const FontMetrics defaults;
    const auto narrow = ReadEms(content, "narrowAdvance", defaults.narrowAdvance, true);
    const auto wide = ReadEms(content, "wideAdvance", defaults.wideAdvance, true);
    const auto lineHeight = ReadEms(content, "lineHeight", defaults.lineHeight, false);
    if (!narrow || !wide) {
        return fail("a font's \"narrowAdvance\" and \"wideAdvance\" are ems, 0 or more");
    }
    if (!lineHeight) {
        return fail("a font's \"lineHeight\" is ems, more than 0");
    }
    return std::make_shared<Font>(std::move(name), file->get<std::string>(),
                                  FontMetrics{*narrow, *wide, *lineHeight});
}

}  // namespace engine
