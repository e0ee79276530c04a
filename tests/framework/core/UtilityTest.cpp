/*
 * Checks the conversion, checksum, path, type lookup, xor, line splitting and random helpers,
 * mostly against fixed expected values. The screen unit functions read the shared ScreenDpi, so
 * their test sets it before calling them. Failures are part of the contract:
 * GameFrameworkException for an unset DPI or null bytes, std::out_of_range for a read past the end
 * of a buffer.
 */
#include "framework/core/Utility.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "framework/core/GameFrameworkException.h"
#include "tests/support/TempFolder.h"

namespace Converter = GameFramework::Utility::Converter;
namespace Utility = GameFramework::Utility;
using GameFramework::Bytes;
using GameFramework::GameFrameworkException;

namespace {

TEST(UtilityConverterTest, ScreenUnitsNeedTheDpi) {
    EXPECT_EQ(Converter::ScreenDpi, 0.0f);
    // Zero and negative values both count as unset, and all four conversions refuse them.
    for (float dpi : {0.0f, -1.0f}) {
        Converter::ScreenDpi = dpi;
        try {
            Converter::GetCentimetersFromPixels(96);
            FAIL();
        } catch (const GameFrameworkException& e) {
            EXPECT_STREQ(e.what(), "You must set screen DPI first.");
        }
        EXPECT_THROW(Converter::GetPixelsFromCentimeters(1), GameFrameworkException);
        EXPECT_THROW(Converter::GetInchesFromPixels(1), GameFrameworkException);
        EXPECT_THROW(Converter::GetPixelsFromInches(1), GameFrameworkException);
    }
    Converter::ScreenDpi = 96;
    EXPECT_FLOAT_EQ(Converter::GetCentimetersFromPixels(96), 2.54f);
    EXPECT_FLOAT_EQ(Converter::GetPixelsFromCentimeters(2.54f), 96 * 2.54f * 0.3937008f);
    EXPECT_FLOAT_EQ(Converter::GetInchesFromPixels(48), 0.5f);
    EXPECT_FLOAT_EQ(Converter::GetPixelsFromInches(2), 192);
}

// The test above leaves 96 in ScreenDpi, so a zero here means that value does not carry over
// between tests.
TEST(UtilityConverterTest, ScreenDpiStartsAtZeroAgain) {
    EXPECT_EQ(Converter::ScreenDpi, 0.0f);
}

TEST(UtilityConverterTest, BytesAndValues) {
    try {
        Converter::GetStringFromBytes(nullptr);
        FAIL();
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Bytes is invalid.");
    }
    const Bytes text = Converter::GetBytesFromString("回复 ok");
    EXPECT_EQ(Converter::GetStringFromBytes(&text), "回复 ok");
    const Bytes empty;
    EXPECT_EQ(Converter::GetStringFromBytes(&empty), "");
    // Offsets count UTF-8 bytes: two characters of three bytes and a space put "ok" at 7. The text
    // has 9 bytes, so two bytes from 8 would run past its end.
    EXPECT_EQ(Converter::GetString(text, 7, 2), "ok");
    EXPECT_THROW(Converter::GetString(text, 8, 2), std::out_of_range);

    EXPECT_EQ(Converter::GetBytesFromInt(0x01020304), (Bytes{4, 3, 2, 1}));
    const Bytes framed{9, 0xFF, 0xFF, 0xFF, 0xFF};
    // Reading at 1 skips the 9 and takes the four 0xFF bytes. At 2 only three bytes are left, too
    // few for an int.
    EXPECT_EQ(Converter::GetIntFromBytes(framed, 1), -1);
    EXPECT_EQ(Converter::GetIntFromBytes(Converter::GetBytesFromInt(-123456)), -123456);
    EXPECT_THROW(Converter::GetIntFromBytes(framed, 2), std::out_of_range);
}

TEST(UtilityGroupsTest, ChecksPathsTypesAndXor) {
    EXPECT_EQ(Utility::Verifier::GetCrc32("123456789"), 0xCBF43926u);  // the standard check value
    EXPECT_EQ(Utility::Verifier::GetCrc32(std::string_view()), 0u);
    EXPECT_EQ(Utility::Verifier::GetMD5(Bytes{}), "d41d8cd98f00b204e9800998ecf8427e");

    EXPECT_EQ(Utility::Path::GetRegularPath("a\\b\\c.txt"), "a/b/c.txt");
    const std::string parts[] = {"root\\", "/sub", "", "file.txt"};
    // Backslashes become slashes, the doubled separator collapses to one, and the empty part adds
    // none.
    EXPECT_EQ(Utility::Path::GetCombinePath(parts), "root/sub/file.txt");
    testing_support::TempFolder temp;
    std::filesystem::create_directories(temp.Path() / "empty" / "deeper");
    // A folder that holds nothing but empty folders still counts as empty.
    EXPECT_TRUE(Utility::Path::RemoveEmptyDirectory(temp.File("empty")));

    ASSERT_NE(Utility::Assembly::GetType("GameFramework.FsmManager"), nullptr);
    EXPECT_EQ(Utility::Assembly::GetType("GameFramework.FsmManager")->Name(), "FsmManager");
    EXPECT_EQ(Utility::Assembly::GetType("GameFramework.NoSuchType"), nullptr);

    const Bytes data{1, 2, 3, 4, 5};
    const Bytes code{0xFF, 0x0F};
    // The code repeats over the data: 1^FF is FE, 2^0F is 0D, then 3^FF is FC.
    EXPECT_EQ(Utility::GetXorBytes(data, code), (Bytes{0xFE, 0x0D, 0xFC, 0x0B, 0xFA}));
    EXPECT_EQ(Utility::GetXorBytes(Utility::GetXorBytes(data, code), code), data);
    EXPECT_EQ(Utility::GetXorBytes(data, {}), data);

    // Each of \r\n, \n and \r ends one line, and a final break adds no empty line. Leading breaks
    // do give empty lines.
    EXPECT_EQ(Utility::Text::SplitToLines("a\r\nb\nc\rd\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(Utility::Text::SplitToLines("\n\nx"), (std::vector<std::string>{"", "", "x"}));
}

TEST(UtilityGroupsTest, SharedRandomNumbersStayInRange) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        const int v = Utility::Random::GetRandom(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        seen.insert(v);
        EXPECT_GE(Utility::Random::GetRandom(), 0);
        const double d = Utility::Random::GetRandomDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    // The upper bound is exclusive, so only 2, 3 and 4 can appear; 300 draws make missing one
    // practically impossible.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Utility::Random::GetRandom(0), 0);
    std::uint8_t buffer[64] = {};
    Utility::Random::GetRandomBytes(buffer);
    EXPECT_NE(std::set<std::uint8_t>(std::begin(buffer), std::end(buffer)).size(), 1u);
}

}  // namespace
