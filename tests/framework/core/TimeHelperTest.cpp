/*
 * Checks the TimeHelper conversions between timestamps, dates and texts, and its delayed calls.
 * Timestamps count from 08:00 on 1 January 1970, and the overloads differ by unit: the 64-bit ones
 * here take milliseconds, the plain integer ones seconds. The notification tests install a fake
 * clock to fix the current time. The delay test uses a harness and steps frames by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "framework/core/TimeHelper.h"
#include "tests/support/Harness.h"

namespace {

using GameFramework::TimeHelper;

TEST(TimeHelperTest, TimestampsCountFromEightOClockOnTheFirstDay) {
    const GameFramework::DateTime epoch = GameFramework::TimeModule::defaultEpoch;
    EXPECT_EQ(TimeHelper::ToTimestamp(epoch), 0);
    EXPECT_EQ(TimeHelper::ToDateTime(0), epoch);
    EXPECT_EQ(TimeHelper::ToTimestampLong(epoch + std::chrono::milliseconds{1500}), 1500);
    // 1999 ms is cut down to 1 s, not rounded to 2.
    EXPECT_EQ(TimeHelper::ToTimestamp(epoch + std::chrono::milliseconds{1999}), 1);
    EXPECT_EQ(TimeHelper::ToDateTime(std::int64_t{-1000}), epoch - std::chrono::seconds{1});
}

TEST(TimeHelperTest, TextsInEnUs) {
    struct Case {
        std::string got;
        std::string want;
    };
    // Clock texts start at 08:00, so 16:05:09 later is already 00:05:09 on 2 January. With a full
    // day in it, ToDDHHMMSS drops the seconds: 90061 s reads 1d01h01m.
    const Case cases[] = {
        {TimeHelper::ToDateTimeString(0), "Thursday, January 1, 1970"},
        {TimeHelper::ToLongTimeString(0), "Thursday, January 1, 1970 8:00:00 AM"},
        {TimeHelper::ToLongTimeString(std::int64_t{(16 * 3600 + 5 * 60 + 9) * 1000LL}),
         "Friday, January 2, 1970 12:05:09 AM"},
        {TimeHelper::ToLongTimeString(4 * 3600 + 30), "Thursday, January 1, 1970 12:00:30 PM"},
        {TimeHelper::ToHHMMSS(3725), "1:02:05"},
        {TimeHelper::ToHHMMSS(0), "0:00:00"},
        {TimeHelper::ToDDHHMMSS(3725), "01h02m05s"},
        {TimeHelper::ToDDHHMMSS(86400 + 3600 + 60 + 1), "1d01h01m"},
        {TimeHelper::ToDDHHMMSS(86400), "1d00h00m"},
        {TimeHelper::ToDDHHMMSS(59), "00h00m59s"},
        {TimeHelper::MSecondToString(5042), "5.042"},
        {TimeHelper::MSecondToString(65042), "1:05.042"},
        {TimeHelper::MSecondToString(59999), "59.999"},
        {TimeHelper::MSecondToString(60000), "1:00.000"},
        {TimeHelper::MSecondToString(7), "0.007"},
        {TimeHelper::ToMMSS({3, 7}), "03:07"},
        {TimeHelper::ToMMSS({}), ""},
        {TimeHelper::ToMMSS({12}), "12"},
        {TimeHelper::ToSDKNotificationformat(GameFramework::TimeModule::defaultEpoch), "1970-01-01 08:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(TimeHelperTest, TheDurationArrayIsSharedByEveryCall) {
    // A reference to the shared array, not a copy: 90061 s is one day, one hour, one minute and
    // one second, and the next call overwrites it. Copy the values to keep them.
    auto& first = TimeHelper::ToDDHHMMSSByArray(90061);
    EXPECT_EQ(first, (std::array<std::int32_t, 4>{1, 1, 1, 1}));
    TimeHelper::ToDDHHMMSSByArray(59);
    EXPECT_EQ(first, (std::array<std::int32_t, 4>{0, 0, 0, 59}));
}

TEST(TimeHelperTest, NotificationDatesFromTheLocalNow) {
    auto clock = std::make_shared<testing_support::FakeClock>();  // 2024-01-01 00:00 UTC
    clock->SetUtcOffsetMinutes(8 * 60);
    engine::Clock::Install(clock);
    // The local time is 08:00. Negative parts count as 0, so only 2 hours and 30 seconds are
    // added.
    EXPECT_EQ(TimeHelper::ToSDKNotificationData(-1, 2, -1, 30), "2024-01-01 10:00:30");
    // One and a half days are 36 hours, from 08:00 to 20:00 on the next day.
    EXPECT_EQ(TimeHelper::ToSDKNotificationData(1.5f, 0, 0, 0), "2024-01-02 20:00:00");
    // The fixed form sets the time of day instead of adding to it; only the day is relative, and a
    // negative one means today.
    EXPECT_EQ(TimeHelper::ToSDKNotificationFixedData(1, 9, 0, 0), "2024-01-02 09:00:00");
    EXPECT_EQ(TimeHelper::ToSDKNotificationFixedData(-3, 23, 59, 1), "2024-01-01 23:59:01");
    // Takes the fake clock out again, as it would otherwise stay installed for later tests.
    engine::Clock::Install(nullptr);
}

struct Owner final : engine::Component {
    int calls = 0;
    void Call() { ++calls; }
};

TEST(TimeHelperTest, DelayWaitsScaledTimeAndSkipsAGoneOwner) {
    testing_support::Harness h;
    int calls = 0;
    TimeHelper::Delay(0.1f, [&] { ++calls; });
    // At 0.02 s a frame, 4 frames make 0.08 s and 6 make 0.12 s, on either side of the 0.1 s
    // delay.
    h.Step(4);
    EXPECT_EQ(calls, 0);
    h.Step(2);
    EXPECT_EQ(calls, 1);
    h.Step(10);
    EXPECT_EQ(calls, 1);

    auto* owner = engine::SceneObject::Create("Owner")->AddComponent<Owner>();
    // Passing the owner with its method lets the delay notice that the owner has gone; a plain
    // lambda holding the pointer could not.
    TimeHelper::Delay(0.1f, {owner, &Owner::Call});
    engine::DestroyImmediate(owner->GetObject());
    h.Step(10);  // nothing to call, and nothing touched
}

}  // namespace
