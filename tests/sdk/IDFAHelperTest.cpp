/*
 * Runs the tracking-permission entry on a scripted phone: the state worked out from the tracking
 * number and the award flag, the conditions for showing the entry, the click that asks for
 * permission, and the view that pays the award. The helper reads the tracking number through a
 * callback bound to the fixture's `tracking` field, so a test changes the permission by assigning
 * that field and then refreshing, clicking or letting frames pass. Outcomes are read from the
 * phone's calls, the log and flags in GlobalData, which outlast a table row.
 */
#include "sdk/IDFAHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "sdk/IDFAMono.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKExtension.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::GlobalData;
using QRXSDK::IDFAEnterState;
using QRXSDK::IDFAHelper;
using Strings = std::vector<std::string>;

class IDFAHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::UserDataPrefs::OnInit();
        // The game name ends the event labels (Open_Tower) and the online key IDFA_Game_Tower.
        GameFramework::AppSetting::SetMineGameName("Tower");
        phone.Answer("isDebugVersion", true);  // keeps the framework's logging on
        QRXSDK::QRXSDKManager::InitSDK();
        h.Step(2);
        // The field is read anew at each call, so later assignments to `tracking` need no second
        // registration.
        IDFAHelper::SetTrackingState([this] { return tracking; });
        // Start-up calls are dropped, so Events() reports only what the test itself causes.
        phone.ClearCalls();
    }

    // The once-only tracking events and the tracking pages, shortened.
    Strings Events() {
        // Phone entries are gathered before log entries, so the result is not in time order across
        // the two: "prompt", found in the log, lands after the labels and "settings".
        Strings events;
        for (const std::string& call : phone.Calls()) {
            const std::string mark = "onEventOnlyOnce(event_id=IDFAreward,label=";
            if (const auto at = call.find(mark); at != std::string::npos) {
                // Takes the text between the mark and the next ')'. With the 42-character mark at
                // 0 and the label Open_Tower, the bracket is at 52 and the length is 52 - 0 - 42 =
                // 10.
                events.push_back(call.substr(at + mark.size(), call.find(')', at) - at - mark.size()));
            } else if (call.find("showPreferences") != std::string::npos) {
                events.push_back("settings");
            }
        }
        for (const std::string& text : log.Texts()) {
            if (text.starts_with("调用代理层showAllowedUserATTrackStatic:")) {
                events.push_back("prompt");
            }
        }
        phone.ClearCalls();
        log.Clear();
        return events;
    }

    // Declared first and so destroyed last, after the harness, phone and log.
    testing_support::TempFolder temp;
    testing_support::Harness h;
    testing_support::ScriptedPhone phone;
    testing_support::LogCapture log;
    // As the tables use it: 1 is allowed, 0 leads to the settings page, -1 to the prompt, and 2
    // gives NoIDFA.
    std::int32_t tracking = 0;
};

TEST_F(IDFAHelperTest, TheEntrysStateFollowsTheTrackingStateAndTheAward) {
    struct Case {
        std::int32_t tracking;
        int openBefore;
        int award;
        IDFAEnterState state;
        Strings events;
        int openAfter;
    };
    // Losing the permission is reported on the change only: with tracking 0, an open flag of 1
    // gives Close_Tower and drops to 0, while a flag of 0 gives no event. Tracking 1 reports
    // Open_Tower even with the flag already 1. Tracking 2 leaves the flag alone and outranks a
    // taken award, whereas -1 with the award taken gives ReceiveAward.
    const Case cases[] = {
        {2, 1, 0, IDFAEnterState::NoIDFA, {}, 1},
        {2, 0, 1, IDFAEnterState::NoIDFA, {}, 0},
        {1, 0, 0, IDFAEnterState::NoReceiveAward, {"Open_Tower"}, 1},
        {1, 1, 1, IDFAEnterState::ReceiveAward, {"Open_Tower"}, 1},
        {0, 1, 0, IDFAEnterState::NoOpenIDFA, {"Close_Tower"}, 0},
        {0, 0, 0, IDFAEnterState::NoOpenIDFA, {}, 0},
        {-1, 1, 0, IDFAEnterState::NoOpenIDFA, {"Close_Tower"}, 0},
        {-1, 0, 1, IDFAEnterState::ReceiveAward, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tracking << " open " << c.openBefore << " award " << c.award);
        tracking = c.tracking;
        GlobalData::SetIDFAIsOpen(c.openBefore);
        GlobalData::SetIDFAReceiveAward(c.award);
        EXPECT_EQ(IDFAHelper::RefreshState(), c.state);
        EXPECT_EQ(IDFAHelper::EnterState(), c.state);
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(GlobalData::IDFAIsOpen(), c.openAfter);
    }
}

