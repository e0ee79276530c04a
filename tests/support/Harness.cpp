/*
 * Runs the engine loop frame by frame on a fake clock and feeds it input. Waiting, taps and drags
 * all go through Step, the one place where the harness itself moves time. The input methods only
 * queue events, so the gestures step between one event and the next.
 */
#include "tests/support/Harness.h"

#include <cmath>

#include "engine/Loop.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

Harness::Harness(double frameStep) : frameStep_(frameStep), clock_(std::make_shared<FakeClock>()) {
    // The engine and the harness share this one clock, so advancing it in Step is what the engine
    // sees.
    engine::Clock::Install(clock_);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(frameStep_);
        engine::Loop::RunFrame(frameStep_);
    }
}

int Harness::RunFor(double seconds) {
    // Part of a frame counts as a whole one: 0.05 s at a 0.02 s step is 2.5, so 3 frames. Taking
    // off 1e-9 absorbs rounding: 0.14 / 0.02 comes out a hair above 7 and would otherwise run 8
    // frames.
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
    // The loop checks only before a step, so the last frame's effect is seen here. With maxFrames
    // at 0 this is the only check.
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
    // The position goes in ahead of the button, so the press does not land where the mouse was
    // before.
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

std::optional<engine::Vec2> Harness::ScreenCentre(std::string_view path) {
    const engine::SceneObject* object = engine::SceneObject::Find(path);
    const engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        return std::nullopt;
    }
    const engine::Canvas* canvas = engine::Canvas::Of(object);
    const auto corners = rect->ScreenCorners(canvas ? canvas->EventCamera() : nullptr);
    return (corners[0] + corners[2]) * 0.5f;
}

bool Harness::Click(std::string_view path) {
    const std::optional<engine::Vec2> at = ScreenCentre(path);
    if (!at) {
        return false;
    }
    TouchBegin(0, *at);
    // Gives the press a frame of its own, so that down and up do not arrive together.
    Step();
    TouchEnd(0, *at);
    Step();
    return true;
}

void Harness::Drag(engine::Vec2 from, engine::Vec2 delta, int frames) {
    TouchBegin(0, from);
    Step();
    // Zero or fewer frames count as one, which keeps the divisor below above zero.
    const int steps = frames > 0 ? frames : 1;
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, so rounding does not add up. A delta of 300 in
        // 10 steps moves 30 a frame, and the last step, 10/10, is the release point.
        TouchMove(0, from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    TouchEnd(0, from + delta);
    Step();
}

bool Harness::Drag(std::string_view path, engine::Vec2 delta, int frames) {
    // The start is looked up once, so an object that moves under the finger does not bend the
    // drag.
    const std::optional<engine::Vec2> at = ScreenCentre(path);
    if (!at) {
        return false;
    }
    Drag(*at, delta, frames);
    return true;
}

}  // namespace testing_support
