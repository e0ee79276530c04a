/*
 * Encrypts and decrypts byte arrays with the XXTEA block cipher. Data is packed into little-endian
 * 32-bit words with its byte length as an extra last word, the whole array is enciphered in place
 * as one block, and the words are written out as bytes. Decryption runs this backwards and cuts
 * the result to the stored length, or gives nullopt when the size or that length does not fit.
 * Byte keys and text keys both end up as four key words. Empty data stays empty both ways.
 */
#include "framework/core/XXTEAHelper.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace GameFramework {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;

std::array<std::uint32_t, 4> KeyWords(std::span<const std::uint8_t> key) {
    std::array<std::uint32_t, 4> words{};
    // Only the first 16 key bytes count; shorter keys are zero-filled.
    const std::size_t used = key.size() < 16 ? key.size() : 16;
    for (std::size_t i = 0; i < used; ++i) {
        // Lowest byte first: 01 02 03 04 gives 0x04030201.
        words[i / 4] |= static_cast<std::uint32_t>(key[i]) << (8 * (i % 4));
    }
    return words;
}

inline std::uint32_t Mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::uint32_t p,
                         std::uint32_t e, std::span<const std::uint32_t, 4> k) {
    // Shifts bind tighter than ^, and the sums wrap at 32 bits. Both p & 3 and e lie in 0 to 3, so
    // their XOR is a valid key index.
    return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Only the first 16 bytes of a text key's UTF-16 form count, so only those are made.
std::array<std::uint32_t, 4> TextKeyWords(std::string_view key) {
    // The key "ab" becomes 61 00 62 00 and so the word 0x00620061, not the 0x00006261 that the
    // same characters give as a byte key.
    std::array<std::uint8_t, 16> bytes{};
    const std::size_t used = TextEncoding::Utf16LeBytesPrefix(key, bytes);
    return KeyWords(std::span<const std::uint8_t>(bytes.data(), used));
}

std::uint32_t Rounds(std::size_t n) {
    // 2 words get 32 rounds, 52 get 7 and longer arrays 6. n must not be 0, which the callers'
    // exit for n < 2 ensures.
    return static_cast<std::uint32_t>(6 + 52 / n);
}

}  // namespace

void XXTEAHelper::Encrypt(std::span<std::uint32_t> v, std::span<const std::uint32_t, 4> k) {
    const std::size_t n = v.size();
    if (n < 2) {
        return;
    }
    std::uint32_t z = v[n - 1];
    std::uint32_t y = 0;
    std::uint32_t sum = 0;
    for (std::uint32_t round = Rounds(n); round > 0; --round) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            // z keeps the new value of the word just changed, so the next word is mixed with its
            // updated left neighbour and its right neighbour as it still stands.
            z = v[p] += Mix(y, z, sum, static_cast<std::uint32_t>(p), e, k);
        }
        // The last word wraps round to v[0], already changed in this round.
        y = v[0];
        z = v[n - 1] += Mix(y, z, sum, static_cast<std::uint32_t>(p), e, k);
    }
}

void XXTEAHelper::Decrypt(std::span<std::uint32_t> v, std::span<const std::uint32_t, 4> k) {
    const std::size_t n = v.size();
    if (n < 2) {
        return;
    }
    std::uint32_t y = v[0];
    std::uint32_t z = 0;
    // The product wraps just as Encrypt's repeated additions do, so this is the sum of its last
    // round. Subtracting kDelta then undoes the rounds in reverse until 0.
    std::uint32_t sum = Rounds(n) * kDelta;
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        // Going from the last word to the first gives Mix the same neighbours that Encrypt used.
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= Mix(y, z, sum, static_cast<std::uint32_t>(p), e, k);
        }
        z = v[n - 1];
        y = v[0] -= Mix(y, z, sum, 0, e, k);
        sum -= kDelta;
    }
}

std::vector<std::uint32_t> XXTEAHelper::ToUInt32Array(std::span<const std::uint8_t> data, bool withLength) {
    // Rounds up: 5 bytes need 2 words, with 3 zero bytes as filling, and the length makes it 3
    // words.
    const std::size_t words = (data.size() + 3) / 4;
    std::vector<std::uint32_t> out(withLength ? words + 1 : words, 0);
    if constexpr (std::endian::native == std::endian::little) {
        if (!data.empty()) {
            // Bounded by the words as well, which it always fits.
            std::memcpy(out.data(), data.data(), std::min(data.size(), out.size() * sizeof(std::uint32_t)));
        }
    } else {
        for (std::size_t i = 0; i < data.size(); ++i) {
            out[i / 4] |= static_cast<std::uint32_t>(data[i]) << (8 * (i % 4));
        }
    }
    if (withLength) {
        out[words] = static_cast<std::uint32_t>(data.size());
    }
    return out;
}

std::optional<Bytes> XXTEAHelper::ToByteArray(std::span<const std::uint32_t> words, bool withLength) {
    const std::int64_t available = static_cast<std::int64_t>(words.size()) * 4;
    std::int64_t count = available;
    if (withLength) {
        if (words.empty()) {
            return std::nullopt;
        }
        count = static_cast<std::int32_t>(words.back());
        // This bound counts the length word too; DecryptWithWords applies a tighter one first.
        if (count < 0 || count > available) {
            return std::nullopt;
        }
    }
    Bytes out(static_cast<std::size_t>(count));
    if constexpr (std::endian::native == std::endian::little) {
        if (!out.empty()) {
            std::memcpy(out.data(), words.data(), out.size());
        }
    } else {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
        }
    }
    return out;
}

namespace {

Bytes EncryptWithWords(std::span<const std::uint8_t> data, const std::array<std::uint32_t, 4>& k) {
    if (data.empty()) {
        return {};
    }
    std::vector<std::uint32_t> v = XXTEAHelper::ToUInt32Array(data, true);
    XXTEAHelper::Encrypt(v, k);
    // Without a length word ToByteArray has no nullopt path, so the dereference holds. 5 bytes of
    // data come out as 12.
    return *XXTEAHelper::ToByteArray(v, false);
}

std::optional<Bytes> DecryptWithWords(std::span<const std::uint8_t> data,
                                      const std::array<std::uint32_t, 4>& k) {
    if (data.empty()) {
        return Bytes{};
    }
    std::vector<std::uint32_t> v = XXTEAHelper::ToUInt32Array(data, false);
    // Encrypt always gives at least two words, and its length word never counts itself: anything
    // else is damaged data, however the length word happens to read.
    if (v.size() < 2) {
        return std::nullopt;
    }
    XXTEAHelper::Decrypt(v, k);
    // With 3 words the length may be at most 8. A negative one passes here and is refused by
    // ToByteArray.
    if (static_cast<std::int32_t>(v.back()) > static_cast<std::int64_t>(v.size() - 1) * 4) {
        return std::nullopt;
    }
    return XXTEAHelper::ToByteArray(v, true);
}

}  // namespace

Bytes XXTEAHelper::Encrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key) {
    return EncryptWithWords(data, KeyWords(key));
}

std::optional<Bytes> XXTEAHelper::Decrypt(std::span<const std::uint8_t> data,
                                          std::span<const std::uint8_t> key) {
    return DecryptWithWords(data, KeyWords(key));
}

Bytes XXTEAHelper::Encrypt(std::span<const std::uint8_t> data, std::string_view key) {
    return EncryptWithWords(data, TextKeyWords(key));
}

std::optional<Bytes> XXTEAHelper::Decrypt(std::span<const std::uint8_t> data, std::string_view key) {
    return DecryptWithWords(data, TextKeyWords(key));
}

}  // namespace GameFramework
