/*
 * Exercises the manager that owns the platform bridge and the feature switches that SDKExtension
 * answers. A start-game request reaches the manager as JSON, has its gameName read, and goes to
 * the action stored last. A feature query goes to the phone on first use and is then served from a
 * cache, so a test has to script an answer before the first query or force a new one. The harness
 * steps the engine loop, while the scripted phone and the log capture record what the code under
 * test did.
 */
#include "sdk/QRXSDKManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "framework/core/AppSetting.h"
#include "platform/Phone.h"
#include "sdk/SDKExtension.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using QRXSDK::QRXSDKManager;
using QRXSDK::SDKExtension;
using QRXSDK::SDKOpenFunction;
using testing_support::ScriptedPhone;

TEST(QRXSDKManagerTest, LivesOnItsOwnPersistentObject) {
    testing_support::Harness h;
    QRXSDKManager* manager = QRXSDKManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Name(), "QRXSDKManager");
    EXPECT_TRUE(manager->GetObject()->GetScene()->IsPersistent());
    EXPECT_EQ(QRXSDKManager::Instance(), manager);

    // Loading another scene takes ordinary scene objects away, so finding the same pointer
    // afterwards shows that the persistent scene kept the manager.
    engine::SceneManager::Register("Play", [] {});
    engine::SceneManager::LoadScene("Play");
    h.Step(2);
    EXPECT_EQ(QRXSDKManager::Instance(), manager);

    // Once its object is destroyed, the manager is rebuilt by the next Instance() call. The old
    // pointer is not compared, because it no longer points to a live object and the new one could
    // get the same address.
    engine::Destroy(manager->GetObject());
    h.Step();
    EXPECT_NE(QRXSDKManager::Instance(), nullptr);
    EXPECT_EQ(QRXSDKManager::Instance()->Name(), "QRXSDKManager");
}

TEST(QRXSDKManagerTest, TheStartGameRequestReachesTheLatestAction) {
    testing_support::LogCapture log;
    QRXSDKManager* manager = QRXSDKManager::Instance();

    // With no action stored the request is still logged in full, and a third line reports that
    // there is nothing to call.
    manager->startGameCallback(R"({"gameName":"Tower"})");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               R"(get callback data: {"gameName":"Tower"})",
                               R"(收到平台层启动游戏需求:{"gameName":"Tower"})",
                               "没有启动游戏的回调",
                           }));

    std::vector<std::string> started;
    // There is one slot, not a list: if both actions were kept, entries starting with "first:"
    // would show up below.
    manager->AdddStartGameAction([&started](const std::string& name) { started.push_back("first:" + name); });
    manager->AdddStartGameAction(
        [&started](const std::string& name) { started.push_back("second:" + name); });
    struct Case {
        const char* data;
        const char* started;
    };
    // A missing key or unparsable text still calls the action, with an empty name. A number is
    // turned into text, so 12 arrives as "12".
    const Case cases[] = {
        {R"({"gameName":"Tower"})", "second:Tower"},
        {R"({"other":1})", "second:"},
        {"not json", "second:"},
        {R"({"gameName":12})", "second:12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        started.clear();
        log.Clear();
        manager->startGameCallback(c.data);
        EXPECT_EQ(started, std::vector<std::string>{c.started});
        ASSERT_EQ(log.Texts().size(), 3u);
        EXPECT_EQ(log.Texts()[1], std::string("收到平台层启动游戏需求:") + c.data);
        // "second:" is 7 characters long, so substr(7) leaves the bare name: "second:Tower" gives
        // "Tower", and "second:" gives an empty string.
        EXPECT_EQ(log.Texts()[2], "启动游戏:" + std::string(c.started).substr(7));
    }

    // An action that replaces itself while it runs finishes, and the new one takes the next request.
    manager->AdddStartGameAction([&started, manager](const std::string& name) {
        // This overwrites the slot of the action that is running. The manager has to keep the
        // running action alive until it returns, or its captures would be gone when the push below
        // uses them.
        manager->AdddStartGameAction(
            [&started](const std::string& again) { started.push_back("new:" + again); });
        started.push_back("old:" + name);
    });
    started.clear();
    manager->startGameCallback(R"({"gameName":"A"})");
    manager->startGameCallback(R"({"gameName":"B"})");
    EXPECT_EQ(started, (std::vector<std::string>{"old:A", "new:B"}));
}

TEST(QRXSDKManagerTest, ThePhonesStartGameRequestArrivesAsAMessageOnceTheActionIsStored) {
    testing_support::Harness h;
    std::vector<std::string> started;
    QRXSDKManager* manager = QRXSDKManager::Instance();
    // A whole frame passes without a message: the phone holds its request until somebody can
    // receive it.
    h.Step();
    EXPECT_TRUE(platform::Phone::SentMessages().empty());

    // The loop step is appended to the name, so the expected "Proj_vhmqa@3" also pins the step in
    // which the message is delivered.
    manager->AdddStartGameAction([&started](const std::string& name) {
        started.push_back(name + "@" + std::to_string(static_cast<int>(engine::Loop::CurrentStep())));
    });
    // Storing the action makes the phone send at once, but the message waits in the queue, so the
    // action has not run until the next step.
    EXPECT_EQ(platform::Phone::SentMessages(),
              std::vector<std::string>{R"(QRXSDKManager.startGameCallback({"gameName":"Proj_vhmqa"}))"});
    EXPECT_TRUE(started.empty());
    h.Step();
    EXPECT_EQ(started, std::vector<std::string>{"Proj_vhmqa@3"});

    // The cooperative hub asks once; with the SDK ignored the phone is not told at all.
    manager->AdddStartGameAction([&started](const std::string& name) { started.push_back(name); });
    platform::Phone::UseProfile(R"({"startGameRequests": [{"gameName": "Other"}]})");
    GameFramework::AppSetting::IsIgnoreSDK = true;
    manager->AdddStartGameAction([&started](const std::string& name) { started.push_back(name); });
    h.Step(2);
    // The one entry is still the first delivery. Neither the replaced actions nor the "Other"
    // request of the new profile led to another message.
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(platform::Phone::SentMessages().size(), 1u);
}

