#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "framework/core/TimeModule.h"

namespace GameFramework {

// Conversions between timestamps and local date-times counted from the time module's default
// epoch (1970-01-01 08:00, no zone), duration texts, the platform's notification date texts and
// one delayed call. The 32-bit second forms reach only to 2038 and cannot convert later dates.
// Dates are written in en-US. Main thread only.
class TimeHelper {
public:
    static std::int32_t ToTimestamp(DateTime time);
    static std::int64_t ToTimestampLong(DateTime time);
    static DateTime ToDateTime(std::int32_t seconds);
    static DateTime ToDateTime(std::int64_t milliseconds);
    // The long date pattern: "Thursday, January 1, 1970".
    static std::string ToDateTimeString(std::int32_t seconds);
    static std::string ToDateTimeString(std::int64_t milliseconds);
    // The full pattern "F": "Thursday, January 1, 1970 8:00:00 AM".
    static std::string ToLongTimeString(std::int32_t seconds);
    static std::string ToLongTimeString(std::int64_t milliseconds);

    // 3725 -> "1:02:05".
    static std::string ToHHMMSS(std::int32_t seconds);
    // 3725 -> "01h02m05s"; with days, days hours and minutes: "1d01h01m".
    static std::string ToDDHHMMSS(std::int32_t seconds);
    // Days, hours, minutes and seconds in one array shared by every call: a later call
    // overwrites what an earlier caller holds.
    static std::array<std::int32_t, 4>& ToDDHHMMSSByArray(std::int32_t seconds);
    // 5042 -> "5.042", 65042 -> "1:05.042".
    static std::string MSecondToString(std::int32_t milliseconds);
    // The first two entries as "mm:ss"; "" for no entries, "mm" alone for one.
    static std::string ToMMSS(const std::vector<std::int32_t>& parts);

    // "yyyy-MM-dd HH:mm:ss".
    static std::string ToSDKNotificationformat(DateTime time);
    // Now plus each amount that is not negative.
    static std::string ToSDKNotificationData(float days, float hours, float minutes, float seconds);
    // Today plus `days` (when not negative), at the given time of day.
    static std::string ToSDKNotificationFixedData(std::int32_t days, std::int32_t hour, std::int32_t minute,
                                                  std::int32_t second);

    // Calls back once after that many seconds of scaled time, on the update manager's host; never
    // when the callback's owner is gone by then.
    static void Delay(float seconds, engine::Delegate<void()> callback);
};

}  // namespace GameFramework
