/*
 * Checks the analytics manager by driving it through a simulated game session and reading back
 * what reached the phone and the log. The fixture builds the SDK object and feeds frames to the
 * time module, so heartbeats and play time come from stepping the harness rather than from real
 * waiting. Tests take a cached record, fill it in, pass it to the manager, then compare the
 * ordered phone calls or the parsed JSON events. The report style, the mode name and the level are
 * static state that tests set directly, and the style decides whether keyed rows, JSON events or
 * both go out.
 */
#include "sdk/ReportManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/FileManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/SdkServices.h"
#include "framework/core/TimeModule.h"
#include "framework/core/UserDataPrefs.h"
#include "sdk/AdsManager.h"
#include "sdk/CashData.h"
#include "sdk/QRXSDKManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace QRXSDK::NewReport::JsonProperties;
using engine::LogLevel;
using GameFramework::AppSetting;
using GameFramework::GameFrameEntry;
using GameFramework::MineGameModel;
using QRXSDK::CashDataUtility;
using QRXSDK::QRXSDKManager;
using QRXSDK::ReportManager;
using QRXSDK::UseReportType;

// One call that reached the phone: the method and its arguments, the class left out.
std::string Short(const platform::PhoneCall& call) {
    // Arguments keep the order of the call, so two calls with swapped arguments compare as
    // different. A keyed event gives "onEvent(event_id=k,label=l)", and a call without arguments
    // ends in "()".
    std::string text = call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        text += (i > 0 ? "," : "") + call.args[i].first + "=" + call.args[i].second;
    }
    return text + ")";
}

// One JSON event taken back from a phone call. The body is parsed, so tests can look at single
// fields without depending on the key order of the text.
struct NewEvent {
    std::string id;
    nlohmann::json body;
};

// The analytics manager on the SDK object, the time module running in every frame's update, a
// game called "Tower" and a fresh user-data folder.
class ReportManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders go in before the SDK starts, so that the user data lands in this test's own
        // temporary folder and no test sees another's files.
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        AppSetting::SetMineGameName("Tower");
        time = GameFrameEntry::GetModule<GameFramework::TimeModule>();
        GameFrameEntry::Initialize(*time, {});
        GameFrameEntry::Start();
        // Without this hook the harness would advance frames while the time module stood still,
        // and no heartbeat would ever fall due.
        engine::Loop::AddHook(engine::FrameStep::Update, [] {
            GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
        QRXSDKManager::InitSDK();
        report = ReportManager::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(report, nullptr);
        // The style is static and several tests narrow it, so it is put back to both styles before
        // each test.
        ReportManager::useReportType = UseReportType::ALL;
        // Comes last, so that calls made while the SDK starts do not show up in a test's expected
        // list.
        phone.ClearCalls();
    }

    // The reports sent, in order: the play-time notice's age query of its first frame is not one.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const platform::PhoneCall& call : platform::Phone::Calls()) {
            if (call.method != "getUnderAgeLimitLevelStatic") {
                calls.push_back(Short(call));
            }
        }
        return calls;
    }
    // The JSON events sent, in order.
    std::vector<NewEvent> Events() const {
        std::vector<NewEvent> events;
        for (const platform::PhoneCall& call : platform::Phone::Calls()) {
            // Both methods also exist in a form that takes only an event id. Those calls have one
            // argument and no JSON to parse, so the size check leaves them out. Malformed JSON
            // would make parse throw and fail the test.
            if ((call.method == "onNewEvent" || call.method == "onNewEventOnlyOnce") &&
                call.args.size() == 2) {
                events.push_back({call.args[0].second, nlohmann::json::parse(call.args[1].second)});
            }
        }
        return events;
    }
    std::vector<std::string> EventIds() const {
        std::vector<std::string> ids;
        for (const NewEvent& event : Events()) {
            // The id alone when the body has no duration, otherwise the id and its seconds. A
            // heartbeat of half a minute reads "level_gaming:30", while a level start stays
            // "game_start".
            ids.push_back(event.id + (event.body.contains("_duration")
                                          ? ":" + std::to_string(event.body["_duration"].get<int>())
                                          : ""));
        }
        return ids;
    }

    // Fetches the shared cached record of this type with its fields reset, so values from an
    // earlier report do not leak into the next. Two calls for one type give the same object, so a
    // second call also resets a record still held from the first. When used as Record<T>().get()
    // inside a call, the temporary pointer lives until that call returns.
    template <class T>
    std::shared_ptr<T> Record() {
        return report->GetNewReportJsonData<T>(true, false);
    }
    // The level goes in twice, in the record and as the argument. Both are equal here; a later
    // test gives them different values to show which one counts.
    void StartLevel(int level) {
        auto record = Record<game_start>();
        record->mode_level = level;
        report->NewReportGameStart(record.get(), level);
    }

    // The file name begins with the game name set in SetUp, so this path is right only while the
    // game is "Tower".
    std::string CashFile() const { return temp.File("files/LocalFile/UserData/TowerCashData.txt"); }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the harness,
    // the phone and the log capture. Keep it first.
    testing_support::TempFolder temp;
    testing_support::Harness h{0.25};
    testing_support::ScriptedPhone phone;
    testing_support::LogCapture log;
    GameFramework::TimeModule* time = nullptr;
    ReportManager* report = nullptr;
};