TEST(QRXSDKManagerTest, FeatureStatesAreAskedOnceAndCached) {
    ScriptedPhone phone;
    phone.Answer("isShowVideoStatic", false);
    // A type of 2 counts as off for this switch.
    phone.Answer("getGameBanHaoType", 2);
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::AdsVideo));
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::ShowGameBanHao));
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::ShowPolicy));
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::ShowUserProtocol));  // the same query
    // Policy and user protocol share one platform method, yet it is called twice: the cache is
    // kept per feature, not per method.
    EXPECT_EQ(phone.Calls(), (std::vector<std::string>{
                                 "com.vostrel.ad.AdsManagerTemplate.isShowVideoStatic()",
                                 "com.vostrel.game.GameActHelper.getGameBanHaoType()",
                                 "com.vostrel.game.GameActHelper.isShowPolicy()",
                                 "com.vostrel.game.GameActHelper.isShowPolicy()",
                             }));

    phone.Answer("isShowVideoStatic", true);
    phone.ClearCalls();
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::AdsVideo));  // cached
    EXPECT_TRUE(phone.Calls().empty());
    // Passing true skips the cache, asks again and stores the new answer, which the plain query
    // after it returns without a second call.
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::AdsVideo, true));
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::AdsVideo));
    EXPECT_EQ(phone.Calls().size(), 1u);

    // Out of range: off, without a call.
    phone.ClearCalls();
    // Valid values run from 0 to 20, so 21 and -1 lie just outside either end.
    EXPECT_FALSE(SDKExtension::IsOpen(static_cast<SDKOpenFunction>(21)));
    EXPECT_FALSE(SDKExtension::IsOpen(static_cast<SDKOpenFunction>(-1)));
    EXPECT_TRUE(phone.Calls().empty());
}

TEST(QRXSDKManagerTest, VideosAreNeverReadyUnderReview) {
    ScriptedPhone phone;
    phone.Answer("getDesignModeStatic", 1);  // under review
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady));
    // Design mode is asked first, and its answer of 1 settles the matter, so the ads manager is
    // not asked whether a video is ready.
    EXPECT_EQ(phone.Calls(),
              std::vector<std::string>{"com.vostrel.game.GameActHelper.getDesignModeStatic()"});
    // The switch is the reverse of the number: 1 reads as off and 0 as on.
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::DesignMode));

    phone.Answer("getDesignModeStatic", 0);
    // Both queries force a refresh because the earlier results are cached as off.
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::DesignMode, true));
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady, true));
    EXPECT_EQ(phone.Calls().back(), "com.vostrel.ad.AdsManagerTemplate.isVideoReadyStatic()");
}

TEST(QRXSDKManagerTest, AVersionPackageHasVideosOnAndShareAndLoginOffWithoutAsking) {
    ScriptedPhone phone;
    // These answers contradict the expected video results, so an "on" can only come from the
    // version-package rule.
    phone.Answer("isShowVideoStatic", false);
    phone.Answer("isVideoReadyStatic", false);
    phone.Answer("getDesignModeStatic", 1);  // under review
    GameFramework::AppSetting::IsVersionPackage = true;
    const struct {
        SDKOpenFunction feature;
        bool open;
    } cases[] = {
        {SDKOpenFunction::AdsVideo, true},
        {SDKOpenFunction::VideoIsReady, true},
        {SDKOpenFunction::ShowShare, false},
        {SDKOpenFunction::ShowLogin, false},
    };
    // The rule has to hold with the SDK ignored and not ignored, which shows that it is checked
    // ahead of the ignore flag. The forced refresh keeps the second round from merely reading the
    // first round's cache.
    for (const bool ignored : {false, true}) {
        GameFramework::AppSetting::IsIgnoreSDK = ignored;
        for (const auto& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.feature));
            EXPECT_EQ(SDKExtension::IsOpen(c.feature, true), c.open);
        }
    }
    EXPECT_TRUE(phone.Calls().empty());
}

TEST(QRXSDKManagerTest, WhileIgnoredOnlyDesignModeAndBanHaoAreOnAndNothingIsAsked) {
    ScriptedPhone phone;
    GameFramework::AppSetting::IsIgnoreSDK = true;
    testing_support::LogCapture log;
    for (int value = 0; value <= 20; ++value) {
        const auto feature = static_cast<SDKOpenFunction>(value);
        SCOPED_TRACE(value);
        EXPECT_EQ(SDKExtension::IsOpen(feature),
                  feature == SDKOpenFunction::DesignMode || feature == SDKOpenFunction::ShowGameBanHao);
    }
    EXPECT_TRUE(phone.Calls().empty());
    // Only the managers' own lines, which they write in any case.
    const std::string code = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";
    // The list is exact, so it also shows that the remaining features write nothing while the SDK
    // is ignored.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "调用代理层isSupportPayStatic: 结果为:[False]" + code,
                               "调用代理层isNeedResotreStatic: 结果为:[False]" + code,
                               "调用代理层canShowOppoGameCenterStatic: 结果为:[False]" + code,
                           }));
}

}  // namespace
