/*
 * Exercises AppUserManager as a component on the SDK bridge: the rating prompt, login answers,
 * sharing and the play time notice. The fixture prepares folders, resources and preferences before
 * it adds the components, and the tests then script the phone and read back its calls, the log and
 * the callbacks. The rating test is a table whose rows reset the phone's answers, the stored
 * values and the global switches before the decision is asked for. The login tests send the
 * platform's answer in as a message or a direct call and follow it to the login flow and the
 * stored callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/BuiltInResources.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Transform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "sdk/AntiAddiction.h"
#include "sdk/AppUserManager.h"
#include "sdk/EvaluateUI.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKToolManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/ScriptedPhone.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::GlobalData;
using QRXSDK::AppUserManager;
using QRXSDK::QRXSDKManager;
using QRXSDK::SDKOpenFunction;
using testing_support::LogCapture;
using testing_support::ScriptedPhone;

// Prefix for calls to this platform class; shareApp goes to ShareHelper and is written out in full
// where it is expected.
const std::string kGame = "com.vostrel.game.GameActHelper.";

// Notes how the rating flow was started: the version that chose each window it opened.
class RecordingDriveEvaluate : public QRXSDK::IDriveEvaluateProcedure {
public:
    std::vector<std::string> started;

protected:
    // Relies on style being set before the window is opened. A style other than new3Point5 is
    // recorded as "3.4".
    void OpenDirveEvaluateUI() override {
        started.push_back(style == QRXSDK::EvaluateStyle::new3Point5 ? "3.5" : "3.4");
    }
    void SendReward() override {}
    void CloseDirveEvaluateUI() override {}
};

class AppUserManagerTest : public ::testing::Test {
protected:
    // The folders come first, so that whatever the preferences and components read or write
    // through them stays inside the temp folder.
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        // The shipped built-in resources: the rating window's template is one.
        engine::BuiltInResources::SetStoreFile(testing_support::PackedFixture::BuiltInStore());
        GameFramework::UserDataPrefs::OnInit();
        phone.Answer("isDebugVersion", true);  // keeps the framework's logging on
        QRXSDKManager::Instance()->AddSdkMonoComponent<QRXSDK::SDKToolManager>();
        user = QRXSDKManager::Instance()->AddSdkMonoComponent<AppUserManager>();
    }
    // Declared before phone, so it is destroyed after it: members go in reverse order.
    testing_support::TempFolder temp;
    ScriptedPhone phone;
    // Does not own the component. Once the component is destroyed, as in the login flow test
    // below, this pointer must not be used again.
    AppUserManager* user = nullptr;
};

// The rating prompt's decision over its inputs: the first failing test refuses with its reason.
TEST_F(AppUserManagerTest, TheRatingPromptDecision) {
    // The defaults describe a prompt that is shown: network on, nothing shown before, 100 of run
    // time against a first time of 50. A row therefore names just the inputs it changes, and
    // designated initialisers must keep the order in which the members are declared.
    struct Case {
        const char* what;
        int network = 1;
        int shownFlag = 0;
        // Compared with the current day, which the test scripts as 5 for the whole table: 5 means
        // already shown today, while 4 and the default -1 let the prompt through.
        int lastDay = -1;
        bool feature = true;
        // No value is scripted as a null text from the platform, which leads to the 2.5 window.
        std::optional<std::string> online = std::nullopt;
        int designMode = 0;
        // Measured against firstTimes: 49 against 50 is too early, 100 against 50 passes. With a
        // first time of 0 the prompt is shown even at a run time of 0, and the line checked there
        // carries no times.
        int runTime = 100;
        float firstTimes = 50;
        int organic = 1;
        bool procedure = true;
        int windowCount = 0;
        bool versionPackage = false;
        // Expected. A version package logs nothing: it is a release build.
        bool shown = true;
        // Part of a line the log must contain. Left empty, it checks nothing, so it does not prove
        // that the log stayed silent.
        std::string line = "";
        std::vector<QRXSDK::EvaluateStyle> windows = {};
        std::vector<std::string> rewarded = {};
    };
    // The online value picks the path. "0" refuses, "2.4" picks that window, and "3.4" or "3.5"
    // start the rewarded flow. If the rewarded flow meets an unknown user type (-1), it falls back
    // to the 2.5 window. A version package opens no ordinary window, so that fallback ends in a
    // refusal there, while the rewarded flow itself still starts.
    const Case cases[] = {
        {.what = "no network", .network = 0, .shown = false, .line = "显示评价失败----网络未打开"},
        {.what = "shown for good", .shownFlag = 1, .shown = false, .line = "显示评价失败----已经弹出了评价"},
        {.what = "shown today", .lastDay = 5, .shown = false, .line = "显示评价失败----今天已经弹出了评价了"},
        {.what = "shown yesterday",
         .lastDay = 4,
         .line = "App运行时长为[100],设置的评价第一次显示时间为[50] 是否显示评价[True]",
         .windows = {QRXSDK::EvaluateStyle::new2Point5}},
        {.what = "feature off", .feature = false, .shown = false, .line = "显示评价失败----评价开关被关闭"},
        {.what = "online 0", .online = "0", .shown = false, .line = "显示评价失败----pingjia2020在线参数为0"},
        {.what = "under review", .designMode = 1, .shown = false, .line = "显示评价失败----开了审核"},
        {.what = "too early", .runTime = 49, .shown = false, .line = "显示评价失败----时长还未达到"},
        {.what = "no first time set",
         .runTime = 0,
         .firstTimes = 0,
         .line = "是否显示评价[True]",
         .windows = {QRXSDK::EvaluateStyle::new2Point5}},
        {.what = "style 2.4",
         .online = "2.4",
         .line = "App运行时长为",
         .windows = {QRXSDK::EvaluateStyle::new2Point4}},
        {.what = "version package: no window, not shown",
         .online = "2.4",
         .versionPackage = true,
         .shown = false},
        {.what = "rewarded, type unknown",
         .online = "3.4",
         .organic = -1,
         .line = "在线参数配置了激励评价，但是平台获取不到用户类型。使用2.5评价",
         .windows = {QRXSDK::EvaluateStyle::new2Point5}},
        {.what = "rewarded, type unknown, version package",
         .online = "3.5",
         .organic = -1,
         .versionPackage = true,
         .shown = false},
        {.what = "rewarded, organic",
         .online = "3.4",
         .organic = 0,
         .shown = false,
         .line = "显示激励评价失败----该用户是自然量用户"},
        {.what = "rewarded, no procedure",
         .online = "3.4",
         .procedure = false,
         .shown = false,
         .line = "显示激励评价失败----激励评价流程未赋值，请调用:SetDriveEvaluateProcedure"},
        {.what = "rewarded after a window",
         .online = "3.5",
         .windowCount = 1,
         .shown = false,
         .line = "显示激励评价失败----已经显示了普通评价"},
        {.what = "rewarded", .online = "3.5", .line = "使用激励评价", .rewarded = {"3.5"}},
        {.what = "rewarded, version package", .online = "3.4", .versionPackage = true, .rewarded = {"3.4"}},
    };
    // Scripted once before the loop, since it is the same for each row; answers stay in place
    // until they are scripted again.
    phone.Answer("getDaysByFirstLaunch", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        phone.Answer("getNetworkingStateStatic", c.network);
        phone.Answer("isShowEvaluate", c.feature);
        phone.Answer("getDesignModeStatic", c.designMode);
        phone.Answer("getDurationTimeStatic", c.runTime);
        phone.Answer("getOrganicInstallStatic", c.organic);
        if (c.online) {
            phone.Answer("getOnlineConfigParams", *c.online);
        } else {
            // The null has to be scripted explicitly, or the online text of an earlier row would
            // still answer.
            phone.Answer("getOnlineConfigParams", platform::NullText{});
        }
        // The results are dropped: these two calls are made for their effect, with true as the
        // second argument. They must come after this row's answers are scripted and before
        // ShowEvaluate_M decides.
        QRXSDKManager::Instance()->GetSDKOpenFunctionState(SDKOpenFunction::ShowEvaluate, true);
        QRXSDKManager::Instance()->GetSDKOpenFunctionState(SDKOpenFunction::DesignMode, true);
        // Stored values outlive a row, so all three are written again and the decision rests on
        // this row's inputs alone.
        GlobalData::SetIsShowEvaluate(c.shownFlag);
        GlobalData::SetLastShowEvaluateUIDay(c.lastDay);
        GlobalData::SetShowEvaluateUICount(c.windowCount);
        GameFramework::AppSetting::IsVersionPackage = c.versionPackage;
        user->SetFirstEvaluateTimes(c.firstTimes);
        // Created even when the row passes nullptr to the manager, so that the started list can be
        // read afterwards; in that row it must be empty.
        auto procedure = std::make_shared<RecordingDriveEvaluate>();
        user->SetDriveEvaluateProcedure(c.procedure ? procedure : nullptr);

        LogCapture log;
        int closed = 0;
        EXPECT_EQ(user->ShowEvaluate_M([&closed] { ++closed; }), c.shown);
        EXPECT_TRUE(c.line.empty() || log.Contains(c.line));
        // The window's layout, when one was shown: the value it was given decides it.
        std::vector<QRXSDK::EvaluateStyle> windows;
        // Instance() is null when no window was opened, which leaves the list empty and matches
        // rows that expect none.
        if (const QRXSDK::EvaluateUI* window = QRXSDK::EvaluateUI::Instance()) {
            windows.push_back(window->style);
        }
        // Takes the window away so that the next row does not find it; its style has been copied
        // by now.
        QRXSDK::EvaluateUI::Reset();
        EXPECT_EQ(windows, c.windows);
        EXPECT_EQ(procedure->started, c.rewarded);
        EXPECT_EQ(closed, 0);  // only the window calls it
    }
}

TEST_F(AppUserManagerTest, LoginAnswersReachTheStoredCallback) {
    std::vector<std::pair<int, std::string>> answers;
    // Stores the callback and asks the platform to log in. The messages below then play the
    // platform's part, and the one stored callback answers each of them.
    user->LoginComStatic_Override(
        1, [&answers](int code, const std::string& info) { answers.emplace_back(code, info); });
    EXPECT_EQ(phone.Calls().back(), kGame + "loginComStatic(inOrOut=1)");
    struct Case {
        const char* data;
        int code;
        std::string info;
    };
    // The code may be text or a number: "200" gives 200 and 7 gives 7. A code that is no number
    // becomes 0 and missing user info becomes "". Text that is not JSON still calls back, with 0
    // and "", so a caller waiting for an answer gets one.
    const Case cases[] = {
        {R"({"code":"200","userInfo":"{userId=1, password=abc}"})", 200, "{userId=1, password=abc}"},
        {R"({"code":"x","userInfo":"u"})", 0, "u"},
        {R"({"code":7})", 7, ""},
        {"not json", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        answers.clear();
        LogCapture log;
        EXPECT_TRUE(user->ReceiveMessage("loginCallback", c.data));
        // Stops the test here on a wrong count, because the next lines index the first entry.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.code);
        EXPECT_EQ(answers[0].second, c.info);
        EXPECT_FALSE(log.Contains("abc"));  // the password never reaches the log
    }
}

// A login flow that takes the bridge's user manager down when the answer arrives.
class DestroyingLogin : public GameFramework::ILoginProcedure {
public:
    AppUserManager* target = nullptr;
    int answers = 0;
    void LoginInvalid() override {}
    void Init(const std::string&) override {}
    // Runs inside the manager's own loginCallback, so when this returns the manager that called it
    // no longer exists.
    void loginCallback(int, const std::string&) override {
        ++answers;
        engine::DestroyImmediate(target);
    }
};

// The login flow hears the answer before the stored callback does. After the flow has destroyed
// the manager, loginCallback must stop without touching its members, which is why the callback
// count stays at 0.
TEST_F(AppUserManagerTest, ALoginFlowThatDestroysTheManagerEndsTheAnswer) {
    auto login = std::make_shared<DestroyingLogin>();
    login->target = user;
    // The test keeps its own shared pointer, so the flow outlives the manager and its answer count
    // can still be read at the end.
    user->LoginProcedure = login;
    int callbacks = 0;
    user->LoginComStatic_Override(1, [&callbacks](int, const std::string&) { ++callbacks; });
    user->loginCallback(R"({"code":"200"})");
    EXPECT_EQ(login->answers, 1);
    EXPECT_EQ(callbacks, 0);
    // Destruction also clears the static instance, so code that goes through Instance() sees null
    // and not a dead object.
    EXPECT_EQ(AppUserManager::Instance(), nullptr);
}

TEST_F(AppUserManagerTest, SharingUsesTheOnlineTextOrTheDefaultTitle) {
    phone.Answer("getShareUrl", std::string("https://s/1"));
    for (const auto& [online, text] : {std::pair<std::string, std::string>{"", "Play!https://s/1"},
                                       std::pair<std::string, std::string>{"Join", "Joinhttps://s/1"}}) {
        SCOPED_TRACE(online);
        phone.Answer("getOnlineConfigParams", online);
        phone.ClearCalls();
        AppUserManager::ShowShare("Play!", "ignored");
        // Just the last call is compared. Title and content carry the same joined text, and the
        // second argument of ShowShare does not appear.
        EXPECT_EQ(phone.Calls().back(),
                  kGame + "shareText(title=" + text + ",content=" + text + ",url=https://s/1)");
    }
    phone.ClearCalls();
    AppUserManager::ShowShareApp(2, "T", "C", {"a", "b"});
    // The text list is joined as [a,b]. The image file and count, which the caller did not give,
    // arrive as empty and 0.
    EXPECT_EQ(phone.Calls(),
              std::vector<std::string>{"com.vostrel.game.helper.ShareHelper.shareApp(Sharetype=2,title=T,"
                                       "content=C,imgFile=,Args=[a,b],count=0)"});
}

TEST_F(AppUserManagerTest, ThePlayTimeNoticeIsHostedUnderTheBridge) {
    // An ASSERT, since the lines below dereference the notice. It exists as soon as the manager
    // has been added, before any request to show it.
    ASSERT_TRUE(user->AntiAddictionPrefab);
    EXPECT_EQ(user->AntiAddictionPrefab->GetTransform()->Parent(), user->GetObject()->GetTransform());
    ASSERT_NE(user->AntiAddictionPrefab->GetComponent<QRXSDK::AntiAddiction>(), nullptr);
    // Not a Chinese phone: the request does nothing, the notice stays prepared.
    phone.Answer("getSystemLanguage", 2);
    // With the language scripted as 2 the request ends early, so the shown flag stays false.
    // Closing a notice that was never shown leaves the close flag false as well.
    user->ShowAntiAddiction(true, 12.0f, engine::Color{1, 1, 1, 1}, "适龄提示");
    EXPECT_FALSE(QRXSDK::AntiAddiction::IsShowAntiAddiction);
    user->CloseAntiAddiction();
    EXPECT_FALSE(QRXSDK::AntiAddiction::IsCloseAntiAddiction);
}

}  // namespace
