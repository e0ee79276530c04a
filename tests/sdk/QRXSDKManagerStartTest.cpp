// The start of the bridge, the feature states through their managers, the platform's callbacks to
// the SDK object, the back key, the restart key and the test-mode gesture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "sdk/AdsManager.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/IapManager.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKExtension.h"
#include "sdk/SDKToolManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using GameFramework::MsgArgs;
using GameFramework::MsgDispatcher;
using QRXSDK::QRXSDKManager;
using QRXSDK::SDKExtension;
using QRXSDK::SDKOpenFunction;
using ::testing::ElementsAre;
using testing_support::ScriptedPhone;

// The class name with its closing dot, as the phone records it in front of a method. It is a plain
// char pointer, so one side of each concatenation has to be made a std::string.
constexpr const char* kGame = "com.vostrel.game.GameActHelper.";

// Counts a message's sends.
struct MessageCount {
    // The handler holds a pointer to this object, so the counter must stay in place, neither moved
    // nor copied, for as long as the message can be sent.
    explicit MessageCount(std::string_view name) {
        MsgDispatcher::AddEventListener(name,
                                        GameFramework::EventHandler([this](const MsgArgs*) { ++count; }));
    }
    int count = 0;
};

// Instance() must adopt an existing object of that name and make it persistent. The start action
// and the cached feature answer are both set before the scene change and read after it, so losing
// either would show.
TEST(QRXSDKManagerStartTest, AnObjectOfItsNameIsTakenAndKeptAcrossSceneLoadsWithItsActionAndCache) {
    testing_support::Harness h;
    engine::SceneObject::Create("QRXSDKManager");  // in the active scene, not marked
    QRXSDKManager* manager = QRXSDKManager::Instance();
    EXPECT_TRUE(manager->GetObject()->GetScene()->IsPersistent());
    std::string started;
    manager->AdddStartGameAction([&started](const std::string& name) { started = name; });
    ScriptedPhone phone;
    phone.Answer("isShowVideoStatic", false);
    // Caches the false. The phone's answer turns to true further down, and a plain query after the
    // scene load must still give this one.
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::AdsVideo));

    engine::SceneManager::Register("Play", [] {});
    engine::SceneManager::LoadScene("Play");
    h.Step(2);
    ASSERT_EQ(QRXSDKManager::Instance(), manager);
    phone.Answer("isShowVideoStatic", true);
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::AdsVideo));  // still the cached answer
    phone.Send("startGameCallback", R"({"gameName":"Tower"})");
    h.Step();
    EXPECT_EQ(started, "Tower");
}