// Each thin wrapper must make exactly one call, with the full class path, and write one matching
// log text. The class path is compared here because the other tests work with the shortened form.
TEST_F(ReportManagerTest, EachPlatformForwardMakesItsCallAndLine) {
    struct Case {
        std::function<void()> run;
        std::string call;
        std::string line;
    };
    // The single-argument OnNewEvent case passes a std::string on purpose: a bare literal is a
    // pointer, and OnNewEvent also accepts pointers to records.
    const Case cases[] = {
        {[this] { report->OnEvent("k", "l"); },
         "com.vostrel.common.BaseActivityHelper.onEvent(event_id=k,label=l)",
         "调用安卓onEvent: event_id[k]label[l]"},
        {[this] { report->OnEvent("k", "l", 4); },
         "com.vostrel.common.BaseActivityHelper.onEvent(event_id=k,label=l,n=4)",
         "调用安卓onEvent: event_id[k]label[l]n[4]"},
        {[this] { report->OnEventDuration("k", 9); },
         "com.vostrel.common.BaseActivityHelper.onEventDuration(event_id=k,ms=9)",
         "调用安卓onEventDuration: event_id[k]ms[9]"},
        {[this] { report->OnEventDuration("k", "l", 9); },
         "com.vostrel.common.BaseActivityHelper.onEventDuration(event_id=k,label=l,ms=9)",
         "调用安卓onEventDuration: event_id[k]label[l]ms[9]"},
        {[this] { report->OnEventOnlyOnce("k", ""); },
         "com.vostrel.common.BaseActivityHelper.onEventOnlyOnce(event_id=k,label=)",
         "调用安卓onEventOnlyOnce: event_id[k]label[]"},
        {[this] { report->OnEventOnlyOnce("k", "l", 1); },
         "com.vostrel.common.BaseActivityHelper.onEventOnlyOnce(event_id=k,label=l,n=1)",
         "调用安卓onEventOnlyOnce: event_id[k]label[l]n[1]"},
        {[this] { report->TrackVideo(2); }, "com.vostrel.ad.AdsManagerTemplate.trackVideoStatic(type=2)",
         "调用安卓trackVideoStatic: type[2]"},
        {[this] { report->OnEventHomeApp(); }, "com.vostrel.game.GameActHelper.onEventHomeApp()",
         "调用安卓onEventHomeApp: "},
        {[this] { report->OnNewEvent(std::string("e")); },
         "com.vostrel.common.BaseActivityHelper.onNewEvent(eventId=e)", "调用安卓onNewEvent: eventId[e]"},
        {[this] { report->OnNewEvent("e", "{}"); },
         "com.vostrel.common.BaseActivityHelper.onNewEvent(eventId=e,jsonProperties={})",
         "调用安卓onNewEvent: eventId[e]jsonProperties[{}]"},
        {[this] { report->OnNewEventOnlyOnce(std::string("e")); },
         "com.vostrel.common.BaseActivityHelper.onNewEventOnlyOnce(eventId=e)",
         "调用安卓onNewEventOnlyOnce: eventId[e]"},
        {[this] { report->OnNewEventOnlyOnce("e", "{}"); },
         "com.vostrel.common.BaseActivityHelper.onNewEventOnlyOnce(eventId=e,jsonProperties={})",
         "调用安卓onNewEventOnlyOnce: eventId[e]jsonProperties[{}]"},
    };
    // Phone and log are emptied for each case, so a call or line left by the case before cannot
    // satisfy this one. The newline and "CPAPI:" after the expected text pin its end: "label[l]"
    // cannot match the longer line that goes on with "n[4]".
    for (const Case& c : cases) {
        phone.ClearCalls();
        log.Clear();
        c.run();
        EXPECT_EQ(phone.Calls(), std::vector<std::string>{c.call});
        EXPECT_TRUE(log.Contains(c.line + "\nCPAPI:")) << c.line;
    }
    // With the SDK ignored the manager still logs, and nothing reaches the phone.
    AppSetting::IsIgnoreSDK = true;
    phone.ClearCalls();
    log.Clear();
    for (const Case& c : cases) {
        c.run();
    }
    report->ReportEvent("k", "l", 0);
    EXPECT_TRUE(phone.Calls().empty());
    EXPECT_TRUE(log.Contains("上报：ReportEvent:key[k]--label[l]--count[0]"));
}

