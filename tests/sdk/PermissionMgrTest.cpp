/*
 * Checks when permission requests fire and which one asks. The first group hands scripted requests
 * to PermissionMgr and passes it a home-screen count and play time; the shared asked vector then
 * shows which request won. A second group feeds threshold text straight to a request object. The
 * last group uses the game's own Push and IDFA definitions, whose outcome depends on the scripted
 * phone, the stored preference values and the review state, so those are set before the requests
 * are defined. Expected texts include the log suffix, so logging has to be on.
 */
#include "sdk/PermissionMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKExtension.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"
#include "tests/support/TempFolder.h"

namespace {

using QRXSDK::PermissionMgr;
using QRXSDK::PermissionRequestBase;
using QRXSDK::PermissionType;
using testing_support::LogCapture;

// Ends the log texts compared in full here. It starts with a line break, so an expected message
// spans two lines, and leaving the suffix out makes an exact comparison fail.
const std::string kCode = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";

// Triggers from its thresholds and records its requests.
class ThresholdRequest : public PermissionRequestBase {
public:
    // Keeps a reference to the caller's vector, not a copy, so several requests append to one list
    // and the order in which they ask stays visible. The vector has to live as long as the request
    // can be asked.
    ThresholdRequest(std::string name, int priority, std::vector<std::string>& asked)
        : name_(std::move(name)), priority_(priority), asked_(asked) {}

    int Priority() const override { return priority_; }
    bool IsTriggered(int openHomeUITimes, float gameSeconds) override {
        // All three conditions must hold and both limits are inclusive. With a count of 2 and 60
        // seconds, (2, 60) triggers while (1, 100) and (2, 30) do not. The flag is false on a new
        // request, so a test has to set it before anything can trigger.
        return isNeedRequestPermission && openHomeUITimes >= needOpenUICount && gameSeconds >= needGameTimes;
    }
    void RequestPermission() override { asked_.push_back(name_); }
    bool Parse(std::optional<std::string_view> text) { return ParsingParams(text); }

private:
    std::string name_;
    int priority_;
    std::vector<std::string>& asked_;
};

class PermissionMgrTest : public ::testing::Test {
protected:
    ThresholdRequest& Define(PermissionType type, std::string name, int priority, int count, float seconds) {
        auto request = std::make_unique<ThresholdRequest>(std::move(name), priority, asked);
        request->isNeedRequestPermission = true;
        request->needOpenUICount = count;
        request->needGameTimes = seconds;
        // Taken before the move, because request is null once ownership has gone to the manager.
        // The reference is good for as long as the manager holds the object.
        ThresholdRequest& kept = *request;
        EXPECT_TRUE(PermissionMgr::DefineRequest(type, std::move(request)));
        return kept;
    }

    std::vector<std::string> asked;
    LogCapture log;
};

// With nothing defined, the manager writes its trigger line and stops before the line about
// searching the definitions. The expected texts also fix the number format: 60.0f is written as 60
// and 1.5f as 1.5.
TEST_F(PermissionMgrTest, WithoutDefinitionsOnlyTheFirstLineIsWritten) {
    PermissionMgr::TriggerPermissionRequests(1, 60.0f);
    PermissionMgr::TriggerPermissionRequests(2, 1.5f);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "IDFA:触发申请权限OpenHomeUITimes=[1] GameTimes=[60]" + kCode,
                               "IDFA:触发申请权限OpenHomeUITimes=[2] GameTimes=[1.5]" + kCode,
                           }));
    EXPECT_FALSE(PermissionMgr::HasDefinedRequests());
}

TEST_F(PermissionMgrTest, TheTriggeredDefinitionOfGreatestPriorityAsks) {
    Define(PermissionType::Push, "push", 10, 1, 0);
    Define(PermissionType::IDFA, "idfa", 20, 2, 60);
    EXPECT_TRUE(PermissionMgr::HasDefinedRequests());

    struct Case {
        int openCount;
        float seconds;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {1, 100, {"push"}},  // the tracking request needs two entries
        {2, 30, {"push"}},   // and a minute
        {2, 60, {"idfa"}},   // both trigger: the greater priority asks alone
        {0, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openCount);
        // The same two definitions serve all four cases, so the names and log lines of the
        // previous case must go first. Push asks in two cases running, which shows that asking
        // does not use a definition up.
        asked.clear();
        log.Clear();
        PermissionMgr::TriggerPermissionRequests(c.openCount, c.seconds);
        EXPECT_EQ(asked, c.asked);
        // The search line is written even when nobody triggers, as in the (0, 100) case. The size
        // is asserted, not just expected, because the next line indexes the second text.
        ASSERT_EQ(log.Texts().size(), 2u);
        EXPECT_EQ(log.Texts()[1], "IDFA:寻找定义的权限" + kCode);
    }
}

