#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/core/TextEncoding.h"

namespace GameFramework {

// The XXTEA block cipher (Corrected Block TEA) with the framing of the framework's enciphered
// files: the key is the text key's UTF-16LE bytes, and a 32-bit little-endian word holding the
// plain length follows the plain bytes before enciphering. Files hold the raw cipher bytes.
class XXTEAHelper {
public:
    // The cipher bytes of `data`: 4 * (ceil(n / 4) + 1) bytes; an empty `data` stays empty.
    static Bytes Encrypt(std::span<const std::uint8_t> data, std::string_view key);
    static Bytes Encrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key);

    // The plain bytes, or nothing when the data cannot be cipher bytes (fewer than 8 bytes) or the
    // deciphered length word does not fit the bytes before it (a wrong key, damaged or truncated
    // data). An empty `data` gives an empty result.
    static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> data, std::string_view key);
    static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> data,
                                        std::span<const std::uint8_t> key);

    // The word cipher, in place; fewer than 2 words are left unchanged. The key needs 4 words.
    static void Encrypt(std::span<std::uint32_t> v, std::span<const std::uint32_t, 4> k);
    static void Decrypt(std::span<std::uint32_t> v, std::span<const std::uint32_t, 4> k);

    // Bytes packed little-endian into words (the last zero-filled), plus the byte count as one
    // more word when `withLength`.
    static std::vector<std::uint32_t> ToUInt32Array(std::span<const std::uint8_t> data, bool withLength);
    // Words written little-endian; with `withLength` the last word gives how many bytes to keep,
    // and nothing is answered when that count is negative or beyond the bytes.
    static std::optional<Bytes> ToByteArray(std::span<const std::uint32_t> words, bool withLength);

    // The text of a failed decipherment, for the callers' log lines.
    static constexpr std::string_view kDecryptFailure =
        "XXTEA: the deciphered length does not fit the data (wrong key or damaged data)";
};

}  // namespace GameFramework
