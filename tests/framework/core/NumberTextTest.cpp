/*
 * Pins how numbers turn into text and back through Format and the Parse functions. The formatting
 * half compares exact strings, so a change in the digit count or in the switch to exponent form
 * fails at once. The parsing half works on optionals: a good text compares equal to its number,
 * and a bad one gives an empty result instead of an exception.
 */
#include "framework/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nt = GameFramework::NumberText;

namespace {

TEST(NumberTextTest, FormatsLikeTheGeneralNumberText) {
    // Doubles show at most fifteen digits, so 1.0 / 3 stops after fifteen threes. 0.0001 and the
    // fifteen-digit 123456789012345 stay plain, while 0.00001 and 1e15 switch to exponent form.
    const std::pair<double, std::string> doubles[] = {
        {0, "0"},
        {3, "3"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e15, "1E+15"},
        {123456789012345, "123456789012345"},
        {1.5e20, "1.5E+20"},
        {1.0 / 3, "0.333333333333333"},
        {-1e-300, "-1E-300"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(nt::Format(value), text) << text;
    }
    // Floats get seven digits: 1234567 is still plain, 1e7 is not, and 3.14159274f rounds to
    // 3.141593.
    const std::pair<float, std::string> floats[] = {
        {0.1f, "0.1"},     {0.5f, "0.5"}, {1234567.0f, "1234567"}, {1e7f, "1E+07"}, {3.14159274f, "3.141593"},
        {-0.75f, "-0.75"},
    };
    for (const auto& [value, text] : floats) {
        EXPECT_EQ(nt::Format(value), text) << text;
    }
    EXPECT_EQ(nt::Format(std::int32_t{-42}), "-42");
    EXPECT_EQ(nt::Format(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(NumberTextTest, ParsesWholeNumbersWithBlanksAndLimits) {
    EXPECT_EQ(nt::ParseInt32(" 12\r"), 12);
    EXPECT_EQ(nt::ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(nt::ParseInt32("+7"), 7);
    // 2147483648 is one past the largest int32 and must be refused, not wrapped to a negative
    // number.
    for (const char* bad : {"", " ", "2147483648", "1.0", "3E2", "1 2", "0x10", "-"}) {
        EXPECT_FALSE(nt::ParseInt32(bad).has_value()) << bad;
    }
    EXPECT_EQ(nt::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(nt::ParseInt64("9223372036854775808").has_value());
    EXPECT_EQ(nt::ParseUInt64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(nt::ParseUInt64("18446744073709551616").has_value());
    EXPECT_FALSE(nt::ParseUInt64("-1").has_value());
}

TEST(NumberTextTest, ParsesDecimalNumbers) {
    // The two ends of the range differ: 1e-400 is too small for a double and reads as 0, but 1e400
    // is refused below.
    const std::pair<const char*, double> good[] = {
        {"3", 3},  {" -2.5 ", -2.5},    {"1E+20", 1e20}, {"1e-5", 1e-5}, {".5", 0.5},
        {"5.", 5}, {"1,000.5", 1000.5}, {"+4", 4},       {"1e-400", 0},
    };
    for (const auto& [text, value] : good) {
        EXPECT_EQ(nt::ParseDouble(text), value) << text;
    }
    // NaN is unequal to itself, so EXPECT_EQ could not check this result.
    EXPECT_TRUE(std::isnan(*nt::ParseDouble("NaN")));
    EXPECT_EQ(nt::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    for (const char* bad : {"", "abc", "1e", ".", "1.2.3", "0x1p3", "inf", "1e400", ",5", "- 1"}) {
        EXPECT_FALSE(nt::ParseDouble(bad).has_value()) << bad;
    }
}

}  // namespace
