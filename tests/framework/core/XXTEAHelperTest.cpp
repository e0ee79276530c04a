/*
 * Checks XXTEAHelper against cipher bytes stored here, a separate reference cipher and its own
 * round trips. Text is framed as little-endian 32-bit words with a length word at the end, then
 * enciphered; the cases cover that whole path and also the word cipher and the framing alone.
 * Decrypt answers an optional, so damaged input shows as an absent value. The cases share just the
 * byte helpers and the vector table, so their order does not matter.
 */
#include "framework/core/XXTEAHelper.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/core/BuildSettings.h"
#include "tests/support/XxteaReference.h"

using GameFramework::Bytes;
using GameFramework::XXTEAHelper;
namespace reference = testing_support::xxtea_reference;

namespace {

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The fixed seed gives the same bytes on each run, so a failing length can be reproduced. The cast
// keeps the low 8 bits of a 32-bit draw.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes out(size);
    for (auto& b : out) {
        b = static_cast<std::uint8_t>(gen());
    }
    return out;
}

// The cipher bytes include the length word: "hello" is 5 bytes, padded to 2 words, plus 1 word for
// the length, hence 12 bytes.
struct FixedVector {
    std::string plain;
    std::string key;
    Bytes cipher;
};

// Computed once with the reference cipher in tests/support/XxteaReference.h.
const FixedVector kVectors[] = {
    {"a", "KaplurMi", {0xed, 0xc5, 0x00, 0xf4, 0x97, 0xe5, 0x3c, 0x3f}},
    {"abcd", "KaplurMi", {0xa2, 0x4b, 0x55, 0x89, 0x22, 0xd5, 0xc0, 0x67}},
    {"hello", "KaplurMi", {0x5f, 0xfd, 0x1a, 0x68, 0xee, 0xcb, 0xd6, 0x6c, 0xc1, 0x7f, 0x44, 0xaf}},
    {"{\"Key\":\"Day\"}", "KaplurMi", {0x89, 0x3b, 0x39, 0xdf, 0xd0, 0xb8, 0xd2, 0xaf, 0xeb, 0x2b,
                                       0xd3, 0xa8, 0x34, 0xaa, 0x57, 0x6e, 0x49, 0xca, 0x65, 0xc9}},
    {"level 12", "fikRun", {0x32, 0x53, 0x27, 0xff, 0x4b, 0x80, 0x12, 0x82, 0x03, 0x74, 0x7c, 0x38}},
    {"\xe4\xb8\xad\xe6\x96\x87",
     "fikRun",
     {0xf6, 0xfd, 0xef, 0xb9, 0x21, 0x29, 0x4e, 0xb4, 0x2d, 0x1a, 0x83, 0x40}},
};

TEST(XXTEAHelperTest, MatchesTheFixedVectors) {
    for (const FixedVector& v : kVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(XXTEAHelper::Encrypt(ToBytes(v.plain), v.key), v.cipher);
        // An empty optional compares unequal to the bytes, so a failed decryption fails here
        // without a check of its own.
        EXPECT_EQ(XXTEAHelper::Decrypt(v.cipher, v.key), ToBytes(v.plain));
    }
}

TEST(XXTEAHelperTest, WordCipherMatchesThePublishedZeroVector) {
    std::vector<std::uint32_t> v = {0, 0};
    const std::array<std::uint32_t, 4> k{};
    XXTEAHelper::Encrypt(v, k);
    EXPECT_EQ(v, (std::vector<std::uint32_t>{0x053704ab, 0x575d8c80}));
    XXTEAHelper::Decrypt(v, k);
    EXPECT_EQ(v, (std::vector<std::uint32_t>{0, 0}));

    // The cipher needs at least two words to mix, so a lone word must come back unchanged.
    std::vector<std::uint32_t> one = {42};
    XXTEAHelper::Encrypt(one, k);
    EXPECT_EQ(one, std::vector<std::uint32_t>{42});
}

TEST(XXTEAHelperTest, AgreesWithTheReferenceOnManyLengths) {
    // The sizes sit on and beside word borders, where padding mistakes would show; the size is
    // also the seed.
    for (std::size_t size : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 31u, 32u, 33u, 200u, 4097u}) {
        const Bytes plain = RandomBytes(size, static_cast<unsigned>(size));
        const Bytes cipher = XXTEAHelper::Encrypt(plain, GameFramework::BuildSettings::QRXKey);
        EXPECT_EQ(cipher, reference::Encrypt(plain, std::string(GameFramework::BuildSettings::QRXKey)));
        // Bytes round up to whole words and one length word follows: size 5 gives 4 * (2 + 1) =
        // 12, size 8 also 12, size 9 gives 16.
        EXPECT_EQ(cipher.size(), 4 * ((size + 3) / 4 + 1)) << size;
        Bytes back;
        // Decrypting with the literal holds only while QRXKey comes down to the same key bytes.
        ASSERT_TRUE(reference::Decrypt(cipher, "KaplurMi", back));
        EXPECT_EQ(back, plain);
    }
}

TEST(XXTEAHelperTest, RoundTripsEmptyShortAndLongTexts) {
    // Empty input is a case of its own: the size formula above would give 4 bytes for it, but
    // nothing is framed and both directions answer empty.
    EXPECT_TRUE(XXTEAHelper::Encrypt(Bytes{}, "KaplurMi").empty());
    EXPECT_EQ(XXTEAHelper::Decrypt(Bytes{}, "KaplurMi"), Bytes{});

    const std::string texts[] = {"x", "abc", "1234567", std::string(100000, 'q') + "end"};
    for (const std::string& text : texts) {
        const Bytes cipher = XXTEAHelper::Encrypt(ToBytes(text), "fikRun");
        EXPECT_EQ(XXTEAHelper::Decrypt(cipher, "fikRun"), ToBytes(text)) << text.size();
    }
    EXPECT_EQ(XXTEAHelper::Encrypt(ToBytes("1234"), "k").size(), 8u);
    EXPECT_EQ(XXTEAHelper::Encrypt(ToBytes("12345"), "k").size(), 12u);
}

