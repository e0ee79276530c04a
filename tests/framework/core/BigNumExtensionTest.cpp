/*
 * Checks big integer arithmetic and the game's helpers for showing, reading and scaling amounts.
 * The display, reading and power helpers treat a stored value as hundredths, so 12345 stands for
 * 123.45. The unit symbols are static state that SetBigNumSymbol fills, and display results depend
 * on them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "framework/core/BigNumExtension.h"
#include "framework/core/GameFrameworkException.h"
#include "tests/support/LogCapture.h"

namespace {

using GameFramework::BigInteger;
using GameFramework::BigNumExtension;

// The text must be a valid integer, since the parse result is dereferenced without a check.
BigInteger Big(const std::string& text) {
    return *BigInteger::Parse(text);
}

TEST(BigIntegerTest, ArithmeticAcrossLimbs) {
    EXPECT_EQ((Big("999999999999999999") + Big("1")).ToString(), "1000000000000000000");
    EXPECT_EQ((Big("1000000000000000000") - Big("1")).ToString(), "999999999999999999");
    EXPECT_EQ((Big("-5") + Big("3")).ToString(), "-2");
    EXPECT_EQ((Big("123456789123456789") * Big("-987654321987654321")).ToString(),
              "-121932631356500531347203169112635269");
    EXPECT_EQ((Big("121932631356500531347203169112635269") / Big("987654321987654321")).ToString(),
              "123456789123456789");
    // Division drops the fraction towards zero: -3.5 becomes -3, not -4.
    EXPECT_EQ((Big("-7") / Big("2")).ToString(), "-3");
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger::FromDouble(1e20).ToString(), "100000000000000000000");
    EXPECT_EQ(BigInteger::PowerOfTen(10).ToString(), "10000000000");
    EXPECT_FALSE(BigInteger::Parse("12.5"));
    EXPECT_EQ(BigInteger::Parse(" -042 ")->ToString(), "-42");
    EXPECT_LT(Big("-10"), Big("3"));
    EXPECT_LT(Big("-10"), Big("-3"));
}

TEST(BigNumExtensionTest, DisplayTextsWithUnitSymbols) {
    BigNumExtension::SetBigNumSymbol({{0, "K"}, {1, "M"}});
    // Three leading digits are kept and the rest is cut, not rounded: 99999 is 999.99 and shows
    // 999. From a thousand on a symbol takes over: 123456 is 1234.56 and shows 1.23K.
    const std::pair<const char*, const char*> cases[] = {
        {"12345", "123"},
        {"1234", "12.3"},
        {"120", "1.20"},
        {"100", "1"},
        {"5", "0.05"},
        {"0", "0"},
        {"99999", "999"},
        {"123456", "1.23K"},
        {"12345678", "123K"},
        {"123456789", "1.23M"},
        {"100000000000000", "1.00M"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(BigNumExtension::BigToString(Big(value)), text) << value;
    }
}

TEST(BigNumExtensionTest, DisplayWithoutSymbolsIsThePlainAmount) {
    // An empty symbol table is expected here, so 1234.56 just loses its fraction; with K set it
    // would read 1.23K.
    EXPECT_EQ(BigNumExtension::BigToString(Big("123456")), "1234");
    EXPECT_EQ(BigNumExtension::BigToString(Big("1234")), "12.3");
}

TEST(BigNumExtensionTest, ReadingAndDigits) {
    // The text is cut at the point to 12 and then stored as hundredths, 1200. With the first flag
    // false the same text gives 0.
    EXPECT_EQ(BigNumExtension::GetPowByString("12.5", true, true).ToString(), "1200");
    EXPECT_EQ(BigNumExtension::GetPowByString("abc", false).ToString(), "0");
    EXPECT_EQ(BigNumExtension::GetPowByString("", true, true).ToString(), "0");
    EXPECT_EQ(BigNumExtension::GetPowByString("12.5", false, true).ToString(), "0");
    EXPECT_EQ(BigNumExtension::GetPowByString("77", true).ToString(), "7700");
    EXPECT_EQ(BigNumExtension::GetDigit(Big("123456")), 3);
    EXPECT_EQ(BigNumExtension::GetDigit(Big("99")), 0);
}

TEST(BigNumExtensionTest, MultiplyingByFactorsThroughTheirText) {
    // The factor goes through decimal text, so 0.1f acts as 0.1 and gives exactly 100. 1.5e10f
    // gives its exact float value, 15000000512, times 1000. Infinity counts as the largest finite
    // float.
    const std::pair<float, const char*> floats[] = {
        {0.5f, "500"},
        {0.0f, "0"},
        {-0.25f, "-250"},
        {0.1f, "100"},
        {1.5e10f, "15000000512000"},
        {1e-5f, "0"},
        {std::numeric_limits<float>::infinity(), "340282346638528859811704183484516925440000"},
    };
    for (const auto& [factor, product] : floats) {
        EXPECT_EQ(BigNumExtension::MulityWithFloat(Big("1000"), factor).ToString(), product) << factor;
    }
    EXPECT_EQ(BigNumExtension::MulityWithFloat(Big("1000"), 0.123456789012345678).ToString(), "123");
    EXPECT_EQ(BigNumExtension::MulityWithTest(Big("1000"), 0.5f).ToString(), "500");
    EXPECT_EQ(BigNumExtension::MulityWithTest(Big("1"), 0.1f).ToString(), "1");
}

TEST(BigNumExtensionTest, DivisionPowerAndOfflineGain) {
    EXPECT_EQ(BigNumExtension::Division(Big("1000"), 2.0f).ToString(), "500");
    // A divisor of 0.01 still works, while 0.005 is too small and throws.
    EXPECT_EQ(BigNumExtension::Division(Big("1000"), 0.01f).ToString(), "100000");
    EXPECT_THROW(BigNumExtension::Division(Big("1000"), 0.005f), GameFramework::GameFrameworkException);
    EXPECT_FLOAT_EQ(BigNumExtension::Division(Big("1"), Big("3000000")), 1.0f / 3000000.0f);
    EXPECT_EQ(BigNumExtension::Division(Big("0"), Big("3")), 0.0f);

    EXPECT_EQ(BigNumExtension::Pow(Big("100000"), 2.0f).ToString(), "100000000");  // 1000^2
    EXPECT_EQ(BigNumExtension::Pow(Big("200"), 3.0f).ToString(), "800");           // 2^3

    // The base is 100 * 10 = 1000. The first entry overlaps 50 units at 5000 ten-thousandths and
    // adds 250, the second 10 units at the full rate and adds 100; the last two add nothing, which
    // makes 1350.
    const GameFramework::OfflineAdd adds[] = {{50, 150, 5000}, {0, 10, 10000}, {20, 20, 1}, {200, 300, 9}};
    testing_support::LogCapture log;
    EXPECT_EQ(BigNumExtension::OfflineGain(0, 100, Big("10"), adds).ToString(), "1350");
    EXPECT_TRUE(log.Contains("离线增量收益结束时间不能小于开始时间"));
}

TEST(BigNumExtensionTest, DecimalArithmeticOfDoubles) {
    // Compared exactly, because plain double arithmetic gives 0.30000000000000004 here and
    // 0.19999999999999998 in the next line.
    EXPECT_EQ(BigNumExtension::MultiplyFloat(0.1, 3.0), 0.3);
    EXPECT_EQ(BigNumExtension::ReductDouble(0.3, 0.1), 0.2);
    EXPECT_EQ(BigNumExtension::MultiplyFloat(-1.5e300, 2.0), -3e300);
    EXPECT_EQ(BigNumExtension::ReductDouble(1e20, 1.0), 1e20);
}

}  // namespace