// A count of 0 sends the call without a number and a count of 3 adds n=3, while the once-only
// event defaults to 1. Play time is given in seconds: 30 becomes 30000 ms in the keyed row and
// stays 30 in the JSON event.
TEST_F(ReportManagerTest, KeyedEventsFollowTheStyleAndTheCount) {
    report->ReportEvent("k", "l", 0);
    report->ReportEvent("k", "l", 3);
    report->OnEvenToOnlyOnce("o", "l");
    report->ReportGamePlayTime(30);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "onEvent(event_id=k,label=l)", "onEvent(event_id=k,label=l,n=3)",
                  "onEventOnlyOnce(event_id=o,label=l,n=1)",
                  "onEventDuration(event_id=playtime,label=Tower,ms=30000)",
                  R"(onNewEvent(eventId=gaming,jsonProperties={"_duration":30,"game_name":"Tower"}))"}));
    // Keyed events are logged in one colour and JSON events in another. The second check stops
    // after the duration, so it does not depend on the fields that follow.
    EXPECT_TRUE(log.Contains("<color=#00FF00>上报：ReportEvent:key[k]--label[l]--count[3]</color>"));
    EXPECT_TRUE(
        log.Contains("<color=#00FFFF>上报：OnNewEvent:key[gaming]--JsonProperties[{\"_duration\":30"));

    phone.ClearCalls();
    // With just the new style the keyed events stay silent. With just the old one, 5 seconds of
    // play give the 5000 ms row and no "gaming" event.
    ReportManager::useReportType = UseReportType::NewReport;
    report->ReportEvent("k", "l", 0);
    report->OnEvenToOnlyOnce("o", "l", 2);
    EXPECT_TRUE(Calls().empty());
    ReportManager::useReportType = UseReportType::OldReport;
    report->ReportGamePlayTime(5);
    EXPECT_EQ(Calls(), std::vector<std::string>{"onEventDuration(event_id=playtime,label=Tower,ms=5000)"});
}

// A video report sends one row for the game and, when a mode is set, a second row for that mode.
// The flag can be a number or a name: "0" gives the reward pair, "Flag2" the same pair kind as
// "1", and "2" the unlock pair. "5" and the lower-case "flag1" send nothing, so five calls make
// six rows.
TEST_F(ReportManagerTest, VideoFlagsAndOpenTimesAreKeyedEvents) {
    AppSetting::mineGameModelName = "LevelModel";
    report->ReportVideo("0");
    report->ReportVideo("Flag2");
    report->ReportVideo("2");
    report->ReportVideo("5");
    report->ReportVideo("flag1");
    // With the mode name "None" the second row is left out, so this call adds a single row.
    AppSetting::mineGameModelName = "None";
    report->ReportVideo("1");
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "onEvent(event_id=videoreward,label=Tower)",
                           "onEvent(event_id=videoreward_Tower,label=LevelModel)",
                           "onEvent(event_id=videoalive,label=Tower)",
                           "onEvent(event_id=videoalive_Tower,label=LevelModel)",
                           "onEvent(event_id=videounlock,label=Tower)",
                           "onEvent(event_id=videounlock_Tower,label=LevelModel)",
                           "onEvent(event_id=videoalive,label=Tower)",
                       }));

    phone.ClearCalls();
    GameFramework::UserDataPrefs::OnInit();
    // Eight steps of 0.25 come to 2 seconds, the number at the end of both labels below.
    h.Step(8);
    // The same call is made twice: the first sends the first-open row and the second the ordinary
    // one. After that IsFirstStart reads 1, so here 1 means that the first start is already used
    // up.
    report->ReportGameStartTimes();
    report->ReportGameStartTimes();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"onEvent(event_id=OpenTime,label=firstOpentimes_2)",
                                                 "onEvent(event_id=OpenTime,label=Opentimes_2)"}));
    EXPECT_EQ(GameFramework::GlobalData::IsFirstStart(), 1);
}

// The first flag resets the cached record's fields and the second asks for a separate object.
// Making a new record does not replace the cached one, which is why the level 4 written before is
// still there afterwards.
TEST_F(ReportManagerTest, RecordsComeFromTheCacheUnlessNew) {
    auto cached = report->GetNewReportJsonData<game_fail>(false, false);
    cached->mode_level = 4;
    auto fresh = report->GetNewReportJsonData<game_fail>(false, true);
    EXPECT_NE(fresh, cached);
    // A new record already carries the game name, while the mode name stays unset and the level is
    // 0.
    EXPECT_EQ(fresh->game_name, "Tower");
    EXPECT_FALSE(fresh->mode_name.has_value());
    EXPECT_EQ(fresh->mode_level, 0);
    auto again = report->GetNewReportJsonData<game_fail>(false, false);
    EXPECT_EQ(again, cached);
    EXPECT_EQ(again->mode_level, 4);
    // The reset works on the cached object itself, so the 4 seen just above is gone for whoever
    // holds that pointer.
    EXPECT_EQ(report->GetNewReportJsonData<game_fail>(true, false)->mode_level, 0);
    // The cast gives the null pointer a record type, so that the record form of OnNewEvent is
    // chosen. A null record sends nothing, and neither does a null attribution record.
    report->OnNewEvent(static_cast<const game_fail*>(nullptr));
    report->ReportAttEvent(nullptr);
    EXPECT_TRUE(Calls().empty());
    QRXSDK::NewReport::JsonProperties::AFReportBaseData att;
    // The attribution report goes out although the new style is off, so it does not follow the
    // style switch as the other JSON events do.
    ReportManager::useReportType = UseReportType::OldReport;
    report->ReportAttEvent(&att);
    EXPECT_EQ(Calls(), std::vector<std::string>{
                           R"(onNewEvent(eventId=AFReportBaseData,jsonProperties={"att":true}))"});
    EXPECT_TRUE(log.Contains("AF归因上报：key[AFReportBaseData]--JsonProperties[{\"att\":true}]"));
}

