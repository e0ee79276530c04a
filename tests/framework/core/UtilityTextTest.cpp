#include "framework/core/Utility.h"

#include <gtest/gtest.h>

#include "framework/core/GameFrameworkException.h"

namespace Text = GameFramework::Utility::Text;
using GameFramework::GameFrameworkException;

namespace {

TEST(UtilityTextTest, FillsNumberedPlaceholders) {
    EXPECT_EQ(Text::Format("{0} KB", "1.50"), "1.50 KB");
    EXPECT_EQ(Text::Format("{1}-{0}-{1}", 1, true), "True-1-True");
    EXPECT_EQ(Text::Format("{0}{1}{2}{3}", 'a', 2.5, "c", std::string("d")), "a2.5cd");
    EXPECT_EQ(Text::Format("{{{0}}}", 7), "{7}");
    const std::string args[] = {"x"};
    EXPECT_EQ(Text::FormatArgs("[{0}]", args), "[x]");
}

TEST(UtilityTextTest, RefusesBadFormats) {
    try {
        Text::Format("", 1);
        FAIL();
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Format is invalid.");
    }
    for (const char* bad : {"{1}", "{0", "{}", "a}b", "{x}", "{99999999999999999999}"}) {
        EXPECT_THROW(Text::Format(bad, 1), GameFrameworkException) << bad;
    }
}

TEST(UtilityTextTest, FullNames) {
    EXPECT_EQ(Text::GetFullName("GameFramework.PoolControl", ""), "GameFramework.PoolControl");
    EXPECT_EQ(Text::GetFullName("GameFramework.PoolControl", "Coin"), "GameFramework.PoolControl.Coin");
}

}  // namespace