TEST(XXTEAHelperTest, ShortKeyEqualsKeyPaddedWithZeroCharacters) {
    const Bytes plain = ToBytes("some record");
    // The explicit length 8 matters, since a string built from the literal alone would stop at the
    // first zero. Eight UTF-16 characters fill the 16 key bytes.
    EXPECT_EQ(XXTEAHelper::Encrypt(plain, "fikRun"),
              XXTEAHelper::Encrypt(plain, std::string("fikRun\0\0", 8)));
    // Characters past the eighth are not part of the key.
    EXPECT_EQ(XXTEAHelper::Encrypt(plain, "KaplurMi"), XXTEAHelper::Encrypt(plain, "KaplurMiXYZ"));
    // Non-ASCII key characters are taken as UTF-16 code units.
    const Bytes utf16Key = {0x2d, 0x4e, 0x87, 0x65};
    // The six UTF-8 bytes are two characters, U+4E2D and U+6587, so the raw key is four bytes, low
    // byte first.
    EXPECT_EQ(XXTEAHelper::Encrypt(plain, "\xe4\xb8\xad\xe6\x96\x87"), XXTEAHelper::Encrypt(plain, utf16Key));
}

TEST(XXTEAHelperTest, WrongKeyAndDamagedInputFailWithoutResult) {
    const Bytes plain = ToBytes("{\"UserDataList\":[]}");
    const Bytes cipher = XXTEAHelper::Encrypt(plain, "KaplurMi");
    EXPECT_FALSE(XXTEAHelper::Decrypt(cipher, "fikRun").has_value());

    // The 19 byte text enciphers to 24 bytes. Cuts of 1, 3 and 7 leave a broken word; the cut of 4
    // leaves 20 bytes, whole words that must still be refused.
    for (std::size_t cut : {1u, 3u, 4u, 7u}) {
        const Bytes truncated(cipher.begin(), cipher.end() - static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(XXTEAHelper::Decrypt(truncated, "KaplurMi").has_value()) << cut;
    }
    // A few bytes that were never enciphered: one word, which the cipher leaves alone.
    EXPECT_FALSE(XXTEAHelper::Decrypt(Bytes{0xff, 0xff, 0xff, 0xff}, "KaplurMi").has_value());
    EXPECT_FALSE(XXTEAHelper::Decrypt(Bytes{0x01}, "KaplurMi").has_value());
}

TEST(XXTEAHelperTest, WordConversionsFrameTheLength) {
    const Bytes data = {1, 2, 3, 4, 5};
    // The first byte is the lowest: 1, 2, 3, 4 become 0x04030201, and the fifth byte is padded
    // with zeros.
    EXPECT_EQ(XXTEAHelper::ToUInt32Array(data, false), (std::vector<std::uint32_t>{0x04030201, 0x05}));
    EXPECT_EQ(XXTEAHelper::ToUInt32Array(data, true), (std::vector<std::uint32_t>{0x04030201, 0x05, 5}));
    const std::vector<std::uint32_t> words = {0x04030201, 0x05, 5};
    EXPECT_EQ(XXTEAHelper::ToByteArray(words, true), data);
    EXPECT_EQ(XXTEAHelper::ToByteArray(words, false)->size(), 12u);
    // A length up to the word bytes is accepted, one beyond or a negative one is not.
    EXPECT_EQ(XXTEAHelper::ToByteArray(std::vector<std::uint32_t>{0x04030201, 8}, true)->size(), 8u);
    // The limit counts the length word as well: two words are 8 bytes, so 8 passes above and 9
    // fails here.
    EXPECT_FALSE(XXTEAHelper::ToByteArray(std::vector<std::uint32_t>{0x04030201, 9}, true).has_value());
    EXPECT_FALSE(XXTEAHelper::ToByteArray(std::vector<std::uint32_t>{0x04030201, 0x80000000u}, true));
}

}  // namespace

// A text key counts by the first 16 bytes of its UTF-16 form, however long or whatever it holds.
TEST(XXTEAHelperTest, TextKeysAgreeWithTheirUtf16Bytes) {
    const Bytes plain(37, 0x5A);
    const std::string keys[] = {
        "",
        "KaplurMi",
        "a key well beyond sixteen bytes",
        "密钥汉字测试十六字节以上",
        "\xF0\x9F\x94\x91 emoji keys",    // a surrogate pair first
        "1234567\xF0\x9F\x94\x91",        // the pair cut at the sixteenth byte
        "bad \xFF\xC3 bytes in the key",  // U+FFFD for each
    };
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // The bytes are handed over uncut, so the byte overload must also stop at 16: the 31
        // character key arrives as 62 bytes.
        const Bytes bytes = GameFramework::TextEncoding::Utf16LeBytes(key);
        EXPECT_EQ(XXTEAHelper::Encrypt(plain, key), XXTEAHelper::Encrypt(plain, bytes));
        const Bytes cipher = XXTEAHelper::Encrypt(plain, bytes);
        EXPECT_EQ(XXTEAHelper::Decrypt(cipher, key), plain);
    }
}
