/*
 * Drives a TimeModule frame by frame on a fake clock and checks its three kinds of timing.
 * Countdowns, deadlines and periodic handlers run in passes over time, engine timers add up frame
 * times, and loop timers count whole seconds and can be paused. All of them take ids from one
 * counter. Additions and removals of engine and loop timers are pending until the next module
 * update, which is why many tests step one frame before they look. The fixture's update hook is
 * what makes the module advance when the harness steps.
 */
#include "framework/core/TimeModule.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Loop.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;
using GameFramework::GameFrameEntry;
using GameFramework::GlobalData;
using GameFramework::GlobalEventType;
using GameFramework::MsgArgs;
using GameFramework::MsgDispatcher;
using GameFramework::TimeModule;

namespace {

// 2024-01-01 00:00 UTC, that is 08:00 in UTC+8.
constexpr std::int64_t kStartUnixMs = testing_support::FakeClock::kDefaultWallMilliseconds;

// A started time module in UTC+8 (where module time is Unix time), updated once a frame from the
// engine's frame times as the game's main object does.
class TimeModuleTest : public ::testing::Test {
protected:
    // The zone is set before the module is initialised. The hook comes last: without it the
    // harness would step frames, yet no timer would advance.
    void SetUp() override {
        h.Clock().SetUtcOffsetMinutes(480);
        time = GameFrameEntry::GetModule<TimeModule>();
        GameFrameEntry::Initialize(*time, {});
        GameFrameEntry::Start();
        engine::Loop::AddHook(engine::FrameStep::Update, [] {
            GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
    }

    // Whole milliseconds of real time since the harness started.
    std::int64_t NowMs() { return std::llround(h.Clock().RealSeconds() * 1000.0); }

    // Declared first and so destroyed last, after the log capture.
    testing_support::Harness h;
    testing_support::LogCapture log;
    // Held by GameFrameEntry, not by the fixture; it must not be used after a test has called
    // Shutdown.
    TimeModule* time = nullptr;
};

// --- Clock ---

TEST_F(TimeModuleTest, ModuleTimeIsCountedFrom0800LocalOnNewYearsDay1970) {
    EXPECT_TRUE(time->IsInitialized);
    EXPECT_EQ(time->Priority(), 60);
    EXPECT_NE(engine::TypeRegistry::Find("GameFramework.TimeModule"), nullptr);
    // GetNowTime is in milliseconds, the Int and Long forms are in whole seconds.
    EXPECT_EQ(time->GetNowTime(), static_cast<double>(kStartUnixMs));
    EXPECT_EQ(time->GetNowTimeInt(), kStartUnixMs / 1000);
    EXPECT_EQ(time->GetNowTimeLong(), kStartUnixMs / 1000);
    // The local midnight coming (2024-01-02 00:00 in UTC+8) and the one after it.
    EXPECT_EQ(TimeModule::GetToDayZeroTime(), 1704124800);
    EXPECT_EQ(TimeModule::GetNextDayTwoTime() - TimeModule::GetToDayZeroTime(), 86400);

    // In another zone the module time is shifted by the difference.
    h.Clock().SetUtcOffsetMinutes(0);
    // Local time is now 00:00 instead of 08:00 while the epoch stays at 08:00, so the result is 8
    // hours smaller.
    EXPECT_EQ(time->GetNowTime(), static_cast<double>(kStartUnixMs - 8 * 3600 * 1000));
    EXPECT_EQ(TimeModule::NowCache(), TimeModule::LocalNow());

    h.RunFor(2.0);
    EXPECT_NEAR(time->RealtimeSinceStartup(), 2000.0, 1e-6);
}

TEST_F(TimeModuleTest, ServerTimeShiftsOnlyTheModuleTime) {
    EXPECT_FALSE(TimeModule::ServerTimeSet());
    // One hour ahead of the clock. SetServerTime takes seconds, GetNowTime returns milliseconds.
    const double server = kStartUnixMs / 1000.0 + 3600.0;
    time->SetServerTime(server);
    EXPECT_TRUE(TimeModule::ServerTimeSet());
    EXPECT_EQ(time->GetNowTime(), server * 1000.0);
    // The whole-second form keeps to the local clock, so the two differ by an hour from here on.
    EXPECT_EQ(time->GetNowTimeInt(), kStartUnixMs / 1000);
    h.RunFor(1.0);
    EXPECT_EQ(time->GetNowTime(), server * 1000.0 + 1000.0);

    // An absolute deadline is a server time now.
    int completed = 0;
    // Server time already stands at +1000 ms, so 500 ms are left: not yet due after 0.4 s, due
    // within the next 0.2 s.
    time->SetDeadLineMs(server * 1000.0 + 1500.0, [&](int) { ++completed; });
    h.RunFor(0.4);
    EXPECT_EQ(completed, 0);
    h.RunFor(0.2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimeModuleTest, StartTimeMovesTheEpochUntilTheNextInitialisation) {
    TimeModule::SetStartTime(2024, 1, 1);
    // The epoch is now local midnight of the same day and the clock shows 08:00, which leaves 8
    // hours.
    EXPECT_EQ(time->GetNowTimeInt(), 8 * 3600);
    EXPECT_EQ(TimeModule::GetToDayZeroTime(), 86400);
    // 2023 had no 29 February. The call throws before it touches the epoch, as the unchanged time
    // below shows.
    EXPECT_THROW(TimeModule::SetStartTime(2023, 2, 29), GameFramework::GameFrameworkException);
    EXPECT_EQ(time->GetNowTimeInt(), 8 * 3600);
    GameFrameEntry::Initialize(*time, {});
    EXPECT_EQ(TimeModule::Epoch(), TimeModule::defaultEpoch);
    EXPECT_EQ(time->GetNowTimeInt(), kStartUnixMs / 1000);
}

// --- Ids ---

TEST_F(TimeModuleTest, EveryFamilyTakesItsIdFromOneCounter) {
    EXPECT_EQ(time->SetCountDown(10, [](int) {}), 1);
    EXPECT_EQ(time->AddEngineTimer(1.0f, true, [] {}), 2);
    EXPECT_EQ(time->AddLoopTimer(
                  30, [](int) {}, true, false),
              3);
    EXPECT_EQ(time->SetEverySecond([](int, int) {}, 1), 4);
    EXPECT_EQ(time->AddEngineEveryMinuteTimer(false, [] {}), 5);
    // A countdown or periodic handler without its callback takes no id.
    EXPECT_EQ(time->SetCountDown(10, {}), -1);
    EXPECT_EQ(time->SetEveryMinute({}, 1), -1);
    // An engine-time timer with an every-second callback uses one id for both records.
    EXPECT_EQ(time->AddEngineTimer(
                  3.0f, true, [] {}, {}, [] {}),
              6);
    h.Step();
    // Four records for three ids: one each for ids 2 and 5, two for id 6. Countdowns and loop
    // timers are not in this count.
    EXPECT_EQ(time->ActiveEngineTimerCount(), 4u);
    EXPECT_EQ(time->AddGameTimer(1.0f, true, [] {}), 7);
    time->RemoveTime(99);  // unknown: ignored

    // A new initialisation starts the ids again and forgets every table.
    GameFrameEntry::Initialize(*time, {});
    EXPECT_EQ(time->ActiveEngineTimerCount(), 0u);
    EXPECT_EQ(time->CountdownCount(), 0u);
    EXPECT_EQ(time->SetCountDown(10, [](int) {}), 1);
}

// --- Countdowns and periodic handlers ---

TEST_F(TimeModuleTest, ACountdownTicksWholeSecondsLeftThenCompletes) {
    // Shifts the countdown off the whole-second passes, so that its deadline (5500 ms) falls
    // between two of them.
    h.RunFor(0.5);
    std::vector<std::pair<int, std::int64_t>> ticks;
    std::int64_t completedAt = -1;
    // The completion gets the id, here 1, and the tick gets the id and the seconds left. At 1000
    // ms, 4500 ms remain, which is cut down to 4.
    const int id = time->SetCountDown(
        5, [&](int done) { completedAt = done == 1 ? NowMs() : -2; },
        [&](int, int remaining) { ticks.emplace_back(remaining, NowMs()); });
    ASSERT_EQ(id, 1);
    h.RunFor(6.0);
    EXPECT_EQ(completedAt, 5500);
    // The passes run from the module's start, once a second; the remainder is truncated.
    EXPECT_EQ(ticks, (std::vector<std::pair<int, std::int64_t>>{
                         {4, 1000}, {3, 2000}, {2, 3000}, {1, 4000}, {0, 5000}}));
    EXPECT_EQ(time->CountdownCount(), 0u);
}

TEST_F(TimeModuleTest, CountdownsOfOneDeadlineCompleteTogetherAndCanRemoveLaterOnes) {
    std::vector<int> completed;
    int third = 0;
    int thirdTicks = 0;
    // The first completion removes the third countdown, which is due in the same frame. The third
    // must then neither complete nor tick, while the second is unaffected.
    const int first = time->SetCountDownByMillisecond(100, [&](int id) {
        completed.push_back(id);
        time->RemoveTime(third);
    });
    const int second = time->SetCountDownByMillisecond(100, [&](int id) { completed.push_back(id); });
    third = time->SetCountDownByMillisecond(
        100, [&](int id) { completed.push_back(id); }, [&](int, int) { ++thirdTicks; });
    // 100 ms are five frames of 20 ms, so four frames bring four ticks and no completion.
    h.Step(4);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(thirdTicks, 4);
    h.Step();
    EXPECT_EQ(completed, (std::vector<int>{first, second}));
    EXPECT_EQ(time->CountdownCount(), 0u);
    h.Step(10);
    EXPECT_EQ(thirdTicks, 4);
}

TEST_F(TimeModuleTest, MillisecondTicksGetTheMillisecondsLeft) {
    std::vector<int> remaining;
    bool done = false;
    time->SetCountDownByMillisecond(
        50, [&](int) { done = true; }, [&](int, int left) { remaining.push_back(left); });
    h.Step(3);
    // 50 - 20 = 30 and 50 - 40 = 10. The third frame, at 60 ms, is past the deadline and completes
    // without a tick.
    EXPECT_EQ(remaining, (std::vector<int>{30, 10}));
    EXPECT_TRUE(done);
}

TEST_F(TimeModuleTest, PeriodicHandlersRunEverySoManyUnitsAndDropTheExcess) {
    std::vector<std::int64_t> calls;
    time->SetEverySecond(
        [&](int, int remaining) {
            // A periodic handler has no end to count towards, so its second argument is 0.
            EXPECT_EQ(remaining, 0);
            calls.push_back(NowMs());
        },
        5);
    h.RunFor(16.0);
    EXPECT_EQ(calls, (std::vector<std::int64_t>{5000, 10000, 15000}));

    // A handler removed during its pass is still called in that pass, then no more.
    int second = 0;
    std::vector<int> secondRemaining;
    // Added before the countdown it removes, so it runs first in the pass; second is captured by
    // reference because its id is known only afterwards.
    time->SetEverySecond([&](int, int) { time->RemoveTime(second); }, 1);
    second = time->SetCountDown(
        100, [](int) {}, [&](int, int remaining) { secondRemaining.push_back(remaining); });
    h.RunFor(3.0);
    // The one call that still comes carries 0, although about 99 s were left.
    EXPECT_EQ(secondRemaining, (std::vector<int>{0}));

    // Long after the last minute handler, a new one counts its first minute from the call.
    h.RunFor(100.0);
    std::vector<std::int64_t> minutes;
    // The measured times are relative to this moment, so the result does not depend on how long
    // the test ran before.
    const std::int64_t added = NowMs();
    time->SetEveryMinute([&](int, int) { minutes.push_back(NowMs() - added); }, 1);
    // Longer frames keep the 150 s short to simulate; 60 and 120 s still fall on frame ends.
    h.SetFrameStep(0.5);
    h.RunFor(150.0);
    EXPECT_EQ(minutes, (std::vector<std::int64_t>{60000, 120000}));
}

TEST_F(TimeModuleTest, TheFirstPassesCountFromTheModulesStartNotFromZero) {
    h.RunFor(30.0);
    // Starts the module again at 30 s. If the passes counted from zero, both handlers would be
    // overdue at once.
    GameFrameEntry::Initialize(*time, {});
    int seconds = 0;
    int milliseconds = 0;
    time->SetEverySecond([&](int, int) { ++seconds; }, 5);
    time->SetEveryMilliSecond([&](int, int) { ++milliseconds; }, 1000);
    h.RunFor(4.9);
    EXPECT_EQ(seconds, 0);
    // One call for each full 1000 ms: four within 4.9 s.
    EXPECT_EQ(milliseconds, 4);
    h.RunFor(0.1);
    EXPECT_EQ(seconds, 1);
}

TEST_F(TimeModuleTest, LongCountdownsAndFarDeadlinesNeedNo32BitProducts) {
    std::vector<int> left;
    std::vector<int> far;
    // 3,000,000 s are 3,000,000,000 ms, more than a signed 32-bit integer holds (2,147,483,647).
    time->SetCountDown(
        3000000, [](int) {}, [&](int, int remaining) { left.push_back(remaining); });
    time->SetDeadLine(
        2000000000, [](int) {}, [&](int, int remaining) { far.push_back(remaining); });
    // So far away that the seconds left do not fit an int either; the handler gets INT_MAX instead
    // of a wrapped value.
    time->SetDeadLineMs(
        1e18, [](int) {}, [&](int, int remaining) { far.push_back(remaining); });
    h.RunFor(1.0);
    EXPECT_EQ(left, (std::vector<int>{2999999}));
    // Only the value handed to the handler is narrowed to 32 bits.
    EXPECT_EQ(far, (std::vector<int>{static_cast<int>(2000000000 - kStartUnixMs / 1000 - 1), INT_MAX}));
    EXPECT_EQ(time->CountdownCount(), 3u);
}

TEST_F(TimeModuleTest, DeadlineTextsAreDecimalSeconds) {
    std::vector<int> completed;
    // The commas group thousands. The value lies 1.5 s after the start time of 1704067200.
    const int id = time->SetDeadLineStr("1,704,067,201.5", [&](int done) { completed.push_back(done); });
    EXPECT_EQ(id, 1);
    EXPECT_THROW(time->SetDeadLineStr("soon", [](int) {}), GameFramework::GameFrameworkException);
    // A text that cannot be read throws before an id is taken.
    EXPECT_EQ(time->LastId(), 1);
    // 74 frames of 0.02 s end at 1.48 s; the next one reaches 1.5 s.
    h.RunFor(1.48);
    EXPECT_TRUE(completed.empty());
    h.Step();
    EXPECT_EQ(completed, (std::vector<int>{1}));
}

TEST_F(TimeModuleTest, CountdownsCrossMidnightAndIgnoreAClockSetBackwards) {
    // 23:59:58 local time.
    h.Clock().SetWallMilliseconds(1704124798000);
    const std::int32_t midnight = TimeModule::GetToDayZeroTime();
    EXPECT_EQ(midnight, 1704124800);
    std::int64_t relativeDone = -1;
    std::int64_t absoluteDone = -1;
    int ticks = 0;
    // Relative countdown, measured on real time and so independent of the wall clock.
    time->SetCountDown(
        5, [&](int) { relativeDone = NowMs(); }, [&](int, int) { ++ticks; });
    // Absolute deadline four seconds ahead on the calendar; it moves with changes to the wall
    // clock.
    time->SetDeadLineMs(time->GetNowTime() + 4000.0, [&](int) { absoluteDone = NowMs(); });

    // Two seconds into this run the date changes, so the coming midnight moves on by one day.
    h.RunFor(3.0);
    EXPECT_EQ(TimeModule::GetToDayZeroTime(), midnight + 86400);
    // Back by an hour: yesterday again for the calendar, nothing for the countdown and the passes.
    h.Clock().SetWallMilliseconds(h.Clock().WallMilliseconds() - 3600 * 1000);
    EXPECT_EQ(TimeModule::GetToDayZeroTime(), midnight);
    h.RunFor(3.0);
    EXPECT_EQ(relativeDone, 5000);
    // Ticks come at 1, 2, 3 and 4 s; the fifth second completes the countdown instead of ticking.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(absoluteDone, -1);  // a deadline on the calendar waits for the calendar

    // With the hour restored the calendar stands about two seconds past the deadline, so the next
    // frame completes it.
    h.Clock().SetWallMilliseconds(h.Clock().WallMilliseconds() + 3600 * 1000);
    h.Step();
    EXPECT_EQ(absoluteDone, NowMs());
}

// --- Engine-time timers ---

TEST_F(TimeModuleTest, AOneShotTimerCompletesInTheFrameItsTimeAddsUp) {
    int doneFrame = 0;
    std::vector<float> progress;
    time->AddEngineTimer(
        2.0f, true, [&] { doneFrame = engine::Time::FrameCount(); },
        [&](float elapsed) { progress.push_back(elapsed); });
    EXPECT_EQ(time->ActiveEngineTimerCount(), 0u);  // pending until the next update
    // 2.0 s are 100 frames of 0.02 s. The timer becomes active and counts within the first update,
    // so no extra frame is needed.
    h.Step(99);
    EXPECT_EQ(doneFrame, 0);
    h.Step();
    EXPECT_EQ(doneFrame, 100);
    ASSERT_EQ(progress.size(), 100u);
    EXPECT_NEAR(progress.front(), 0.02f, 1e-6);
    EXPECT_NEAR(progress.back(), 2.0f, 1e-5);
    // A finished timer stays in the active list until the next update starts.
    EXPECT_EQ(time->ActiveEngineTimerCount(), 1u);
    h.Step();  // dropped at the start of the next update
    EXPECT_EQ(time->ActiveEngineTimerCount(), 0u);

    int never = 0;
    // With a time scale of 0 the scaled frame time is 0, so a scaled timer stands still however
    // long the run is.
    engine::Time::SetTimeScale(0.0f);
    time->AddEngineTimer(0.1f, true, [&] { ++never; });
    h.RunFor(5.0);
    EXPECT_EQ(never, 0);
}

TEST_F(TimeModuleTest, ARepeatingTimerCarriesTheExcess) {
    std::vector<int> frames;
    time->AddEngineEverySecondTimer(false, [&] { frames.push_back(engine::Time::FrameCount()); });
    // 0.9 + 0.3 = 1.2 s completes the first run in frame 2 and leaves 0.2 s for the next.
    h.SetFrameStep(0.9);
    h.Step();
    h.SetFrameStep(0.3);
    h.Step();
    EXPECT_EQ(frames, (std::vector<int>{2}));
    // 0.2 s carried: 0.8 s more completes the next run.
    h.SetFrameStep(0.4);
    // 0.2 + 0.4 = 0.6 s is not enough; the next frame brings it to 1.0 s.
    h.Step();
    EXPECT_EQ(frames.size(), 1u);
    h.Step();
    EXPECT_EQ(frames, (std::vector<int>{2, 4}));
}

TEST_F(TimeModuleTest, UnscaledTimeSkipsLongFramesAndRewardedVideos) {
    struct Case {
        const char* name;
        double frame;
        bool video;
        bool counts;
    };
    // The limit itself still counts: a frame of 1.0 s is added, one of 1.5 s is dropped whole, not
    // shortened to the limit.
    const Case cases[] = {
        {"an ordinary frame", 0.5, false, true},
        {"a frame of exactly one second", 1.0, false, true},
        {"a frame after the application was away", 1.5, false, false},
        {"a frame during a rewarded video", 0.5, true, false},
    };
    for (const Case& c : cases) {
        std::vector<float> unscaled;
        std::vector<float> scaled;
        const int a = time->AddEngineTimer(100.0f, false, {}, [&](float e) { unscaled.push_back(e); });
        const int b = time->AddEngineTimer(100.0f, true, {}, [&](float e) { scaled.push_back(e); });
        // Loop timers follow the same rule as unscaled engine timers, so one is checked along with
        // them.
        const int loop = time->AddLoopTimer(
            1, [](int) {}, true, false);
        h.SetFrameStep(0.02);
        h.Step();  // activates them
        // Drops the progress of the activating frame; after this each list can hold only the frame
        // under test.
        unscaled.clear();
        scaled.clear();
        GlobalData::IsLookVideo = c.video;
        h.SetFrameStep(c.frame);
        h.Step();
        GlobalData::IsLookVideo = false;
        EXPECT_EQ(unscaled.size(), c.counts ? 1u : 0u) << c.name;
        ASSERT_EQ(scaled.size(), 1u) << c.name;  // scaled time has no such rule
        // Elapsed time includes the activating frame: 0.02 + 0.5 = 0.52 s in the first case.
        EXPECT_NEAR(scaled[0], 0.02 + c.frame, 1e-6) << c.name;
        // Whole seconds only: 0.52 s still reads 0, and 1.02 s reads 1.
        EXPECT_EQ(time->GetLoopTimerValue(loop), c.counts && c.frame >= 1.0 ? 1 : 0) << c.name;
        time->RemoveEngineTimer(a);
        time->RemoveEngineTimer(b);
        time->RemoveLoopTimer(loop);
    }
}

TEST_F(TimeModuleTest, ChangesFromInsideCallbacksTakeEffectAtTheNextUpdate) {
    std::vector<std::string> calls;
    int b = 0;
    int created = 0;
    // b and created are captured by reference, as b gets its id only after this timer was added.
    // The new timer is made once, in the first run.
    time->AddEngineEverySecondTimer(false, [&] {
        calls.push_back("a");
        time->RemoveEngineTimer(b);
        if (created == 0) {
            created = time->AddEngineEverySecondTimer(false, [&] { calls.push_back("new"); });
        }
    });
    b = time->AddEngineEverySecondTimer(false, [&] { calls.push_back("b"); });
    h.RunFor(1.0);
    // b was removed by a in the same update and still ran there.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // Still a and b: the removal and the addition both wait for the next update.
    EXPECT_EQ(time->ActiveEngineTimerCount(), 2u);
    h.Step();
    EXPECT_EQ(time->ActiveEngineTimerCount(), 2u);  // b gone, the new one active
    // The new timer became active in frame 51 and has 50 frames behind it in frame 100, the same
    // frame in which a runs again.
    h.RunFor(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "new"}));
}

TEST_F(TimeModuleTest, ATimerRemovedBeforeItBecameActiveNeverRuns) {
    int fired = 0;
    const int early = time->AddEngineTimer(
        0.01f, true, [&] { ++fired; }, {}, [&] { ++fired; });
    // The id has two pending records, completion and every second, and this has to cancel both.
    time->RemoveEngineTimer(early);
    // Also when a callback creates a timer and something removes it before the next update.
    int made = 0;
    time->AddEngineTimer(0.01f, true, [&] { made = time->AddGameTimer(0.01f, true, [&] { ++fired; }); });
    // One frame finishes the outer timer, whose callback creates the inner one; that one is still
    // pending when it is removed.
    h.Step();
    // Without a real id the removal below would prove nothing.
    ASSERT_NE(made, 0);
    time->RemoveGameTimer(made);
    h.RunFor(3.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(time->ActiveEngineTimerCount(), 0u);
}

TEST_F(TimeModuleTest, AOneShotTimersEverySecondRecordEndsWithIt) {
    std::vector<std::string> calls;
    time->AddEngineTimer(
        2.5f, false, [&] { calls.push_back("done@" + std::to_string(NowMs())); }, {},
        [&] { calls.push_back("second@" + std::to_string(NowMs())); });
    h.RunFor(5.0);
    // The every-second record stops with its timer, so no call follows at 3000 ms although the run
    // goes on to 5000.
    EXPECT_EQ(calls, (std::vector<std::string>{"second@1000", "second@2000", "done@2500"}));
    EXPECT_EQ(time->ActiveEngineTimerCount(), 0u);
}

// Adding 0.02f over and over in float would drift, and a timer could end a frame early or late.
// These cases require completion in exactly the computed frame, up to 4,320,000 frames for one
// day.
TEST(TimerCountTest, NFramesOfDCompleteATimerOfNTimesDExactlyAtAnyLength) {
    const struct {
        float duration;
        float frame;
        int frames;
    } cases[] = {
        {2.0f, 0.02f, 100},         {60.0f, 0.02f, 3000},        {3600.0f, 0.02f, 180000},
        {86400.0f, 0.02f, 4320000}, {60.0f, 1.0f / 60.0f, 3600}, {1.0f, 0.1f, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " s of " + std::to_string(c.frame));
        int completed = 0;
        // Both kinds are built without a module and fed by hand. The timer completes inside
        // AddTimer, while the loop timer only adds there and completes in Check.
        GameFramework::TimerTask timer(1, c.duration, true, false, [&] { ++completed; }, {});
        GameFramework::PauseTimer loop(2, static_cast<std::int32_t>(c.duration), false, true,
                                       [&](std::int32_t) { ++completed; });
        // Starts at 1 and so runs one frame short; the last frame is added separately below.
        for (int i = 1; i < c.frames; ++i) {
            timer.AddTimer(c.frame, c.frame);
            loop.AddTimes(c.frame, c.frame);
            loop.Check();
        }
        EXPECT_EQ(completed, 0);
        timer.AddTimer(c.frame, c.frame);
        loop.AddTimes(c.frame, c.frame);
        EXPECT_EQ(loop.TotalSeconds(), static_cast<std::int32_t>(c.duration));
        loop.Check();
        EXPECT_TRUE(timer.IsComplete());
        // One completion from each of the two, and no second one.
        EXPECT_EQ(completed, 2);
    }

    // A repeating second of 0.02 s frames completes every 50th frame, run after run.
    int seconds = 0;
    GameFramework::TimerTask every(3, 1.0f, true, true, [&] { ++seconds; }, {});
    // 50 frames make one second, so 180000 frames make 3600 runs. A rounding error carried from
    // run to run would shift this number.
    for (int i = 0; i < 50 * 3600; ++i) {
        every.AddTimer(0.02f, 0.02f);
    }
    EXPECT_EQ(seconds, 3600);
}

TEST_F(TimeModuleTest, ShuttingDownFromACallbackEndsThePassSafely) {
    int later = 0;
    // Runs in the middle of the update pass and removes the very module that is running it. The
    // second timer is due in the same frame and must not be called any more.
    time->AddEngineTimer(0.02f, true, [] { GameFrameEntry::Shutdown(); });
    time->AddEngineTimer(0.02f, true, [&] { ++later; });
    time->AddLoopTimer(
        30, true, [&](int) { ++later; }, true, false);
    h.Step(3);
    EXPECT_EQ(later, 0);
    // The module is gone; a pause message finds no listener of it.
    MsgDispatcher::SendMessage(GlobalEventType::GamePause, MsgArgs{true});
    EXPECT_FALSE(MsgDispatcher::HasEventListener(GlobalEventType::GamePause));
}

TEST_F(TimeModuleTest, AGamePauseReportThatShutsDownEndsThePauseSafely) {
    int later = 0;
    // The first report shuts the module down while the pause message is still going through the
    // loop timers; the second timer must not report after that.
    time->AddLoopTimer(
        30, true, [](int) { GameFrameEntry::Shutdown(); }, true, false);
    time->AddLoopTimer(
        30, true, [&](int) { ++later; }, true, false);
    // Makes the loop timers active first, since pending ones would not report.
    h.Step(2);
    // Sent from outside the module update, so nothing but the entry held the module.
    MsgDispatcher::SendMessage(GlobalEventType::GamePause, MsgArgs{true});
    EXPECT_EQ(later, 0);
    EXPECT_EQ(GameFrameEntry::HaveModule<TimeModule>(), nullptr);
}

// --- Loop timers ---

TEST_F(TimeModuleTest, AGamePauseReportsTheCountedPartOfTheInterval) {
    std::vector<std::pair<int, std::int64_t>> reports;
    int plain = 0;
    // The form with the extra true after the interval also reports on a game pause; the form
    // without it reports full intervals only.
    time->AddLoopTimer(
        30, true, [&](int seconds) { reports.emplace_back(seconds, NowMs()); }, true, false);
    time->AddLoopTimer(
        30, [&](int) { ++plain; }, true, false);
    // The count logged is still 0, because both timers are pending.
    EXPECT_EQ(log.Texts(LogLevel::Info).back(),
              "当前循环计时器个数：0" + std::string(GameFramework::CLog::kMyGameFilter));
    h.RunFor(12.5);
    // The message with false marks the end of a pause and causes no report.
    MsgDispatcher::SendMessage(GlobalEventType::GamePause, MsgArgs{false});
    EXPECT_TRUE(reports.empty());
    MsgDispatcher::SendMessage(GlobalEventType::GamePause, MsgArgs{true});
    EXPECT_EQ(reports, (std::vector<std::pair<int, std::int64_t>>{{12, 12500}}));
    h.RunFor(30.0);
    // The pause report starts the interval again: the next full 30 s end at 12.5 + 30 = 42.5 s,
    // not at 30 s.
    EXPECT_EQ(reports, (std::vector<std::pair<int, std::int64_t>>{{12, 12500}, {30, 42500}}));
    // The plain timer was not restarted and ran at 30 s; its next run would be at 60 s.
    EXPECT_EQ(plain, 1);
}

TEST_F(TimeModuleTest, PauseKeepsTheCountAndPlayCompletesTheInterval) {
    std::vector<int> reports;
    std::vector<int> paused;
    const int id = time->AddLoopTimer(
        10, [&](int s) { reports.push_back(s); }, true, true);
    // Called before the first update, so the id is not found: a warning is logged and the callback
    // is not called.
    time->PauseLoopTimer(id, [&](int s) { paused.push_back(s); });  // not active yet
    EXPECT_EQ(log.Texts(LogLevel::Warning).back(), "PauseLoopTimer，未找到对应ID[1]的数据类");
    EXPECT_TRUE(paused.empty());
    h.RunFor(4.0);
    time->PauseLoopTimer(id, [&](int s) { paused.push_back(s); });
    EXPECT_EQ(paused, (std::vector<int>{4}));
    // Paused time does not count: after these 20 s the timer still stands at 4.
    h.RunFor(20.0);
    EXPECT_TRUE(reports.empty());
    time->PlayLoopTimer(id);
    // 4 + 5.98 s is one frame short of the 10 s interval.
    h.RunFor(5.98);
    EXPECT_EQ(reports.size(), 0u);
    h.Step();
    EXPECT_EQ(reports, (std::vector<int>{10}));
    EXPECT_EQ(time->GetLoopTimerValue(id), 10);

    h.RunFor(3.0);
    time->ResetLoopTimer(id, false);
    // The value is a running total over the intervals, 10 + 3; a reset with false restarts the
    // interval but keeps this total.
    EXPECT_EQ(time->GetLoopTimerValue(id), 13);
    h.RunFor(9.9);
    EXPECT_EQ(reports.size(), 1u);  // the interval started again at the reset
    // With true the total is cleared as well.
    time->ResetLoopTimer(id, true);
    EXPECT_EQ(time->GetLoopTimerValue(id), 0);
}

TEST_F(TimeModuleTest, LoopTimerIdsThatAreNotActiveGiveWarnings) {
    time->PlayLoopTimer(7);
    time->ResetLoopTimer(7, true);
    EXPECT_EQ(time->GetLoopTimerValue(7), 0);
    // Gives no warning yet: the removal is looked up only in the next update, hence the separate
    // check after the step.
    time->RemoveLoopTimer(7);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"PlayLoopTimer错误，未找到对应ID[7]的数据类",
                                        "ResetLoopTimer，未找到对应ID[7]的数据类",
                                        "GetLoopTimerValue，未找到对应ID[7]的数据类"}));
    h.Step();
    EXPECT_EQ(log.Texts(LogLevel::Warning).back(), "RemoveLoopTimer，未找到对应ID[7]的数据类");
}

