/*
 * Runs whole frames and checks which work the engine loop does, in what order, and what the time
 * values read afterwards. Hooks and recording components write into one shared event list, so a
 * single comparison shows how hooks, component callbacks and routines interleave. The harness
 * supplies the frame time and input, while a few tests call the loop directly to pass a bad frame
 * time or let an exception out. Tests that loop over cases reset the engine's registered state and
 * build a new harness for each case.
 */
#include "engine/Loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Destroy.h"
#include "engine/Input.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::FrameStep;
using engine::Loop;
using engine::Time;
using engine_test::Record;
using engine_test::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class LoopTest : public engine_test::EventTest {
protected:
    // A default frame lasts 0.02 seconds, which the time sums below rely on: ten steps make 0.2.
    testing_support::Harness h;
};

// Started in the first frame, this resumes in the second one after the updates, then again at that
// frame's end. Both records therefore fall in the one frame the order test looks at.
engine::Routine Waiter(engine::Component* host) {
    co_await engine::NextFrame();
    Record(*host, "Routine");
    co_await engine::EndOfFrame();
    Record(*host, "EndOfFrame");
}

// Each frame records what it sees of the steps around it.
class Watcher : public Recorder {
protected:
    // Replaces the base method without calling it, so the watcher records no "Start" of its own.
    void Start() override { StartRoutine(Waiter(this)); }
    void Update() override {
        // The base records "Update" first, which is why "Space" follows it in the expected list.
        Recorder::Update();
        if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
            Record(*this, "Space");
        }
    }
};

TEST_F(LoopTest, AFrameRunsItsThirteenStepsInOrder) {
    for (int step = 1; step <= 13; ++step) {
        const std::string n = std::to_string(step);
        // Orders -1 and 1 bracket each step, so whatever a step does shows up between its "<" and
        // ">" marks.
        Loop::AddHook(
            static_cast<FrameStep>(step), [this, n] { events.push_back(n + "<"); }, -1);
        Loop::AddHook(
            static_cast<FrameStep>(step), [this, n] { events.push_back(n + ">"); }, 1);
    }
    // With the default order of 0 this runs after the step has read the input, so the key pressed
    // before the frame must already be seen.
    Loop::AddHook(FrameStep::Input, [this] {
        events.push_back(engine::Input::GetKeyDown(engine::KeyCode::Space) ? "input seen" : "input unseen");
    });
    Loop::AddHook(FrameStep::Clocks,
                  [this] { events.push_back("frame " + std::to_string(Time::FrameCount())); });
    engine::SceneObject* o = engine::SceneObject::Create("w");
    o->AddComponent<Watcher>();
    h.Step();  // starts the watcher and its routine
    events.clear();

    h.KeyDown(engine::KeyCode::Space);
    // Added and marked for destruction before the frame, this second component still takes part in
    // all of it and goes in step 13, after the end-of-frame routine. It accounts for the "Start"
    // in step 7 and the doubled update, late update and GUI records.
    engine::Destroy(o->AddComponent<Recorder>());
    // Drops whatever adding the component recorded, leaving the events of the one frame.
    events.clear();
    h.Step();
    // Hooks of order 0 run after the step's own work and before those of order 1.
    // clang-format off
    EXPECT_THAT(events, ElementsAreArray<std::string>({
        "1<", "frame 2", "1>",
        "2<", "input seen", "2>",
        "3<", "3>",
        "4<", "4>",
        "5<", "w:FixedUpdate", "5>",
        "6<", "6>",
        "7<", "w:Start", "w:Update", "w:Space", "w:Update", "7>",
        "8<", "w:Routine", "8>",
        "9<", "9>",
        "10<", "w:LateUpdate", "w:LateUpdate", "10>",
        "11<", "w:OnGUI", "w:OnGUI", "11>",
        "12<", "12>",
        "13<", "w:EndOfFrame", "w:OnDisable", "w:OnDestroy", "13>",
    }));
    // clang-format on
}

TEST_F(LoopTest, FixedStepsFollowScaledTime) {
    struct Case {
        double frame;
        float scale;
        int frames;
        int fixedSteps;
    };
    // The expected count is frame time times scale times frames, divided by 0.02. For 0.05 over
    // two frames, the first runs two steps and carries 0.01 over, and the second has 0.06 and runs
    // three.
    const Case cases[] = {
        {0.02, 1.0f, 50, 50},      // one per frame
        {1.0 / 60, 1.0f, 60, 50},  // 50 a second
        {0.05, 1.0f, 2, 5},        // two, then three
        {0.02, 0.5f, 10, 5},       // every other frame
        {0.02, 0.0f, 10, 0},       // none while paused
        {0.1, 2.0f, 1, 10},        // many in one frame
    };
    for (const Case& c : cases) {
        // Removes the hook of the case before, which refers to locals that no longer exist.
        engine::ResetRegistry::ResetAll();
        testing_support::Harness run(c.frame);
        Time::SetTimeScale(c.scale);
        int steps = 0;
        float fixedDelta = 0.0f;
        Loop::AddHook(FrameStep::FixedSteps, [&] {
            ++steps;
            // Inside a fixed step the delta time reads as the fixed step's length, whatever the
            // frame's length or the scale.
            fixedDelta = Time::DeltaTime();
        });
        run.Step(c.frames);
        EXPECT_EQ(steps, c.fixedSteps) << c.frame << " s at scale " << c.scale;
        // The paused case runs no fixed step, so no value was ever stored to compare.
        if (steps > 0) {
            EXPECT_EQ(fixedDelta, Time::kDefaultFixedDeltaTime);
        }
    }
}

