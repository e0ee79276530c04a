/*
 * Counts frame time for the one-shot, repeating and loop timers and runs their callbacks.
 * Additions and removals are queued, and a pass first applies the removals, then activates the new
 * records, then steps them. A pass walks a copied list of shared pointers, so a callback may
 * change the tables or shut the module down, and a Watch tells the pass when to stop. FrameSum
 * underlies the counting: it carries its rounding doubt along, so a target is met on the expected
 * frame and not one later.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Time.h"
#include "framework/core/CLog.h"
#include "framework/core/GlobalData.h"
#include "framework/core/TimeModule.h"

namespace GameFramework {
namespace {

// Frames of unscaled time that count: none longer than a second (the application was away) and
// none while a rewarded video is shown.
bool CountsUnscaled(float unscaled) {
    return unscaled <= 1.0f && !GlobalData::IsLookVideo;
}

// Half the spacing of floats at `value`: how far the real value a float stands for may lie.
double HalfSpacing(double value) {
    // Works on the magnitude, so the sign does not matter. At 1.0 the next float is about 1.19e-7
    // away, which gives about 5.96e-8; near 0.02 the result is about 9.3e-10.
    const float magnitude = std::fabs(static_cast<float>(value));
    return (static_cast<double>(std::nextafter(magnitude, std::numeric_limits<float>::infinity())) -
            static_cast<double>(magnitude)) /
           2.0;
}

// Whole seconds, truncated, counting the sum's doubt, so that 50 frames of 0.02 s count as one.
std::int32_t WholeSeconds(const FrameSum& sum) {
    // The limits are tested before the cast because converting a double outside the int32 range is
    // undefined behaviour.
    const double whole = sum.WithDoubt();
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(whole);
}

std::string NotFound(std::string_view operation, int id) {
    return std::string(operation) + "，未找到对应ID[" + std::to_string(id) + "]的数据类";
}

// Keeps the order of first insertion: adding 7 to {3, 7} changes nothing.
template <class List>
void AppendOnce(List& list, int id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) {
        list.push_back(id);
    }
}

// Reads through each pointer, so the list must hold no null record. The activation loops leave
// moved-out nulls behind and therefore clear their list straight afterwards.
template <class Records>
void EraseId(Records& records, int id) {
    std::erase_if(records, [id](const auto& record) { return record->Id() == id; });
}

}  // namespace

// --- FrameSum ---

void FrameSum::Add(float frame) {
    // Doubt grows per frame, since each frame brings its own rounding. Fifty frames of 0.02f sum
    // to about 0.99999998 with a doubt of about 4.7e-8, which together pass 1.0.
    value_ += frame;
    doubt_ += HalfSpacing(frame);
}

void FrameSum::Reset(double value) {
    value_ = value;
    doubt_ = 0.0;
}

bool FrameSum::Reached(double target) const {
    // The target may itself come from a float, so its own half spacing is allowed as well. A
    // target of 0 is already reached by an empty sum.
    return value_ + doubt_ + HalfSpacing(target) >= target;
}

// --- TimerTask ---

void TimerTask::AddTimer(float scaled, float unscaled) {
    // A finished one-shot stays in its map until the next pass erases it; this keeps its callbacks
    // from running again meanwhile.
    if (isComplete_) {
        return;
    }
    if (useScaledTime_) {
        elapsed_.Add(scaled);
    } else {
        // A skipped frame ends here, so it gives no progress call and cannot complete the timer.
        if (!CountsUnscaled(unscaled)) {
            return;
        }
        elapsed_.Add(unscaled);
    }
    // Progress comes before completion, so the last report may exceed the duration. A dead owner
    // silences the callback, but the timer goes on counting.
    if (onProgress_ && onProgress_.IsOwnerAlive()) {
        onProgress_(static_cast<float>(elapsed_.Value()));
    }
    // Completes at most once per frame. A repeating 1 s timer given a 2.5 s scaled frame fires
    // once and keeps 1.5, then fires again on its next counted frame.
    if (elapsed_.Reached(duration_)) {
        Complete();
    }
}

// The callback runs before the state changes, so it still sees the full elapsed time and
// IsComplete() as false. It may also empty the timer tables, so the caller must hold a shared
// pointer to this timer for the members used afterwards.
void TimerTask::Complete() {
    if (onComplete_ && onComplete_.IsOwnerAlive()) {
        onComplete_();
    }
    if (repeat_) {
        // A sum short of the duration by no more than its doubt carries nothing.
        elapsed_.Reset(std::max(0.0, elapsed_.Value() - duration_));
    } else {
        isComplete_ = true;
    }
}

// --- PauseTimer ---

void PauseTimer::AddTimes(float scaled, float unscaled) {
    if (paused_) {
        return;
    }
    float amount = scaled;
    if (!UseTimeScale) {
        if (!CountsUnscaled(unscaled)) {
            return;
        }
        amount = unscaled;
    }
    // The same amount goes into both sums, but an interval's end restarts just elapsed_; the total
    // runs on until ResetTimer(true).
    elapsed_.Add(amount);
    totalTime_.Add(amount);
}

void PauseTimer::Check() {
    if (elapsed_.Reached(LoopSteepTime)) {
        // Restarted before the report, so a callback that asks for the elapsed time finds 0. With
        // an interval of 5, a sum of 5.03 reports 5 and loses the 0.03.
        elapsed_.Reset();
        Report(LoopSteepTime);
    }
}

void PauseTimer::GamePause() {
    if (UseGamePause) {
        // The seconds must be read before the reset. At 3.7 s counted this reports 3 and the 0.7
        // leaves the interval, though it stays in the total.
        Report(ElapsedSeconds());
        elapsed_.Reset();
    }
}

// Leaves the paused state as it was, so a paused timer remains paused at 0.
void PauseTimer::ResetTimer(bool resetTotal) {
    elapsed_.Reset();
    if (resetTotal) {
        totalTime_.Reset();
    }
}

std::int32_t PauseTimer::ElapsedSeconds() const {
    return WholeSeconds(elapsed_);
}

std::int32_t PauseTimer::TotalSeconds() const {
    return WholeSeconds(totalTime_);
}

void PauseTimer::Report(std::int32_t seconds) const {
    if (callback_ && callback_.IsOwnerAlive()) {
        callback_(seconds);
    }
}

// --- Engine-time timers ---

int TimeModule::AddEngineTimer(float duration, bool useScaledTime, TimerCallback onComplete,
                               TimerProgress onProgress, TimerCallback everySecond) {
    // Both records share one id, so a single removal drops the pair. When the one-shot finishes,
    // its queued id takes the repeating record away too: a 3 s timer gets three every-second calls
    // and then ends.
    const int id = NextId();
    pendingOnceTimers_.push_back(std::make_shared<TimerTask>(id, duration, useScaledTime, false,
                                                             std::move(onComplete), std::move(onProgress)));
    if (everySecond) {
        pendingEverySecondTimers_.push_back(std::make_shared<TimerTask>(
            id, 1.0f, useScaledTime, true, std::move(everySecond), TimerProgress{}));
    }
    return id;
}

int TimeModule::AddEngineEverySecondTimer(bool useScaledTime, TimerCallback callback) {
    const int id = NextId();
    pendingEverySecondTimers_.push_back(
        std::make_shared<TimerTask>(id, 1.0f, useScaledTime, true, std::move(callback), TimerProgress{}));
    return id;
}

int TimeModule::AddEngineEveryMinuteTimer(bool useScaledTime, TimerCallback callback) {
    const int id = NextId();
    pendingEveryMinuteTimers_.push_back(
        std::make_shared<TimerTask>(id, 60.0f, useScaledTime, true, std::move(callback), TimerProgress{}));
    return id;
}

// Queued only, so a callback can remove ids in mid-pass. A timer whose turn comes later in that
// same pass still runs once more.
void TimeModule::RemoveEngineTimer(int id) {
    pendingTimerRemovals_.push_back(id);
}

void TimeModule::EngineTimerPass() {
    // timerRemovals_ may already hold the one-shots that finished in the last update; merging
    // drops duplicates. Requests made while records are being erased go to pendingTimerRemovals_,
    // not to the list being walked.
    for (const int id : pendingTimerRemovals_) {
        AppendOnce(timerRemovals_, id);
    }
    pendingTimerRemovals_.clear();
    for (const int id : timerRemovals_) {
        onceTimers_.erase(id);
        everySecondTimers_.erase(id);
        everyMinuteTimers_.erase(id);
        // A timer removed before it became active never runs.
        EraseId(pendingOnceTimers_, id);
        EraseId(pendingEverySecondTimers_, id);
        EraseId(pendingEveryMinuteTimers_, id);
    }
    timerRemovals_.clear();

    // std::move is just a cast here, so reading Id() in the same call is valid in either order of
    // evaluation.
    for (std::shared_ptr<TimerTask>& timer : pendingOnceTimers_) {
        onceTimers_.insert_or_assign(timer->Id(), std::move(timer));
    }
    pendingOnceTimers_.clear();
    for (std::shared_ptr<TimerTask>& timer : pendingEverySecondTimers_) {
        everySecondTimers_.insert_or_assign(timer->Id(), std::move(timer));
    }
    pendingEverySecondTimers_.clear();
    for (std::shared_ptr<TimerTask>& timer : pendingEveryMinuteTimers_) {
        everyMinuteTimers_.insert_or_assign(timer->Id(), std::move(timer));
    }
    pendingEveryMinuteTimers_.clear();

    // The every-second records go first, so a one-shot timer's every-second callback still runs in
    // the update in which the timer completes.
    if (!StepTimers(everySecondTimers_, false) || !StepTimers(onceTimers_, true)) {
        // The module may be destroyed by now, so no member may be read past this point.
        return;
    }
    StepTimers(everyMinuteTimers_, false);
}

// Returns false once a callback has shut down or destroyed the module; the caller must then stop.
// collectFinished queues completed timers for removal, which matters for one-shots, as repeating
// timers never become complete.
bool TimeModule::StepTimers(TimerMap& map, bool collectFinished) {
    if (map.empty()) {
        return true;
    }
    const float scaled = engine::Time::DeltaTime();
    const float unscaled = engine::Time::UnscaledDeltaTime();
    const Watch watch = Watching();
    // The copied pointers keep the timers alive even if a callback clears the map.
    auto timers = std::move(timerBuffer_);
    timers.clear();
    for (const auto& [id, timer] : map) {
        timers.push_back(timer);
    }
    bool alive = true;
    for (const std::shared_ptr<TimerTask>& timer : timers) {
        timer->AddTimer(scaled, unscaled);
        if (watch.Ended()) {
            alive = false;
            break;
        }
        if (collectFinished && timer->IsComplete()) {
            AppendOnce(timerRemovals_, timer->Id());
        }
    }
    // Cleared before it is handed back, so the reused buffer keeps no timer alive. The life check
    // follows because releasing the last reference to a timer can run destructors.
    timers.clear();
    if (!watch.life.expired()) {
        timerBuffer_ = std::move(timers);
    }
    return alive;
}

// --- Loop timers ---

int TimeModule::AddLoopTimer(int interval, bool useGamePause, LoopTimerCallback callback,
                             bool /*startRunning*/, bool useTimeScale) {
    const int id = NextId();
    pendingLoopTimers_.push_back(
        std::make_shared<PauseTimer>(id, interval, useGamePause, useTimeScale, std::move(callback)));
    // Counts active timers, so the one just queued is not included.
    CLog::Log("当前循环计时器个数：" + std::to_string(loopTimers_.size()));
    return id;
}