// InitSDK does its work in two stages. The manager components are there as soon as it returns, but
// the click actions arrive with the next step, so FunctionAction gives null before that step and a
// function after it.
TEST(QRXSDKManagerStartTest, TheFirstStartAddsTheManagersAndTheClickActionsAtTheEndOfTheFrame) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    ScriptedPhone phone;
    QRXSDKManager::InitSDK();
    QRXSDKManager* manager = QRXSDKManager::Instance();
    EXPECT_TRUE(manager->IsInstance);
    EXPECT_TRUE(log.Contains("初始化SDK"));
    std::vector<engine::Component*> components = manager->GetObject()->GetComponents<engine::Component>();
    // The object carries a Transform besides the SDK components; it is taken out so that the rest
    // can be compared in order, the SDK manager first and SDKToolManager last.
    std::erase(components, manager->GetObject()->GetComponent<engine::Transform>());
    EXPECT_THAT(components,
                ElementsAre(manager, QRXSDK::AdsManager::Instance(), QRXSDK::IapManager::Instance(),
                            QRXSDK::ReportManager::Instance(), QRXSDK::AppInfoManager::Instance(),
                            QRXSDK::AppUserManager::Instance(), QRXSDK::SDKToolManager::Instance()));
    EXPECT_EQ(manager->FunctionAction(SDKOpenFunction::ShowPolicy), nullptr);
    h.Step();

    // Each click action, and the call it makes.
    struct Case {
        SDKOpenFunction feature;
        std::vector<std::string> calls;
    };
    // ShowShare has an action, so the pointer is not null, but running it makes no call on the
    // phone. That differs from the features checked below, which have no action at all.
    const Case cases[] = {
        {SDKOpenFunction::ShowShare, {}},
        {SDKOpenFunction::ShowLogin, {std::string(kGame) + "loginComStatic(inOrOut=1)"}},
        {SDKOpenFunction::ShowFeedback, {std::string(kGame) + "showFeedback()"}},
        {SDKOpenFunction::GDPRUser, {std::string(kGame) + "showGDPRDialogStatic()"}},
        {SDKOpenFunction::ShowPolicy, {std::string(kGame) + "gotoPrivacyPolicyStatic()"}},
        {SDKOpenFunction::ShowUserProtocol, {std::string(kGame) + "gotoTermsServiceStatic()"}},
        {SDKOpenFunction::ShowGameBanHao, {std::string(kGame) + "showGameBanHao()"}},
        {SDKOpenFunction::isNeedResotre, {std::string(kGame) + "startRestoreStatic()"}},
        {SDKOpenFunction::ShowOppoGameCenter, {std::string(kGame) + "openOppoGameCenterStatic()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.feature));
        const std::function<void()>* action = manager->FunctionAction(c.feature);
        // The action is dereferenced right after this, so a missing one must end the test here.
        ASSERT_NE(action, nullptr);
        phone.ClearCalls();
        (*action)();
        EXPECT_EQ(phone.Calls(), c.calls);
    }
    for (const SDKOpenFunction none : {SDKOpenFunction::InstallVersion, SDKOpenFunction::ShowRealName,
                                       SDKOpenFunction::VideoIsReady, SDKOpenFunction::isSupportIap}) {
        EXPECT_EQ(manager->FunctionAction(none), nullptr);
    }

    // The video button's action: a toast only while no video is ready and the tips are not closed.
    const std::function<void()>& video = *manager->FunctionAction(SDKOpenFunction::AdsVideo);
    phone.ClearCalls();
    video();
    // Neither the review state nor the readiness is cached yet, so this press asks the phone for
    // both, the review state first. The video is ready, so no toast follows.
    EXPECT_EQ(phone.Calls(),
              (std::vector<std::string>{std::string(kGame) + "getDesignModeStatic()",
                                        "com.vostrel.ad.AdsManagerTemplate.isVideoReadyStatic()"}));
    // Stores "not ready" directly. The review state is cached from the first press, so the next
    // press has nothing to ask and the toast is its only call.
    manager->ChangeVideoBtnState(false);
    phone.ClearCalls();
    video();
    EXPECT_EQ(phone.Calls(), std::vector<std::string>{std::string(kGame) + "showToast(msg=Sdk_NoAdsTips)"});
    QRXSDKManager::CloseAdsTips = true;
    phone.ClearCalls();
    video();
    EXPECT_TRUE(phone.Calls().empty());
}

TEST(QRXSDKManagerStartTest, ALaterStartOnlyRearmsTheExitListenerAndResetsTheRunFlags) {
    testing_support::Harness h;
    QRXSDKManager::InitSDK();
    h.Step();
    QRXSDK::ReportManager* report = QRXSDK::ReportManager::Instance();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->IsListeningForExit());
    // The exit message disarms the listener, so it acts once per start. That gives the second
    // InitSDK something to restore.
    MsgDispatcher::SendMessage(GameFramework::GlobalEventType::MineGameExitLogic);
    EXPECT_FALSE(report->IsListeningForExit());

    QRXSDK::AdsManager::IsOpenAdsRepory = true;
    QRXSDK::AppUserManager::Instance()->driveEvaluate = std::shared_ptr<QRXSDK::IDriveEvaluateProcedure>();
    QRXSDKManager::CloseAdsTips = true;
    QRXSDKManager::InitSDK();
    // Checked without a step in between: on a later start the listener is armed again before
    // InitSDK returns.
    EXPECT_TRUE(report->IsListeningForExit());
    EXPECT_FALSE(QRXSDK::AdsManager::IsOpenAdsRepory);
    EXPECT_EQ(QRXSDK::AppUserManager::Instance()->driveEvaluate, nullptr);
    EXPECT_FALSE(QRXSDKManager::CloseAdsTips);
    // The components live on the persistent object, so a later start that added them again would
    // leave two of each. A count of 1 shows that it reuses them.
    EXPECT_EQ(QRXSDKManager::Instance()->GetObject()->GetComponents<QRXSDK::AdsManager>().size(), 1u);
    EXPECT_EQ(QRXSDKManager::Instance()->GetObject()->GetComponents<QRXSDK::SDKToolManager>().size(), 1u);
}