// Both requests trigger at (1, 0) with priority 5, so a later definition must be strictly greater
// to win. The last check covers a second definition for a type already taken: it is refused with
// false and the first one stays.
TEST_F(PermissionMgrTest, OnEqualPriorityTheEarlierDefinitionAsks) {
    Define(PermissionType::IDFA, "first", 5, 1, 0);
    Define(PermissionType::Push, "second", 5, 1, 0);
    PermissionMgr::TriggerPermissionRequests(1, 0);
    EXPECT_EQ(asked, std::vector<std::string>{"first"});
    EXPECT_FALSE(PermissionMgr::DefineRequest(PermissionType::IDFA,
                                              std::make_unique<ThresholdRequest>("x", 1, asked)));
}

TEST_F(PermissionMgrTest, TheFrameworkShutdownClearsTheDefinitions) {
    Define(PermissionType::Push, "push", 10, 1, 0);
    GameFramework::GameFrameEntry::Shutdown();
    EXPECT_FALSE(PermissionMgr::HasDefinedRequests());
    EXPECT_EQ(PermissionMgr::FindRequest(PermissionType::Push), nullptr);
    // The cleared definition would have met its thresholds of 1 and 0 here, so an empty list
    // proves that the manager no longer reaches it.
    PermissionMgr::TriggerPermissionRequests(1, 0);
    EXPECT_TRUE(asked.empty());
}

// The text must be exactly two parts joined by an underscore, the count and then the seconds. One
// or three parts give the format message and leave the defaults of 2 and 60. A part that is not a
// number takes the exception path, and so does missing text, whereas empty text counts as a format
// error.
TEST(PermissionRequestBaseTest, ParsesTheTwoThresholds) {
    struct Case {
        std::optional<std::string_view> text;
        bool parsed;
        int count;
        float seconds;
        std::string line;
    };
    const Case cases[] = {
        {"3_120", true, 3, 120, ""},
        {"2_30.5", true, 2, 30.5f, ""},
        {"1_2_3", false, 2, 60, "解析[1_2_3]参数失败，参数格式错误="},
        {"12", false, 2, 60, "解析[12]参数失败，参数格式错误="},
        {"", false, 2, 60, "解析[]参数失败，参数格式错误="},
        {"a_5", false, 2, 60, "解析参数失败，解析[a_5]时发生了异常"},
        {"4_x", false, 4, 60, "解析参数失败，解析[4_x]时发生了异常"},  // the count is already taken
        {std::nullopt, false, 2, 60, "解析参数失败，解析[]时发生了异常"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(missing)"));
        LogCapture log;
        std::vector<std::string> asked;
        ThresholdRequest request("r", 0, asked);
        EXPECT_EQ(request.Parse(c.text), c.parsed);
        EXPECT_EQ(request.needOpenUICount, c.count);
        EXPECT_EQ(request.needGameTimes, c.seconds);
        // Parsing fills in the thresholds but never switches the request on, not even for valid
        // text. Whoever defines the request has to set the flag.
        EXPECT_FALSE(request.isNeedRequestPermission);
        if (c.line.empty()) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Texts().size(), 1u);
            // Compares the start and the end separately, leaving whatever the message carries in
            // between open.
            EXPECT_TRUE(log.Texts()[0].starts_with(c.line)) << log.Texts()[0];
            EXPECT_TRUE(log.Texts()[0].ends_with(kCode));
        }
    }
}

