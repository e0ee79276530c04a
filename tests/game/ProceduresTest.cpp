// The game's flow: pre-load hands over at its first update, the start-game procedure reports
// play time and leaves on "ReadyExitGame", the exit procedure saves and announces the end.
#include "game/Procedures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/FsmManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/ProcedureManager.h"
#include "framework/core/TimeModule.h"
#include "game/MineGameMain.h"
#include "platform/Phone.h"
#include "sdk/QRXSDKManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::GameFrameEntry;
using GameFramework::GlobalEventType;
using GameFramework::MsgDispatcher;
using GameFramework::ProcedureManager;
using GameName::MineGameMain;
using GameName::Procedure::ProcedureExitGame;
using GameName::Procedure::ProcedurePreLoad;
using GameName::Procedure::ProcedureStarGame;
using ::testing::ElementsAre;

// The three procedures registered as the main object registers them, with the time, state-machine
// and procedure modules running in every frame's update and the SDK object up.
class ProceduresTest : public ::testing::Test {
protected:
    // The folders and the game name are set before the first module is fetched, and the modules
    // are initialised before GameFrameEntry::Start. No procedure is started here: each test does
    // that itself, so the listeners added below already record whatever a procedure sends from its
    // first moment on.
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::AppSetting::SetMineGameName("Tower");
        // The three module pointers have different types, and a braced list in a range-for needs
        // one element type, so each is cast to the common base.
        for (GameFramework::GameFrameModule* module :
             {static_cast<GameFramework::GameFrameModule*>(
                  GameFrameEntry::GetModule<GameFramework::TimeModule>()),
              static_cast<GameFramework::GameFrameModule*>(
                  GameFrameEntry::GetModule<GameFramework::FsmManager>()),
              static_cast<GameFramework::GameFrameModule*>(GameFrameEntry::GetModule<ProcedureManager>())}) {
            GameFrameEntry::Initialize(*module, {});
        }
        GameFrameEntry::Start();
        // This hook is what lets h.Step() and h.RunFor() reach the modules. Without it frames
        // would pass, but the procedure manager would get no update and pre-load would stay the
        // current procedure.
        engine::Loop::AddHook(engine::FrameStep::Update, [] {
            GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
        QRXSDK::QRXSDKManager::InitSDK();
        procedures = GameFrameEntry::GetModule<ProcedureManager>();
        procedures->Register({std::make_shared<ProcedurePreLoad>(), std::make_shared<ProcedureStarGame>(),
                              std::make_shared<ProcedureExitGame>()});
        // Each message is noted by name as it arrives, so `messages` holds the order of arrival.
        // Listening before the start-game procedure is entered lets a test see ReadyExitGame ahead
        // of the messages that its handling sends.
        for (const std::string_view name : {GlobalEventType::MineGameExitLogic, GlobalEventType::ExitGame,
                                            GlobalEventType::ReadyExitGame}) {
            MsgDispatcher::AddEventListener(
                name, [this, name](const GameFramework::MsgArgs*) { messages.emplace_back(name); });
        }
        // InitSDK may already have called the phone; the record is emptied so that a test sees
        // just the calls made after the set-up.
        platform::Phone::ClearCalls();
    }

    // The play-time reports that reached the phone, in milliseconds.
    static std::vector<std::string> PlayTimeReports() {
        std::vector<std::string> reports;
        for (const platform::PhoneCall& call : platform::Phone::Calls()) {
            // The argument count is tested before args[2] is read. The first argument's value
            // picks out the play-time event, and the third holds the duration as text.
            if (call.method == "onEventDuration" && call.args.size() == 3 &&
                call.args[0].second == "playtime") {
                reports.push_back(call.args[2].second);
            }
        }
        return reports;
    }

    testing_support::Harness h;
    testing_support::LogCapture log;
    testing_support::TempFolder temp;
    ProcedureManager* procedures = nullptr;
    std::vector<std::string> messages;
};

// Entering pre-load logs its message at once, but the change of procedure waits for an update. The
// checks before and after the single Step separate the two moments.
TEST_F(ProceduresTest, PreLoadHandsOverAtItsFirstUpdate) {
    procedures->StartProcedure<ProcedurePreLoad>();
    EXPECT_TRUE(log.Contains("预加载完成"));
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcedurePreLoad>());
    EXPECT_FALSE(MineGameMain::EnterGame);
    h.Step();
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcedureStarGame>());
    EXPECT_TRUE(MineGameMain::EnterGame);
    EXPECT_TRUE(log.Contains("显示主UI"));
}

// The 75 s hold two full periods of 30 s and leave 15 s over. Another 12 s make 27 s, which the
// pause reports as 27000.
TEST_F(ProceduresTest, PlayTimeIsReportedEveryThirtySecondsAndInPartAtEachPause) {
    procedures->StartProcedure<ProcedurePreLoad>();
    h.Step();
    h.RunFor(75.0);
    EXPECT_THAT(PlayTimeReports(), ElementsAre("30000", "30000"));
    h.RunFor(12.0);
    MsgDispatcher::SendMessage(GlobalEventType::GamePause, GameFramework::MsgArgs{true});
    EXPECT_THAT(PlayTimeReports(), ElementsAre("30000", "30000", "27000"));
    // Counting starts again from 0.
    h.RunFor(29.0);
    // 29 s after the pause no new period is full; 1.5 s more make 30.5 s and bring the fourth
    // report.
    EXPECT_EQ(PlayTimeReports().size(), 3u);
    h.RunFor(1.5);
    EXPECT_EQ(PlayTimeReports().size(), 4u);
}

TEST_F(ProceduresTest, ReadyExitGameLeavesForTheExitProcedureOnce) {
    procedures->StartProcedure<ProcedurePreLoad>();
    h.Step();
    MsgDispatcher::SendMessage(GlobalEventType::ReadyExitGame);
    // All three messages arrive inside the one SendMessage call: no frame is run between sending
    // and checking.
    EXPECT_THAT(messages, ElementsAre("ReadyExitGame", "MineGameExitLogic", "ExitGame"));
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcedureExitGame>());

    // The play-time timer went with the start-game procedure, and nobody listens any more.
    messages.clear();
    // 31 s is longer than one reporting period, so a timer still running would have left a report.
    h.RunFor(31.0);
    EXPECT_TRUE(PlayTimeReports().empty());
    MsgDispatcher::SendMessage(GlobalEventType::ReadyExitGame);
    EXPECT_THAT(messages, ElementsAre("ReadyExitGame"));
}

// Without a Step the start-game procedure has not been entered, so the fixture's own listener is
// the one that hears the message and pre-load stays current.
TEST_F(ProceduresTest, ReadyExitGameBeforeTheGameIsEnteredReachesNoProcedure) {
    procedures->StartProcedure<ProcedurePreLoad>();
    MsgDispatcher::SendMessage(GlobalEventType::ReadyExitGame);
    EXPECT_THAT(messages, ElementsAre("ReadyExitGame"));
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcedurePreLoad>());
}

}  // namespace
