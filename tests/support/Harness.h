#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Vec2.h"
#include "tests/support/FakeClock.h"

namespace testing_support {

// Drives the engine loop at a fixed frame step on a fake clock. Every engine singleton is reset
// after each test (TestMain), so a test builds what it needs and steps. The reset comes after the
// test's fixture is gone: a routine still running then is destroyed there, so a test stops the
// routines whose locals point into the test.
//
//   Harness h;                      // 0.02 s frames: one fixed step each
//   h.Step();                       // one frame
//   h.RunFor(1.0);                  // 50 frames
//   h.RunUntil([&] { return done; }, 100);
//   h.TouchBegin(0, {10, 20});      // visible from the next frame on
//   h.Click("Canvas/Ok");           // a tap on a UI object, through the real raycast
//   h.Drag("Canvas/List", {0, 300}, 10);
class Harness {
public:
    explicit Harness(double frameStep = kDefaultFrameStep);

    // Each frame moves the fake clock by one step, then runs the loop with that step.
    void Step(int frames = 1);
    // As many frames as cover `seconds` of unscaled time; returns the number run.
    int RunFor(double seconds);
    // Steps until `done` holds (checked before each frame) or `maxFrames` frames have run.
    // Returns whether it holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    double FrameStep() const { return frameStep_; }
    void SetFrameStep(double seconds) { frameStep_ = seconds; }
    FakeClock& Clock() { return *clock_; }

    // Input, seen from the next frame on.
    void TouchBegin(int finger, engine::Vec2 at);
    void TouchMove(int finger, engine::Vec2 to);
    void TouchEnd(int finger, engine::Vec2 at);
    void KeyDown(engine::KeyCode key);
    void KeyUp(engine::KeyCode key);
    void MouseDown(int button, engine::Vec2 at);
    void MouseUp(int button, engine::Vec2 at);
    void MouseMove(engine::Vec2 to);
    void Scroll(engine::Vec2 delta);
    void GuiKey(engine::GuiKeyEvent event);

    // UI input through the real event system: touches of finger 0, so whatever is front-most at
    // the point takes them, as it would for a player.
    // A tap (down, then up a frame later) at the centre of the UI object found by `path`
    // (SceneObject::Find). Runs 2 frames; false, running none, when there is no such active
    // object with a rectangle.
    bool Click(std::string_view path);
    // Presses at the point, moves by `delta` in `frames` equal steps, one a frame, and releases
    // at the end point. Runs frames + 2 frames.
    void Drag(engine::Vec2 from, engine::Vec2 delta, int frames);
    // The same from the centre of the object at `path`; false, running none, without one.
    bool Drag(std::string_view path, engine::Vec2 delta, int frames);
    // The screen point at the centre of a UI object's rectangle.
    static std::optional<engine::Vec2> ScreenCentre(std::string_view path);

    static constexpr double kDefaultFrameStep = 0.02;

private:
    double frameStep_;
    std::shared_ptr<FakeClock> clock_;
};

}  // namespace testing_support
