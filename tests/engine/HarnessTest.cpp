/*
 * Checks how the harness counts frames: at 0.02 seconds a frame, one second is 50 frames, and
 * `RunUntil` answers false once its cap is used up.
 */
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include "engine/Time.h"

namespace {

TEST(HarnessTest, RunsWholeFramesAtItsStepUpToACap) {
    testing_support::Harness h;
    EXPECT_EQ(h.RunFor(1.0), 50);
    EXPECT_EQ(engine::Time::FrameCount(), 50);
    EXPECT_EQ(h.RunFor(0.01), 1);  // part of a frame is a whole frame

    EXPECT_TRUE(h.RunUntil([] { return engine::Time::FrameCount() >= 60; }, 100));
    EXPECT_EQ(engine::Time::FrameCount(), 60);
    EXPECT_FALSE(h.RunUntil([] { return false; }, 5));
    EXPECT_EQ(engine::Time::FrameCount(), 65);
    EXPECT_TRUE(h.RunUntil([] { return true; }, 0));

    h.SetFrameStep(0.5);
    h.Step();
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.5f);
    // 50 + 1 + 9 + 5 = 65 frames of 0.02 seconds, then one of 0.5.
    EXPECT_NEAR(engine::Time::RealtimeSinceStartupAsDouble(), 65 * 0.02 + 0.5, 1e-9);
}

}  // namespace
