#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework {

using Bytes = std::vector<std::uint8_t>;

// Texts are UTF-8 in memory. The system's "default" text encoding is UTF-8 as well, so turning a
// text into bytes and back copies it; UTF-16 is only needed where a format fixes it (cipher keys).
namespace TextEncoding {

// UTF-16 code units of a UTF-8 text; a byte that starts no valid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// The UTF-16 little-endian bytes of a UTF-8 text (no byte-order mark).
Bytes Utf16LeBytes(std::string_view text);
// The first bytes of the same, as many as fit `out` (a unit cut in two keeps its first byte);
// answers how many were written.
std::size_t Utf16LeBytesPrefix(std::string_view text, std::span<std::uint8_t> out);

// The default-encoding bytes of a text, and the text of bytes.
Bytes GetBytes(std::string_view text);
std::string GetString(std::span<const std::uint8_t> bytes);

}  // namespace TextEncoding
}  // namespace GameFramework
