/*
 * Checks the text that the information pages show for device, screen, graphics, time, build and
 * quality facts. The first group calls the formatting helpers directly on window objects and needs
 * no console. The second starts the console, opens a page by its path and reads rows by their
 * label. Values changed after a page is open generally need one more frame before the row is read,
 * because rows come from what was last drawn.
 */
#include "debug/InformationWindows.h"

#include <gtest/gtest.h>

#include "debug/ScrollableDebuggerWindowBase.h"
#include "engine/DeviceInfo.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "tests/debug/ConsoleFixture.h"

using GameFramework::ScrollableDebuggerWindowBase;

namespace {

TEST(InformationHelpersTest, Tables) {
    const GameFramework::SystemInformationWindow system;
    // A negative level, however small, reads as unavailable, while 0 is a real reading. The
    // percentage is rounded, not cut: 0.256 is 25.6 percent and shows as 26%.
    for (const auto& [level, text] : std::vector<std::pair<float, std::string>>{{-1, "Unavailable"},
                                                                                {-0.01f, "Unavailable"},
                                                                                {0, "0%"},
                                                                                {0.5f, "50%"},
                                                                                {0.256f, "26%"},
                                                                                {1, "100%"}}) {
        EXPECT_EQ(system.GetBatteryLevelString(level), text) << level;
    }
    const GameFramework::ScreenInformationWindow screen;
    // Only -1 and -2 have names here. Other values, 0 included, are printed as plain numbers.
    for (const auto& [timeout, text] : std::vector<std::pair<int, std::string>>{
             {-1, "Never Sleep"}, {-2, "System Setting"}, {30, "30"}, {0, "0"}}) {
        EXPECT_EQ(screen.GetSleepTimeoutDescription(timeout), text) << timeout;
    }
    EXPECT_EQ(screen.GetResolutionsString({{1080, 1920, 60}, {720, 1280, 30}}),
              "1080 x 1920 @ 60Hz; 720 x 1280 @ 30Hz");
    EXPECT_EQ(screen.GetCutoutsString({{0, 0, 100, 50.5f}}), "(x:0, y:0, width:100, height:50.5)");
    const GameFramework::GraphicsInformationWindow graphics;
    // The tens digit is the major version and the units digit the minor one, so 45 reads 4.5 and
    // 50 keeps its zero as 5.0.
    for (const auto& [level, text] : std::vector<std::pair<int, std::string>>{
             {35, "Shader Model 3.5"}, {45, "Shader Model 4.5"}, {50, "Shader Model 5.0"}}) {
        EXPECT_EQ(graphics.GetShaderLevelString(level), text);
    }
    const GameFramework::TimeInformationWindow time;
    // Zero and below count as a pause. Between 0 and 1 is slower, exactly 1 is normal, and above 1
    // is faster.
    for (const auto& [scale, text] : std::vector<std::pair<float, std::string>>{
             {0, "Pause"}, {-1, "Pause"}, {0.5f, "Slower"}, {1, "Normal"}, {2, "Faster"}}) {
        EXPECT_EQ(time.GetTimeScaleDescription(scale), text) << scale;
    }
}

TEST(InformationHelpersTest, ByteLengths) {
    // Each unit starts exactly at its power of 1024: 1023 stays in bytes and 1024 becomes 1.00 KB.
    // Negative values are printed as bytes. The largest 64-bit value is one byte short of 8 EB and
    // rounds up to 8.00, so no unit above EB is needed.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 Bytes"},
        {-5, "-5 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048576, "1.00 MB"},
        {1073741824, "1.00 GB"},
        {1099511627776, "1.00 TB"},
        {1125899906842624, "1.00 PB"},
        {1152921504606846976, "1.00 EB"},
        {INT64_MAX, "8.00 EB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ScrollableDebuggerWindowBase::GetByteLengthString(bytes), text) << bytes;
    }
}

using InformationPagesTest = debug_test::ConsoleTest;

TEST_F(InformationPagesTest, TimeScaleRowUsesTheNumberText) {
    StartConsole();
    ShowPage("Information/Other/Time");
    // The number is written in its shortest form, so 1 shows as "1" and not "1.00", followed by
    // the description in brackets.
    const std::pair<float, const char*> cases[] = {
        {0, "0 [Pause]"}, {0.5f, "0.5 [Slower]"}, {1, "1 [Normal]"}, {2, "2 [Faster]"}};
    for (const auto& [scale, text] : cases) {
        engine::Time::SetTimeScale(scale);
        h.Step();
        EXPECT_EQ(Row("Time Scale"), text);
    }
    EXPECT_EQ(Row("Fixed Delta Time"), "0.02");
}

TEST_F(InformationPagesTest, EnvironmentShowsTheBuildsRealBundleSetting) {
    StartConsole();
    ShowPage("Information/Environment");
    EXPECT_EQ(Row("正式包："), "False");
    EXPECT_EQ(Row("资源是否加密："), "否");
    // Both settings are changed while the page is open. The next frame must show them, which
    // proves that the page reads them as it draws and does not keep values from when it was
    // opened.
    GameFramework::AppSetting::IsReleaseAB = true;
    GameFramework::AppSetting::EPlatformType = GameFramework::EReleasePlatform::RPGoogle;
    h.Step();
    EXPECT_EQ(Row("资源是否加密："), "是");
    EXPECT_EQ(Row("发布渠道："), "RPGoogle");
    EXPECT_EQ(Row("Tower Engine Version"), "1.0");
}

TEST_F(InformationPagesTest, SystemAndScreenRowsFollowTheDeviceFacts) {
    engine::DeviceInfo::System().batteryLevel = 0.5f;
    engine::DeviceInfo::System().processorFrequencyMHz = 2400;
    // With 100 dots per inch the 800 pixel width is 8.00 inches, and 8 times 2.54 gives 20.32 cm.
    engine::Screen::SetDpi(100);
    StartConsole();
    ShowPage("Information/System");
    EXPECT_EQ(Row("Battery Level"), "50%");
    EXPECT_EQ(Row("Processor Frequency"), "2400 MHz");
    ShowPage("Information/Screen");
    EXPECT_EQ(Row("Current Resolution"), "800 x 600 @ 60Hz");
    EXPECT_EQ(Row("Screen Width"), "800 px / 8.00 in / 20.32 cm");
    EXPECT_EQ(Row("Screen DPI"), "100.00");
    engine::Screen::SetSleepTimeout(-1);
    h.Step();
    EXPECT_EQ(Row("Sleep Timeout"), "Never Sleep");
}

TEST_F(InformationPagesTest, QualityGridSetsTheLevelOnlyWhenAnotherIsPicked) {
    StartConsole();
    ShowPage("Information/Other/Quality");
    EXPECT_EQ(Row("Current Quality Level"), "Very Low");
    // Level 0 is already active, so picking its name again must leave the level as it is.
    ASSERT_TRUE(rec.ClickItem("Very Low"));
    EXPECT_EQ(engine::DeviceInfo::Quality().level, 0);
    ASSERT_TRUE(rec.ClickItem("High"));
    EXPECT_EQ(engine::DeviceInfo::Quality().level, 3);
    // The expensive changes switch is off at first, and the level change carries that choice with
    // it.
    EXPECT_FALSE(engine::DeviceInfo::Quality().lastChangeExpensive);
    h.Step();
    EXPECT_EQ(Row("Current Quality Level"), "High");
    // The switch is turned on before the next pick because its state is used at the moment the
    // level changes. Flipping it afterwards would not affect the change to level 5.
    ASSERT_TRUE(rec.Click(Kind::Toggle, "Apply expensive changes on quality level change."));
    ASSERT_TRUE(rec.ClickItem("Ultra"));
    EXPECT_EQ(engine::DeviceInfo::Quality().level, 5);
    EXPECT_TRUE(engine::DeviceInfo::Quality().lastChangeExpensive);
    EXPECT_EQ(Row("Shadow Distance"), "50");
}

}  // namespace
