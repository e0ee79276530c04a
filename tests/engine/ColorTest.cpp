/*
 * Checks the hex text of a colour: channels are clamped to 0..1, scaled to 255 and rounded, so 0.5
 * gives 80, 0.25 gives 40 and NaN gives 00.
 */
#include "engine/Color.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ColorTest, HtmlFormClampsAndRounds) {
    struct Case {
        engine::Color color;
        const char* rgb;
    };
    const Case cases[] = {
        {engine::Color::Red(), "FF0000"},
        {{0.5f, 0.25f, 1.0f}, "8040FF"},
        {{-1.0f, 2.0f, 0.0f}, "00FF00"},
        {{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, "000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.ToHtmlRGB(), c.rgb);
    }
    EXPECT_EQ(engine::Color(1, 1, 1, 0).ToHtmlRGBA(), "FFFFFF00");
}

}  // namespace