TEST_F(IDFAHelperTest, TheEntryShowsOnlyWhenEnabledOutsideReviewAndNotDone) {
    struct Case {
        const char* what;
        std::optional<std::string> online;
        bool review;
        std::int32_t tracking;
        int award;
        bool shown;
        std::string line;
    };
    const Case cases[] = {
        {"not enabled", std::nullopt, false, 0, 0, false, "IDFA:在线参数配置错误"},
        {"enabled by another value", "0", false, 0, 0, false, "IDFA:在线参数配置错误"},
        {"in review", "1", true, 0, 0, false, "IDFA:审核状态，不开启入口"},
        {"not allowed", "1", false, 0, 0, true, "IDFA:iDFAState=NoOpenIDFA"},
        {"allowed, award waiting", "1", false, 1, 0, true, "IDFA:iDFAState=NoReceiveAward"},
        {"award taken", "1", false, 1, 1, false, "IDFA:iDFAState=ReceiveAward"},
        {"unavailable", "1", false, 2, 0, false, "IDFA:iDFAState=NoIDFA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An absent value leaves the key out altogether. For the row "not allowed" the whole
        // profile is {"features": {"getDesignModeStatic": 0}, "onlineParams": {"IDFA_Game_Tower":
        // "1"}}.
        std::string params = c.online ? R"({"IDFA_Game_Tower": ")" + *c.online + R"("})" : "{}";
        ASSERT_TRUE(phone.UseProfile(R"({"features": {"getDesignModeStatic": )" +
                                     std::string(c.review ? "1" : "0") + R"(}, "onlineParams": )" + params +
                                     "}"));
        QRXSDK::SDKExtension::IsOpen(QRXSDK::SDKOpenFunction::DesignMode, true);
        tracking = c.tracking;
        GlobalData::SetIDFAReceiveAward(c.award);
        // Neighbouring rows can expect the same line, as the first two do, so an old one must not
        // satisfy the check below.
        log.Clear();
        EXPECT_EQ(IDFAHelper::RefreshIDFAEnterState(), c.shown);
        EXPECT_TRUE(log.Contains(c.line));
    }
}

TEST_F(IDFAHelperTest, TheOpenButtonPromptsOrOpensTheSettingsOnlyWhileNotAllowed) {
    struct Case {
        std::int32_t tracking;
        Strings events;
    };
    // Row order matters, because the open flag carries over. The rows for -1 and 0 run while it is
    // still 0; after the row for 1 they would report Close_Tower as well.
    const Case cases[] = {
        {-1, {"Click_Tower", "prompt"}},
        {0, {"Click_Tower", "settings"}},
        {1, {"Open_Tower"}},  // allowed: the refresh reports it, the click does nothing
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracking);
        tracking = c.tracking;
        IDFAHelper::RefreshState();
        IDFAHelper::ClickOpen();
        EXPECT_EQ(Events(), c.events);
    }
}

class IDFAMonoTest : public IDFAHelperTest {
protected:
    // The entry's view with its three elements, started on the next frame.
    QRXSDK::IDFAMono* MakeView() {
        engine::Canvas* canvas = ui_test::MakeCanvas("Canvas");
        auto button = [canvas](const char* name, float x) {
            engine::RectTransform* rect = ui_test::MakeRect(name, canvas, {x, 0, 100, 100});
            rect->GetObject()->AddComponent<engine::Image>();
            return rect->GetObject()->AddComponent<engine::Button>();
        };
        // The fields are filled in after the component is added, which works because the view
        // starts on the next frame. A test must therefore step the harness before it looks at the
        // view.
        auto* view = canvas->GetObject()->AddComponent<QRXSDK::IDFAMono>();
        view->btnOpenIDFA = button("Open", 0);
        view->btnReceiveAward = button("Receive", 200);
        view->objReceiveTips = ui_test::MakeRect("Tips", canvas, {400, 0, 100, 100})->GetObject();
        view->ReceiveAwardCallBack = [this] {
            ++awards;
        };
        return view;
    }

    static Strings Shown() {
        Strings shown;
        for (const char* name : {"Canvas/Open", "Canvas/Receive", "Canvas/Tips"}) {
            if (engine::SceneObject::Find(name) != nullptr) {
                // Skips the 7 characters of "Canvas/", so "Canvas/Open" becomes "Open". The list
                // relies on Find passing over inactive objects.
                shown.push_back(name + 7);
            }
        }
        return shown;
    }

