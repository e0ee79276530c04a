/*
 * Runs the static AppInfoManager wrappers against a scripted phone and compares the value handed
 * back, the platform calls recorded and the lines logged. Answers are scripted before a wrapper is
 * called, and recorded calls are cleared between cases so that each comparison sees one case.
 * AppSetting::IsIgnoreSDK is global state that the tests switch to compare normal and ignored
 * behaviour. The last test runs the other way: a message goes into a manager component and comes
 * out through a callback stored earlier.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/AppSetting.h"
#include "sdk/AppInfoManager.h"
#include "sdk/QRXSDKManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using QRXSDK::AppInfoManager;
using testing_support::LogCapture;
using testing_support::ScriptedPhone;

// Tail expected after a logged text when whole texts are compared. The match is byte for byte,
// leading newline included; checks made with Contains can leave it out.
const std::string kCode = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";
// Prefix for calls that go to this platform class. The online parameter calls go to
// BaseActivityHelper, so their expected text is spelled out in full.
const std::string kGame = "com.vostrel.game.GameActHelper.";

// Keeps a null answer apart from an empty one: no value becomes "<null>", while an empty text
// stays "".
std::string Show(const AppInfoManager::Text& text) {
    return text ? *text : "<null>";
}

class AppInfoManagerTest : public ::testing::Test {
protected:
    ScriptedPhone phone;
};

// A sample of each kind: the call and line made, the answer, and nothing while ignored.
TEST_F(AppInfoManagerTest, QueriesCallThePlatformOnceAndAnswerDefaultsWhileIgnored) {
    // Answers are typed as the platform would give them. The install time 1700000000000 does not
    // fit in 32 bits, so a narrowing on the way would change the text compared below.
    phone.Answer("getVersionName", std::string("1.2.0"));
    phone.Answer("getAppChannelId", 1);
    phone.Answer("getFirstInstallTime", std::int64_t{1700000000000});
    phone.Answer("isWifi", true);
    phone.Answer("getOnlineConfigParams", std::string("2.5"));
    // A null text comes back as no value, yet its log line shows empty brackets, the same as an
    // empty text would.
    phone.Answer("getOnlineConfigParamsByAppVer", platform::NullText{});
    struct Case {
        const char* what;
        // Returns text so that wrappers with different result types fit one table; the wrappers
        // without a result return "".
        std::function<std::string()> run;
        std::string answer;
        std::string call;
        std::string line;
        std::string ignoredAnswer;
    };
    // A bool takes two forms here: std::to_string(true) gives "1" for the answer, while the log
    // line spells it True.
    const Case cases[] = {
        {"GetVersionName", [] { return Show(AppInfoManager::GetVersionName()); }, "1.2.0",
         kGame + "getVersionName()", "调用安卓getVersionName::  返回值为：[1.2.0]", "<null>"},
        {"GetAppChannelId", [] { return std::to_string(AppInfoManager::GetAppChannelId()); }, "1",
         kGame + "getAppChannelId()", "调用安卓getAppChannelId::  返回值为：[1]", "0"},
        {"GetFirstInstallTime", [] { return std::to_string(AppInfoManager::GetFirstInstallTime()); },
         "1700000000000", kGame + "getFirstInstallTime()",
         "调用安卓getFirstInstallTime::  返回值为：[1700000000000]", "0"},
        {"IsWifi", [] { return std::to_string(AppInfoManager::IsWifi()); }, "1", kGame + "isWifi()",
         "调用安卓isWifi::  返回值为：[True]", "0"},
        {"SetAppChannelId",
         [] {
             AppInfoManager::SetAppChannelId(0);
             return std::string();
         },
         "", kGame + "setAppChannelId(channelId=0)", "调用安卓setAppChannelId: channelId[0]", ""},
        {"JumpToAppSetting",
         [] {
             AppInfoManager::JumpToAppSetting();
             return std::string();
         },
         "", kGame + "jumpToAppSetting()", "调用安卓jumpToAppSetting: ", ""},
        {"GetOnlineConfigParams", [] { return Show(AppInfoManager::GetOnlineConfigParams("pingjia2020")); },
         "2.5", "com.vostrel.common.BaseActivityHelper.getOnlineConfigParams(param=pingjia2020)",
         "调用安卓getOnlineConfigParams:: param[pingjia2020] 返回值为：[2.5]", "<null>"},
        {"GetOnlineConfigParamsByAppVer",
         [] { return Show(AppInfoManager::GetOnlineConfigParamsByAppVer("EnShare")); }, "<null>",
         "com.vostrel.common.BaseActivityHelper.getOnlineConfigParamsByAppVer(param=EnShare)",
         "调用安卓getOnlineConfigParamsByAppVer:: param[EnShare] 返回值为：[]", "<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be set again on each pass, because the second half of the pass before left it
        // true.
        GameFramework::AppSetting::IsIgnoreSDK = false;
        phone.ClearCalls();
        LogCapture log;
        EXPECT_EQ(c.run(), c.answer);
        // Comparing with a list of one entry checks the call's text and also that it was made
        // once.
        EXPECT_EQ(phone.Calls(), std::vector<std::string>{c.call});
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line + kCode});

        // The same wrapper again with the SDK ignored: the scripted answers are still in place, so
        // a default coming back shows that the phone was not asked.
        GameFramework::AppSetting::IsIgnoreSDK = true;
        phone.ClearCalls();
        log.Clear();
        EXPECT_EQ(c.run(), c.ignoredAnswer);
        EXPECT_TRUE(phone.Calls().empty());
        EXPECT_TRUE(log.Lines().empty());
    }
}

// A present identifier is logged as [***] and an empty one as [], so the log still tells whether
// there was a value. GetIMEI and GetIMSI log two lines, one for the platform call and one for the
// manager; GetDeviceId logs just the first.
TEST_F(AppInfoManagerTest, DeviceIdentifiersNeverReachTheLog) {
    phone.Answer("getIMEI", std::string("861234567890123"));
    phone.Answer("getDeviceId", std::string("dev-42"));
    phone.Answer("getIMSI", std::string());
    LogCapture log;
    EXPECT_EQ(AppInfoManager::GetIMEI(), "861234567890123");
    EXPECT_EQ(AppInfoManager::GetDeviceId(), "dev-42");
    EXPECT_EQ(AppInfoManager::GetIMSI(), "");
    // The whole list is compared, so an extra line or a changed order fails as well as a value
    // that shows through.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "调用安卓getIMEI::  返回值为：[***]" + kCode,
                               "调用代理层getIMEI: 结果为:[***]" + kCode,
                               "调用安卓getDeviceId::  返回值为：[***]" + kCode,
                               "调用安卓getIMSI::  返回值为：[]" + kCode,
                               "调用代理层getIMSI: 结果为:[]" + kCode,
                           }));

    // The manager's own lines stay while the SDK is ignored; so do the three with no platform call.
    GameFramework::AppSetting::IsIgnoreSDK = true;
    // Drops the calls and lines of the first half, so that the checks below see just what happens
    // while ignored.
    phone.ClearCalls();
    log.Clear();
    EXPECT_EQ(AppInfoManager::GetAndroidId(), std::nullopt);
    EXPECT_EQ(AppInfoManager::GetIDFA(), std::nullopt);
    EXPECT_EQ(AppInfoManager::GetATTrackStateStatic(), 0);
    AppInfoManager::ShowAllowedUserATTrackStatic();
    EXPECT_TRUE(phone.Calls().empty());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "调用代理层getAndroidId: 结果为:[]" + kCode,
                               "调用代理层getIDFA: 结果为:[]" + kCode,
                               "调用代理层getATTrackStateStatic: 结果为:[0]" + kCode,
                               "调用代理层showAllowedUserATTrackStatic:" + kCode,
                           }));
}

// Ids from 3000 to 5000 pass quietly, both ends included. Outside that range an error is logged
// and a toast shown, but the id still goes to the platform: 2999 gives showToast and then
// setGameId(gameId=2999).
TEST_F(AppInfoManagerTest, GameIdsOutOfRangeAreReportedAndPassedOn) {
    struct Case {
        int id;
        bool wrong;
    };
    // The two edges of the range and their nearest neighbours outside it.
    for (const Case c : {Case{2999, true}, Case{3000, false}, Case{5000, false}, Case{5001, true}}) {
        SCOPED_TRACE(c.id);
        phone.ClearCalls();
        LogCapture log;
        AppInfoManager::SetGameId(c.id);
        const std::string id = std::to_string(c.id);
        std::vector<std::string> calls;
        if (c.wrong) {
            // Pushed before the setGameId call because the order is compared too: the toast comes
            // first.
            calls.push_back(kGame + "showToast(msg=GameID=[" + id + "]错误)");
            EXPECT_EQ(log.Texts(engine::LogLevel::Error),
                      std::vector<std::string>{"GameID=[" + id + "]错误"});
        } else {
            EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
        }
        calls.push_back(kGame + "setGameId(gameId=" + id + ")");
        EXPECT_EQ(phone.Calls(), calls);
        EXPECT_TRUE(log.Contains("调用安卓setGameId: gameId[" + id + "]"));
    }
}

TEST_F(AppInfoManagerTest, TheCountryAnswerFallsBackToTheLocalCode) {
    // The local code that the fallback returns. It differs from the FR in the messages, so the
    // result shows which source was used.
    phone.Answer("getOsCountryCode", std::string("DE"));
    // ReceiveMessage and the callback method need a live component, unlike the static wrappers;
    // the one added here is also what Instance() returns.
    AppInfoManager* info = QRXSDK::QRXSDKManager::Instance()->AddSdkMonoComponent<AppInfoManager>();
    ASSERT_EQ(AppInfoManager::Instance(), info);

    info->OnlineIsoCountryCodeCallback(R"({"result":"FR"})");  // no callback yet: nothing happens

    std::vector<std::string> codes;
    AppInfoManager::GetOnlineOsCountryCode_Override(
        [&codes](const std::string& code) { codes.push_back(code); });
    // This call just starts the request. The answer comes later as a message, which the test sends
    // itself below.
    EXPECT_EQ(phone.Calls().back(), kGame + "getOnlineOsCountryCode()");
    struct Case {
        const char* data;
        std::string code;
        bool fallback;
    };
    // A missing member, an empty text, an array and unreadable text all lead to the local DE. A
    // number is no reason to fall back: 7 is passed on as the text "7".
    const Case cases[] = {
        {R"({"result":"FR"})", "FR", false},
        {R"({"other":"FR"})", "DE", true},
        {R"({"result":""})", "DE", true},
        {R"(["FR"])", "DE", true},
        {"not json", "DE", true},
        {R"({"result":7})", "7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // The same stored callback appends here on each pass, so the codes of the case before must
        // go first.
        codes.clear();
        LogCapture log;
        // The message is routed by method name, and true means that a handler was found. An
        // unknown name gives false, as checked after the loop.
        EXPECT_TRUE(info->ReceiveMessage("OnlineIsoCountryCodeCallback", c.data));
        EXPECT_EQ(codes, std::vector<std::string>{c.code});  // the callback stays stored
        EXPECT_EQ(log.Contains("AppInfo:通过在线参数获取的设备地区为null，调用本地的："), c.fallback);
        EXPECT_TRUE(log.Contains(std::string("AppInfo:收到设备地区回调：") + c.data));
    }
    EXPECT_FALSE(info->ReceiveMessage("somethingElse", "{}"));
}

}  // namespace
