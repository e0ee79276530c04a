/*
 * Converts between timestamps and local date-times, writes dates and durations as text, and starts
 * delayed callbacks. Date texts go through one split into calendar date, weekday and time of day,
 * which the formatters then print. Timestamps count from the time module's constant default epoch,
 * so moving the module's own epoch does not change them. The notification texts start from the
 * local clock, without the server offset. Nothing is stored here except one array that the
 * duration split hands out by reference.
 */
#include "framework/core/TimeHelper.h"

#include <chrono>
#include <cstdio>

#include "engine/Routine.h"
#include "framework/core/UpdateManager.h"

namespace GameFramework {

namespace {

using std::chrono::days;
using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Indexed by weekday::c_encoding(), where Sunday is 0, so the order must stay.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

struct Parts {
    std::chrono::year_month_day date;
    std::chrono::weekday weekday;
    std::chrono::hh_mm_ss<milliseconds> time;
};

Parts Split(DateTime time) {
    // floor rather than a cast: for a time before 1970 the day must still start at or before it,
    // which keeps the time of day from going negative.
    const auto day = std::chrono::floor<days>(time);
    return {std::chrono::year_month_day{day}, std::chrono::weekday{day},
            std::chrono::hh_mm_ss<milliseconds>{time - day}};
}

std::string LongDate(const Parts& p) {
    // The month counts from 1, hence the index one lower.
    char text[128];
    std::snprintf(text, sizeof text, "%s, %s %u, %d", kWeekdays[p.weekday.c_encoding()],
                  kMonths[static_cast<unsigned>(p.date.month()) - 1], static_cast<unsigned>(p.date.day()),
                  static_cast<int>(p.date.year()));
    return text;
}

std::string FullDate(const Parts& p) {
    const long hour = p.time.hours().count();
    char text[192];
    // Hours 0 and 12 both print as 12, so 00:05:00 reads "12:05:00 AM" and 13:05:00 reads "1:05:00
    // PM".
    std::snprintf(text, sizeof text, "%s %ld:%02ld:%02ld %s", LongDate(p).c_str(),
                  hour % 12 == 0 ? 12 : hour % 12, static_cast<long>(p.time.minutes().count()),
                  static_cast<long>(p.time.seconds().count()), hour < 12 ? "AM" : "PM");
    return text;
}

std::string TwoDigits(std::int32_t value) {
    // Only a one-character text is padded: 5 gives "05", while 123 stays whole.
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// The callback is a by-value parameter, so the coroutine frame keeps it for the whole wait; a
// reference could outlive its target.
engine::Routine DelayRoutine(float seconds, engine::Delegate<void()> callback) {
    co_await engine::Seconds(seconds);
    // Asked after the wait, since the owner may have gone during it.
    if (callback && callback.IsOwnerAlive()) {
        callback();
    }
}

}  // namespace

std::int32_t TimeHelper::ToTimestamp(DateTime time) {
    // The cast drops the fraction toward zero: 1,999 ms after the epoch gives 1.
    return static_cast<std::int32_t>(duration_cast<seconds>(time - TimeModule::defaultEpoch).count());
}

std::int64_t TimeHelper::ToTimestampLong(DateTime time) {
    return duration_cast<milliseconds>(time - TimeModule::defaultEpoch).count();
}

DateTime TimeHelper::ToDateTime(std::int32_t secondsFromEpoch) {
    return TimeModule::defaultEpoch + seconds{secondsFromEpoch};
}

DateTime TimeHelper::ToDateTime(std::int64_t millisecondsFromEpoch) {
    return TimeModule::defaultEpoch + milliseconds{millisecondsFromEpoch};
}

std::string TimeHelper::ToDateTimeString(std::int32_t s) {
    return LongDate(Split(ToDateTime(s)));
}
std::string TimeHelper::ToDateTimeString(std::int64_t ms) {
    return LongDate(Split(ToDateTime(ms)));
}
std::string TimeHelper::ToLongTimeString(std::int32_t s) {
    return FullDate(Split(ToDateTime(s)));
}
std::string TimeHelper::ToLongTimeString(std::int64_t ms) {
    return FullDate(Split(ToDateTime(ms)));
}

std::string TimeHelper::ToHHMMSS(std::int32_t s) {
    const auto& parts = ToDDHHMMSSByArray(s);
    // Hours come from the whole duration, not from parts[1], so days run into them: 90000 gives
    // "25:00:00".
    return std::to_string(s / 3600) + ":" + TwoDigits(parts[2]) + ":" + TwoDigits(parts[3]);
}

std::string TimeHelper::ToDDHHMMSS(std::int32_t s) {
    // A copy, unlike in ToHHMMSS, so a later use of the shared array cannot change these parts.
    const std::array<std::int32_t, 4> parts = ToDDHHMMSSByArray(s);
    const std::string hours = TwoDigits(parts[1]) + "h";
    const std::string minutes = TwoDigits(parts[2]) + "m";
    // From one full day on, the seconds are left out: 86399 still gives "23h59m59s", 86400 gives
    // "1d00h00m".
    if (s >= 86400) {
        return std::to_string(parts[0]) + "d" + hours + minutes;
    }
    return hours + minutes + TwoDigits(parts[3]) + "s";
}

std::array<std::int32_t, 4>& TimeHelper::ToDDHHMMSSByArray(std::int32_t s) {
    static std::array<std::int32_t, 4> shared{};
    // 93784 gives {1, 2, 3, 4}. A negative input gives parts that are negative or zero.
    shared = {s / 86400, (s % 86400) / 3600, (s % 86400 % 3600) / 60, s % 60};
    return shared;
}

std::string TimeHelper::MSecondToString(std::int32_t ms) {
    const std::int32_t secondsPart = (ms % 60000) / 1000;
    std::string millis = std::to_string(ms % 1000);
    // Without the leading zeros 5042 would read "5.42" instead of "5.042".
    millis.insert(0, millis.size() < 3 ? 3 - millis.size() : 0, '0');
    if (ms < 60000) {
        return std::to_string(secondsPart) + "." + millis;
    }
    return std::to_string(ms / 60000) + ":" + TwoDigits(secondsPart) + "." + millis;
}

std::string TimeHelper::ToMMSS(const std::vector<std::int32_t>& parts) {
    if (parts.empty()) {
        return "";
    }
    std::string text = TwoDigits(parts[0]);
    if (parts.size() > 1) {
        text += ":" + TwoDigits(parts[1]);
    }
    return text;
}

std::string TimeHelper::ToSDKNotificationformat(DateTime time) {
    const Parts p = Split(time);
    char text[128];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(p.date.year()),
                  static_cast<unsigned>(p.date.month()), static_cast<unsigned>(p.date.day()),
                  static_cast<long>(p.time.hours().count()), static_cast<long>(p.time.minutes().count()),
                  static_cast<long>(p.time.seconds().count()));
    return text;
}

std::string TimeHelper::ToSDKNotificationData(float d, float h, float m, float s) {
    DateTime time = TimeModule::LocalNow();
    const auto add = [&time](float amount, double unitMs) {
        // NaN fails this test too and adds nothing. The product is taken in double and cut to
        // whole milliseconds, so 1.5 hours add 5,400,000.
        if (amount >= 0.0f) {
            time += milliseconds{static_cast<std::int64_t>(static_cast<double>(amount) * unitMs)};
        }
    };
    add(d, 86400000.0);
    add(h, 3600000.0);
    add(m, 60000.0);
    add(s, 1000.0);
    return ToSDKNotificationformat(time);
}

std::string TimeHelper::ToSDKNotificationFixedData(std::int32_t d, std::int32_t hour, std::int32_t minute,
                                                   std::int32_t second) {
    auto day = std::chrono::floor<days>(TimeModule::LocalNow());
    if (d >= 0) {
        day += days{d};
    }
    // The time of day is added as durations, not checked against a range: hour 26 gives 02:00 on
    // the following day.
    return ToSDKNotificationformat(DateTime{day} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
                                   seconds{second});
}

void TimeHelper::Delay(float secondsToWait, engine::Delegate<void()> callback) {
    // The wait runs as a routine of the update manager, so this returns at once and the callback
    // is moved into the routine.
    UpdateManager::Instance()->StartRoutine(DelayRoutine(secondsToWait, std::move(callback)));
}

}  // namespace GameFramework
