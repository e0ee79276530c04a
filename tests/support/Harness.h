#pragma once

#include <functional>
#include <memory>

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

    static constexpr double kDefaultFrameStep = 0.02;

private:
    double frameStep_;
    std::shared_ptr<FakeClock> clock_;
};

}  // namespace testing_support
