#include "tests/support/Harness.h"

#include <cmath>

#include "engine/Loop.h"

namespace testing_support {

Harness::Harness(double frameStep) : frameStep_(frameStep), clock_(std::make_shared<FakeClock>()) {
    engine::Clock::Install(clock_);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(frameStep_);
        engine::Loop::RunFrame(frameStep_);
    }
}

int Harness::RunFor(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / frameStep_ - 1e-9));
    Step(frames);
    return frames > 0 ? frames : 0;
}

bool Harness::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        Step();
    }
    return done();
}

void Harness::TouchBegin(int finger, engine::Vec2 at) {
    engine::Input::QueueTouch(finger, engine::TouchPhase::Began, at);
}

void Harness::TouchMove(int finger, engine::Vec2 to) {
    engine::Input::QueueTouch(finger, engine::TouchPhase::Moved, to);
}

void Harness::TouchEnd(int finger, engine::Vec2 at) {
    engine::Input::QueueTouch(finger, engine::TouchPhase::Ended, at);
}

void Harness::KeyDown(engine::KeyCode key) {
    engine::Input::QueueKey(key, true);
}

void Harness::KeyUp(engine::KeyCode key) {
    engine::Input::QueueKey(key, false);
}

void Harness::MouseDown(int button, engine::Vec2 at) {
    engine::Input::QueueMousePosition(at);
    engine::Input::QueueMouseButton(button, true);
}

void Harness::MouseUp(int button, engine::Vec2 at) {
    engine::Input::QueueMousePosition(at);
    engine::Input::QueueMouseButton(button, false);
}

void Harness::MouseMove(engine::Vec2 to) {
    engine::Input::QueueMousePosition(to);
}

void Harness::Scroll(engine::Vec2 delta) {
    engine::Input::QueueScroll(delta);
}

void Harness::GuiKey(engine::GuiKeyEvent event) {
    engine::Input::QueueGuiKeyEvent(event);
}

}  // namespace testing_support
