/*
 * Pins down the text formatter, which fills numbered placeholders with an optional width and
 * number format, and the joining of a type name with an instance name. Good formats are compared
 * with exact strings, while malformed ones must throw GameFrameworkException instead of giving
 * partial text.
 */
#include "framework/core/Utility.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/core/GameFrameworkException.h"

namespace Text = GameFramework::Utility::Text;
using GameFramework::GameFrameworkException;

namespace {

TEST(UtilityTextTest, FillsNumberedPlaceholders) {
    EXPECT_EQ(Text::Format("{0} KB", "1.50"), "1.50 KB");
    EXPECT_EQ(Text::Format("{1}-{0}-{1}", 1, true), "True-1-True");
    EXPECT_EQ(Text::Format("{0}{1}{2}{3}", 'a', 2.5, "c", std::string("d")), "a2.5cd");
    // Doubled braces stand for literal ones: {{ gives {, {0} gives 7 and }} gives }.
    EXPECT_EQ(Text::Format("{{{0}}}", 7), "{7}");
    const std::string args[] = {"x"};
    EXPECT_EQ(Text::FormatArgs("[{0}]", args), "[x]");
}

TEST(UtilityTextTest, CompositeItemsAlignAndFormatNumbersAsEnUsDoes) {
    const std::int64_t big = 1234567;
    // A positive width pads on the left, a negative one on the right, and neither cuts longer
    // text. Halves round away from zero, so 2.5 with F0 gives 3, and a negative value that rounds
    // to zero loses its sign. A negative int in hex shows its 32-bit pattern, hence FFFFFFFF for
    // -1.
    const struct {
        std::string got;
        const char* expected;
    } cases[] = {
        {Text::Format("[{0,4}]", 7), "[   7]"},
        {Text::Format("[{0,-4}]", "ab"), "[ab  ]"},
        {Text::Format("[{0,2}]", "abcd"), "[abcd]"},
        {Text::Format("[{0,3}]", "\xe9\x87\x91"), "[  \xe9\x87\x91]"},  // one character, three bytes
        {Text::Format("{0:D3}", 7), "007"},
        {Text::Format("{0:D3}", -7), "-007"},
        {Text::Format("{0:D}", 1234), "1234"},
        {Text::Format("{0:F2}", 1.5), "1.50"},
        {Text::Format("{0:F2}", 59.5f), "59.50"},
        {Text::Format("{0:F2}", 1536.0f / 1024.0f), "1.50"},
        {Text::Format("{0:F0}", 2.5), "3"},
        {Text::Format("{0:F2}", 0.125), "0.13"},
        {Text::Format("{0:F2}", 1.005), "1.00"},  // just below its midpoint in binary
        {Text::Format("{0:F2}", -0.001), "0.00"},
        {Text::Format("{0:F}", 3), "3.00"},
        {Text::Format("{0:F1}", 9.96), "10.0"},
        {Text::Format("{0:N0}", big), "1,234,567"},
        {Text::Format("{0:N}", -1234.5), "-1,234.50"},
        {Text::Format("{0:N1}", 999.95), "1,000.0"},
        {Text::Format("{0:X}", 255), "FF"},
        {Text::Format("{0:x4}", 255), "00ff"},
        {Text::Format("{0:X}", -1), "FFFFFFFF"},
        {Text::Format("{0:X}", std::uint8_t{200}), "C8"},
        {Text::Format("{0:G}", 2.5), "2.5"},
        {Text::Format("{0:F2}", "text"), "text"},  // texts ignore the format string
        {Text::Format("{0,6:F1}|{1,-5:D2}|", 3.14159, 4), "   3.1|04   |"},
        {Text::Format("{0:F2} {1}", 1.0, true), "1.00 True"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
    // The argument is a double, which D and X refuse because they take integers. The others have
    // an unknown letter, too large a precision, a missing or non-numeric width, or no closing
    // brace.
    for (const char* bad : {"{0:D}", "{0:X}", "{0:Q}", "{0:F100}", "{0,}", "{0,x}", "{0:F2"}) {
        EXPECT_THROW(Text::Format(bad, 2.5), GameFrameworkException) << bad;
    }
}

TEST(UtilityTextTest, RefusesBadFormats) {
    try {
        Text::Format("", 1);
        FAIL();
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Format is invalid.");
    }
    // With one argument the highest valid index is 0, so {1} fails. The long number must be
    // refused as well, although it is too big for an int.
    for (const char* bad : {"{1}", "{0", "{}", "a}b", "{x}", "{99999999999999999999}"}) {
        EXPECT_THROW(Text::Format(bad, 1), GameFrameworkException) << bad;
    }
}

TEST(UtilityTextTest, FullNames) {
    // An empty name adds no trailing dot.
    EXPECT_EQ(Text::GetFullName("GameFramework.PoolControl", ""), "GameFramework.PoolControl");
    EXPECT_EQ(Text::GetFullName("GameFramework.PoolControl", "Coin"), "GameFramework.PoolControl.Coin");
}

}  // namespace