// Each feature is decided by its manager's query: the calls on the phone are the oracle.
TEST(QRXSDKManagerStartTest, EachFeatureAsksItsOwnQuery) {
    ScriptedPhone phone;
    const std::string ads = "com.vostrel.ad.AdsManagerTemplate.";
    struct Case {
        SDKOpenFunction feature;
        std::string call;
        bool open;
    };
    // Each feature stands here once, because a second query would be answered from the cache
    // without a call. The order matters too: readiness depends on the review state, so DesignMode
    // must come before VideoIsReady, or that case would record two calls. ShowPolicy and
    // ShowUserProtocol ask the same method but are cached separately, so both reach the phone.
    const Case cases[] = {
        {SDKOpenFunction::InstallVersion, kGame + std::string("isInstallVersion()"), true},
        {SDKOpenFunction::FirstStartVer, kGame + std::string("isFirstStartVer()"), true},
        {SDKOpenFunction::IsWifi, kGame + std::string("isWifi()"), true},
        {SDKOpenFunction::isRootSystem, kGame + std::string("isRootSystem()"), false},
        {SDKOpenFunction::ShowMoreGameStatic, kGame + std::string("showMoreGameStatic()"), true},
        {SDKOpenFunction::AdsVideo, ads + "isShowVideoStatic()", true},
        {SDKOpenFunction::DesignMode, kGame + std::string("getDesignModeStatic()"), true},
        {SDKOpenFunction::ShowShare, kGame + std::string("isShowShare()"), true},
        {SDKOpenFunction::ShowLogin, kGame + std::string("showLogin()"), true},
        {SDKOpenFunction::ShowFeedback, kGame + std::string("isShowFeedback()"), true},
        {SDKOpenFunction::GDPRUser, kGame + std::string("isRequestLocationInEeaOrUnknownStatic()"), false},
        {SDKOpenFunction::ShowPolicy, kGame + std::string("isShowPolicy()"), true},
        {SDKOpenFunction::ShowUserProtocol, kGame + std::string("isShowPolicy()"), true},
        {SDKOpenFunction::ShowRealName, kGame + std::string("isShowRealNameRegistration()"), true},
        {SDKOpenFunction::ShowContactInfo, kGame + std::string("isShowContactInformation()"), true},
        {SDKOpenFunction::VideoIsReady, ads + "isVideoReadyStatic()", true},
        {SDKOpenFunction::ShowEvaluate, kGame + std::string("isShowEvaluate()"), true},
        {SDKOpenFunction::ShowGameBanHao, kGame + std::string("getGameBanHaoType()"), true},
        {SDKOpenFunction::isSupportIap, kGame + std::string("isSupportPayStatic()"), true},
        {SDKOpenFunction::isNeedResotre, kGame + std::string("isNeedResotreStatic()"), false},
        {SDKOpenFunction::ShowOppoGameCenter, kGame + std::string("canShowOppoGameCenterStatic()"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.feature));
        phone.ClearCalls();
        EXPECT_EQ(SDKExtension::IsOpen(c.feature), c.open);
        EXPECT_EQ(phone.Calls(), std::vector<std::string>{c.call});
    }
}

