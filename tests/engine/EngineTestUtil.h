/*
 * Shared helpers for engine tests: tolerant comparisons that explain a mismatch, and a log of
 * component hooks. `Recorder` sends its hooks through `Record` into the vector that `g_events`
 * points to, and `EventTest` sets that pointer for the length of one test.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace engine_test {

inline ::testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    // A distance equal to the tolerance passes. A NaN distance fails, since the comparison is then
    // false.
    if (engine::Vec3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult Near(engine::Quat actual, engine::Quat expected,
                                       float toleranceDegrees = 0.01f) {
    const float angle = engine::Quat::Angle(actual, expected);
    if (angle <= toleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// Where a test's components write what happened to them, as "name:Hook".
inline std::vector<std::string>* g_events = nullptr;

// Drops the event when no vector is set, so components may run outside an `EventTest`. A component
// on an object named "a" that wakes adds "a:Awake".
inline void Record(const engine::Component& c, const std::string& what) {
    if (g_events) {
        g_events->push_back(c.Name() + ":" + what);
    }
}

// Records every hook.
class Recorder : public engine::Component {
protected:
    void Awake() override { Record(*this, "Awake"); }
    void OnEnable() override { Record(*this, "OnEnable"); }
    void Start() override { Record(*this, "Start"); }
    void Update() override { Record(*this, "Update"); }
    void FixedUpdate() override { Record(*this, "FixedUpdate"); }
    void LateUpdate() override { Record(*this, "LateUpdate"); }
    void OnGUI() override { Record(*this, "OnGUI"); }
    void OnDisable() override { Record(*this, "OnDisable"); }
    void OnDestroy() override { Record(*this, "OnDestroy"); }
    // The flag picks the event's name, so a test can tell gaining focus from losing it.
    void OnApplicationFocus(bool focus) override { Record(*this, focus ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool paused) override { Record(*this, paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record(*this, "Quit"); }
};

// A fixture that collects events in `events`.
class EventTest : public ::testing::Test {
protected:
    // A derived fixture with its own `SetUp` must call this one, or nothing is recorded.
    void SetUp() override { g_events = &events; }
    // Clears the pointer before `events` is destroyed, so hooks that run later do not write into a
    // dead vector.
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
};

}  // namespace engine_test
