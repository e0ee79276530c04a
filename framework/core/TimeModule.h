#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Delegate.h"
#include "framework/core/GameFrameModule.h"
#include "framework/core/MsgDispatcher.h"

namespace GameFramework {

// A local date-time without a zone, to the millisecond.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

// Called once when a countdown reaches its deadline.
using CompleteHandler = engine::Delegate<void(int id)>;
// A periodic call; `remaining` is the time left until the id's deadline in the unit of its pass
// (whole seconds, milliseconds or whole minutes), or 0 when the id has no deadline.
using EveryHandle = engine::Delegate<void(int id, int remaining)>;
// Callbacks of the engine-time and loop timers.
using TimerCallback = engine::Delegate<void()>;
using TimerProgress = engine::Delegate<void(float elapsed)>;
using LoopTimerCallback = engine::Delegate<void(std::int32_t seconds)>;

// One periodic handler: calls `handle` once `curTime` has counted `maxTime` units of its pass.
class EveryTicker {
public:
    EveryTicker(EveryHandle handle, std::int32_t maxTime) : handle_(std::move(handle)), maxTime_(maxTime) {}

    // Counts `delta` units; at the interval calls the handle and starts again from 0 (the excess
    // is dropped).
    void Call(int id, int remaining, float delta);

    std::int32_t MaxTime() const { return maxTime_; }
    float CurTime() const { return curTime_; }

private:
    EveryHandle handle_;
    std::int32_t maxTime_;
    float curTime_ = 0.0f;
};

// Frame times summed so that n frames of d reach n x d at any length. A float frame time stands
// for any value within half its spacing (0.02f is 0.0199999995...), so the sum carries the width
// of that doubt, and a target is reached once the sum comes within it.
class FrameSum {
public:
    void Add(float frame);
    // Starts again at `value` (a carried excess), with no doubt.
    void Reset(double value = 0.0);
    double Value() const { return value_; }
    bool Reached(double target) const;
    // The sum at the far end of its doubt, for truncating to whole seconds.
    double WithDoubt() const { return value_ + doubt_; }

private:
    double value_ = 0.0;
    double doubt_ = 0.0;
};

// One engine-time timer: counts scaled or unscaled frame time, once or repeatedly.
class TimerTask {
public:
    TimerTask(int id, float duration, bool useScaledTime, bool repeat, TimerCallback onComplete,
              TimerProgress onProgress)
        : id_(id),
          duration_(duration),
          useScaledTime_(useScaledTime),
          repeat_(repeat),
          onComplete_(std::move(onComplete)),
          onProgress_(std::move(onProgress)) {}

    // One frame: `scaled` and `unscaled` are the engine's frame times. Unscaled time skips a frame
    // longer than 1 s and every frame while a rewarded video is shown.
    void AddTimer(float scaled, float unscaled);
    // Calls onComplete; a repeating timer carries the excess into its next run.
    void Complete();

    int Id() const { return id_; }
    float Duration() const { return duration_; }
    double Elapsed() const { return elapsed_.Value(); }
    bool IsComplete() const { return isComplete_; }

private:
    int id_;
    float duration_;
    FrameSum elapsed_;
    bool useScaledTime_;
    bool repeat_;
    bool isComplete_ = false;
    TimerCallback onComplete_;
    TimerProgress onProgress_;
};

// One loop timer: reports every `LoopSteepTime` whole seconds, can pause, keeps a total, and
// reports the counted part of its interval at a game pause.
class PauseTimer {
public:
    PauseTimer(int id, std::int32_t loopSteepTime, bool useGamePause, bool useTimeScale,
               LoopTimerCallback callback)
        : id_(id),
          LoopSteepTime(loopSteepTime),
          UseGamePause(useGamePause),
          UseTimeScale(useTimeScale),
          callback_(std::move(callback)) {}

    // Adds the frame's time unless paused; unscaled time skips a frame longer than 1 s and every
    // frame while a rewarded video is shown.
    void AddTimes(float scaled, float unscaled);
    // At the interval: starts it again from 0 (the excess is dropped) and reports the interval.
    void Check();
    // With UseGamePause: reports the counted part and starts the interval again.
    void GamePause();
    void Pause(bool paused) { paused_ = paused; }
    void ResetTimer(bool resetTotal);
    // Drops the callback.
    void Destroy() { callback_ = {}; }

    int Id() const { return id_; }
    bool IsPaused() const { return paused_; }
    double Elapsed() const { return elapsed_.Value(); }
    double TotalTime() const { return totalTime_.Value(); }
    // Whole seconds counted, truncated.
    std::int32_t ElapsedSeconds() const;
    std::int32_t TotalSeconds() const;

private:
    int id_;

public:
    const std::int32_t LoopSteepTime;
    const bool UseGamePause;
    const bool UseTimeScale;

private:
    void Report(std::int32_t seconds) const;