// ShouldRequest and RequestSystemPermission must give the same results as IsTriggered and
// RequestPermission. No thresholds are set, so the defaults of 2 and 60 decide: (2, 60) passes and
// (1, 60) does not.
TEST(PermissionRequestBaseTest, TheOtherNamesAreTheSameOperations) {
    std::vector<std::string> asked;
    ThresholdRequest request("push", 10, asked);
    request.isNeedRequestPermission = true;
    EXPECT_EQ(request.ShouldRequest(2, 60.0f), request.IsTriggered(2, 60.0f));
    EXPECT_TRUE(request.ShouldRequest(2, 60.0f));
    EXPECT_FALSE(request.ShouldRequest(1, 60.0f));
    request.RequestSystemPermission();
    EXPECT_EQ(asked, std::vector<std::string>{"push"});
}

// The two requests as the game defines them, against the scripted phone and the stored values.
class PermissionRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::UserDataPrefs::OnInit();
        phone.Answer("isDebugVersion", true);  // keeps the framework's logging on
        QRXSDK::QRXSDKManager::InitSDK();
        h.Step(2);
    }

    // The phone with these online parameters, in review or not; the feature cache follows.
    void UsePhone(const std::string& onlineParams, bool review) {
        // Builds the profile from pieces. For "{}" in review it reads {"features":
        // {"getDesignModeStatic": 1}, "onlineParams": {}}. onlineParams is pasted in as it stands,
        // so it must itself be a valid JSON object.
        ASSERT_TRUE(phone.UseProfile(R"({"features": {"getDesignModeStatic": )" +
                                     std::string(review ? "1" : "0") + R"(}, "onlineParams": )" +
                                     onlineParams + "}"));
        // The true makes the call ask the phone again; otherwise the review state cached by an
        // earlier case would still apply. DesignMode is open when the phone answers 0, so open
        // means not in review.
        QRXSDK::SDKExtension::IsOpen(QRXSDK::SDKOpenFunction::DesignMode, true);
    }

    // Which requests asked: "push" (the system notification prompt) or "idfa".
    std::vector<std::string> Asked() {
        // Push is found in the phone's calls and IDFA in the log, so the result lists push first
        // whatever the real order was. Both records are cleared at the end, and each call
        // therefore reports just what happened since the one before.
        std::vector<std::string> asked;
        for (const std::string& call : phone.Calls()) {
            if (call.find("showAllowedUserNotificationStatic") != std::string::npos) {
                asked.push_back("push");
            }
        }
        for (const std::string& text : log.Texts()) {
            if (text.starts_with("IDFA:申请IDFA权限")) {
                asked.push_back("idfa");
            }
        }
        phone.ClearCalls();
        log.Clear();
        return asked;
    }

    // Members are destroyed in reverse order, so the folder declared first outlasts the harness,
    // the phone and the log.
    testing_support::TempFolder temp;
    testing_support::Harness h;
    testing_support::ScriptedPhone phone;
    LogCapture log;
};