// With only the old style, a level start sends its keyed rows and opens no level: the fail that
// follows sends its rows and no error.
TEST_F(ReportManagerTest, OldStyleLevelsSendKeyedRowsOnly) {
    ReportManager::useReportType = UseReportType::OldReport;
    // The name is set directly instead of through StartGameModel, which would start a mode timer
    // and send rows of its own.
    AppSetting::mineGameModelName = "LevelModel";
    StartLevel(3);
    EXPECT_FALSE(report->IsLevelInProgress());
    // -1 stands for no running level timer.
    EXPECT_EQ(report->LevelLoopTimer(), -1);
    auto fail = Record<game_fail>();
    report->NewReportGameFail(fail.get(), 3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "onEvent(event_id=starttimes,label=Tower)",
                           "onEvent(event_id=starttimes_Tower,label=LevelModel)",
                           "onEvent(event_id=levelstarttimes_Tower,label=3)",
                           "onEventOnlyOnce(event_id=levelFirststarttimes_Tower,label=3,n=1)",
                           "onEvent(event_id=overtimes,label=Tower)",
                           "onEvent(event_id=overtimes_Tower,label=LevelModel)",
                       }));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(ReportManagerTest, ALevelStartInLevelModeSendsTheKeyedRowsThenTheEvent) {
    report->StartGameModel(MineGameModel::LevelModel);
    // Entering the mode has already sent its own calls; they are dropped so that the count of five
    // below covers the level start alone.
    phone.ClearCalls();
    auto start = Record<game_start>();
    // The record says 7 and the argument 99. The rows, the event and the remembered level all show
    // 7, so a level set in the record wins over the argument.
    start->mode_level = 7;
    report->NewReportGameStart(start.get(), 99);
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "onEvent(event_id=starttimes,label=Tower)");
    EXPECT_EQ(calls[1], "onEvent(event_id=starttimes_Tower,label=LevelModel)");
    EXPECT_EQ(calls[2], "onEvent(event_id=levelstarttimes_Tower,label=7)");
    EXPECT_EQ(calls[3], "onEventOnlyOnce(event_id=levelFirststarttimes_Tower,label=7,n=1)");
    const std::vector<NewEvent> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, "game_start");
    EXPECT_EQ(events[0].body["mode_name"], "LevelModel");
    EXPECT_EQ(events[0].body["mode_level"], 7);
    EXPECT_EQ(ReportManager::mode_Level, 7);
    EXPECT_TRUE(report->IsLevelInProgress());
}

// Heartbeats every 30 s of play; the fail first sends the part since the last one, then itself
// with the whole level's seconds.
TEST_F(ReportManagerTest, HeartbeatsThenTheRemainderThenTheFail) {
    // 75 seconds make two full heartbeats and 15 seconds over: 30 + 30 + 15. The fail sends the 15
    // first, so the heartbeats add up to the 75 it reports itself.
    StartLevel(2);
    h.RunFor(75.0);
    auto fail = Record<game_fail>();
    fail->mode_level = 2;
    fail->activity_name = "LoadLevel=12>>>SuperCount=3";
    report->NewReportGameFail(fail.get(), 2);
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"game_start", "level_gaming:30", "level_gaming:30",
                                                    "level_gaming:15", "game_fail:75"}));
    const std::vector<NewEvent> events = Events();
    EXPECT_EQ(events[1].body["mode_level"], 2);
    // The heartbeat's record is never cleared: texts nobody set go out as null.
    EXPECT_TRUE(events[1].body["activity_name"].is_null());
    // No mode was entered in this test, so the mode name goes out as the text "None" and not as
    // null.
    EXPECT_EQ(events[1].body["mode_name"], "None");
    EXPECT_EQ(events[4].body["activity_name"], "LoadLevel=12>>>SuperCount=3");
    EXPECT_FALSE(report->IsLevelInProgress());
    EXPECT_EQ(report->LevelLoopTimer(), -1);
    // The last three calls are this keyed row, the 15 second remainder and the fail, so the keyed
    // row goes out before both events. With no mode set there is no second keyed row for the mode.
    EXPECT_EQ(Calls().at(Calls().size() - 3), "onEvent(event_id=overtimes,label=Tower)");

    // The level is over: no more heartbeats, and a revive is refused.
    phone.ClearCalls();
    // 40 seconds is longer than one heartbeat, so a timer left running would show up here.
    h.RunFor(40.0);
    auto revive = Record<game_revive>();
    report->NewReportGameRevive(revive.get());
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Contains("关卡复活[GameRevive]上报不合法，请先开始关卡GameStart上报"));
}

