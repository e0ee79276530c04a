#pragma once

// A second, independent XXTEA written straight from Needham and Wheeler's published "Corrected
// Block TEA" code (the negative-n form deciphers), with its own byte framing. Tests compare the
// framework's cipher to it, and the benchmark runs both side by side.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support::xxtea_reference {

#define TOWER_REF_DELTA 0x9e3779b9
#define TOWER_REF_MX (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)))

inline void btea(uint32_t* v, int n, const uint32_t key[4]) {
    uint32_t y, z, sum;
    unsigned p, rounds, e;
    if (n > 1) {
        rounds = 6 + 52 / n;
        sum = 0;
        z = v[n - 1];
        do {
            sum += TOWER_REF_DELTA;
            e = (sum >> 2) & 3;
            for (p = 0; p < static_cast<unsigned>(n - 1); p++) {
                y = v[p + 1];
                z = v[p] += TOWER_REF_MX;
            }
            y = v[0];
            z = v[n - 1] += TOWER_REF_MX;
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / n;
        sum = rounds * TOWER_REF_DELTA;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            for (p = n - 1; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= TOWER_REF_MX;
            }
            z = v[n - 1];
            y = v[0] -= TOWER_REF_MX;
            sum -= TOWER_REF_DELTA;
        } while (--rounds);
    }
}

#undef TOWER_REF_MX
#undef TOWER_REF_DELTA

// The key of an ASCII text key: two bytes per character (the low byte first), four bytes a word.
inline void KeyFromAscii(const std::string& text, uint32_t key[4]) {
    unsigned char bytes[16] = {};
    for (size_t i = 0; i < text.size() && 2 * i < 16; ++i) {
        bytes[2 * i] = static_cast<unsigned char>(text[i]);
    }
    for (int w = 0; w < 4; ++w) {
        key[w] = bytes[4 * w] | bytes[4 * w + 1] << 8 | bytes[4 * w + 2] << 16 |
                 static_cast<uint32_t>(bytes[4 * w + 3]) << 24;
    }
}

inline std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& plain, const std::string& asciiKey) {
    if (plain.empty()) {
        return {};
    }
    uint32_t key[4];
    KeyFromAscii(asciiKey, key);
    const size_t n = (plain.size() + 3) / 4 + 1;
    std::vector<uint32_t> v(n, 0);
    for (size_t i = 0; i < plain.size(); ++i) {
        v[i >> 2] |= static_cast<uint32_t>(plain[i]) << ((i & 3) << 3);
    }
    v[n - 1] = static_cast<uint32_t>(plain.size());
    btea(v.data(), static_cast<int>(n), key);
    std::vector<uint8_t> out(n * 4);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<uint8_t>(v[i >> 2] >> ((i & 3) << 3));
    }
    return out;
}

// Only for whole words, as Encrypt makes them; answers false for a bad length.
inline bool Decrypt(const std::vector<uint8_t>& cipher, const std::string& asciiKey,
                    std::vector<uint8_t>& plain) {
    uint32_t key[4];
    KeyFromAscii(asciiKey, key);
    const size_t n = cipher.size() / 4;
    std::vector<uint32_t> v(n, 0);
    for (size_t i = 0; i < n * 4; ++i) {
        v[i >> 2] |= static_cast<uint32_t>(cipher[i]) << ((i & 3) << 3);
    }
    btea(v.data(), -static_cast<int>(n), key);
    const uint32_t length = v[n - 1];
    if (length > (n - 1) * 4) {
        return false;
    }
    plain.resize(length);
    for (size_t i = 0; i < length; ++i) {
        plain[i] = static_cast<uint8_t>(v[i >> 2] >> ((i & 3) << 3));
    }
    return true;
}

}  // namespace testing_support::xxtea_reference
