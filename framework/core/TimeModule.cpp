/*
 * Keeps the module's clock and, on each update, runs countdowns, deadlines and periodic handlers.
 * The clock (epoch, server offset, cached time) is one static state shared across instances, while
 * the handler tables belong to the module object. An update first refreshes the cached times, then
 * runs the countdown, second, millisecond and minute passes, then the loop and engine timers.
 * Countdowns compare with the monotonic clock, deadlines with the module time that includes the
 * server offset. Callbacks may remove handlers or end the module, so passes work on copies and
 * test a watch before touching members again.
 */
#include "framework/core/TimeModule.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Clock.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/NumberText.h"

namespace GameFramework {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::seconds;

struct ClockState {
    DateTime nowCache = TimeModule::defaultEpoch;
    DateTime epoch = TimeModule::defaultEpoch;
    bool serverTimeSet = false;
    double serverOffsetMs = 0.0;
};

// A function-local static is built on first use, so the state is ready even for a call made during
// static initialisation.
ClockState& Clock() {
    static ClockState state;
    return state;
}

// Milliseconds from the epoch to `at`.
double MsFromEpoch(DateTime at) {
    return static_cast<double>((at - Clock().epoch).count());
}

// Saturates instead of wrapping: a count of 3,000,000,000 seconds becomes 2,147,483,647.
std::int32_t ClampToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Toward zero; out-of-range values go to the nearest end, NaN to 0.
std::int64_t TruncateToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // This is 2^63. The largest int64 has no exact double, so the test is >=, and a cast of a
    // value outside the range would be undefined.
    constexpr double kLimit = 9.2233720368547748e18;
    if (value >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

std::int32_t SecondsFromEpoch(DateTime at) {
    return ClampToInt32(duration_cast<seconds>(at - Clock().epoch).count());
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::TimeModule, type) {
    type.Base<GameFrameModule>();
}

// Puts epoch, cached time and server offset back together, as the offset only has meaning with the
// epoch it was computed from.
TOWER_REGISTER_RESET(TimeModuleClock, [] { Clock() = ClockState{}; })

// --- EveryTicker ---

void EveryTicker::Call(int id, int remaining, float delta) {
    // `delta` is in the unit of the calling pass (seconds, milliseconds or minutes), and so is the
    // interval. With interval 3 and steps of 1.0 the handler runs on the third call.
    curTime_ += delta;
    if (curTime_ >= static_cast<float>(maxTime_)) {
        if (handle_ && handle_.IsOwnerAlive()) {
            handle_(id, remaining);
        }
        // Starts over from zero and does not carry the excess. Writing here after the handler
        // relies on the pass holding a shared pointer to this ticker, since the handler may have
        // removed it from its table.
        curTime_ = 0.0f;
    }
}

// --- TimeModule: life cycle ---

TimeModule::~TimeModule() {
    // The dispatcher would otherwise keep calling a module that is gone.
    for (; listeners_ > 0; --listeners_) {
        MsgDispatcher::RemoveEventListener(GlobalEventType::GamePause,
                                           EventHandler(this, &TimeModule::OnGamePause));
    }
}

void TimeModule::OnInit() {
    Clock().epoch = defaultEpoch;
    // Raised before the tables go, here and at shutdown.
    ++generation_;
    DropTables();
    // The passes count from the module's start, so the first one does not see decades of time.
    const double now = MonotonicNowMs();
    lastSecondTick_ = now;
    lastMillisecondTick_ = now;
    lastMinuteTick_ = now;
    lastId_ = 0;
    CompleteInitialize();
}

void TimeModule::OnStart() {
    MsgDispatcher::AddEventListener(GlobalEventType::GamePause, EventHandler(this, &TimeModule::OnGamePause));
    // Counts registrations, so that the destructor takes away as many as were made.
    ++listeners_;
}

void TimeModule::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Both readings come before Tick(), which derives wallNow_ and monoNow_ from them; the whole
    // update then compares with one moment.
    Clock().nowCache = LocalNow();
    realtimeSeconds_ = engine::Time::RealtimeSinceStartupAsDouble();
    const Watch watch = Watching();
    Tick();
    // A callback may have ended the module, so no member may be used after this says so.
    if (watch.Ended()) {
        return;
    }
    LoopTimerPass(elapseSeconds, realElapseSeconds);
    if (watch.Ended()) {
        return;
    }
    EngineTimerPass();
}

// The pause listener stays registered until the destructor, and the shared clock keeps its epoch
// and server offset.
void TimeModule::OnShutdown() {
    ++generation_;
    DropTables();
    loopTimerRemovals_.clear();
    lastSecondTick_ = 0.0;
    lastMinuteTick_ = 0.0;
    lastId_ = 0;
    IsInitialized = false;
}

void TimeModule::DropTables() {
    // Moved out first: a callback's captures that go with a table may remove ids meanwhile.
    const auto drop = [](auto& table) {
        // A moved-from table is only guaranteed to be valid, not empty, so it is cleared. The old
        // entries are destroyed at the end of the lambda, when the member is already empty.
        auto dropped = std::move(table);
        table.clear();
    };
    drop(completeHandlers_);
    drop(deadlines_);
    drop(everySecondHandlers_);
    drop(everyMillisecondHandlers_);
    drop(everyMinuteHandlers_);
    drop(loopTimers_);
    drop(onceTimers_);
    drop(everySecondTimers_);
    drop(everyMinuteTimers_);
}

// --- Clock ---

DateTime TimeModule::LocalNow() {
    const engine::Clock& clock = engine::Clock::Current();
    // At UTC+8 the offset of 480 minutes adds 28,800,000 ms.
    const std::int64_t localMs =
        clock.WallMilliseconds() + static_cast<std::int64_t>(clock.UtcOffsetMinutes()) * 60000;
    return DateTime{milliseconds{localMs}};
}

double TimeModule::MonotonicNowMs() {
    // Rounded as monoNow_ is in Tick(), so due times and passes agree on whole milliseconds: a
    // 5-second countdown set at 12.3456 s is due at 17346.
    return std::round(engine::Time::RealtimeSinceStartupAsDouble() * 1000.0);
}

double TimeModule::WallModuleMs(DateTime at) const {
    return MsFromEpoch(at) + Clock().serverOffsetMs;
}

double TimeModule::GetNowTime() {
    Clock().nowCache = LocalNow();
    return WallModuleMs(Clock().nowCache);
}

// Counts the local clock only; the server offset that GetNowTime() adds is not in it.
std::int32_t TimeModule::GetNowTimeInt() {
    Clock().nowCache = LocalNow();
    return SecondsFromEpoch(Clock().nowCache);
}

std::int64_t TimeModule::GetNowTimeLong() {
    Clock().nowCache = LocalNow();
    return duration_cast<seconds>(Clock().nowCache - Clock().epoch).count();
}

void TimeModule::SetServerTime(double serverSeconds) {
    // The passes run on the monotonic clock, so the jump of the module time leaves them alone.
    Clock().serverTimeSet = true;
    // Chosen so that local time plus offset gives the server's time: server 1000 s against local
    // 990 s stores 10,000 ms. It depends on the current epoch, so a later SetStartTime() shifts
    // the module time; set the epoch first.
    Clock().serverOffsetMs = serverSeconds * 1000.0 - MsFromEpoch(LocalNow());
}

void TimeModule::SetStartTime(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Tested before the epoch is written, so a date such as 2023-02-29 throws and leaves the old
    // epoch in place.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok()) {
        throw GameFrameworkException(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    Clock().epoch = DateTime{std::chrono::local_days{date}.time_since_epoch()};
}

// The next local midnight as seconds from the epoch, not the time left until it: at 15:00 on 10
// March it is 00:00 on 11 March.
std::int32_t TimeModule::GetToDayZeroTime() {
    const auto today = std::chrono::floor<std::chrono::days>(LocalNow());
    return SecondsFromEpoch(DateTime{today + std::chrono::days{1}});
}

// One midnight further: on 10 March it gives 00:00 on 12 March.
std::int32_t TimeModule::GetNextDayTwoTime() {
    const auto today = std::chrono::floor<std::chrono::days>(LocalNow());
    return SecondsFromEpoch(DateTime{today + std::chrono::days{2}});
}

DateTime TimeModule::NowCache() {
    return Clock().nowCache;
}

DateTime TimeModule::Epoch() {
    return Clock().epoch;
}

bool TimeModule::ServerTimeSet() {
    return Clock().serverTimeSet;
}

double TimeModule::ServerOffsetMs() {
    return Clock().serverOffsetMs;
}

// --- Countdowns and periodic handlers ---

int TimeModule::AddCountdown(Deadline deadline, CompleteHandler onComplete, EveryHandle every,
                             bool everyMillisecond) {
    // The completion handler is required: without it `every` is not registered either, and no id
    // is used up.
    if (!onComplete) {
        return -1;
    }
    // The same id keys the handler, the deadline and the ticker, so RemoveTime() can drop them
    // together.
    const int id = NextId();
    completeHandlers_.emplace(id, std::move(onComplete));
    deadlines_.emplace(id, deadline);
    if (every) {
        TickerMap& map = everyMillisecond ? everyMillisecondHandlers_ : everySecondHandlers_;
        map.emplace(id, std::make_shared<EveryTicker>(std::move(every), 1));
    }
    return id;
}

int TimeModule::SetCountDown(int seconds, CompleteHandler onComplete, EveryHandle every) {
    // Widened before multiplying, as int would overflow above 2,147,483 seconds.
    const double at = MonotonicNowMs() + static_cast<double>(static_cast<std::int64_t>(seconds) * 1000);
    return AddCountdown({at, true}, std::move(onComplete), std::move(every), false);
}

int TimeModule::SetCountDownByMillisecond(int milliseconds, CompleteHandler onComplete, EveryHandle every) {
    const double at = MonotonicNowMs() + static_cast<double>(milliseconds);
    return AddCountdown({at, true}, std::move(onComplete), std::move(every), true);
}

int TimeModule::SetDeadLine(int seconds, CompleteHandler onComplete, EveryHandle every) {
    // A point in module time, not a span. Being non-monotonic, it comes sooner or later when the
    // server time is set.
    const double at = static_cast<double>(static_cast<std::int64_t>(seconds) * 1000);
    return AddCountdown({at, false}, std::move(onComplete), std::move(every), false);
}

int TimeModule::SetDeadLineMs(double milliseconds, CompleteHandler onComplete, EveryHandle every) {
    return AddCountdown({milliseconds, false}, std::move(onComplete), std::move(every), false);
}

int TimeModule::SetDeadLineStr(std::string_view seconds, CompleteHandler onComplete, EveryHandle every) {
    const std::optional<double> parsed = NumberText::ParseDouble(seconds);
    if (!parsed) {
        throw GameFrameworkException("Input string was not in a correct format.");
    }
    return AddCountdown({*parsed * 1000.0, false}, std::move(onComplete), std::move(every), false);
}

int TimeModule::AddTicker(TickerMap& map, EveryHandle handle, int interval) {
    if (!handle) {
        return -1;
    }
    const int id = NextId();
    map.emplace(id, std::make_shared<EveryTicker>(std::move(handle), interval));
    return id;
}

int TimeModule::SetEverySecond(EveryHandle handle, int interval) {
    return AddTicker(everySecondHandlers_, std::move(handle), interval);
}

int TimeModule::SetEveryMinute(EveryHandle handle, int interval) {
    if (!handle) {
        return -1;
    }
    // The minute pass is skipped while its table is empty, which leaves lastMinuteTick_ behind.
    // Without this restart, a handler added after ten idle minutes would run on the next update
    // with a delta of 10.
    if (everyMinuteHandlers_.empty()) {
        lastMinuteTick_ = MonotonicNowMs();
    }
    return AddTicker(everyMinuteHandlers_, std::move(handle), interval);
}

int TimeModule::SetEveryMilliSecond(EveryHandle handle, int interval) {
    return AddTicker(everyMillisecondHandlers_, std::move(handle), interval);
}

// Ids are not tied to a kind, so each of these tables is tried; erasing an unknown id does
// nothing. Loop and once timers are not touched.
void TimeModule::RemoveTime(int id) {
    completeHandlers_.erase(id);
    deadlines_.erase(id);
    everySecondHandlers_.erase(id);
    everyMinuteHandlers_.erase(id);
    everyMillisecondHandlers_.erase(id);
}

// Zero for an id without a deadline, which is what plain periodic handlers receive as their
// remaining time.
double TimeModule::RemainingMs(int id) const {
    const auto it = deadlines_.find(id);
    if (it == deadlines_.end()) {
        return 0.0;
    }
    return it->second.at - (it->second.monotonic ? monoNow_ : wallNow_);
}

// --- Wall-clock passes ---

void TimeModule::Tick() {
    // Whole milliseconds, as the wall clock gives them, so that the passes compare exactly.
    monoNow_ = std::round(realtimeSeconds_ * 1000.0);
    wallNow_ = WallModuleMs(Clock().nowCache);

    // Runs first, so a finished countdown has lost its ticker before the periodic passes begin.
    if (!CountdownPass()) {
        return;
    }

    if (monoNow_ - lastSecondTick_ >= 1000.0) {
        // A late pass makes one call with a larger delta instead of several calls: after 2,500 ms
        // the delta is 2.5.
        const double delta = (monoNow_ - lastSecondTick_) / 1000.0;
        if (!TickerPass(everySecondHandlers_, delta, 1000.0)) {
            return;
        }
        lastSecondTick_ = monoNow_;
    }

    if (lastMillisecondTick_ < monoNow_) {
        const double delta = monoNow_ - lastMillisecondTick_;
        if (!TickerPass(everyMillisecondHandlers_, delta, 1.0)) {
            return;
        }
        // Written only once the pass has come back with the module intact.
        lastMillisecondTick_ = monoNow_;
    }

    if (monoNow_ - lastMinuteTick_ >= 60000.0 && !everyMinuteHandlers_.empty()) {
        const double delta = (monoNow_ - lastMinuteTick_) / 60000.0;
        if (!TickerPass(everyMinuteHandlers_, delta, 60000.0)) {
            return;
        }
        lastMinuteTick_ = monoNow_;
    }
}

bool TimeModule::CountdownPass() {
    if (completeHandlers_.empty()) {
        return true;
    }
    const Watch watch = Watching();
    // Taken out of the member so that the list outlives the module if a callback destroys it,
    // while its capacity is still reused between passes.
    std::vector<int> ids = std::move(idBuffer_);
    ids.clear();
    for (const auto& [id, handler] : completeHandlers_) {
        ids.push_back(id);
    }
    // Finished ids go to the back of the same buffer, after the copied ones.
    const std::size_t copied = ids.size();
    for (std::size_t i = 0; i < copied; ++i) {
        const int id = ids[i];
        const auto handler = completeHandlers_.find(id);
        const auto deadline = deadlines_.find(id);
        // An earlier callback in this pass may have removed this id.
        if (handler == completeHandlers_.end() || deadline == deadlines_.end()) {
            continue;
        }
        const double now = deadline->second.monotonic ? monoNow_ : wallNow_;
        if (now < deadline->second.at) {
            continue;
        }
        // A copy, because the callback may remove its own id and so destroy the stored handler
        // while it runs.
        const CompleteHandler onComplete = handler->second;
        if (onComplete.IsOwnerAlive()) {
            onComplete(id);
        }
        if (watch.Ended()) {
            // The watch can also end while the object still exists; only then may the buffer be
            // handed back.
            if (!watch.life.expired()) {
                idBuffer_ = std::move(ids);
            }
            return false;
        }
        // Reached even when the owner is gone and nothing was called, so such a countdown is
        // dropped too.
        ids.push_back(id);
    }
    // Removal waits until the callbacks are done, so during its own callback an id still has its
    // deadline and ticker.
    for (std::size_t i = copied; i < ids.size(); ++i) {
        RemoveTime(ids[i]);
    }
    ids.clear();
    idBuffer_ = std::move(ids);
    return true;
}

bool TimeModule::TickerPass(TickerMap& map, double delta, double unitMs) {
    if (map.empty()) {
        return true;
    }
    const Watch watch = Watching();
    // The snapshot lets handlers change the table freely, and its shared pointers keep a ticker
    // alive through its own call. Handlers added meanwhile wait for a later pass.
    auto entries = std::move(tickerBuffer_);
    entries.clear();
    for (const auto& [id, ticker] : map) {
        entries.emplace_back(id, ticker);
    }
    bool alive = true;
    for (const auto& [id, ticker] : entries) {
        // Whole units left, truncated; only the value handed over is narrowed to 32 bits.
        const std::int64_t remaining = TruncateToInt64(RemainingMs(id)) / static_cast<std::int64_t>(unitMs);
        // With 2,500 ms left, the second pass hands over 2 and the millisecond pass 2500.
        ticker->Call(id, ClampToInt32(remaining), static_cast<float>(delta));
        if (watch.Ended()) {
            alive = false;
            break;
        }
    }
    entries.clear();
    // After destruction tickerBuffer_ no longer exists, so the local vector is simply let go.
    if (!watch.life.expired()) {
        tickerBuffer_ = std::move(entries);
    }
    return alive;
}

}  // namespace GameFramework