// The first level's 20 seconds are below a heartbeat and are lost when the second start replaces
// the timer. The complete then reports 10 seconds and not 30, since the count begins again with
// the new start.
TEST_F(ReportManagerTest, ASecondStartDropsTheOldTimerWithoutARemainder) {
    StartLevel(1);
    h.RunFor(20.0);
    StartLevel(1);
    h.RunFor(10.0);
    auto complete = Record<game_complete>();
    complete->mode_level = 1;
    complete->mode_level_score = 40;
    report->NewReportGameComplete(complete.get(), 1);
    EXPECT_EQ(EventIds(),
              (std::vector<std::string>{"game_start", "game_start", "level_gaming:10", "game_complete:10"}));
    EXPECT_EQ(Events().back().body["mode_level_score"], 40);
}

// The level total counts played seconds: 10 before the pause, none of the 100 during it, then 12
// and 18 after the continue, so the progress event says 40.
TEST_F(ReportManagerTest, PausedTimeIsNotCountedAndAGamePauseSendsThePart) {
    StartLevel(1);
    h.RunFor(10.0);
    report->NewReportGamePause(Record<game_pause>().get());
    h.RunFor(100.0);
    report->NewReportGameContinue(Record<game_continue>().get());
    h.RunFor(12.0);
    // This message, unlike the game pause report, does not stop the level. It sends the 12 seconds
    // played so far and begins a new heartbeat span, which is why the last heartbeat comes after
    // 18 + 12 = 30 seconds. The progress report in between does not disturb that span.
    GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::GamePause, {true});
    h.RunFor(18.0);
    report->NewReportGameProgress(Record<game_progress>().get());
    h.RunFor(12.0);
    EXPECT_EQ(EventIds(),
              (std::vector<std::string>{"game_start", "level_gaming:10", "game_pause:10", "game_continue:10",
                                        "level_gaming:12", "game_progress:40", "level_gaming:30"}));
}

// Every case runs with no level started. The error list must equal the one expected text, so a
// second error or a different wording fails as well.
TEST_F(ReportManagerTest, LevelEventsWithoutALevelAreRefused) {
    struct Case {
        std::function<void()> run;
        std::string refusal;
    };
    const Case cases[] = {
        {[this] { report->NewReportGameProgress(Record<game_progress>().get()); },
         "关卡进度[GameProgress]上报不合法，请先开始关卡GameStart上报"},
        {[this] { report->NewReport_game_foreground(Record<game_foreground>().get()); },
         "关卡进度[foreground]上报不合法，请先开始关卡GameStart上报"},
        {[this] { report->NewReport_game_background(Record<game_background>().get()); },
         "关卡进度[background]上报不合法，请先开始关卡GameStart上报"},
        {[this] { report->NewReportGameFoul(Record<game_foul>().get()); },
         "关卡犯规[GameFoul]上报不合法，请先开始关卡GameStart上报"},
        {[this] { report->NewReportGameRevive(Record<game_revive>().get()); },
         "关卡复活[GameRevive]上报不合法，请先开始关卡GameStart上报"},
        {[this] { report->NewReportGameFail(Record<game_fail>().get(), 1); },
         "关卡失败[GameFail]上报不合法，请先开始关卡GameStart上报"},
        {[this] { report->NewReportGameComplete(Record<game_complete>().get(), 1); },
         "关卡完成[GameComplete]上报不合法，请先开始关卡GameStart上报"},
        {[this] { report->NewReportGamePause(Record<game_pause>().get()); },
         "关卡暂停[GamePause]上报不合法，请先开始关卡GameStart上报"},
        {[this] { report->NewReportGameContinue(Record<game_continue>().get()); },
         "关卡继续[GameContinue]上报不合法，请先开始关卡GameStart上报"},
    };
    for (const Case& c : cases) {
        log.Clear();
        c.run();
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.refusal});
    }
    // A null record or the new style off: nothing, and no refusal either.
    log.Clear();
    report->NewReportGameRevive(nullptr);
    // The style is looked at before the level. If the order were turned round, a game using just
    // the old style would log a refusal for each level event.
    ReportManager::useReportType = UseReportType::OldReport;
    report->NewReportGameRevive(Record<game_revive>().get());
    report->NewReportGameQuit(Record<game_quit>().get());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_TRUE(Events().empty());
}