TEST_F(TimeModuleTest, RemovingALoopTimerReportsItsCountOnceActive) {
    std::vector<std::string> calls;
    const int id = time->AddLoopTimer(
        5, true, [&](int s) { calls.push_back("tick" + std::to_string(s)); }, true, false);
    h.RunFor(2.5);
    // The callback is called at once with the whole seconds counted, 2 of the 2.5 s, although the
    // timer leaves the list later.
    time->RemoveLoopTimer(id, [&](int s) { calls.push_back("removed" + std::to_string(s)); });
    EXPECT_EQ(calls, (std::vector<std::string>{"removed2"}));
    EXPECT_EQ(time->ActiveLoopTimerCount(), 1u);  // dropped at the next update
    MsgDispatcher::SendMessage(GlobalEventType::GamePause, MsgArgs{true});
    // Until the next update the removed timer still answers a pause message.
    EXPECT_EQ(calls.back(), "tick2");
    h.Step();
    EXPECT_EQ(time->ActiveLoopTimerCount(), 0u);

    // One removed before it became active never reports and gives no warning.
    const int early = time->AddLoopTimer(
        1, true, [&](int s) { calls.push_back("early" + std::to_string(s)); }, true, false);
    time->RemoveLoopTimer(early, [&](int s) { calls.push_back("early-removed" + std::to_string(s)); });
    // Empties the log so that the check below sees only warnings caused by the early removal.
    log.Clear();
    h.RunFor(3.0);
    MsgDispatcher::SendMessage(GlobalEventType::GamePause, MsgArgs{true});
    // Still just "removed2" and "tick2": the early timer added neither a tick nor a removal
    // report.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_EQ(time->ActiveLoopTimerCount(), 0u);
}

}  // namespace