    LoopTimerCallback callback_;
    FrameSum elapsed_;
    bool paused_ = false;
    FrameSum totalTime_;
};

// The framework's time keeping (priority 60): a clock in milliseconds from 1970-01-01 08:00 local
// time, optionally shifted to a server's time; calendar day boundaries; countdowns and periodic
// handlers; engine-time timers and loop timers that count frame time. Every family takes its ids
// from one counter (1, 2, ... after initialisation).
//
// Calendar questions (now, today, the next day, server time, absolute deadlines) use the device's
// wall clock. Relative countdowns and the periodic passes run on the engine's monotonic clock, so
// a wall clock set backwards (or forwards) neither freezes nor rushes them.
//
// Per update: the countdown, every-second, every-millisecond and every-minute passes, then the
// loop timers, then the engine-time timers. Handlers may add and remove ids during a pass: new
// ids wait for the next update. Engine-time and loop timers are created and removed at the next
// update; one removed before it became active never runs. Main thread only.
class TimeModule final : public GameFrameModule {
public:
    TimeModule() = default;
    ~TimeModule() override;
    TimeModule(const TimeModule&) = delete;
    TimeModule& operator=(const TimeModule&) = delete;

    int Priority() const override { return 60; }

    // --- Clock (module milliseconds unless said otherwise) ---

    // The device's local date-time now.
    static DateTime LocalNow();
    // Reads the device time into the cache; the module time with the server offset.
    double GetNowTime();
    // Read the device time into the cache; whole seconds from the epoch, without the offset (the
    // 32-bit form is held at its limits).
    std::int32_t GetNowTimeInt();
    std::int64_t GetNowTimeLong();
    // The engine's real time since start-up as of the last update.
    double RealtimeSinceStartup() const { return realtimeSeconds_ * 1000.0; }
    // Shifts the module time to the server's (seconds on the server's clock).
    void SetServerTime(double serverSeconds);
    // Moves the epoch to midnight of that day until the next initialisation. An invalid date
    // throws GameFrameworkException.
    static void SetStartTime(int year, int month, int day);
    // Whole seconds from the epoch to the coming local midnight, and to the one after it.
    static std::int32_t GetToDayZeroTime();
    static std::int32_t GetNextDayTwoTime();

    // Shared with the time conversions.
    static constexpr DateTime defaultEpoch{
        std::chrono::local_days{std::chrono::year{1970} / 1 / 1}.time_since_epoch() + std::chrono::hours{8}};
    static DateTime NowCache();
    static DateTime Epoch();
    static bool ServerTimeSet();
    static double ServerOffsetMs();

    // --- Countdowns: each returns the new id, or -1 without effect when onComplete is empty ---

    // Relative: complete `seconds` / `milliseconds` from now.
    int SetCountDown(int seconds, CompleteHandler onComplete, EveryHandle every = {});
    int SetCountDownByMillisecond(int milliseconds, CompleteHandler onComplete, EveryHandle every = {});
    // Absolute module times.
    int SetDeadLine(int seconds, CompleteHandler onComplete, EveryHandle every = {});
    int SetDeadLineMs(double milliseconds, CompleteHandler onComplete, EveryHandle every = {});
    // A decimal number of seconds as en-US writes it; a text that is no number throws
    // GameFrameworkException and stores nothing.
    int SetDeadLineStr(std::string_view seconds, CompleteHandler onComplete, EveryHandle every = {});

    // --- Periodic handlers: each returns the new id, or -1 without effect when handle is empty ---

    int SetEverySecond(EveryHandle handle, int interval);
    int SetEveryMinute(EveryHandle handle, int interval);
    int SetEveryMilliSecond(EveryHandle handle, int interval);

    // Forgets a countdown or periodic handler at once; unknown ids are ignored.
    void RemoveTime(int id);

    // --- Engine-time timers ---

    // A one-shot timer; with everySecond, a repeating 1 s timer of the same id and time kind.
    int AddEngineTimer(float duration, bool useScaledTime, TimerCallback onComplete,
                       TimerProgress onProgress = {}, TimerCallback everySecond = {});
    int AddEngineEverySecondTimer(bool useScaledTime, TimerCallback callback);
    int AddEngineEveryMinuteTimer(bool useScaledTime, TimerCallback callback);
    // Removes every engine-time record of the id at the next update; unknown ids are ignored.
    void RemoveEngineTimer(int id);
    // The names the game's screens use for the same two operations.
    int AddGameTimer(float seconds, bool scaled, TimerCallback onComplete, TimerProgress onUpdate = {},
                     TimerCallback onExtra = {}) {
        return AddEngineTimer(seconds, scaled, std::move(onComplete), std::move(onUpdate),
                              std::move(onExtra));
    }
    void RemoveGameTimer(int id) { RemoveEngineTimer(id); }

    // --- Loop timers ---