TEST_F(LoopTest, TimeValuesFollowTheFrameTimeAndTheScale) {
    EXPECT_EQ(Time::FrameCount(), 0);
    h.Step(10);
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    EXPECT_NEAR(Time::TimeSinceStartupAsDouble(), 0.2, 1e-12);
    EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble(), 0.2, 1e-12);

    // While paused, scaled time stays at 0.2 and real time goes on: 0.2 + 5 * 0.02 = 0.3.
    Time::SetTimeScale(0.0f);
    h.Step(5);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::TimeSinceStartupAsDouble(), 0.2, 1e-12);
    EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble(), 0.3, 1e-12);

    Time::SetTimeScale(2.0f);
    // The extra second reaches the real time alone: 0.3 + 1.0 + 0.02 = 1.32. Scaled time grows by
    // the frame's 0.02 * 2, from 0.2 to 0.24.
    h.Clock().AdvanceReal(1.0);  // a slow frame: real time moves on its own
    h.Step();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.04f);
    EXPECT_NEAR(Time::TimeSinceStartup(), 0.24f, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.32f, 1e-6);

    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    Time::SetFixedDeltaTime(0.01f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.01f);
}

TEST_F(LoopTest, BadTimeValuesAreRefused) {
    testing_support::LogCapture log;
    Time::SetTimeScale(-1.0f);
    Time::SetTimeScale(NAN);
    Time::SetFixedDeltaTime(0.0f);
    Time::SetFixedDeltaTime(INFINITY);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    // A negative frame time is reported and the delta reads 0. With the four refused setters
    // above, that makes five errors.
    Loop::RunFrame(-0.5);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 5u);
}

TEST_F(LoopTest, HooksRunByOrderAndChangesDuringAFrameWaitForTheNext) {
    Loop::HookId self = 0;
    // The hook captures its id by reference, so it reads the value assigned after registration and
    // can remove itself while running.
    self = Loop::AddHook(FrameStep::Tweens, [&] {
        events.push_back("self");
        Loop::RemoveHook(self);
    });
    Loop::AddHook(
        FrameStep::Tweens, [this] { events.push_back("late"); }, 5);
    Loop::AddHook(
        FrameStep::Tweens, [this] { events.push_back("early"); }, -5);
    // Registers a hook in the middle of frame 1. It is missing from that frame's events and runs
    // in frame 2 at its order, between -5 and 5.
    Loop::AddHook(FrameStep::Update, [this] {
        if (Time::FrameCount() == 1) {
            Loop::AddHook(
                FrameStep::Tweens, [this] { events.push_back("added"); }, 1);
        }
    });
    h.Step();
    EXPECT_THAT(events, ElementsAre("early", "self", "late"));
    events.clear();
    h.Step();
    EXPECT_THAT(events, ElementsAre("early", "added", "late"));

    testing_support::LogCapture log;
    // Starting a frame from within a frame is refused with one error.
    Loop::AddHook(FrameStep::Render, [] { Loop::RunFrame(0.02); });
    h.Step();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

// Systems survive a reset, so the one registered below stays for later tests. It reaches the flag
// through this pointer, because a captured local would dangle.
bool* g_systemRan = nullptr;

TEST_F(LoopTest, SystemsOutliveTheResetAndHooksDoNot) {
    bool systemRan = false;
    bool hookRan = false;
    g_systemRan = &systemRan;
    Loop::AddSystem(FrameStep::Platform, "test system", [] {
        if (g_systemRan) {
            *g_systemRan = true;
        }
    });
    Loop::AddHook(FrameStep::Platform, [&] { hookRan = true; });
    engine::ResetRegistry::ResetAll();
    h.Step();
    // Cleared before the local flag goes out of scope; the system checks for null and does nothing
    // in later frames.
    g_systemRan = nullptr;
    EXPECT_TRUE(systemRan);
    EXPECT_FALSE(hookRan);
}

// The hooks' work is called in place, so a reset within a frame only marks them: the running one
// finishes on its own captures, the later ones of the frame are skipped.
TEST_F(LoopTest, AHookThatResetsMidFrameFinishesAndTheHooksGoAtTheFrameEnd) {
    int resets = 0;
    int later = 0;
    const std::string note(64, 'x');  // on the heap, so a freed capture shows under the sanitizers
    Loop::AddHook(FrameStep::Render, [&resets, note] {
        ++resets;
        engine::ResetRegistry::ResetAll();
        EXPECT_EQ(note, std::string(64, 'x'));
    });
    Loop::AddHook(
        FrameStep::Render, [&later] { ++later; }, 1);
    h.Step();
    EXPECT_FALSE(Loop::InFrame());
    // By the second frame both hooks are gone, so the first count stays at 1 and the later hook
    // has not run at all.
    h.Step();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(later, 0);
}

TEST_F(LoopTest, AFrameLeftByAnExceptionLetsTheNextOneRun) {
    bool thrown = false;
    int ran = 0;
    Loop::AddHook(FrameStep::Update, [&] {
        ++ran;
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("hook failed");
        }
    });
    // The exception passes out to the caller, yet the loop must no longer count itself as inside a
    // frame. Otherwise the next call would be refused as nested and log an error.
    EXPECT_THROW(Loop::RunFrame(0.02), std::runtime_error);
    EXPECT_FALSE(Loop::InFrame());
    testing_support::LogCapture log;
    Loop::RunFrame(0.02);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
