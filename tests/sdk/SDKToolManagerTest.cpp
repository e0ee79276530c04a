/*
 * Checks the static calls of SDKToolManager against a scripted phone: what reaches the platform,
 * what is logged and what comes back. A table covers plain calls with the SDK in use and ignored.
 * The other tests take calls that add a step of their own: a proxy log line, masked text, a
 * permission or preference, a language test, or a callback held until the platform's message
 * arrives. Tests that need waking, messages or a first frame attach the component through
 * QRXSDKManager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Destroy.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/LangModule.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKToolManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using QRXSDK::SDKToolManager;
using testing_support::LogCapture;
using testing_support::ScriptedPhone;

const std::string kCode = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";
// Class part of the expected calls. SetAppDebugStatic is the exception in the table below and
// spells out its own class.
const std::string kGame = "com.vostrel.game.GameActHelper.";

// Prints a null answer as a visible word, so that a table can expect null without dereferencing
// it.
std::string Show(const SDKToolManager::Text& text) {
    return text ? *text : "<null>";
}

// Adapts a call without a result to the table's function type by returning an empty string after
// it. The callable is captured by value, so the stored function does not depend on the argument's
// lifetime.
template <class F>
std::function<std::string()> Void(F f) {
    return [f] {
        f();
        return std::string();
    };
}

class SDKToolManagerTest : public ::testing::Test {
protected:
    ScriptedPhone phone;
};

// The platform call and line of each kind of tool, and nothing while the SDK is ignored.
TEST_F(SDKToolManagerTest, ToolsCallThePlatformOnceAndNothingWhileIgnored) {
    // No answer is scripted for createQRcodeSyncStatic, which is why its row expects null even
    // with the SDK in use; its log line shows that null as empty brackets. The scripted answers
    // differ from the ignored defaults, 0 and null, so the two halves of a row cannot pass for
    // each other.
    phone.Answer("getNetworkingStateStatic", 1);
    phone.Answer("isAppInstalled", true);
    phone.Answer("getNetworkTypeStatic", std::string("wifi"));
    phone.Answer("checkSensitiveWord", std::string("ok"));
    phone.Answer("getPhotoCameraAuthorizationStateStatic", 3);
    struct Case {
        const char* what;
        std::function<std::string()> run;
        std::string answer;
        std::string call;
        std::string line;
        std::string ignoredAnswer;
    };
    // The noted call and the log line spell a bool differently: SetAudioFocus(true) gives
    // isAudioFocus=true in the call and [True] in the line. Lines of calls with a result have two
    // colons after the name and end in the returned value; the others have one colon and stop
    // after the arguments.
    const Case cases[] = {
        {"VibrateStatic", Void([] { SDKToolManager::VibrateStatic(250, 2); }), "",
         kGame + "vibrateStatic(milliseconds=250,shakeLevel=2)",
         "调用安卓vibrateStatic: milliseconds[250]shakeLevel[2]", ""},
        {"ShowExitDialog", Void([] { SDKToolManager::ShowExitDialog(); }), "", kGame + "showExitDialog()",
         "调用安卓showExitDialog: ", ""},
        {"OpenUrl", Void([] { SDKToolManager::OpenUrl("https://a.b/c"); }), "",
         kGame + "openUrl(url=https://a.b/c)", "调用安卓openUrl: url[https://a.b/c]", ""},
        {"Copy2SystemDCIM", Void([] { SDKToolManager::Copy2SystemDCIM("/p/shot.png"); }), "",
         kGame + "copy2SystemDCIM(copyFile=/p/shot.png)", "调用安卓copy2SystemDCIM: copyFile[/p/shot.png]",
         ""},
        {"IsAppInstalled", [] { return std::to_string(SDKToolManager::IsAppInstalled(7)); }, "1",
         kGame + "isAppInstalled(id=7)", "调用安卓isAppInstalled:: id[7] 返回值为：[True]", "0"},
        {"GetNetworkingStateStatic",
         [] { return std::to_string(SDKToolManager::GetNetworkingStateStatic()); }, "1",
         kGame + "getNetworkingStateStatic()", "调用安卓getNetworkingStateStatic::  返回值为：[1]", "0"},
        {"GetNetworkTypeStatic", [] { return Show(SDKToolManager::GetNetworkTypeStatic()); }, "wifi",
         kGame + "getNetworkTypeStatic()", "调用安卓getNetworkTypeStatic::  返回值为：[wifi]", "<null>"},
        {"CheckSensitiveWord", [] { return Show(SDKToolManager::CheckSensitiveWord("hi")); }, "ok",
         kGame + "checkSensitiveWord(content=hi)", "调用安卓checkSensitiveWord:: content[hi] 返回值为：[ok]",
         "<null>"},
        {"CreateQRcodeSyncStatic",
         [] { return Show(SDKToolManager::CreateQRcodeSyncStatic("x", 64, 32, 1)); }, "<null>",
         kGame + "createQRcodeSyncStatic(content=x,widthPix=64,heightPix=32,padding=1)",
         "调用安卓createQRcodeSyncStatic:: content[x]widthPix[64]heightPix[32]padding[1] 返回值为：[]",
         "<null>"},
        {"SetAudioFocus", Void([] { SDKToolManager::SetAudioFocus(true); }), "",
         kGame + "setAudioFocus(isAudioFocus=true)", "调用安卓setAudioFocus: isAudioFocus[True]", ""},
        {"SetEffectsVolume", Void([] { SDKToolManager::SetEffectsVolume(0.5f); }), "",
         kGame + "setEffectsVolume(volume=0.5)", "调用安卓setEffectsVolume: volume[0.5]", ""},
        {"CreateUserNotificationInfoStatic",
         Void([] { SDKToolManager::CreateUserNotificationInfoStatic("T", "C", "2026-01-01", 2); }), "",
         kGame + "createUserNotificationInfoStatic(title=T,content=C,dateStr=2026-01-01,type=2)",
         "调用安卓createUserNotificationInfoStatic: title[T]content[C]dateStr[2026-01-01]type[2]", ""},
        {"GetPhotoCameraAuthorizationStateStatic",
         [] { return std::to_string(SDKToolManager::GetPhotoCameraAuthorizationStateStatic(1)); }, "3",
         kGame + "getPhotoCameraAuthorizationStateStatic(ptype=1)",
         "调用安卓getPhotoCameraAuthorizationStateStatic:: ptype[1] 返回值为：[3]", "0"},
        {"NotifyGameStart_Override", Void([] { SDKToolManager::NotifyGameStart_Override(); }), "",
         kGame + "notifyGameStartStatic()", "调用安卓notifyGameStartStatic: ", ""},
        {"SetAppDebugStatic", Void([] { SDKToolManager::SetAppDebugStatic(1); }), "",
         "com.vostrel.common.BaseActivityHelper.setAppDebugStatic(debug=1)",
         "调用安卓setAppDebugStatic: debug[1]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFramework::AppSetting::IsIgnoreSDK = false;
        phone.ClearCalls();
        LogCapture log;
        EXPECT_EQ(c.run(), c.answer);
        EXPECT_EQ(phone.Calls(), std::vector<std::string>{c.call});
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line + kCode});

        GameFramework::AppSetting::IsIgnoreSDK = true;
        phone.ClearCalls();
        log.Clear();
        EXPECT_EQ(c.run(), c.ignoredAnswer);
        EXPECT_TRUE(phone.Calls().empty());
        EXPECT_TRUE(log.Lines().empty());
    }
}

// The proxy line follows the platform's line and is not covered by the ignore switch. With the SDK
// in use PlayEffect gives two lines, both with 5; ignored, it gives the proxy line alone, with the
// default 0.
TEST_F(SDKToolManagerTest, ProxyLinesAreWrittenWhileIgnoredToo) {
    phone.Answer("playEffect", 5);
    phone.Answer("getEffectsVolume", 0.75f);
    {
        LogCapture log;
        EXPECT_EQ(SDKToolManager::PlayEffect("s/hit", false), 5);
        EXPECT_EQ(SDKToolManager::GetEffectsVolume(), 0.75f);
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                                   "调用安卓playEffect:: path[s/hit]isLoop[False] 返回值为：[5]" + kCode,
                                   "调用代理层playEffect:path[s/hit]isLoop[False] 结果为:[5]" + kCode,
                                   "调用安卓getEffectsVolume::  返回值为：[0.75]" + kCode,
                                   "调用代理层getEffectsVolume: 结果为:[0.75]" + kCode,
                               }));
    }
    GameFramework::AppSetting::IsIgnoreSDK = true;
    phone.ClearCalls();
    LogCapture log;
    // Optional arguments appear in the line when they are passed: two arguments gave path and
    // isLoop above, five add pitch, pan and gain in that order.
    EXPECT_EQ(SDKToolManager::PlayEffect("s/hit", true, 1.5f, -1, 0.25f), 0);
    EXPECT_FALSE(SDKToolManager::CanShowOppoGameCenterStatic());
    EXPECT_TRUE(phone.Calls().empty());
    EXPECT_EQ(
        log.Texts(),
        (std::vector<std::string>{
            "调用代理层playEffect:path[s/hit]isLoop[True]pitch[1.5]pan[-1]gain[0.25] 结果为:[0]" + kCode,
            "调用代理层canShowOppoGameCenterStatic: 结果为:[False]" + kCode,
        }));
}

// The mask belongs to the log alone. The phone still gets the copied text in full and the caller
// gets the real clipboard, while the argument of one call and the result of the other are both
// written as ***.
TEST_F(SDKToolManagerTest, TheClipboardsTextIsNotLogged) {
    phone.Answer("getClipboardMsg", std::string("invite code 8812"));
    LogCapture log;
    SDKToolManager::CopyMsgToClipboard("secret 1234");
    EXPECT_EQ(SDKToolManager::GetClipboardMsg(), "invite code 8812");
    EXPECT_EQ(phone.Calls(), (std::vector<std::string>{kGame + "copyMsgToClipboard(msg=secret 1234)",
                                                       kGame + "getClipboardMsg()"}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"调用安卓copyMsgToClipboard: msg[***]" + kCode,
                                                     "调用安卓getClipboardMsg::  返回值为：[***]" + kCode}));
}

TEST_F(SDKToolManagerTest, VibrationAndNotificationsFollowTheirPermissions) {
    GameFramework::UserDataPrefs::OnInit();
    SDKToolManager::VibrateStatic_Override(100, 1);  // the preference is off by default
    EXPECT_TRUE(phone.Calls().empty());
    // This gate is a stored preference, so the refused vibration above did not reach the phone
    // even as a question. The notifications below ask the phone instead.
    GameFramework::GlobalData::SetVibration(1);
    SDKToolManager::VibrateStatic_Override(100, 1);
    EXPECT_EQ(phone.Calls(),
              std::vector<std::string>{kGame + "vibrateStatic(milliseconds=100,shakeLevel=1)"});

    for (const int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        phone.Answer("isAllowedUserNotificationStatic", allowed);
        phone.ClearCalls();
        SDKToolManager::CreateBadgeNumberNotificationInfoStatic_Override("d");
        SDKToolManager::CreateUserNotificationInfoStatic_Override("t", "c", "d", 1);
        // Permission is asked again for each notification, not remembered. With 1 the list is ask,
        // create badge, ask, create user notification; with 0 it is the two questions and nothing
        // else.
        std::vector<std::string> calls = {kGame + "isAllowedUserNotificationStatic()"};
        if (allowed != 0) {
            calls.push_back(kGame + "createBadgeNumberNotificationInfoStatic(dateStr=d)");
        }
        calls.push_back(kGame + "isAllowedUserNotificationStatic()");
        if (allowed != 0) {
            calls.push_back(kGame + "createUserNotificationInfoStatic(title=t,content=c,dateStr=d,type=1)");
        }
        EXPECT_EQ(phone.Calls(), calls);

        phone.ClearCalls();
        LogCapture log;
        SDKToolManager::CheckAllowedUserNotification();
        EXPECT_TRUE(log.Contains("检查APP是否拥有消息权限结果=" + std::to_string(allowed)));
        EXPECT_EQ(log.Contains("请求开启通知权限"), allowed == 0);
        // One call is the question; a refusal adds a second one, along with the logged request to
        // turn notifications on.
        EXPECT_EQ(phone.Calls().size(), allowed == 0 ? 2u : 1u);
    }
}

TEST_F(SDKToolManagerTest, TheCameraAnswerReachesTheStoredCallback) {
    // The component has to exist, since the platform's answer comes in through its ReceiveMessage.
    // Waking it also puts a call on the phone's list, hence back() below.
    SDKToolManager* tools = QRXSDK::QRXSDKManager::Instance()->AddSdkMonoComponent<SDKToolManager>();
    std::vector<std::pair<int, int>> answers;
    SDKToolManager::ShowPhotoCameraAuthorizationStatic_Override(
        2, [&answers](int type, int result) { answers.emplace_back(type, result); });
    EXPECT_EQ(phone.Calls().back(), kGame + "showPhotoCameraAuthorizationStatic(ptype=2)");
    struct Case {
        const char* data;
        std::pair<int, int> answer;
        std::string line;
    };
    // type and result are read as numbers whether they arrive as JSON numbers or as text; a
    // missing or non-numeric value counts as 0, so "x" gives 0 and "1" gives 1. The log line keeps
    // the raw text, or empty brackets when there was none. Data that is not JSON still reaches the
    // callback, as 0 and 0. The callback was given once and serves all four messages.
    const Case cases[] = {
        {R"({"type":2,"result":"x"})", {2, 0}, "videoFlag[2] result[x] "},
        {R"({"type":"1","result":1})", {1, 1}, "videoFlag[1] result[1] "},
        {R"({"result":"1"})", {0, 1}, "videoFlag[] result[1] "},
        {"not json", {0, 0}, "videoFlag[] result[] "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        answers.clear();
        LogCapture log;
        EXPECT_TRUE(tools->ReceiveMessage("showPhotoCameraAuthorizationCallback", c.data));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.answer);
        EXPECT_TRUE(log.Contains("解析相机/相册权限申请回调：" + c.line));
    }
}

TEST_F(SDKToolManagerTest, ADebugBuildWarnsOnceAtStartUnlessItIsAVersionPackage) {
    testing_support::Harness h;
    for (const bool versionPackage : {false, true}) {
        SCOPED_TRACE(versionPackage);
        GameFramework::AppSetting::IsVersionPackage = versionPackage;
        phone.Answer("isDebugVersion", true);
        phone.ClearCalls();
        SDKToolManager* tools = QRXSDK::QRXSDKManager::Instance()->AddSdkMonoComponent<SDKToolManager>();
        ASSERT_NE(tools, nullptr);
        h.Step();
        const std::vector<std::string> toast = {kGame + "showToast(msg=请注意，这个包是测试包！！！！)"};
        std::vector<std::string> calls = phone.Calls();
        // Waking asks for the debug flag first, so there is one entry to remove in both passes;
        // what is left is the toast or nothing.
        calls.erase(calls.begin());  // the debug query
        EXPECT_EQ(calls, versionPackage ? std::vector<std::string>{} : toast);
        // Without this the second pass would get the existing component back, which does not wake
        // again, and the changed package flag would go untested.
        engine::DestroyImmediate(tools);
    }
}

// The checked form asks the platform only on a simplified-Chinese phone.
TEST_F(SDKToolManagerTest, SensitiveWordsAreCheckedOnlyOnASimplifiedChinesePhone) {
    phone.Answer("checkSensitiveWord", std::string("**"));
    // No language is scripted yet, and the phone counts as simplified Chinese without one, so the
    // word goes to the platform.
    EXPECT_EQ(Show(SDKToolManager::CheckSensitiveWord_M("bad")), "**");

    phone.Answer("getSystemLanguage", 2);
    // Asked before ClearCalls, so whatever it calls is not counted. After that the checked form
    // has to manage without any platform call, even one for the language.
    EXPECT_FALSE(GameFramework::LangModule::CheckIsChinaPhone());
    phone.ClearCalls();
    LogCapture log;
    EXPECT_EQ(Show(SDKToolManager::CheckSensitiveWord_M("bad")), "");
    EXPECT_TRUE(phone.Calls().empty());
    EXPECT_TRUE(log.Contains("目前手机为非简体环境不需要检测敏感词"));
}

}  // namespace
