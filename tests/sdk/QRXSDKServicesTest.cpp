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
#include "tests/sdk/ScriptedPlatform.h"

namespace {

using GameFramework::SDKOpenFunction;
using GameFramework::SdkServices;
using QRXSDK::QRXSDKManager;
using sdk_test::ScriptedPlatform;

// Framework code reaches the bridge only through the services; they lead to the bridge's managers.
TEST(QRXSDKServicesTest, TheFrameworksQuestionsReachTheBridge) {
    auto side = ScriptedPlatform::Install();
    side->answers["getDaysByFirstLaunch"] = 9;
    side->answers["getGameHomePageEngineStatic"] = 2;
    side->answers["isShowVideoStatic"] = false;
    SdkServices& services = SdkServices::Instance();

    std::string started;
    services.AdddStartGameAction([&started](const std::string& name) { started = name; });
    QRXSDKManager::Instance()->startGameCallback(R"({"gameName":"Tower"})");
    EXPECT_EQ(started, "Tower");

    EXPECT_EQ(services.GetDaysByFirstLaunch(), 9);
    EXPECT_FALSE(services.IsGameHomeThisEngine());
    EXPECT_FALSE(services.IsOpen(SDKOpenFunction::AdsVideo));
    EXPECT_FALSE(services.IsUseServer());
    GameFramework::ILoginProcedure::accountType(GameFramework::AccountType::Tourist);
    EXPECT_TRUE(services.IsUseServer());
    services.GoUnionGameHome();
    services.ShowUnionGame(2, "Other");
    services.ShowUpdateDialog();
    services.HideBanner();  // no ads manager yet: nothing
    QRXSDKManager::Instance()->AddSdkMonoComponent<QRXSDK::AdsManager>();
    services.HideBanner();
    EXPECT_EQ(side->calls,
              (std::vector<std::string>{
                  "com.vostrel.game.GameActHelper.getDaysByFirstLaunch()",
                  "com.vostrel.game.GameActHelper.getGameHomePageEngineStatic()",
                  "com.vostrel.ad.AdsManagerTemplate.isShowVideoStatic()",
                  "com.vostrel.game.GameActHelper.goUnionGameHomeStatic()",
                  "com.vostrel.game.GameActHelper.showUnionGameStatic(gameType=2,gameName=Other)",
                  "com.vostrel.game.GameActHelper.showUpdateDalogStatic()",
                  "com.vostrel.ad.AdsManagerTemplate.hideBannerStatic()",
              }));

    side->answers["isDebugVersion"] = true;
    EXPECT_FALSE(services.IsDebugVer());  // not read before the tools manager wakes
    QRXSDKManager::Instance()->AddSdkMonoComponent<QRXSDK::SDKToolManager>();
    EXPECT_TRUE(services.IsDebugVer());
}

TEST(QRXSDKServicesTest, WhileIgnoredTheServicesMakeNoPlatformCall) {
    auto side = ScriptedPlatform::Install();
    GameFramework::AppSetting::IsIgnoreSDK = true;
    QRXSDKManager::Instance()->AddSdkMonoComponent<QRXSDK::AdsManager>();
    QRXSDKManager::Instance()->AddSdkMonoComponent<QRXSDK::SDKToolManager>();
    SdkServices& services = SdkServices::Instance();
    services.GoUnionGameHome();
    services.ShowUnionGame(2, "Other");
    services.ShowUpdateDialog();
    services.HideBanner();
    EXPECT_EQ(services.GetDaysByFirstLaunch(), 0);
    EXPECT_FALSE(services.IsGameHomeThisEngine());
    EXPECT_FALSE(services.IsDebugVer());
    EXPECT_FALSE(services.IsOpen(SDKOpenFunction::AdsVideo));
    EXPECT_TRUE(services.IsOpen(SDKOpenFunction::DesignMode));
    EXPECT_TRUE(side->calls.empty());

    // The start-game request is the platform's own, so its action is stored all the same.
    std::string started = "none";
    services.AdddStartGameAction([&started](const std::string& name) { started = name; });
    QRXSDKManager::Instance()->startGameCallback(R"({"gameName":"Tower"})");
    EXPECT_EQ(started, "Tower");
}

}  // namespace