int TimeModule::AddLoopTimer(int interval, LoopTimerCallback callback, bool startRunning, bool useTimeScale) {
    return AddLoopTimer(interval, false, std::move(callback), startRunning, useTimeScale);
}

// Pending timers are not found. The pointer is borrowed from loopTimers_ and must not be kept
// across anything that may erase the record.
PauseTimer* TimeModule::FindActiveLoopTimer(int id) {
    const auto it = loopTimers_.find(id);
    return it != loopTimers_.end() ? it->second.get() : nullptr;
}

void TimeModule::PauseLoopTimer(int id, LoopTimerCallback onPaused) {
    PauseTimer* timer = FindActiveLoopTimer(id);
    if (timer == nullptr) {
        CLog::Warning(NotFound("PauseLoopTimer", id));
        return;
    }
    // Paused before the callback runs, so the callback may resume the timer with PlayLoopTimer.
    // With 4.6 s counted it receives 4.
    timer->Pause(true);
    if (onPaused && onPaused.IsOwnerAlive()) {
        onPaused(timer->ElapsedSeconds());
    }
}

void TimeModule::PlayLoopTimer(int id) {
    PauseTimer* timer = FindActiveLoopTimer(id);
    if (timer == nullptr) {
        CLog::Warning(NotFound("PlayLoopTimer错误", id));
        return;
    }
    timer->Pause(false);
}