// A skip is accepted without a level and then carries a duration of 0. Inside a level it ends it
// as a fail does: 30 seconds by heartbeat, 10 as the remainder, then 40 in total.
TEST_F(ReportManagerTest, ASkipEndsTheLevelOrGoesOutWithNoTime) {
    report->NewReportGameSkip(Record<game_skip>().get());
    StartLevel(1);
    h.RunFor(40.0);
    report->NewReportGameSkip(Record<game_skip>().get());
    EXPECT_FALSE(report->IsLevelInProgress());
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"game_skip:0", "game_start", "level_gaming:30",
                                                    "level_gaming:10", "game_skip:40"}));
    phone.ClearCalls();
    report->NewReportGameSkip(nullptr);
    // The whole call list is empty here, so a skip has no keyed row under the old style.
    ReportManager::useReportType = UseReportType::OldReport;
    report->NewReportGameSkip(Record<game_skip>().get());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ReportManagerTest, ModesKeepOnePlayTimer) {
    report->StartGameModel(MineGameModel::LevelModel);
    EXPECT_EQ(AppSetting::mineGameModel, MineGameModel::LevelModel);
    // Entering a mode also changes the name held by the ads manager to the game and the mode,
    // joined by a comma.
    EXPECT_EQ(QRXSDK::AdsManager::Instance()->GameName, "Tower,LevelModel");
    h.RunFor(40.0);
    // Entering the same mode again, now by its name, counts as leaving it first. The 10 seconds
    // after the heartbeat go out, then the start rows are sent afresh, and the timer map still has
    // one entry.
    report->StartGameModel("LevelModel");
    ASSERT_EQ(report->GameModelLoopTimers().size(), 1u);
    // Each span of mode time is sent twice, as an event in seconds and a keyed row in
    // milliseconds: 30 with 30000, then 10 with 10000. The once-only row for the mode appears at
    // both starts, so the manager passes repeats on to the phone.
    EXPECT_EQ(
        Calls(),
        (std::vector<std::string>{
            "onEventOnlyOnce(event_id=playpeople_Tower,label=LevelModel,n=1)",
            R"(onNewEvent(eventId=mode_start,jsonProperties={"mode_name":"LevelModel","mode_difficulty":0,"mode_maxscore":0,"mode_startnum":0,"mode_currentnum":0,"mode_maxnum":0,"game_name":"Tower"}))",
            R"(onNewEvent(eventId=mode_gaming,jsonProperties={"mode_name":"LevelModel","_duration":30,"mode_difficulty":0,"mode_maxscore":0,"mode_startnum":0,"mode_currentnum":0,"mode_maxnum":0,"game_name":"Tower"}))",
            "onEventDuration(event_id=playtime_Tower,label=LevelModel,ms=30000)",
            R"(onNewEvent(eventId=mode_gaming,jsonProperties={"mode_name":"LevelModel","_duration":10,"mode_difficulty":0,"mode_maxscore":0,"mode_startnum":0,"mode_currentnum":0,"mode_maxnum":0,"game_name":"Tower"}))",
            "onEventDuration(event_id=playtime_Tower,label=LevelModel,ms=10000)",
            "onEventOnlyOnce(event_id=playpeople_Tower,label=LevelModel,n=1)",
            R"(onNewEvent(eventId=mode_start,jsonProperties={"mode_name":"LevelModel","mode_difficulty":0,"mode_maxscore":0,"mode_startnum":0,"mode_currentnum":0,"mode_maxnum":0,"game_name":"Tower"}))",
        }));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_TRUE(log.Contains("离开模式[LevelModel]"));

    // A name that is no mode is a customised one with a timer of its own; "None" has none.
    report->StartGameModel("Boss");
    EXPECT_EQ(AppSetting::mineGameModel, MineGameModel::Customize);
    EXPECT_EQ(AppSetting::mineGameModelName, "Boss");
    EXPECT_TRUE(log.Contains("不属于正常模式：[Boss]"));
    EXPECT_TRUE(report->GameModelLoopTimers().contains("Boss"));
    report->StartGameModel(MineGameModel::None);
    EXPECT_TRUE(report->GameModelLoopTimers().empty());
    EXPECT_EQ(AppSetting::mineGameModelName, "None");
    // An empty name is refused with an error before anything changes, so the mode stays "None".
    report->StartGameModel("");
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"切换模式失败，模式名称为空字符串"});
    EXPECT_EQ(AppSetting::mineGameModelName, "None");
}

// The exit message drops the mode timer without a report, and the listener goes with it; a later
// start of the bridge arms it again, once.
TEST_F(ReportManagerTest, TheExitHookRemovesItselfAndTheModeTimer) {
    report->StartGameModel(MineGameModel::LevelModel);
    // Ten seconds are waiting to be reported when the exit message comes, so a remainder would be
    // seen if one were sent.
    h.RunFor(10.0);
    phone.ClearCalls();
    GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::MineGameExitLogic);
    EXPECT_FALSE(report->IsListeningForExit());
    EXPECT_FALSE(
        GameFramework::MsgDispatcher::HasEventListener(GameFramework::GlobalEventType::MineGameExitLogic));
    EXPECT_TRUE(report->GameModelLoopTimers().empty());
    // Longer than one heartbeat, to show that the mode timer is really gone and not just out of
    // the map.
    h.RunFor(40.0);
    EXPECT_TRUE(Calls().empty());

    // Starting twice must add one listener. The single message below has to leave none behind,
    // which a doubled registration could break.
    QRXSDKManager::InitSDK();
    QRXSDKManager::InitSDK();
    EXPECT_TRUE(report->IsListeningForExit());
    GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::MineGameExitLogic);
    EXPECT_FALSE(
        GameFramework::MsgDispatcher::HasEventListener(GameFramework::GlobalEventType::MineGameExitLogic));
}

