/*
 * Turns UTF-8 text into UTF-16, as code units or as little-endian bytes, and copies text to and
 * from plain bytes unchanged. Both UTF-16 loops take one code point per step from the same lenient
 * decoder, which advances at least one byte each time, so malformed input cannot stall them. The
 * full byte form goes through a UTF-16 string first, while the prefix form writes straight into
 * the caller's buffer and stops decoding once that is full.
 */
#include "framework/core/TextEncoding.h"

namespace GameFramework::TextEncoding {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances `i`; invalid or truncated sequences give U+FFFD
// and advance one byte, as a lenient decoder does.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) {
        return static_cast<unsigned char>(text[k]);
    };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // is not read past it.
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // `min` is the smallest code point that needs this length, so overlong forms fail: C0 80
    // decodes to 0, below 0x80. Surrogates are refused as well.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: a sequence gives no more units than it has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = DecodeOne(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

Bytes Utf16LeBytes(std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    Bytes out;
    out.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return out;
}

std::size_t Utf16LeBytesPrefix(std::string_view text, std::span<std::uint8_t> out) {
    std::size_t written = 0;
    const auto put = [&](char16_t unit) {
        for (const std::uint8_t byte :
             {static_cast<std::uint8_t>(unit & 0xFF), static_cast<std::uint8_t>(unit >> 8)}) {
            // Tested per byte, so a surrogate pair may also be cut.
            if (written < out.size()) {
                out[written++] = byte;
            }
        }
    };
    std::size_t i = 0;
    while (i < text.size() && written < out.size()) {
        const char32_t cp = DecodeOne(text, i);
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            put(static_cast<char16_t>(0xD800 + (v >> 10)));
            put(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            put(static_cast<char16_t>(cp));
        }
    }
    return written;
}

Bytes GetBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string GetString(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace GameFramework::TextEncoding
