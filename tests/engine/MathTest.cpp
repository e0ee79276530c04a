/*
 * Checks rotations and rectangles by their effect: known vectors are turned, composed rotations
 * are compared, and edges are probed. Most rotation results are compared within a tolerance
 * because they pass through float trigonometry, while degenerate inputs must give exactly the
 * identity. The tests share no state and need no running engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Quat.h"
#include "engine/Rect.h"
#include "engine/Vec3.h"
#include "tests/engine/EngineTestUtil.h"

using engine::Quat;
using engine::Vec3;
using engine_test::Near;

namespace {

TEST(QuatTest, PositiveAnglesTurnTheWayTheAxesSay) {
    // Yaw turns forward into right, pitch turns forward down, roll turns right up.
    EXPECT_TRUE(Near(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right()));
    EXPECT_TRUE(Near(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down()));
    EXPECT_TRUE(Near(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up()));
    EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3::Up()) * Vec3::Forward(), Vec3::Right()));
}

// In a product the rightmost rotation acts first, so the stepwise form rolls about z, then pitches
// about x, then yaws about y.
TEST(QuatTest, EulerAnglesApplyRollThenPitchThenYaw) {
    const Quat combined = Quat::Euler(30, 45, 60);
    const Quat stepwise = Quat::Euler(0, 45, 0) * Quat::Euler(30, 0, 0) * Quat::Euler(0, 0, 60);
    EXPECT_TRUE(Near(combined, stepwise));
}

TEST(QuatTest, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    // Angles come back in the range from 0 up to 360: -30 reads as 330 and 370 as 10.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, 370, 0}, {0, 10, 0}},
        {{10, 200, 350}, {10, 200, 350}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quat::Euler(c.in).EulerAngles(), c.out, 1e-3f))
            << c.in.x << " " << c.in.y << " " << c.in.z;
    }
    // Straight down: yaw and roll are one axis, so the roll reads 0 and the rotation is the same.
    const Quat down = Quat::Euler(90, 20, 30);
    // At a pitch of 90 the roll turns against the yaw, so yaw 20 with roll 30 equals yaw -10 with
    // roll 0. The angles differ from the input, and it is the rebuilt rotation that has to match.
    const Vec3 angles = down.EulerAngles();
    EXPECT_NEAR(angles.x, 90.0f, 1e-2f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-2f);
    EXPECT_TRUE(Near(Quat::Euler(angles), down, 0.05f));
}

TEST(QuatTest, TurnsBySeriesMatchTheMathsLibraryOnBothSidesOfTheirLimit) {
    // Turns take series up to half angles of 1.5 radians (float) and 1 radian (double, by degrees),
    // larger ones the library: all must agree with the turn computed in double precision to the
    // float results' rounding.
    const double radians[] = {0.0, 1e-6,  0.01,  0.2, 0.3,   1.0, 1.999,
                              2.0, 2.001, 2.999, 3.0, 3.001, 7.0, 40.0};
    // The last axis is not of unit length. The degree form takes it as it is and must normalize
    // it, while the vector form gets the unit axis times the angle.
    const Vec3 axes[] = {{1, 0, 0}, {0.6f, -0.8f, 0}, {1, 2, 3}};
    for (const double angle : radians) {
        for (const Vec3 axis : axes) {
            const Vec3 unit = axis.Normalized();
            // A quaternion holds the half angle, so the values around 2 and 3 in the list fall
            // just on either side of the limits 1 and 1.5.
            const double half = angle / 2;
            const Quat expected{
                static_cast<float>(unit.x * std::sin(half)), static_cast<float>(unit.y * std::sin(half)),
                static_cast<float>(unit.z * std::sin(half)), static_cast<float>(std::cos(half))};
            const Quat turn = Quat::FromRotationVector(unit * static_cast<float>(angle));
            EXPECT_TRUE(Near(turn, expected, 1e-6f)) << angle;
            const Quat byDegrees =
                Quat::AngleAxis(static_cast<float>(angle * 180.0 / 3.14159265358979), axis);
            EXPECT_TRUE(Near(byDegrees, expected, 1e-6f)) << angle;
        }
    }
    EXPECT_EQ(Quat::FromRotationVector(Vec3::Zero()), Quat::Identity());
}

TEST(QuatTest, InverseUndoesAndDegenerateInputsGiveIdentity) {
    const Quat q = Quat::Euler(10, 20, 30);
    EXPECT_TRUE(Near(q.Inverse() * (q * Vec3(1, 2, 3)), {1, 2, 3}));
    // A zero quaternion or axis has no direction to scale to unit length, so the identity stands
    // in where a division would give no number.
    EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
    EXPECT_EQ(Quat(0, 0, 0, 0).Inverse(), Quat::Identity());
    EXPECT_EQ(Quat::AngleAxis(45, Vec3::Zero()), Quat::Identity());
}

TEST(RectTest, ContainsItsMinimumEdgesButNotItsMaximumOnes) {
    // Spans x from 10 to 40 and y from 20 to 60. With the maximum edges left out, two rectangles
    // side by side do not both claim a point on their shared edge.
    const engine::Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_EQ(r.Center(), engine::Vec2(25, 40));
}

}  // namespace
