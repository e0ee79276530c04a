/*
 * Checks the values a host can set for device and screen, and the clock that the engine's time is
 * read from. Both are global state: `ResetAll` brings the device back to its defaults, and the
 * fake clock comes in with the harness.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"

using engine::Device;
using engine::PlatformKind;
using engine::Screen;

namespace {

TEST(DeviceTest, HostSetValuesGoBackToAnAndroidPhoneAtTheReset) {
    EXPECT_EQ(Device::Platform(), PlatformKind::Android);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    Device::SetFolders("/data", "/persist", "/stream");
    Device::SetPlatform(PlatformKind::Editor);
    // Differs from the default 1080 by 1920, so the check after the reset cannot pass by chance.
    Screen::SetSize(640, 480);
    Screen::SetDpi(96);
    EXPECT_EQ(Device::PersistentFolder(), "/persist");
    EXPECT_EQ(Device::StreamingFolder(), "/stream");
    EXPECT_EQ(Screen::Dpi(), 96.0f);

    engine::ResetRegistry::ResetAll();
    EXPECT_EQ(Device::Platform(), PlatformKind::Android);
    EXPECT_EQ(Device::DataFolder(), "");
    EXPECT_EQ(Screen::Width(), 1080);
}

TEST(ClockTest, TheInstalledClockIsTheOnlySourceOfRealAndWallTime) {
    testing_support::Harness h;
    testing_support::FakeClock& fake = h.Clock();
    EXPECT_EQ(engine::Clock::Current().WallMilliseconds(),
              testing_support::FakeClock::kDefaultWallMilliseconds);
    fake.Advance(2.5);
    fake.SetUtcOffsetMinutes(480);
    EXPECT_EQ(engine::Time::RealtimeSinceStartupAsDouble(), 2.5);
    // The 2.5 seconds of the advance appear as 2500 milliseconds of wall time; the offset of 480
    // minutes is not added in.
    EXPECT_EQ(engine::Clock::Current().WallMilliseconds(),
              testing_support::FakeClock::kDefaultWallMilliseconds + 2500);
    EXPECT_EQ(engine::Clock::Current().UtcOffsetMinutes(), 480);

    // Back on the system clock, real time counts again from the switch.
    engine::Clock::Install(nullptr);
    EXPECT_LT(engine::Time::RealtimeSinceStartupAsDouble(), 1.0);
    // Holds as long as the machine's own clock is past the fake's default time.
    EXPECT_GT(engine::Clock::Current().WallMilliseconds(),
              testing_support::FakeClock::kDefaultWallMilliseconds);
}

}  // namespace
