/*
 * Feeds simulated touches, mouse actions and keys into a harness, steps it frame by frame and
 * compares the events InputManager raises, in their exact order. Tests that depend on the platform
 * set it before creating the manager, then attach a Recorder that turns callbacks into short
 * texts. Input queued before a Step is handled in that step, so the placing of the steps decides
 * which events share a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "framework/core/InputManager.h"
#include "tests/support/Harness.h"

namespace {

using GameFramework::InputManager;
using GameFramework::MulTouchData;
using testing_support::Harness;

// Keys other than A and B become "?", so an unexpected one still shows up in the compared text.
std::string Key(engine::KeyCode key) {
    return key == engine::KeyCode::A ? "A" : key == engine::KeyCode::B ? "B" : "?";
}

// Every event the input manager raises, as one text each ("begin 1,2", "multi move 2:0,2").
class Recorder {
public:
    // The listeners capture this, so a recorder must stay where it was built and outlive the steps
    // that raise events.
    Recorder() {
        InputManager::AddTouchBeginListener([this](float x, float y) { Touch("begin", x, y); });
        InputManager::AddTouchMoveListener([this](float x, float y) { Touch("move", x, y); });
        InputManager::AddTouchHoldListener([this](float x, float y) { Touch("hold", x, y); });
        InputManager::AddTouchEndListener([this](float x, float y) { Touch("end", x, y); });
        InputManager::AddClickListener([this](float x, float y) { Touch("click", x, y); });
        InputManager::AddMulTouchMoveListener([this](int n, const auto& t) { Multi("multi move", n, t); });
        InputManager::AddMulTouchHoldListener([this](int n, const auto& t) { Multi("multi hold", n, t); });
        InputManager::AddMulTouchEndListener([this] { events.push_back("multi end"); });
        InputManager::AddScaleListener([this](float s) { events.push_back("scale " + std::to_string(s)); });
        InputManager::AddKeyDownListener([this](engine::KeyCode k) { events.push_back("down " + Key(k)); });
        InputManager::AddKeyUpListener([this](engine::KeyCode k) { events.push_back("up " + Key(k)); });
        InputManager::AddKeyHoldListener([this](const std::vector<engine::KeyCode>& keys) {
            std::string text = "held";
            for (const engine::KeyCode k : keys) {
                text += " " + Key(k);
            }
            events.push_back(text);
        });
    }
    // Returns the events and leaves the list empty, so a comparison covers just what happened
    // since the previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;

private:
    void Touch(const char* what, float x, float y) {
        // The cast cuts off fractions: a touch at 10.5 is recorded as 10.
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)));
    }
    void Multi(const char* what, int count, const std::vector<MulTouchData>& touches) {
        std::string text = std::string(what) + " " + std::to_string(count) + ":";
        for (const MulTouchData& t : touches) {
            // A comma follows each id, the last one too, hence expected texts such as "2:0,2,".
            text += std::to_string(t.id) + ",";
        }
        events.push_back(text);
    }
};

using Events = std::vector<std::string>;

TEST(InputDispatchTest, TouchScreenTapAndDragRaiseEndBeforeClick) {
    Harness h;
    engine::Device::SetPlatform(engine::PlatformKind::Android);
    InputManager::Instance();
    Recorder r;
    h.TouchBegin(0, {10, 20});
    h.Step();
    // Lifting half a pixel away still counts as a tap, so a click follows the end. Two steps are
    // taken here; the drag below takes one after its lift and sees no "multi end".
    h.TouchEnd(0, {10.5f, 20});
    h.Step(2);
    EXPECT_EQ(r.Take(), (Events{"begin 10,20", "end 10,20", "click 10,20", "multi end"}));
    EXPECT_EQ(InputManager::MulTouchLen(), 0);

    h.TouchBegin(0, {0, 0});
    h.Step();
    h.TouchMove(0, {30, 0});
    // The first of these frames reports the move; in the second the finger rests, which gives the
    // hold. Having travelled 30 pixels, the touch ends without a click.
    h.Step(2);
    h.TouchEnd(0, {30, 0});
    h.Step();
    EXPECT_EQ(r.Take(), (Events{"begin 0,0", "move 30,0", "hold 30,0", "end 30,0"}));
    EXPECT_EQ(InputManager::MouseX(), 30.0f);
}

TEST(InputDispatchTest, MouseRaisesClickBeforeEndAndTheWheelScales) {
    Harness h;
    engine::Device::SetPlatform(engine::PlatformKind::Desktop);
    InputManager::Instance();
    Recorder r;
    h.MouseMove({5, 5});
    h.MouseDown(0, {5, 5});
    h.Step();
    h.Step();
    // Moving 4 pixels between press and release is enough to suppress the click.
    h.MouseMove({9, 5});
    h.Step();
    h.MouseUp(0, {9, 5});
    h.Step();
    EXPECT_EQ(r.Take(), (Events{"begin 5,5", "hold 5,5", "move 9,5", "end 9,5"}));
    h.MouseDown(0, {9, 5});
    h.Step();
    h.MouseUp(0, {9, 5});
    h.Scroll({0, 2});
    h.Step();
    // A still press gives the click before the end, the reverse of the touch order. The wheel's
    // vertical value of 2 is passed on as the scale.
    EXPECT_EQ(r.Take(), (Events{"begin 9,5", "click 9,5", "end 9,5", "scale 2.000000"}));
}

TEST(InputDispatchTest, MultiTouchCountsLiveFingersByFrameIndexAndPinches) {
    Harness h;
    engine::Device::SetPlatform(engine::PlatformKind::IPhone);
    InputManager::Instance();
    Recorder r;
    h.TouchBegin(0, {0, 0});
    h.TouchBegin(1, {100, 0});
    h.TouchBegin(2, {200, 0});
    h.Step();
    h.Step();
    // With three fingers down from the start, no single-touch begin is raised, and resting fingers
    // report a hold in both frames.
    EXPECT_EQ(r.Take(), (Events{"multi hold 3:0,1,2,", "multi hold 3:0,1,2,"}));
    // One finger lifts while another moves: two are counted, with their frame indices 0 and 2.
    // The pinch compares the first two entries with those of the last multi-touch frame: 150
    // pixels apart against 100, a scale of 50 / 50.
    h.TouchEnd(1, {100, 0});
    h.TouchMove(2, {150, 0});
    h.Step();
    EXPECT_EQ(r.Take(), (Events{"multi move 2:0,2,", "scale 1.000000"}));
    EXPECT_EQ(InputManager::MulTouchLen(), 2);
    // 250 - 150 = 100 pixels wider, a scale of 2.
    h.TouchMove(2, {250, 0});
    h.Step();
    // The lifted finger has left the frame, so the one with touch number 2 now sits at index 1.
    // Recorded ids are positions in the frame and can change while a finger stays down.
    EXPECT_EQ(r.Take(), (Events{"multi move 2:0,1,", "scale 2.000000"}));
}

TEST(InputDispatchTest, KeysHeldInOrderOfPressing) {
    Harness h;
    InputManager::Instance();
    Recorder r;
    h.GuiKey({true, engine::KeyCode::A});
    h.Step();
    h.GuiKey({true, engine::KeyCode::B});
    // A repeated key-down while B is held raises no second "down B", but it does raise the held
    // list again: two key events in this step give two "held A B" entries.
    h.GuiKey({true, engine::KeyCode::B});
    h.Step();
    h.GuiKey({false, engine::KeyCode::A});
    h.Step();
    EXPECT_EQ(r.Take(), (Events{"down A", "held A", "down B", "held A B", "held A B", "up A", "held B"}));
}

TEST(InputDispatchTest, AListenerThatDestroysTheManagerEndsTheRaise) {
    Harness h;
    engine::Device::SetPlatform(engine::PlatformKind::Desktop);
    InputManager::Instance();
    int after = 0;
    InputManager::AddTouchBeginListener(
        [](float, float) { engine::DestroyImmediate(InputManager::Instance()->GetObject()); });
    InputManager::AddTouchBeginListener([&](float, float) { ++after; });
    InputManager::AddScaleListener([&](float) { ++after; });
    h.MouseDown(0, {1, 1});
    // Queued together with the press, so a scale event would be due in the same step. The counter
    // staying 0 shows that both the rest of the begin listeners and the later event are skipped.
    h.Scroll({0, 1});
    h.Step();
    EXPECT_EQ(after, 0);
}

}  // namespace