    // A running loop timer of `interval` whole seconds (whatever startRunning says); active from the
    // next update.
    int AddLoopTimer(int interval, bool useGamePause, LoopTimerCallback callback, bool startRunning,
                     bool useTimeScale);
    int AddLoopTimer(int interval, LoopTimerCallback callback, bool startRunning, bool useTimeScale);
    // These four act on active timers only; another id gives a warning.
    // Pauses; onPaused gets the whole seconds counted in the interval, which stays counted.
    void PauseLoopTimer(int id, LoopTimerCallback onPaused = {});
    void PlayLoopTimer(int id);
    void ResetLoopTimer(int id, bool resetTotal);
    // The whole seconds counted since creation or the last reset of the total; 0 for another id.
    std::int32_t GetLoopTimerValue(int id);
    // Drops the timer at the next update; an active one first reports its counted whole seconds to
    // onRemoved. A timer not yet active is dropped without a report.
    void RemoveLoopTimer(int id, LoopTimerCallback onRemoved = {});

    // --- Inspection ---

    int LastId() const { return lastId_; }
    std::size_t ActiveLoopTimerCount() const { return loopTimers_.size(); }
    std::size_t ActiveEngineTimerCount() const {
        return onceTimers_.size() + everySecondTimers_.size() + everyMinuteTimers_.size();
    }
    std::size_t CountdownCount() const { return completeHandlers_.size(); }

protected:
    void OnInit() override;
    void OnStart() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnShutdown() override;

private:
    // A deadline on the wall clock (module time, server offset included) or, for relative
    // countdowns, on the monotonic clock.
    struct Deadline {
        double at = 0.0;
        bool monotonic = false;
    };
    using TickerMap = std::map<int, std::shared_ptr<EveryTicker>>;
    using TimerMap = std::map<int, std::shared_ptr<TimerTask>>;

    // Noted by a pass before it runs callbacks: once one has shut the module down (its generation
    // moved on) or destroyed it, the pass ends without touching the module again.
    struct Watch {
        std::weak_ptr<const bool> life;
        const std::uint64_t* current;
        std::uint64_t generation;
        bool Ended() const { return life.expired() || *current != generation; }
    };
    Watch Watching() const { return {LifeToken(), &generation_, generation_}; }

    int NextId() { return ++lastId_; }
    // Empties the nine tables of countdowns, periodic handlers and active timers.
    void DropTables();
    static double MonotonicNowMs();
    double WallModuleMs(DateTime at) const;
    int AddCountdown(Deadline deadline, CompleteHandler onComplete, EveryHandle every, bool everyMillisecond);
    int AddTicker(TickerMap& map, EveryHandle handle, int interval);
    // The time left until the id's deadline in ms (0 without a deadline).
    double RemainingMs(int id) const;

    void Tick();
    bool CountdownPass();
    bool TickerPass(TickerMap& map, double delta, double unitMs);
    void LoopTimerPass(float elapseSeconds, float realElapseSeconds);
    void EngineTimerPass();
    bool StepTimers(TimerMap& map, bool collectFinished);
    void OnGamePause(const MsgArgs* args);
    PauseTimer* FindActiveLoopTimer(int id);

    double lastSecondTick_ = 0.0;
    double lastMillisecondTick_ = 0.0;
    double lastMinuteTick_ = 0.0;
    std::int32_t lastId_ = 0;
    double realtimeSeconds_ = 0.0;
    // The monotonic and wall times of the update under way.
    double monoNow_ = 0.0;
    double wallNow_ = 0.0;

    std::map<int, CompleteHandler> completeHandlers_;
    std::map<int, Deadline> deadlines_;
    TickerMap everySecondHandlers_;
    TickerMap everyMillisecondHandlers_;
    TickerMap everyMinuteHandlers_;

    std::map<int, std::shared_ptr<PauseTimer>> loopTimers_;
    std::vector<std::shared_ptr<PauseTimer>> pendingLoopTimers_;
    std::vector<int> loopTimerRemovals_;

    TimerMap onceTimers_;
    TimerMap everySecondTimers_;
    TimerMap everyMinuteTimers_;
    std::vector<std::shared_ptr<TimerTask>> pendingOnceTimers_;
    std::vector<std::shared_ptr<TimerTask>> pendingEverySecondTimers_;
    std::vector<std::shared_ptr<TimerTask>> pendingEveryMinuteTimers_;
    std::vector<int> timerRemovals_;
    std::vector<int> pendingTimerRemovals_;

    // Raised by initialisation and shut-down: a pass stops when a callback shut the module down.
    std::uint64_t generation_ = 0;
    // "GamePause" listeners added by OnStart; shut-down keeps them, the destructor removes them.
    int listeners_ = 0;

    // Reused by the passes so that an update allocates nothing once warm; a pass takes the buffer
    // for its duration, so a nested pass makes its own.
    std::vector<int> idBuffer_;
    std::vector<std::pair<int, std::shared_ptr<EveryTicker>>> tickerBuffer_;
    std::vector<std::shared_ptr<TimerTask>> timerBuffer_;
    std::vector<std::shared_ptr<PauseTimer>> loopBuffer_;
};

}  // namespace GameFramework
