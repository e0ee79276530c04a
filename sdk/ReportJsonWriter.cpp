/*
 * Implements the writer's integer output and its two ways of escaping string content.
 * AppendEscaped yields pure ASCII: it copies plain runs whole, takes a short escape where there is
 * one, and decodes the rest into UTF-16 units. AppendMinimalEscaped goes byte by byte and leaves
 * UTF-8 sequences alone.
 */
#include "sdk/ReportJsonWriter.h"

#include <charconv>

namespace QRXSDK {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr char32_t kReplacement = 0xFFFD;

void AppendUnit(std::string& out, std::uint32_t unit) {
    const char escape[6] = {'\\',
                            'u',
                            kHex[(unit >> 12) & 0xF],
                            kHex[(unit >> 8) & 0xF],
                            kHex[(unit >> 4) & 0xF],
                            kHex[unit & 0xF]};
    out.append(escape, sizeof escape);
}

// The short escapes JSON has; false for other characters.
bool AppendShortEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return true;
        case '\\':
            out += "\\\\";
            return true;
        case '\n':
            out += "\\n";
            return true;
        case '\r':
            out += "\\r";
            return true;
        case '\t':
            out += "\\t";
            return true;
        case '\f':
            out += "\\f";
            return true;
        case '\b':
            out += "\\b";
            return true;
        default:
            return false;
    }
}

// Decodes one UTF-8 sequence at `at`; an invalid, overlong, surrogate or cut sequence gives U+FFFD
// for its first byte alone.
char32_t Decode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    // The caller must ensure that `at` lies inside the text.
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could start only overlong forms, and 0xF5 upward only codes past 0x10FFFF, so
    // they fall to the last branch together with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // One step only, because the byte that broke the sequence may start a character
            // itself: E2 41 gives U+FFFD and then 'A'.
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // The bit patterns alone do not rule these out: E0 80 80 decodes to 0, below 0x800, and ED A0
    // 80 to the surrogate 0xD800.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<std::size_t>(length);
    return code;
}

}  // namespace

void ReportJsonWriter::Int(std::int64_t value) {
    Separate();
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void ReportJsonWriter::AppendEscaped(std::string& out, std::string_view utf8) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        // Runs of plain printable ASCII go in one append.
        std::size_t run = at;
        while (run < utf8.size()) {
            const unsigned char c = static_cast<unsigned char>(utf8[run]);
            if (c < 32 || c > 126 || c == '"' || c == '\\') {
                break;
            }
            ++run;
        }
        out.append(utf8.data() + at, run - at);
        at = run;
        if (at >= utf8.size()) {
            break;
        }
        const unsigned char c = static_cast<unsigned char>(utf8[at]);
        if (c < 0x80) {
            if (!AppendShortEscape(out, c)) {
                AppendUnit(out, c);
            }
            ++at;
            continue;
        }
        const char32_t code = Decode(utf8, at);
        if (code >= 0x10000) {
            const std::uint32_t offset = static_cast<std::uint32_t>(code) - 0x10000;
            AppendUnit(out, 0xD800 + (offset >> 10));
            AppendUnit(out, 0xDC00 + (offset & 0x3FF));
        } else {
            AppendUnit(out, static_cast<std::uint32_t>(code));
        }
    }
}

void ReportJsonWriter::AppendMinimalEscaped(std::string& out, std::string_view text) {
    for (const char ch : text) {
        // Compared as a signed char, a byte such as 0xC3 would be negative and be taken for a
        // control character.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (AppendShortEscape(out, c)) {
            continue;
        }
        if (c < 32) {
            AppendUnit(out, c);
        } else {
            out += ch;
        }
    }
}

}  // namespace QRXSDK