void TimeModule::ResetLoopTimer(int id, bool resetTotal) {
    PauseTimer* timer = FindActiveLoopTimer(id);
    if (timer == nullptr) {
        CLog::Warning(NotFound("ResetLoopTimer", id));
        return;
    }
    timer->ResetTimer(resetTotal);
}

std::int32_t TimeModule::GetLoopTimerValue(int id) {
    const PauseTimer* timer = FindActiveLoopTimer(id);
    if (timer == nullptr) {
        CLog::Warning(NotFound("GetLoopTimerValue", id));
        return 0;
    }
    return timer->TotalSeconds();
}

void TimeModule::RemoveLoopTimer(int id, LoopTimerCallback onRemoved) {
    // The timer stays in the table until the next pass, so onRemoved can still query it by id. A
    // repeated request for the same id finds nothing in that pass and logs the warning.
    loopTimerRemovals_.push_back(id);
    const PauseTimer* timer = FindActiveLoopTimer(id);
    if (timer != nullptr && onRemoved && onRemoved.IsOwnerAlive()) {
        onRemoved(timer->ElapsedSeconds());
    }
}

void TimeModule::LoopTimerPass(float elapseSeconds, float realElapseSeconds) {
    // Taken out first: dropping a callback may end objects that remove further timers, which
    // then wait for the next update.
    std::vector<int> removals = std::move(loopTimerRemovals_);
    loopTimerRemovals_.clear();
    for (const int id : removals) {
        if (const auto it = loopTimers_.find(id); it != loopTimers_.end()) {
            // Held locally so that the table entry is gone before the callback is dropped; code
            // run by that drop sees the table without this timer.
            const std::shared_ptr<PauseTimer> timer = std::move(it->second);
            loopTimers_.erase(it);
            timer->Destroy();
            continue;
        }
        const auto pending = std::find_if(pendingLoopTimers_.begin(), pendingLoopTimers_.end(),
                                          [id](const auto& timer) { return timer->Id() == id; });
        if (pending != pendingLoopTimers_.end()) {
            // Removed before it became active: it never runs.
            const std::shared_ptr<PauseTimer> timer = std::move(*pending);
            pendingLoopTimers_.erase(pending);
            timer->Destroy();
            continue;
        }
        CLog::Warning(NotFound("RemoveLoopTimer", id));
    }

    for (std::shared_ptr<PauseTimer>& timer : pendingLoopTimers_) {
        loopTimers_.insert_or_assign(timer->Id(), std::move(timer));
    }
    pendingLoopTimers_.clear();

    if (loopTimers_.empty()) {
        return;
    }
    const Watch watch = Watching();
    auto timers = std::move(loopBuffer_);
    timers.clear();
    for (const auto& [id, timer] : loopTimers_) {
        timers.push_back(timer);
    }
    // Time is added to all timers before any is checked, so a callback that reads another timer
    // sees this frame counted there too.
    for (const std::shared_ptr<PauseTimer>& timer : timers) {
        timer->AddTimes(elapseSeconds, realElapseSeconds);
    }
    // A timer removed by an earlier callback in this loop is still checked, because its removal
    // waits for the next pass.
    for (const std::shared_ptr<PauseTimer>& timer : timers) {
        timer->Check();
        if (watch.Ended()) {
            break;
        }
    }
    timers.clear();
    if (!watch.life.expired()) {
        loopBuffer_ = std::move(timers);
    }
}

void TimeModule::OnGamePause(const MsgArgs* args) {
    // Acts when the first argument is true; a resume or a missing argument changes nothing.
    const bool* paused = MsgArg<bool>(args, 0);
    if (paused == nullptr || !*paused) {
        return;
    }
    std::vector<std::shared_ptr<PauseTimer>> timers;
    timers.reserve(loopTimers_.size());
    for (const auto& [id, timer] : loopTimers_) {
        timers.push_back(timer);
    }
    const Watch watch = Watching();
    for (const std::shared_ptr<PauseTimer>& timer : timers) {
        timer->GamePause();
        if (watch.Ended()) {
            return;
        }
    }
}

}  // namespace GameFramework
