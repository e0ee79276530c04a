/*
 * Checks each easing curve in a table against fixed values at a quarter, half and three quarters
 * of the way, and that it starts at 0 and ends at 1. One loop runs through the table, so a curve
 * is tested only if it has a row.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>

using engine::Ease;
using engine::EaseValue;

namespace {

// One curve with its expected values. For OutCubic at 0.25 that is 1 - 0.75^3 = 0.578125; for
// InOutQuad at 0.25 it is 2 * 0.25^2 = 0.125.
struct EaseCase {
    Ease ease;
    const char* name;
    std::array<float, 3> at;  // the values at 0.25, 0.5 and 0.75, worked out by hand
};

// Back overshoots by 1.70158 (2.5949095 in and out); elastic swings with 2^(10t - 10) against a
// third of a turn per tenth; bounce is 7.5625 t^2 in four arcs.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.25f, 0.5f, 0.75f}},
    {Ease::InQuad, "InQuad", {0.0625f, 0.25f, 0.5625f}},
    {Ease::OutQuad, "OutQuad", {0.4375f, 0.75f, 0.9375f}},
    {Ease::InOutQuad, "InOutQuad", {0.125f, 0.5f, 0.875f}},
    {Ease::InCubic, "InCubic", {0.015625f, 0.125f, 0.421875f}},
    {Ease::OutCubic, "OutCubic", {0.578125f, 0.875f, 0.984375f}},
    {Ease::InOutCubic, "InOutCubic", {0.0625f, 0.5f, 0.9375f}},
    {Ease::InQuart, "InQuart", {0.00390625f, 0.0625f, 0.31640625f}},
    {Ease::OutQuart, "OutQuart", {0.68359375f, 0.9375f, 0.99609375f}},
    {Ease::InOutQuart, "InOutQuart", {0.03125f, 0.5f, 0.96875f}},
    {Ease::InSine, "InSine", {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, "OutSine", {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, "InOutSine", {0.1464466f, 0.5f, 0.8535534f}},
    {Ease::InBack, "InBack", {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, "OutBack", {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::InOutBack, "InOutBack", {-0.0996818f, 0.5f, 1.0996818f}},
    {Ease::InElastic, "InElastic", {-0.0055243f, -0.015625f, 0.0883883f}},
    {Ease::OutElastic, "OutElastic", {0.9116117f, 1.015625f, 1.0055243f}},
    {Ease::InOutElastic, "InOutElastic", {0.0119694f, 0.5f, 0.9880306f}},
    {Ease::InBounce, "InBounce", {0.02734375f, 0.234375f, 0.52734375f}},
    {Ease::OutBounce, "OutBounce", {0.47265625f, 0.765625f, 0.97265625f}},
    {Ease::InOutBounce, "InOutBounce", {0.1171875f, 0.5f, 0.8828125f}},
};

TEST(EaseTest, EveryCurveMatchesItsHandWorkedValuesAndRunsFromZeroToOne) {
    for (const EaseCase& c : kCases) {
        // Names the curve in a failure message, as the checks look the same for every row.
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        // Values may lie outside 0 to 1, as for the back and elastic curves. The tolerance is a
        // little wider than at the ends because some table values are rounded to seven decimals.
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.at[0], 2e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.at[1], 2e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.at[2], 2e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

}  // namespace
