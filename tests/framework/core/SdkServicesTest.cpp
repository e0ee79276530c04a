/*
 * Covers both sides of the SdkServices access point: the answers given when nothing is installed,
 * and the calls that reach an installed object. Install swaps the current services and returns the
 * former ones, which the second test uses to restore the start-up state. RecordingServices writes
 * down the calls in order, so the test can check both what was asked and when.
 */
#include "framework/core/SdkServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/GameFrameEntry.h"

namespace {

using GameFramework::GameFrameEntry;
using GameFramework::SDKOpenFunction;
using GameFramework::SdkServices;

// Notes what the framework asks.
class RecordingServices final : public SdkServices {
public:
    std::vector<std::string> asked;
    void ClearPermissionRequests() override { asked.push_back("clear"); }
    bool IsOpen(SDKOpenFunction feature) override {
        asked.push_back("open " + std::to_string(static_cast<int>(feature)));
        return true;
    }
};

TEST(SdkServicesTest, WithNothingInstalledItAnswersAsAnIgnoredSdk) {
    // Instance must still return a usable object after this, one that does nothing and answers
    // with neutral values.
    SdkServices::Install(nullptr);
    SdkServices& services = SdkServices::Instance();
    bool called = false;
    services.AdddStartGameAction([&called](const std::string&) { called = true; });
    services.GoUnionGameHome();
    services.ShowUnionGame(2, "Other");
    services.HideBanner();
    services.TriggerPermissionRequests(1, 60.0f);
    services.ClearPermissionRequests();
    services.ShowUpdateDialog();
    services.InitSDK();
    services.NewReportOpenUI("UI/A", "", "", "");
    services.NewReportCloseUI("UI/A", 1500, "");
    services.PreloadEffect("Android/tower/audio/once/a.ogg,");
    services.StopEffect(3);
    services.SetEffectsVolume(0.5f);
    services.End();
    EXPECT_EQ(services.PlayEffect("Android/tower/audio/once/a.ogg", false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(services.GetSystemLanguage(), 0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(services.IsGameHomeThisEngine());
    EXPECT_EQ(services.GetDaysByFirstLaunch(), 0);
    EXPECT_FALSE(services.IsDebugVer());
    EXPECT_FALSE(services.IsUseServer());
    // Goes through the values 0 to 20 by number, so a feature that starts to answer differently is
    // named by its value in the trace.
    for (int value = 0; value <= 20; ++value) {
        const auto feature = static_cast<SDKOpenFunction>(value);
        SCOPED_TRACE(value);
        EXPECT_EQ(services.IsOpen(feature),
                  feature == SDKOpenFunction::DesignMode || feature == SDKOpenFunction::ShowGameBanHao);
    }
}

TEST(SdkServicesTest, TheEntrysShutdownClearsThePermissionRequestsThroughTheServices) {
    RecordingServices recording;
    SdkServices* startUp = SdkServices::Install(&recording);
    EXPECT_NE(startUp, nullptr);  // the bridge's, installed at start-up
    // Shutting the entry down has to pass through the installed services, which leaves "clear" as
    // the first record.
    GameFrameEntry::Shutdown();
    EXPECT_TRUE(SdkServices::Instance().IsOpen(SDKOpenFunction::AdsVideo));
    // AdsVideo has the value 5, hence "open 5".
    EXPECT_EQ(recording.asked, (std::vector<std::string>{"clear", "open 5"}));

    // Back to the start-up services, as the reset between tests does.
    EXPECT_EQ(SdkServices::Install(startUp), &recording);
    // The recorder is a local object and must not stay installed when the test ends.
    EXPECT_EQ(&SdkServices::Instance(), startUp);
}

}  // namespace