// Window reports go through the service table, as the framework's windows send them, and must
// arrive as the manager's JSON events.
TEST_F(ReportManagerTest, WindowAndVideoReports) {
    GameFramework::SdkServices& services = GameFramework::SdkServices::Instance();
    services.NewReportOpenUI("UI/Home/HomeUI", "None", "", "");
    services.NewReportOpenUI("UI/Shop/设置", "None", "UI/Home/HomeUI", "None");
    services.NewReportCloseUI("UI/Shop/设置", 1500, "None");
    // The video events take their level and mode from these static values, since the calls
    // themselves pass just a video name.
    ReportManager::mode_Level = 5;
    AppSetting::mineGameModelName = "LevelModel";
    report->NewReportVideoShow("revive");
    report->NewReportVideoNoAds("coins");
    ASSERT_EQ(Calls().size(), 5u);
    EXPECT_EQ(
        Calls()[0],
        R"(onNewEvent(eventId=ui_open,jsonProperties={"ui_name":"UI/Home/HomeUI","ui_name_last":"","game_name":"Tower"}))");
    const std::vector<NewEvent> events = Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(
        Calls()[1],
        R"(onNewEvent(eventId=ui_open,jsonProperties={"ui_name":"UI/Shop/\u8BBE\u7F6E","ui_name_last":"UI/Home/HomeUI","game_name":"Tower"}))");
    // The close event carries the window and game names; the 1500 passed to the call does not
    // appear in it.
    EXPECT_EQ(
        Calls()[2],
        R"(onNewEvent(eventId=ui_close,jsonProperties={"ui_name":"UI/Shop/\u8BBE\u7F6E","game_name":"Tower"}))");
    EXPECT_EQ(events[3].id, "video_show");
    EXPECT_EQ(events[3].body["video_name"], "revive");
    EXPECT_EQ(events[3].body["mode_level"], 5);
    EXPECT_EQ(events[3].body["mode_name"], "LevelModel");
    EXPECT_EQ(events[4].id, "video_noAds");

    phone.ClearCalls();
    ReportManager::useReportType = UseReportType::OldReport;
    services.NewReportOpenUI("UI/Home/HomeUI", "None", "", "");
    report->NewReportVideoShow("revive");
    EXPECT_TRUE(Calls().empty());
}

// The first start of the game on the device, then a second one: the SDK cache keeps the games.
TEST_F(ReportManagerTest, GameStartsCountGamesInTheCashFile) {
    report->StartMineGame();
    EXPECT_EQ(
        Calls(),
        (std::vector<std::string>{
            "onEventOnlyOnce(event_id=playpeople,label=Tower,n=1)",
            R"(onNewEventOnlyOnce(eventId=start_first,jsonProperties={"game_total":1,"game_name":"Tower"}))",
            R"(onNewEvent(eventId=start,jsonProperties={"game_name_last":"","game_name":"Tower"}))",
        }));
    // The exact text matters because later starts read it back: the played games, the last game,
    // and two guide lists that are written empty rather than left out.
    EXPECT_EQ(
        GameFramework::FileManager::ReadFileText(CashFile()),
        R"({"GameIsplayed":["Tower"],"lastGameName":"Tower","StartguideCount":[],"CompleteguideCount":[]})");

    // Dropping the copy in memory imitates a restart, so the next start has to read the file.
    CashDataUtility::Reset();
    phone.ClearCalls();
    report->StartMineGame();
    const std::vector<NewEvent> events = Events();
    ASSERT_EQ(events.size(), 2u);
    // "Tower" is already in the list and is not added again, so the total stays 1, and the last
    // game now comes from the file.
    EXPECT_EQ(events[0].body["game_total"], 1);
    EXPECT_EQ(events[1].body["game_name_last"], "Tower");

    AppSetting::SetMineGameName("Other");
    // The file is kept per game name, so the new game is given a copy of Tower's. Its start then
    // counts two games, Tower and Other, and names Tower as the last one.
    std::filesystem::copy_file(CashFile(), temp.File("files/LocalFile/UserData/OtherCashData.txt"));
    phone.ClearCalls();
    report->StartMineGame();
    EXPECT_EQ(Events()[0].body["game_total"], 2);
    EXPECT_EQ(Events()[1].body["game_name_last"], "Tower");
}