    static std::string SavedPreferences() {
        // Reads the file on disk, not the values in memory, to show what a restart would find; a
        // file that cannot be opened gives an empty string.
        std::ifstream file(GameFramework::GamePath::Instance().UserDataPath() + "UserData.txt");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    int awards = 0;
};

// The mended fault: the receive button pays only while tracking is still allowed, and once.
TEST_F(IDFAMonoTest, AWithdrawnPermissionDoesNotPayAndTheAwardIsTakenOnce) {
    tracking = 1;
    MakeView();
    h.Step();
    EXPECT_EQ(Shown(), Strings{"Receive"});

    tracking = 0;  // withdrawn in the system settings; the view has not checked yet
    ASSERT_TRUE(h.Click("Canvas/Receive"));
    // The click reads the tracking state again before paying: at 0 neither the callback nor the
    // award flag is touched, and the view goes back to the open button.
    EXPECT_EQ(awards, 0);
    EXPECT_EQ(GlobalData::IDFAReceiveAward(), 0);
    EXPECT_EQ(Shown(), Strings{"Open"});

    tracking = 1;
    h.RunFor(1.1);
    EXPECT_EQ(awards, 0);  // it started with the award waiting: only a click takes it
    EXPECT_EQ(Shown(), Strings{"Open"});
    QRXSDK::IDFAMono* view = engine::SceneObject::Find("Canvas")->GetComponent<QRXSDK::IDFAMono>();
    // The timed check left the open button up, so the view is refreshed by hand to bring the
    // receive button back.
    view->RefreshView();
    ASSERT_TRUE(h.Click("Canvas/Receive"));
    EXPECT_EQ(awards, 1);
    EXPECT_EQ(Shown(), Strings{"Tips"});
    EXPECT_NE(SavedPreferences().find("GF_ReceiveAward"), std::string::npos);  // saved at once
    // Called directly because the button is no longer shown; the award flag has to refuse the
    // second payment.
    view->OnReceiveAwardClick();
    EXPECT_EQ(awards, 1);
    EXPECT_EQ(GlobalData::IDFAReceiveAward(), 1);
}

TEST_F(IDFAMonoTest, AViewThatStartedNotAllowedTakesTheAwardOnceTrackingIsAllowed) {
    tracking = 0;
    QRXSDK::IDFAMono* view = MakeView();
    h.Step();
    EXPECT_EQ(view->StartState(), IDFAEnterState::NoOpenIDFA);
    EXPECT_EQ(Shown(), Strings{"Open"});
    ASSERT_TRUE(h.Click("Canvas/Open"));
    EXPECT_EQ(Events(), (Strings{"Click_Tower", "settings"}));

    // A long frame: the checks catch up one second at a time, one a frame.
    const float start = view->NextCheckTime();
    // One 5-second frame leaves several checks due, yet the next check time moves by 1 for that
    // frame and by 1 for the following one. The five steps after that clear the rest, and then an
    // ordinary frame leaves the time unchanged.
    h.SetFrameStep(5.0);
    h.Step();
    h.SetFrameStep(testing_support::Harness::kDefaultFrameStep);
    EXPECT_FLOAT_EQ(view->NextCheckTime(), start + 1);
    h.Step();
    EXPECT_FLOAT_EQ(view->NextCheckTime(), start + 2);
    h.Step(5);
    const float caughtUp = view->NextCheckTime();
    h.Step();
    EXPECT_FLOAT_EQ(view->NextCheckTime(), caughtUp);

    // This view started without permission, so the timed check itself pays, with no click on the
    // receive button.
    tracking = 1;
    h.RunFor(1.1);
    EXPECT_EQ(awards, 1);
    EXPECT_EQ(GlobalData::IDFAReceiveAward(), 1);
    EXPECT_EQ(IDFAHelper::EnterState(), IDFAEnterState::ReceiveAward);
    EXPECT_EQ(Shown(), Strings{"Tips"});
    h.RunFor(2.0);
    EXPECT_EQ(awards, 1);

    // A button that outlives its view does nothing.
    engine::DestroyImmediate(view);
    // The award flag is set back so that it cannot be what stops the payment; only the missing
    // view can.
    GlobalData::SetIDFAReceiveAward(0);
    engine::SceneObject::Find("Canvas/Tips")->SetActive(false);
    // The receive button is inactive here, so it is reached through the canvas's transform instead
    // of by its scene path.
    engine::SceneObject::Find("Canvas")
        ->GetTransform()
        ->Find("Receive")
        ->GetObject()
        ->GetComponent<engine::Button>()
        ->OnClick()
        .Invoke();
    EXPECT_EQ(awards, 1);
}

}  // namespace
