/*
 * Drives the static entry points of the SDK managers against a scripted phone and checks the
 * returned value, the platform call and the log line. IsIgnoreSDK turns the same entry points into
 * silent calls with default answers. The managers are also attached as components through
 * QRXSDKManager, which gives them an Instance and lets them act on waking and stop on destruction.
 * The login tests work on static state in ILoginProcedure, so they set the account type and the
 * invalid flag before they ask IsUseServer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/resources/ILoginProcedure.h"
#include "sdk/AdsManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKToolManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using GameFramework::AccountType;
using GameFramework::ILoginProcedure;
using GameFramework::MsgArgs;
using GameFramework::MsgDispatcher;
using QRXSDK::AdsManager;
using QRXSDK::AppUserManager;
using QRXSDK::QRXSDKManager;
using QRXSDK::SDKToolManager;
using testing_support::ScriptedPhone;

// Tail that follows the text of the platform log lines compared here. Whole strings are compared,
// so a line without this tail fails.
const std::string kCode = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";

class SDKManagersTest : public ::testing::Test {
protected:
    ScriptedPhone phone;
};

// Every operation, with the SDK in use and ignored: the call and line it makes, and its answer.
TEST_F(SDKManagersTest, EachOperationCallsThePlatformOnceOrNotAtAllWhileIgnored) {
    phone.Answer("getGameHomePageEngineStatic", 1);
    phone.Answer("getDaysByFirstLaunch", 12);
    phone.Answer("isDebugVersion", true);
    struct Case {
        const char* what;
        std::function<std::string()> run;  // the answer as text
        std::string answer;
        std::string call;
        std::string line;
        std::string ignoredAnswer;
    };
    // Answers pass through std::to_string while the log line spells a bool as a word:
    // IsDebugVersion gives 1 and logs [True]. Calls without a result return an empty string so
    // that they fit the same function type.
    const Case cases[] = {
        {"IsGameHomeThisEngine", [] { return std::to_string(SDKToolManager::IsGameHomeThisEngine()); }, "1",
         "com.vostrel.game.GameActHelper.getGameHomePageEngineStatic()",
         "调用安卓getGameHomePageEngineStatic::  返回值为：[1]", "0"},
        {"GoUnionGameHomeStatic",
         [] {
             SDKToolManager::GoUnionGameHomeStatic();
             return std::string();
         },
         "", "com.vostrel.game.GameActHelper.goUnionGameHomeStatic()", "调用安卓goUnionGameHomeStatic: ", ""},
        {"ShowUnionGameStatic",
         [] {
             SDKToolManager::ShowUnionGameStatic(3, "Other");
             return std::string();
         },
         "", "com.vostrel.game.GameActHelper.showUnionGameStatic(gameType=3,gameName=Other)",
         "调用安卓showUnionGameStatic: gameType[3]gameName[Other]", ""},
        {"GetDaysByFirstLaunch", [] { return std::to_string(SDKToolManager::GetDaysByFirstLaunch()); }, "12",
         "com.vostrel.game.GameActHelper.getDaysByFirstLaunch()",
         "调用安卓getDaysByFirstLaunch::  返回值为：[12]", "0"},
        {"IsDebugVersion", [] { return std::to_string(SDKToolManager::IsDebugVersion()); }, "1",
         "com.vostrel.game.GameActHelper.isDebugVersion()", "调用安卓isDebugVersion::  返回值为：[True]",
         "0"},
        {"HideBannerStatic",
         [] {
             AdsManager::HideBannerStatic();
             return std::string();
         },
         "", "com.vostrel.ad.AdsManagerTemplate.hideBannerStatic()", "调用安卓hideBannerStatic: ", ""},
        {"ShowUpdateDalogStatic",
         [] {
             AppUserManager::ShowUpdateDalogStatic();
             return std::string();
         },
         "", "com.vostrel.game.GameActHelper.showUpdateDalogStatic()", "调用安卓showUpdateDalogStatic: ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case because the second half of the previous one leaves it true. The
        // one-element vectors below also check the count: a doubled platform call or log line
        // fails.
        GameFramework::AppSetting::IsIgnoreSDK = false;
        phone.ClearCalls();
        testing_support::LogCapture log;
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

// Attaching the component wakes it, and waking stores the platform's debug answer behind
// IsDebugVer. The single call counted at the end covers both AddSdkMonoComponent calls: the second
// returns the existing component and asks nothing.
TEST_F(SDKManagersTest, TheToolsManagerReadsTheDebugFlagWhenItWakes) {
    EXPECT_FALSE(SDKToolManager::IsDebugVer());
    EXPECT_EQ(SDKToolManager::Instance(), nullptr);
    phone.Answer("isDebugVersion", true);
    SDKToolManager* tools = QRXSDKManager::Instance()->AddSdkMonoComponent<SDKToolManager>();
    EXPECT_EQ(SDKToolManager::Instance(), tools);
    EXPECT_TRUE(SDKToolManager::IsDebugVer());
    EXPECT_EQ(QRXSDKManager::Instance()->AddSdkMonoComponent<SDKToolManager>(), tools);  // one only

    phone.Answer("isDebugVersion", false);  // read once, never refreshed
    EXPECT_TRUE(SDKToolManager::IsDebugVer());
    EXPECT_EQ(phone.Calls().size(), 1u);
}

TEST_F(SDKManagersTest, AnIgnoredToolsManagerIsNoDebugBuild) {
    // With true scripted, a false result can come only from the ignore switch. The switch has to
    // be set before the component wakes, since the flag is read at that moment.
    phone.Answer("isDebugVersion", true);
    GameFramework::AppSetting::IsIgnoreSDK = true;
    QRXSDKManager::Instance()->AddSdkMonoComponent<SDKToolManager>();
    EXPECT_FALSE(SDKToolManager::IsDebugVer());
    EXPECT_TRUE(phone.Calls().empty());
}

TEST_F(SDKManagersTest, TheAdsManagerExistsOnceAttached) {
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    AdsManager* ads = QRXSDKManager::Instance()->AddSdkMonoComponent<AdsManager>();
    ASSERT_EQ(AdsManager::Instance(), ads);
    ads->HideBanner();
    EXPECT_EQ(phone.Calls(),
              std::vector<std::string>{"com.vostrel.ad.AdsManagerTemplate.hideBannerStatic()"});
    engine::DestroyImmediate(ads);
    // Destruction clears the static Instance, so callers have to expect null after it as well as
    // before the first attach.
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(SDKManagersTest, TheDataServiceIsInUseOnlyForSignedInAccountsWithAValidLogin) {
    struct Case {
        AccountType type;
        bool invalid;
        bool inUse;
    };
    // Both conditions must hold: Tourist or Account as the type, and a login not marked invalid.
    // Account with invalid false gives true; Account with invalid true gives false.
    const Case cases[] = {
        {AccountType::None, false, false},      {AccountType::TryGame, false, false},
        {AccountType::OnlyLogin, false, false}, {AccountType::Tourist, false, true},
        {AccountType::Account, false, true},    {AccountType::Tourist, true, false},
        {AccountType::Account, true, false},
    };
    EXPECT_EQ(ILoginProcedure::accountType(), AccountType::None);
    EXPECT_FALSE(AppUserManager::IsUseServer());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ILoginProcedure::accountType(c.type);
        ILoginProcedure::SetLoginFlag(c.invalid);
        EXPECT_EQ(AppUserManager::IsUseServer(), c.inUse);
    }
}

// Notes when the data service rejected its login.
class RecordingLogin : public ILoginProcedure {
public:
    int invalidCalls = 0;
    void LoginInvalid() override { ++invalidCalls; }
    void Init(const std::string&) override {}
    void loginCallback(int, const std::string&) override {}
};

TEST_F(SDKManagersTest, ARejectedTokenMarksTheLoginInvalid) {
    AppUserManager* user = QRXSDKManager::Instance()->AddSdkMonoComponent<AppUserManager>();
    auto login = std::make_shared<RecordingLogin>();
    user->LoginProcedure = login;
    // IsUseServer is checked below as the opposite of marks. That needs an account type which uses
    // the service while its login is valid; with None it would be false in all the cases.
    ILoginProcedure::accountType(AccountType::Account);
    const std::string_view name = GameFramework::GlobalEventType::HttpServerErrorCode;

    struct Case {
        const char* what;
        MsgArgs args;
        bool marks;
    };
    // A mark takes the integer 1006 as first argument and a second argument after it. The integer
    // alone, or 1006 as text, is passed over.
    const Case cases[] = {
        {"another code", {404, std::string("not found")}, false},
        {"1006 alone", {1006}, false},
        {"1006 as text", {std::string("1006"), std::string("token")}, false},
        {"1006 with its message", {1006, std::string("token invalid")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ILoginProcedure::SetLoginFlag(false);
        login->invalidCalls = 0;
        MsgDispatcher::SendMessage(name, c.args);
        EXPECT_EQ(ILoginProcedure::GetLoginFlag(), c.marks);
        EXPECT_EQ(login->invalidCalls, c.marks ? 1 : 0);
        EXPECT_EQ(AppUserManager::IsUseServer(), !c.marks);
    }
    // The last case left the flag true, so it is lowered before the message without arguments,
    // which must not raise it again.
    ILoginProcedure::SetLoginFlag(false);
    MsgDispatcher::SendMessage(name);  // no arguments at all
    EXPECT_FALSE(ILoginProcedure::GetLoginFlag());

    // Gone with its component.
    engine::DestroyImmediate(user);
    // The same arguments marked the login above, so an unchanged flag here shows that the handler
    // went with its component.
    MsgDispatcher::SendMessage(name, MsgArgs{1006, std::string("token invalid")});
    EXPECT_FALSE(ILoginProcedure::GetLoginFlag());
    EXPECT_FALSE(MsgDispatcher::HasEventListener(name));
}

}  // namespace
