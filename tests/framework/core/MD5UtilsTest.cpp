/*
 * Checks the MD5 digest against known answers, then that feeding the data in pieces or from a file
 * gives the same digest as hashing it whole.
 */
#include "framework/core/MD5Utils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

using GameFramework::MD5Utils;

namespace {

TEST(MD5UtilsTest, MatchesTheStandardTestSuite) {
    // The lengths matter as well as the text: 62 bytes leave no room for the padding and length in
    // one 64-byte block, and 80 bytes span two blocks.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(MD5Utils::MD5(text), digest) << text;
    }
}

TEST(MD5UtilsTest, PiecewiseBytesAndFilesAgree) {
    std::string text;
    // Steps of 7 run through all 256 byte values, zero included, and 5000 bytes leave a last block
    // of only 8.
    for (int i = 0; i < 5000; ++i) {
        text.push_back(static_cast<char>(i * 7 + 3));
    }
    const std::string whole = MD5Utils::MD5(text);

    // Pieces that cross the 64-byte blocks in every way.
    MD5Utils::Hasher hasher;
    std::size_t at = 0;
    // Piece sizes go 1, 4, 13, 40, 121, 102 and so on, staying between 1 and 131, so a piece may
    // fit inside a block or cover more than two. The last one is cut to what is left.
    for (std::size_t piece = 1; at < text.size(); piece = piece * 3 % 131 + 1) {
        const std::size_t take = std::min(piece, text.size() - at);
        hasher.Update(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data() + at), take));
        at += take;
    }
    EXPECT_EQ(MD5Utils::ToHex(hasher.Finish()), whole);

    testing_support::TempFolder folder;
    const std::string path = folder.File("bundle.bin");
    // Binary mode keeps line-feed bytes unchanged, and the temporary stream closes at the end of
    // the statement, before the file is read.
    std::ofstream(path, std::ios::binary) << text;
    std::uint64_t size = 1;
    EXPECT_EQ(MD5Utils::MD5File(path, size), whole);
    EXPECT_EQ(size, text.size());
    EXPECT_FALSE(MD5Utils::MD5File(folder.File("missing"), size).has_value());
    // A failed read resets the size, which still held 5000 from the call before.
    EXPECT_EQ(size, 0u);
}

}  // namespace
