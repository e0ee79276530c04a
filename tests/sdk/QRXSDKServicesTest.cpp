/*
 * Checks that SdkServices, the framework's way into the bridge, passes its calls on to the
 * bridge's managers and from there to the phone. The scripted phone supplies the answers and
 * records the calls, which are compared as exact, ordered lists. Banner and debug-version requests
 * depend on a manager component that has to be added first. With the SDK ignored the same calls
 * return fixed defaults and the phone's record stays empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/AppSetting.h"
#include "framework/core/SdkServices.h"
#include "framework/resources/ILoginProcedure.h"
#include "sdk/AdsManager.h"
#include "sdk/PermissionMgr.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKToolManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using GameFramework::SDKOpenFunction;
using GameFramework::SdkServices;
using QRXSDK::QRXSDKManager;
using testing_support::ScriptedPhone;

// Framework code reaches the bridge only through the services; they lead to the bridge's managers.
TEST(QRXSDKServicesTest, TheFrameworksQuestionsReachTheBridge) {
    ScriptedPhone phone;
    phone.Answer("getDaysByFirstLaunch", 9);
    phone.Answer("getGameHomePageEngineStatic", 2);
    phone.Answer("isShowVideoStatic", false);
    SdkServices& services = SdkServices::Instance();

    std::string started;
    // The action is stored through the services but triggered on the manager, which shows that
    // both use the same slot.
    services.AdddStartGameAction([&started](const std::string& name) { started = name; });
    QRXSDKManager::Instance()->startGameCallback(R"({"gameName":"Tower"})");
    EXPECT_EQ(started, "Tower");

    EXPECT_EQ(services.GetDaysByFirstLaunch(), 9);
    // The scripted home page engine is 2, which does not count as this engine.
    EXPECT_FALSE(services.IsGameHomeThisEngine());
    EXPECT_FALSE(services.IsOpen(SDKOpenFunction::AdsVideo));
    EXPECT_FALSE(services.IsUseServer());
    // Called with an argument, accountType sets the account, and a tourist account is enough to
    // turn the server on. Neither step shows up in the phone's list below.
    GameFramework::ILoginProcedure::accountType(GameFramework::AccountType::Tourist);
    EXPECT_TRUE(services.IsUseServer());
    services.GoUnionGameHome();
    services.ShowUnionGame(2, "Other");
    services.ShowUpdateDialog();
    services.HideBanner();  // no ads manager yet: nothing
    QRXSDKManager::Instance()->AddSdkMonoComponent<QRXSDK::AdsManager>();
    services.HideBanner();
    // HideBanner was called twice but appears once, at the end, because the first call came before
    // the ads manager existed.
    EXPECT_EQ(phone.Calls(),
              (std::vector<std::string>{
                  "com.vostrel.game.GameActHelper.getDaysByFirstLaunch()",
                  "com.vostrel.game.GameActHelper.getGameHomePageEngineStatic()",
                  "com.vostrel.ad.AdsManagerTemplate.isShowVideoStatic()",
                  "com.vostrel.game.GameActHelper.goUnionGameHomeStatic()",
                  "com.vostrel.game.GameActHelper.showUnionGameStatic(gameType=2,gameName=Other)",
                  "com.vostrel.game.GameActHelper.showUpdateDalogStatic()",
                  "com.vostrel.ad.AdsManagerTemplate.hideBannerStatic()",
              }));

    // The answer is scripted before the component is added because the tools manager reads it
    // while waking. Adding it wakes it at once, so the next line already sees true without a frame
    // in between.
    phone.Answer("isDebugVersion", true);
    EXPECT_FALSE(services.IsDebugVer());  // not read before the tools manager wakes
    QRXSDKManager::Instance()->AddSdkMonoComponent<QRXSDK::SDKToolManager>();
    EXPECT_TRUE(services.IsDebugVer());
}

TEST(QRXSDKServicesTest, WhileIgnoredTheServicesMakeNoPlatformCall) {
    ScriptedPhone phone;
    // The flag is set before the managers are added, so their own wake-up is covered by the empty
    // call list too.
    GameFramework::AppSetting::IsIgnoreSDK = true;
    QRXSDKManager::Instance()->AddSdkMonoComponent<QRXSDK::AdsManager>();
    QRXSDKManager::Instance()->AddSdkMonoComponent<QRXSDK::SDKToolManager>();
    SdkServices& services = SdkServices::Instance();
    services.GoUnionGameHome();
    services.ShowUnionGame(2, "Other");
    services.ShowUpdateDialog();
    services.HideBanner();
    // These are the values given in place of an answer: 0 for numbers and false for switches,
    // except design mode, which is on.
    EXPECT_EQ(services.GetDaysByFirstLaunch(), 0);
    EXPECT_FALSE(services.IsGameHomeThisEngine());
    EXPECT_FALSE(services.IsDebugVer());
    EXPECT_FALSE(services.IsOpen(SDKOpenFunction::AdsVideo));
    EXPECT_TRUE(services.IsOpen(SDKOpenFunction::DesignMode));
    EXPECT_TRUE(phone.Calls().empty());

    // The start-game request is the platform's own, so its action is stored all the same.
    std::string started = "none";
    services.AdddStartGameAction([&started](const std::string& name) { started = name; });
    QRXSDKManager::Instance()->startGameCallback(R"({"gameName":"Tower"})");
    EXPECT_EQ(started, "Tower");
}

// What presentation will ask: the start of the bridge, the system language and the platform sounds.
TEST(QRXSDKServicesTest, PresentationsQuestionsReachTheBridge) {
    ScriptedPhone phone;
    phone.Answer("getSystemLanguage", 1);
    phone.Answer("playEffect", 17);
    SdkServices& services = SdkServices::Instance();
    services.InitSDK();
    EXPECT_TRUE(QRXSDKManager::Instance()->IsInstance);
    // Starting the bridge makes platform calls of its own, which would otherwise come first in the
    // exact list below.
    phone.ClearCalls();
    EXPECT_EQ(services.GetSystemLanguage(), 1);
    // The trailing comma is part of the argument and reaches the phone unchanged.
    services.PreloadEffect("Android/tower/audio/once/a.ogg,");
    // The phone's sound id, 17, is handed back to the caller, who needs it to stop the sound.
    // Whole floats are recorded without decimals, so 1.0f becomes "pitch=1".
    EXPECT_EQ(services.PlayEffect("Android/tower/audio/once/a.ogg", false, 1.0f, 0.0f, 0.5f), 17);
    services.StopEffect(17);
    services.SetEffectsVolume(0.25f);
    services.End();
    EXPECT_EQ(
        phone.Calls(),
        (std::vector<std::string>{
            "com.vostrel.game.GameActHelper.getSystemLanguage()",
            "com.vostrel.game.GameActHelper.preloadEffect(path=Android/tower/audio/once/a.ogg,)",
            "com.vostrel.game.GameActHelper.playEffect(path=Android/tower/audio/once/a.ogg,isLoop=false,"
            "pitch=1,pan=0,gain=0.5)",
            "com.vostrel.game.GameActHelper.stopEffect(soundId=17)",
            "com.vostrel.game.GameActHelper.setEffectsVolume(volume=0.25)",
            "com.vostrel.game.GameActHelper.end()",
        }));

    // Ignored, the sound id is 0 and only the manager's own line is written.
    GameFramework::AppSetting::IsIgnoreSDK = true;
    testing_support::LogCapture log;
    phone.ClearCalls();
    EXPECT_EQ(services.PlayEffect("a.ogg", true, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(services.GetSystemLanguage(), 0);
    EXPECT_TRUE(phone.Calls().empty());
    // The language query adds no line here. The log spells the flag "True", while the recorded
    // phone call above spells it "false".
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"调用代理层playEffect:path[a.ogg]isLoop[True]pitch[1]pan[0]gain[1] "
                                       "结果为:[0]\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}"});
}

}  // namespace
