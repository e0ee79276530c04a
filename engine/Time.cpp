/*
 * Keeps one shared record of frame timing that all the functions here read or write. BeginFrame
 * scales the host's frame time and adds it to both the game clock and a fixed-step accumulator,
 * which TakeFixedStep then drains one step per call. SetInFixedStep switches which of the two
 * steps DeltaTime reports. Real time ignores the scale: it is the Clock's reading less a stored
 * origin.
 */
#include "engine/Time.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {

struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    double time = 0.0;
    int frameCount = 0;
    float fixedDelta = Time::kDefaultFixedDeltaTime;
    // Scaled time not yet used by fixed steps; the remainder carries over to the next frame.
    double fixedAccumulator = 0.0;
    bool inFixed = false;
    int targetFrameRate = -1;
    std::optional<double> realOrigin;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

void Time::RestartRealTime() {
    State().realOrigin = Clock::Current().RealSeconds();
}

float Time::DeltaTime() {
    const TimeState& s = State();
    return s.inFixed ? s.fixedDelta : s.delta;
}

float Time::UnscaledDeltaTime() {
    return State().unscaledDelta;
}

float Time::TimeScale() {
    return State().scale;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time scale must be 0 or more, not " + std::to_string(scale));
        return;
    }
    State().scale = scale;
}

float Time::TimeSinceStartup() {
    return static_cast<float>(State().time);
}

double Time::TimeSinceStartupAsDouble() {
    return State().time;
}

float Time::RealtimeSinceStartup() {
    return static_cast<float>(RealtimeSinceStartupAsDouble());
}

double Time::RealtimeSinceStartupAsDouble() {
    TimeState& s = State();
    const double now = Clock::Current().RealSeconds();
    // With no origin yet, this reading becomes it and the answer is 0.
    if (!s.realOrigin) {
        s.realOrigin = now;
    }
    return now - *s.realOrigin;
}

int Time::FrameCount() {
    return State().frameCount;
}

float Time::FixedDeltaTime() {
    return State().fixedDelta;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("Fixed time step must be above 0, not " + std::to_string(seconds));
        return;
    }
    State().fixedDelta = seconds;
}

int Time::TargetFrameRate() {
    return State().targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool Time::InFixedStep() {
    return State().inFixed;
}

void Time::BeginFrame(double unscaledDelta) {
    TimeState& s = State();
    // The clock and accumulator are running sums, so a single NaN let in here would stay in both.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) {
        Log::Error("Frame time must be 0 or more; the frame runs with 0");
        unscaledDelta = 0.0;
    }
    // At scale 0.5 a 0.1 s frame adds 0.05 s: two fixed steps of 0.02 s, with about 0.01 s left
    // over.
    const double scaled = unscaledDelta * s.scale;
    s.unscaledDelta = static_cast<float>(unscaledDelta);
    s.delta = static_cast<float>(scaled);
    s.time += scaled;
    s.fixedAccumulator += scaled;
    ++s.frameCount;
    // The origin is set by the first frame at the latest; later frames need no clock read.
    if (!s.realOrigin) {
        s.realOrigin = Clock::Current().RealSeconds();
    }
}

bool Time::TakeFixedStep() {
    TimeState& s = State();
    if (s.fixedAccumulator + kTimeEpsilon < s.fixedDelta) {
        return false;
    }
    s.fixedAccumulator -= s.fixedDelta;
    // The slack can grant a step slightly early, leaving a tiny negative remainder that must not
    // delay later steps.
    if (s.fixedAccumulator < 0.0) {
        s.fixedAccumulator = 0.0;
    }
    return true;
}

void Time::SetInFixedStep(bool inFixed) {
    State().inFixed = inFixed;
}

// Also drops the scale, the fixed step and the real-time origin, so the next frame or real-time
// read sets a new origin.
TOWER_REGISTER_RESET(
    EngineTime, [] { State() = TimeState{}; }, ResetRegistry::kEnginePhase)

}  // namespace engine