// Goes through all the features under five combinations of version package, ignored SDK and review
// answer. The list of open features and the calls made are checked separately, since a feature can
// end up open without the phone being asked.
TEST(QRXSDKManagerStartTest, ReviewModeVersionPackagesAndAnIgnoredSdkDecideWithoutSomeQueries) {
    ScriptedPhone phone;
    struct Case {
        const char* what;
        bool versionPackage;
        bool ignored;
        int designMode;  // the platform's answer
        std::vector<SDKOpenFunction> on;
    };
    using F = SDKOpenFunction;
    // Written in the order of the enum values, because the loop below collects the features from 0
    // upwards and the lists are compared in order. The three left out, isRootSystem, GDPRUser and
    // isNeedResotre, are those the default phone answers with false.
    const std::vector<F> storeOn = {F::InstallVersion,     F::FirstStartVer,    F::IsWifi,
                                    F::ShowMoreGameStatic, F::AdsVideo,         F::DesignMode,
                                    F::ShowShare,          F::ShowLogin,        F::ShowFeedback,
                                    F::ShowPolicy,         F::ShowUserProtocol, F::ShowRealName,
                                    F::ShowContactInfo,    F::VideoIsReady,     F::ShowEvaluate,
                                    F::ShowGameBanHao,     F::isSupportIap,     F::ShowOppoGameCenter};
    std::vector<F> reviewOn = storeOn;
    // In review the phone answers 1, which closes DesignMode. VideoIsReady closes along with it,
    // and the phone is not even asked about it.
    std::erase(reviewOn, F::DesignMode);
    std::erase(reviewOn, F::VideoIsReady);
    std::vector<F> packageOn = storeOn;
    // A version package closes sharing and login by itself. VideoIsReady stays in this list: a
    // package counts as ready even under review, without a query.
    std::erase(packageOn, F::ShowShare);
    std::erase(packageOn, F::ShowLogin);
    const Case cases[] = {
        {"store", false, false, 0, storeOn},
        {"review", false, false, 1, reviewOn},
        {"package under review", true, false, 1,
         [&] {
             std::vector<F> on = packageOn;
             std::erase(on, F::DesignMode);
             return on;
         }()},
        {"ignored", false, true, 1, {F::DesignMode, F::ShowGameBanHao}},
        {"ignored package", true, true, 1, {F::AdsVideo, F::DesignMode, F::VideoIsReady, F::ShowGameBanHao}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both switches are global, so each case sets both, and whatever the case before it left
        // is overwritten.
        GameFramework::AppSetting::IsVersionPackage = c.versionPackage;
        GameFramework::AppSetting::IsIgnoreSDK = c.ignored;
        phone.Answer("getDesignModeStatic", c.designMode);
        phone.ClearCalls();
        std::vector<F> on;
        // The values 0 to 20 cover the 21 features. A new enum value needs a higher limit here and
        // a place in the expected lists. The true skips the cache, which would otherwise repeat
        // the answers of the previous case.
        for (int value = 0; value <= 20; ++value) {
            if (SDKExtension::IsOpen(static_cast<F>(value), true)) {
                on.push_back(static_cast<F>(value));
            }
        }
        EXPECT_EQ(on, c.on);
        const std::vector<std::string> calls = phone.Calls();
        // Searches for a part of the recorded call, so the class prefix and the argument list do
        // not matter.
        const auto asked = [&calls](std::string_view method) {
            return std::any_of(calls.begin(), calls.end(), [method](const std::string& call) {
                return call.find(method) != std::string::npos;
            });
        };
        // Of the five cases only "store" gets as far as this query: review, a version package and
        // an ignored SDK each settle the readiness beforehand.
        EXPECT_EQ(asked("isVideoReadyStatic"), !c.versionPackage && !c.ignored && c.designMode == 0);
        EXPECT_EQ(asked("isShowVideoStatic"), !c.versionPackage && !c.ignored);
        EXPECT_EQ(asked("isShowShare"), !c.versionPackage && !c.ignored);
        // An ignored SDK decides all 21 features without the phone, even the review state: the
        // phone answers 1 there and DesignMode is still open.
        EXPECT_EQ(calls.empty(), c.ignored);
    }
}

TEST(QRXSDKManagerStartTest, VideoReadinessIsStoredOnlyWhileVideosAreOn) {
    ScriptedPhone phone;
    QRXSDKManager* manager = QRXSDKManager::Instance();
    phone.Answer("isShowVideoStatic", false);
    // Videos are off, so this true must be dropped. Had it been stored, the readiness query below
    // would give true without a call instead of asking the phone and getting false.
    manager->ChangeVideoBtnState(true);
    phone.ClearCalls();
    phone.Answer("isVideoReadyStatic", false);
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady));  // not stored: asked
    EXPECT_EQ(phone.Calls().back(), "com.vostrel.ad.AdsManagerTemplate.isVideoReadyStatic()");

    phone.Answer("isShowVideoStatic", true);
    // Asks again past the cache, because the false from the first part would keep videos off and
    // the next ChangeVideoBtnState would be dropped as well.
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::AdsVideo, true));
    manager->ChangeVideoBtnState(true);
    phone.ClearCalls();
    // The phone still answers false at this point, so a true without any call can only be the
    // stored value.
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady));
    EXPECT_TRUE(phone.Calls().empty());
    manager->CheckVideoIsReady();  // asks the platform again and stores its answer
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady));
}

