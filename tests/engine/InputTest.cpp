/*
 * Checks how input queued through the harness becomes the state that game code reads. Events sent
 * between frames are not visible until the next `Step`, which also ends one-frame states such as a
 * key going down or a scroll. Each test therefore sends events, steps, and then reads.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "engine/SceneObject.h"
#include "tests/support/Harness.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class InputTest : public ::testing::Test {
protected:
    testing_support::Harness h;
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesOneFrameEach) {
    h.TouchBegin(3, {10, 10});
    EXPECT_EQ(Input::TouchCount(), 0);  // nothing before the next frame
    h.TouchEnd(3, {10, 10});            // a tap within one frame still shows both phases
    h.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0)->fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0)->phase, TouchPhase::Began);
    h.Step();
    // The end was queued in the same frame as the beginning and is held back one step, so the
    // beginning is not lost.
    EXPECT_EQ(Input::GetTouch(0)->phase, TouchPhase::Ended);
    h.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0), nullptr);

    h.TouchBegin(0, {0, 0});
    h.Step();
    // The first step shows the beginning; this second one, with no move queued, turns the phase to
    // stationary.
    h.Step();
    EXPECT_EQ(Input::GetTouch(0)->phase, TouchPhase::Stationary);
    h.TouchMove(0, {5, 0});
    h.TouchMove(0, {8, 2});  // moves in one frame add up
    h.Step();
    EXPECT_EQ(Input::GetTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0)->position, Vec2(8, 2));
    // The delta runs from the position of the last frame, (0, 0), to the newest one; measured from
    // the move before, it would be (3, 2).
    EXPECT_EQ(Input::GetTouch(0)->deltaPosition, Vec2(8, 2));
    h.Step();
    EXPECT_EQ(Input::GetTouch(0)->deltaPosition, Vec2(0, 0));

    // A second finger joins; moving or ending a finger that is not down does nothing.
    h.TouchBegin(1, {50, 50});
    h.TouchMove(7, {1, 1});
    h.TouchEnd(8, {1, 1});
    h.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The list has two entries, for fingers 0 and 1; the move of 7 and the end of 8 added none.
    EXPECT_EQ(Input::GetTouch(1)->fingerId, 1);
}

TEST_F(InputTest, KeysAndButtonsReadDownHeldAndUp) {
    h.KeyDown(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    h.KeyUp(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    h.KeyDown(KeyCode::B);
    h.KeyUp(KeyCode::B);
    h.Step();
    // A press and release within one frame show both edges at once, while the held state is
    // already false.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::B));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    // A code outside the known keys reads as not held, just as mouse button 7 does below.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));

    h.MouseDown(0, {100, 200});
    h.Scroll({0, 3});
    h.Scroll({0, 1});
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_EQ(Input::MousePosition(), Vec2(100, 200));
    // Scrolls in one frame add up, 3 + 1 = 4, and go back to zero in the next.
    EXPECT_EQ(Input::MouseScrollDelta(), Vec2(0, 4));
    h.MouseUp(0, {110, 200});
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(110, 200));
    EXPECT_EQ(Input::MouseScrollDelta(), Vec2(0, 0));
}

TEST_F(InputTest, GuiKeyEventsLastOneFrame) {
    h.GuiKey({true, KeyCode::A, U'a'});
    h.GuiKey({false, KeyCode::A, 0});
    h.Step();
    ASSERT_EQ(Input::GuiKeyEvents().size(), 2u);
    // Events keep the order they were sent in, the press first and the release second.
    EXPECT_EQ(Input::GuiKeyEvents()[0].character, U'a');
    EXPECT_FALSE(Input::GuiKeyEvents()[1].down);
    h.Step();
    EXPECT_TRUE(Input::GuiKeyEvents().empty());
}

}  // namespace
