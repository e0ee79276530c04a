/*
 * Computes MD5 over input that may arrive in pieces of varying length. Update cuts the input into
 * 64-byte blocks and feeds them to Block, which folds each into the four words of state_; a
 * remainder waits in buffer_. The count length_ serves twice: modulo 64 it tells how much of
 * buffer_ is filled, and in full it goes into the padding. Finish pads by calling Update itself,
 * so a Hasher gives one digest and must not be used again.
 */
#include "framework/core/MD5Utils.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace GameFramework {
namespace {

// One constant is added in each of the 64 steps of Block, picked by the step number, so the order
// matters as much as the values.
constexpr std::array<std::uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<int, 64> kShift = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                        5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                        4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                        6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Holds for c from 1 to 31, as a shift by 32 would be undefined; the values in kShift run from 4
// to 23.
inline std::uint32_t Rotl(std::uint32_t x, int c) {
    return (x << c) | (x >> (32 - c));
}

}  // namespace

MD5Utils::Hasher::Hasher() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void MD5Utils::Hasher::Block(const std::uint8_t* block) {
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        // Builds little-endian words byte by byte, so the result depends on neither the machine's
        // byte order nor the block's alignment: 01 02 03 04 becomes 0x04030201.
        m[i] = static_cast<std::uint32_t>(block[4 * i]) | static_cast<std::uint32_t>(block[4 * i + 1]) << 8 |
               static_cast<std::uint32_t>(block[4 * i + 2]) << 16 |
               static_cast<std::uint32_t>(block[4 * i + 3]) << 24;
    }
    std::uint32_t a = state_[0];
    std::uint32_t b = state_[1];
    std::uint32_t c = state_[2];
    std::uint32_t d = state_[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f = 0;
        int g = 0;
        // Each group of 16 steps has its own mixing function and visits all 16 words in its own
        // order. The second group starts at words 1, 6, 11, the third at 5, 8, 11 and the fourth
        // at 0, 7, 14.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The four words change roles at each step: d is saved before it is overwritten, and b
        // must be copied to c before it takes its new value. The sums wrap modulo 2^32, as MD5
        // requires.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + Rotl(a + f + kSine[static_cast<std::size_t>(i)] + m[g], kShift[static_cast<std::size_t>(i)]);
        a = next;
    }
    // Added to the old state rather than replacing it, which chains this block to those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

// Tops up a partly filled buffer first, then hashes whole blocks straight from the input, and
// keeps the rest. With 100 bytes and then 50, the first call hashes 64 and keeps 36; the second
// takes 28 to complete that block and keeps 22.
void MD5Utils::Hasher::Update(std::span<const std::uint8_t> bytes) {
    std::size_t used = static_cast<std::size_t>(length_ % 64);
    length_ += bytes.size();
    std::size_t i = 0;
    if (used > 0) {
        const std::size_t take = std::min(bytes.size(), 64 - used);
        std::memcpy(buffer_.data() + used, bytes.data(), take);
        i = take;
        // The block is still short, and length_ already counts these bytes, so the next call goes
        // on behind them.
        if (used + take < 64) {
            return;
        }
        Block(buffer_.data());
    }
    for (; i + 64 <= bytes.size(); i += 64) {
        Block(bytes.data() + i);
    }
    if (i < bytes.size()) {
        std::memcpy(buffer_.data(), bytes.data() + i, bytes.size() - i);
    }
}

std::array<std::uint8_t, 16> MD5Utils::Hasher::Finish() {
    // Read before the padding goes through Update, which would count the padding into length_ as
    // well.
    const std::uint64_t bits = length_ * 8;
    const std::size_t used = static_cast<std::size_t>(length_ % 64);
    std::uint8_t pad[72] = {0x80};
    // Pads to 56 modulo 64, leaving 8 bytes for the bit count. With 3 bytes used, 53 are padded
    // and one block ends; with 60 used, the count no longer fits, so 60 are padded and a second
    // block ends. At 56 used, the padding is longest: 64 + 8 fills pad's 72 bytes exactly.
    const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
    for (int i = 0; i < 8; ++i) {
        pad[padLength + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    Update(std::span<const std::uint8_t>(pad, padLength + 8));
    std::array<std::uint8_t, 16> digest{};
    for (int i = 0; i < 16; ++i) {
        // The words go out low byte first, matching the way Block reads them.
        digest[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(state_[static_cast<std::size_t>(i / 4)] >> (8 * (i % 4)));
    }
    return digest;
}

std::string MD5Utils::ToHex(std::span<const std::uint8_t> digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    for (const std::uint8_t b : digest) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

std::string MD5Utils::MD5ByteFile(std::span<const std::uint8_t> bytes) {
    Hasher hasher;
    hasher.Update(bytes);
    return ToHex(hasher.Finish());
}

std::string MD5Utils::MD5(std::string_view text) {
    return MD5ByteFile(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::string> MD5Utils::MD5File(const std::string& path, std::uint64_t& size) {
    size = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Hasher hasher;
    std::vector<char> chunk(64 * 1024);
    std::uint64_t total = 0;
    // The last read usually comes up short and ends the loop, yet its bytes count, so gcount is
    // used rather than the stream's state. A file of 100000 bytes gives 65536 and then 34464.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        total += got;
        hasher.Update(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(chunk.data()), got));
    }
    // Reaching the end of the file also sets failbit, so only badbit marks a real read error; size
    // is still 0 then.
    if (in.bad()) {
        return std::nullopt;
    }
    size = total;
    return ToHex(hasher.Finish());
}

}  // namespace GameFramework