TEST_F(PermissionRequestsTest, TriggersFromTheOnlineParametersAndTheStoredValues) {
    using GameFramework::GlobalData;
    struct Entry {
        int openCount;
        float seconds;
        std::vector<std::string> asked;
    };
    struct Case {
        const char* what;
        std::string onlineParams = "{}";
        bool review = false;
        int notificationsAllowed = 0;
        int noticeCount = 0;
        std::string storedNotice = {};
        std::vector<Entry> entries = {};
        std::optional<std::string> noticeAfter = {};  // none: the stored value stays
    };
    // With "3_120", (2, 500) fails on the count, (3, 119.5) on the time and (3, 120) asks. In the
    // case of "4_y" with a stored "5", the parser has already taken the 4 when it fails, yet the
    // prompt comes at (1, 0), so a half-read count must not survive the fallback.
    const Case cases[] = {
        {.what = "no parameters: the notification at the first entry, tracking inactive",
         .entries = {{1, 0, {"push"}}}},
        {.what = "notification thresholds online, stored as the last good value",
         .onlineParams = R"({"Notice_touchtime": "3_120"})",
         .entries = {{2, 500, {}}, {3, 119.5f, {}}, {3, 120, {"push"}}},
         .noticeAfter = "3_120"},
        {.what = "a bad online value falls back to the stored one",
         .onlineParams = R"({"Notice_touchtime": "x"})",
         .storedNotice = "2_30",
         .entries = {{1, 100, {}}, {2, 30, {"push"}}}},
        {.what = "a bad online value and a bad stored one: the first entry, the stored value cleared",
         .onlineParams = R"({"Notice_touchtime": "4_y"})",
         .storedNotice = "5",
         .entries = {{1, 0, {"push"}}},
         .noticeAfter = ""},
        {.what = "notifications already allowed", .notificationsAllowed = 1, .entries = {{9, 999, {}}}},
        {.what = "the system prompt was shown before", .noticeCount = 1, .entries = {{9, 999, {}}}},
        {.what = "in review: tracking after two entries and a minute, no notification",
         .review = true,
         .entries = {{1, 100, {}}, {2, 59, {}}, {2, 60, {"idfa"}}}},
        {.what = "tracking thresholds online: this phone has decided, so only the notification asks",
         .onlineParams = R"({"IDFA_touchtime": "1_0"})",
         .entries = {{1, 0, {"push"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UsePhone(c.onlineParams, c.review);
        phone.Answer("isAllowedUserNotificationStatic", c.notificationsAllowed);
        GlobalData::SetNoticeCount(c.noticeCount);
        GlobalData::SetNoticeTouchtime(c.storedNotice);
        // A second definition of a type is refused, so without this the thresholds of the previous
        // case would stay in force.
        PermissionMgr::ClearPermissionRequests();
        PermissionMgr::DefineRequestPermission(PermissionType::Push);
        PermissionMgr::DefineRequestPermission(PermissionType::IDFA);
        // Called for its clearing alone: it drops the calls and lines that the setup and the
        // definitions produced, so the first entry starts from empty records.
        Asked();
        for (const Entry& entry : c.entries) {
            SCOPED_TRACE(entry.openCount);
            PermissionMgr::TriggerPermissionRequests(entry.openCount, entry.seconds);
            EXPECT_EQ(Asked(), entry.asked);
        }
        EXPECT_EQ(GlobalData::NoticeTouchtime(), c.noticeAfter.value_or(c.storedNotice));
    }
    // The loop never resets this value, so it shows what the last case stored. Keeping that case
    // last also keeps its thresholds away from the review case, which relies on the defaults.
    EXPECT_EQ(GlobalData::IDFATouchtime(), "1_0");
    EXPECT_EQ(GlobalData::NoticeCount(), 1);  // the prompt was shown
}

TEST_F(PermissionRequestsTest, RequestsTheUserStartsAndRepeatedDefinitions) {
    using GameFramework::GlobalData;
    UsePhone("{}", false);
    // Nothing has been defined for IDFA yet, so the request ends in a log line.
    PermissionMgr::ActivelyRequestPermission(PermissionType::IDFA);
    EXPECT_TRUE(log.Contains("没有定义[IDFA]权限"));

    PermissionMgr::DefineRequestPermission(PermissionType::Push);
    PermissionMgr::DefineRequestPermission(PermissionType::Push);
    EXPECT_TRUE(log.Contains("权限申请错误---重复的权限申请=[Push]"));
    phone.ClearCalls();
    // The first time the system prompt, then the app's settings page.
    PermissionMgr::ActivelyRequestPermission(PermissionType::Push);
    EXPECT_TRUE(log.Contains("系统申请还没有弹出，调用系统申请"));
    EXPECT_EQ(GlobalData::NoticeCount(), 1);
    // The first request raised the stored notice count to 1, and that count sends this one to the
    // settings page. No thresholds are involved, since the user started both.
    PermissionMgr::ActivelyRequestPermission(PermissionType::Push);
    const std::vector<std::string> calls = phone.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find("showAllowedUserNotificationStatic"), std::string::npos);
    EXPECT_NE(calls[1].find("jumpToAppSetting"), std::string::npos);

    UsePhone("{}", true);
    phone.ClearCalls();
    // Push was defined while review was off and is still refused now, so the review state is read
    // when the request is made, not when it is defined.
    PermissionMgr::ActivelyRequestPermission(PermissionType::Push);
    EXPECT_TRUE(log.Contains("审核开，不进行推送权限申请！！！！"));
    EXPECT_TRUE(phone.Calls().empty());
    EXPECT_FALSE(PermissionMgr::UserNotificationPermission());
    EXPECT_FALSE(PermissionMgr::IDFAPermission());
}

}  // namespace