// Starts have one counter per guide id. Skips and completions share another: guide 3 is skipped as
// 1, completed as 2, and completed after the restart as 3. The mode name and level are passed
// along and do not split the count, as the last call with "Shop" and 9 shows.
TEST_F(ReportManagerTest, GuidesCountPerListAndSurviveARestart) {
    report->StartMineGame();
    report->NewReportGuideStart(3, "Home", 1);
    report->NewReportGuideStart(3, "Home", 1);
    report->NewReportGuideSkip(3, "Home", 2);
    report->NewReportGuideComplete(3, "Home", 2);
    report->NewReportGuideStart(4, "Home", 2);
    // The counters must come back from the file after this, or the last completion would start
    // again at 1.
    CashDataUtility::Reset();
    report->StartMineGame();
    report->NewReportGuideComplete(3, "Shop", 9);
    std::vector<std::string> guides;
    for (const NewEvent& event : Events()) {
        if (event.id.starts_with("guide_")) {
            guides.push_back(event.id + " " + event.body["guide_id"].get<std::string>() + " " +
                             std::to_string(event.body["guide_count"].get<int>()) + " " +
                             event.body["mode_name"].get<std::string>() + " " +
                             std::to_string(event.body["mode_level"].get<int>()));
        }
    }
    EXPECT_EQ(guides, (std::vector<std::string>{"guide_start 3 1 Home 1", "guide_start 3 2 Home 1",
                                                "guide_skip 3 1 Home 2", "guide_complete 3 2 Home 2",
                                                "guide_start 4 1 Home 2", "guide_complete 3 3 Shop 9"}));
}

// A guide before the game start reads the file first, so the games and counters in it stay.
TEST_F(ReportManagerTest, AGuideBeforeTheGameStartKeepsTheFile) {
    GameFramework::FileManager::SaveFile(
        CashFile(),
        R"({"GameIsplayed":["A","Tower"],"lastGameName":"A","StartguideCount":[{"guideId":1,"count":4}]})");
    report->NewReportGuideStart(1, "Home", 1);
    // The stored count of 4 becomes 5. Had the file not been read first, the count would be 1 and
    // the save would overwrite the list of games.
    EXPECT_EQ(Events().at(0).body["guide_count"], 5);
    EXPECT_EQ(
        GameFramework::FileManager::ReadFileText(CashFile()),
        R"({"GameIsplayed":["A","Tower"],"lastGameName":"A","StartguideCount":[{"guideId":1,"count":5}],"CompleteguideCount":null})");
    // That file has no list of completed guides: the lookup gives nothing.
    phone.ClearCalls();
    report->NewReportGuideComplete(1, "Home", 1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Contains("Report：引导缓存数据未找到"));
    ReportManager::useReportType = UseReportType::OldReport;
    report->NewReportGuideStart(1, "Home", 1);
    EXPECT_TRUE(Calls().empty());
}

// The time module keeps the manager's timers; once the SDK object is gone they call nothing.
TEST_F(ReportManagerTest, TimersOfADestroyedManagerCallNothing) {
    // Leaves both a mode timer and a level timer running when the SDK object is shut down.
    report->StartGameModel(MineGameModel::LevelModel);
    StartLevel(1);
    h.Step();
    QRXSDKManager::Instance()->Shutdown();
    // The checks are made after further whole frames and not straight after Shutdown; the test
    // says nothing about the state in between.
    h.Step();
    EXPECT_EQ(ReportManager::Instance(), nullptr);
    h.Step();
    EXPECT_EQ(time->ActiveLoopTimerCount(), 0u);
    phone.ClearCalls();
    // 65 seconds would hold two heartbeats of each timer. The two messages after it cover the
    // listeners, which must not reach the destroyed manager either.
    h.RunFor(65.0);
    GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::GamePause, {true});
    GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::MineGameExitLogic);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace

namespace {

// Analytics logs what it sends and nothing of the device: a whole session's lines carry neither
// the phone's identifiers nor a password.
TEST_F(ReportManagerTest, NoLogLineCarriesADeviceIdentifier) {
    report->StartMineGame();
    report->StartGameModel(MineGameModel::LevelModel);
    StartLevel(1);
    // 35 seconds pass one heartbeat, so the lines written by the level and mode timers are
    // searched too.
    h.RunFor(35.0);
    report->NewReportGuideStart(1, "Home", 1);
    GameFramework::SdkServices::Instance().NewReportOpenUI("UI/Home/HomeUI", "None", "", "");
    report->NewReportGameFail(Record<game_fail>().get(), 1);
    GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::MineGameExitLogic);
    // An empty log would let the loop below pass without checking anything, so a minimum number of
    // lines is required first.
    ASSERT_GT(log.Lines().size(), 10u);
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find("stand-in-device"), std::string::npos) << line;
        EXPECT_EQ(line.find("stand-in-uuid"), std::string::npos) << line;
        EXPECT_EQ(line.find("password"), std::string::npos) << line;
    }
}

}  // namespace