TEST(QRXSDKManagerStartTest, ThePhonesCallbacksReachTheirHandlers) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    ScriptedPhone phone;
    phone.UseProfile(R"({"startGameRequests": []})");
    QRXSDKManager* manager = QRXSDKManager::Instance();
    std::vector<std::string> codes;
    manager->AddBackPressedListener(
        QRXSDKManager::BackPressedHandler([&codes](const std::string& code) { codes.push_back(code); }));
    // A start value that no message sends. The test ends with an empty name, which proves that the
    // handler ran for text that is not JSON and received an empty string.
    std::string started = "none";
    manager->AdddStartGameAction([&started](const std::string& name) { started = name; });
    MessageCount resigned(GameFramework::GlobalEventType::ApplicationWillResignActive);

    struct Case {
        const char* method;
        std::string data;
        std::vector<std::string> lines;  // after "get callback data: "
    };
    // The code may be text or a number, and both reach the listeners as text. Without a code, or
    // with data that is not JSON, the log says the data is invalid. Passwords are masked before
    // anything is written: in JSON just the value is replaced, while in plain text everything
    // after "password=" goes.
    const Case cases[] = {
        {"onBackPressedCallback",
         R"({"code":"1"})",
         {R"(解析的PressedCallbackdic为:{"code":"1"})", "PressedCallback Code: 1"}},
        {"onBackPressedCallbackIOS",
         R"({"code":2})",
         {R"(解析的PressedCallbackdic为:{"code":2})", "PressedCallback Code: 2"}},
        {"onBackPressedCallback",
         R"({"other":"x","password":"p"})",
         {R"(解析的PressedCallbackdic为:{"other":"x","password":"***"})",
          "PressedCallback Code: ", "callback data invalid"}},
        {"onBackPressedCallback",
         "not json",
         {"解析的PressedCallbackdic为:{}", "PressedCallback Code: ", "callback data invalid"}},
        {"startGameCallback", "password=abc not json", {"收到平台层启动游戏需求:password=***", "启动游戏:"}},
        {"notifyScreenSizeChanged", R"({"w":720,"password":"p"})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        log.Clear();
        phone.Send(c.method, c.data);
        h.Step();
        std::vector<std::string> texts = log.Texts(engine::LogLevel::Info);
        // The screen size message writes a single line of its own without the usual "get callback
        // data" line, so it is compared whole and skips the checks below.
        if (std::string_view(c.method) == "notifyScreenSizeChanged") {
            EXPECT_EQ(texts,
                      std::vector<std::string>{R"(notifyScreenSizeChanged:{"w":720,"password":"***"})"});
            continue;
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().rfind("get callback data: ", 0), 0u);
        // The first line repeats the raw callback, so just its prefix is checked; the remaining
        // lines must match exactly, in number and order.
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()), c.lines);
    }
    // Four back key messages were sent and two codes arrived: the ones without a usable code stop
    // before the listeners.
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(started, "");
    phone.Send("applicationWillResignActive", "");
    h.Step();
    EXPECT_EQ(resigned.count, 1);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());  // every message was taken
}

TEST(QRXSDKManagerStartTest, TheBackKeyAsksForTheExitDialogOnceStarted) {
    testing_support::Harness h;
    ScriptedPhone phone;
    MessageCount back(GameFramework::GlobalEventType::AndroidBackKey);
    QRXSDKManager* manager = QRXSDKManager::Instance();
    // Press and release each get a frame of their own, so the next call counts as a new press and
    // not as a key still held down.
    const auto press = [&h] {
        h.KeyDown(engine::KeyCode::Escape);
        h.Step();
        h.KeyUp(engine::KeyCode::Escape);
        h.Step();
    };
    const std::string dialog = std::string(kGame) + "showExitDialog()";
    // The manager exists already, but InitSDK has not run, so the key must send no message.
    press();  // not started yet
    EXPECT_EQ(back.count, 0);
    QRXSDKManager::InitSDK();
    press();
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(phone.Calls().back(), dialog);
    // The flag suppresses the message itself, not just the dialog, so the count stays at 1. It is
    // taken back afterwards because the last part needs the key to work.
    manager->IsIgnoreBackKey = true;
    press();
    EXPECT_EQ(back.count, 1);
    manager->IsIgnoreBackKey = false;

    // A listener that takes the SDK object down at once ends the frame's work there.
    MsgDispatcher::AddEventListener(GameFramework::GlobalEventType::AndroidBackKey,
                                    GameFramework::EventHandler([](const MsgArgs*) {
                                        // Destroys the manager while it is still inside its own
                                        // key handling. Anything it does after sending the message
                                        // has to notice that the object is gone.
                                        engine::DestroyImmediate(QRXSDKManager::Instance()->GetObject());
                                    }));
    MessageCount exits(GameFramework::GlobalEventType::ReadyExitGame);
    // A touch, the back key and the restart key all fall into the same frame. The back key is
    // handled first and its listener destroys the manager, so the touch and the restart key must
    // no longer be read.
    h.TouchBegin(0, {10.0f, 10.0f});
    h.KeyDown(engine::KeyCode::Escape);
    h.KeyDown(engine::KeyCode::B);
    // Runs well past the frame of the key press, so that an exit which starts late would still be
    // counted.
    h.Step(30);
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(phone.Calls().back(), dialog);
    EXPECT_EQ(exits.count, 0);  // the restart key is not read on a manager that is gone
}

