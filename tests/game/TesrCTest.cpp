/*
 * Takes the shared counters controller through its life: registered with the logic module,
 * initialised, updated each frame while debug keys act on its timers and on the time scale, and
 * disposed of at shutdown. Its log lines are the evidence for most steps. The time and logic
 * modules must be initialised and started before the controller is registered.
 */
#include "game/TesrC.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/TimeModule.h"
#include "framework/resources/MineGameLogicModule.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using GameFramework::GameFrameEntry;
using GameName::TesrC;

// A frame of the game: the loop, then the entry's update, as the main object runs it.
void Frame(testing_support::Harness& h) {
    // The loop goes first, so that the entry is given the delta times of the frame just begun.
    h.Step();
    GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

TEST(TesrCTest, ACountersControllerWithDebugKeysWhileRegistered) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    const std::shared_ptr<TesrC>& tesr = GameFramework::ControlBase<TesrC>::I();
    EXPECT_EQ(tesr, GameFramework::ControlBase<TesrC>::I());
    EXPECT_EQ(tesr->RedDotTest1Count, 0);
    EXPECT_EQ(tesr->RedDotTest2Count, 0);

    auto* time = GameFrameEntry::GetModule<GameFramework::TimeModule>();
    auto* logic = GameFrameEntry::GetModule<GameFramework::MineGameLogicModule>();
    GameFrameEntry::Initialize(*time, {});
    GameFrameEntry::Initialize(*logic, {});
    GameFrameEntry::Start();
    logic->RegisterLogicCtr(tesr);
    logic->InitCtrl();
    EXPECT_TRUE(log.Contains("TesrC->OnInit"));
    EXPECT_TRUE(log.Contains("开始计时器"));

    tesr->Timer1 =
        time->AddEngineTimer(0.1f, true, GameFramework::TimerCallback(tesr.get(), &TesrC::Complete));
    tesr->Timer2 = time->AddEngineTimer(0.1f, true, GameFramework::TimerCallback(tesr.get(), &TesrC::EverM));
    // Both timers repeat every 0.1 s. Q is pressed in the first frame, and afterwards the Complete
    // line must stay away while the EverM line still comes, so the key stops one timer and leaves
    // the other.
    h.KeyDown(engine::KeyCode::Q);
    Frame(h);
    h.KeyUp(engine::KeyCode::Q);
    for (int i = 0; i < 10; ++i) {
        Frame(h);
    }
    EXPECT_FALSE(log.Contains("倒计时结束"));
    EXPECT_TRUE(log.Contains("单独EverM"));

    // P pauses on one press and resumes on the next.
    for (const float scale : {0.0f, 1.0f}) {
        // Press and release each get a frame of their own; the second round then counts as a new
        // press and not as a key held down.
        h.KeyDown(engine::KeyCode::P);
        Frame(h);
        h.KeyUp(engine::KeyCode::P);
        Frame(h);
        EXPECT_EQ(engine::Time::TimeScale(), scale);
    }

    // Shutting the entry down is enough to dispose of the registered controller; the test does not
    // call it directly.
    GameFrameEntry::Shutdown();
    EXPECT_TRUE(log.Contains("TesrC->OnDispose"));
}

}  // namespace