// No phone is scripted, and the default one says it is not a debug version, so the key must work
// without debug mode. The exit message comes first and the load scene follows, which is why the
// two are awaited one after the other, each with its own limit.
TEST(QRXSDKManagerStartTest, TheRestartKeyStartsThisGameAgainInEveryBuild) {
    testing_support::Harness h;
    MessageCount exits(GameFramework::GlobalEventType::ReadyExitGame);
    GameFramework::AppSetting::SetMineGameName("Tower");
    QRXSDKManager::InitSDK();
    h.KeyDown(engine::KeyCode::B);
    h.Step();
    h.KeyUp(engine::KeyCode::B);
    EXPECT_TRUE(h.RunUntil([&exits] { return exits.count == 1; }, 200));
    EXPECT_TRUE(
        h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == "GameFrameworkLoad"; }, 20));
}

TEST(QRXSDKManagerStartTest, TapsInTheEdgeBandsWithinTheWindowSwitchTheTestMode) {
    testing_support::Harness h;
    ScriptedPhone phone;
    phone.Answer("isDebugVersion", true);
    QRXSDKManager::InitSDK();
    h.Step();
    // Ten units below the upper edge, inside the top band; the taps at y = 10 fall into the bottom
    // band.
    const float top = static_cast<float>(engine::Screen::Height()) - 10.0f;
    const auto tap = [&h](float y) {
        h.TouchBegin(0, {500.0f, y});
        h.Step();
        h.TouchEnd(0, {500.0f, y});
        h.Step();
    };
    // Picks out the switch and its toast, since the phone records other calls as well during these
    // frames.
    const auto switches = [&phone] {
        std::vector<std::string> seen;
        for (const std::string& call : phone.Calls()) {
            if (call.find("setAppDebugStatic") != std::string::npos ||
                call.find("showToast") != std::string::npos) {
                seen.push_back(call);
            }
        }
        return seen;
    };
    const int taps = QRXSDKManager::kTestModeTaps;
    // Alternates between the bottom and the top band, which shows that both feed one count. The
    // last of the kTestModeTaps taps switches the test mode on.
    for (int i = 0; i < taps; ++i) {
        tap(i % 2 == 0 ? 10.0f : top);
    }
    EXPECT_THAT(switches(), ElementsAre("com.vostrel.common.BaseActivityHelper.setAppDebugStatic(debug=1)",
                                        std::string(kGame) + "showToast(msg=启动测试模式)"));

    // A tap in the middle band starts the count again; so does a pause longer than the window.
    phone.ClearCalls();
    for (int i = 0; i < taps - 1; ++i) {
        tap(10.0f);
    }
    // The count stands one short of the switch here. If this tap did not reset it, the first tap
    // of the next loop would complete it and the empty check below would fail.
    tap(900.0f);
    for (int i = 0; i < taps - 1; ++i) {
        tap(10.0f);
    }
    // Waits 0.1 seconds longer than the window with the count again one short. The tap after the
    // pause must therefore start a new count instead of finishing the old one.
    h.RunFor(QRXSDKManager::kTestModeSeconds + 0.1);
    tap(10.0f);
    EXPECT_TRUE(switches().empty());
    // One tap fewer than needed is enough, because the tap made after the pause already counts as
    // the first. The mode was on, so the same gesture now sends debug=0 and the toast for
    // switching it off.
    for (int i = 0; i < taps - 1; ++i) {
        tap(top);
    }
    EXPECT_THAT(switches(), ElementsAre("com.vostrel.common.BaseActivityHelper.setAppDebugStatic(debug=0)",
                                        std::string(kGame) + "showToast(msg=取消测试模式)"));
}

}  // namespace
