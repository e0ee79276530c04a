#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"

namespace engine {
namespace detail {

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Ref<Component> host;
    std::weak_ptr<RoutineState> self;
    Wait wait;
    bool running = false;
    bool ended = false;
    // Asked to end while it was running; it ends as soon as it suspends.
    bool endRequested = false;
    // Routines awaiting this one's end.
    std::vector<std::weak_ptr<RoutineState>> waiters;

    ~RoutineState() {
        if (handle) {
            handle.destroy();
        }
    }
};

}  // namespace detail

namespace {

using detail::RoutineState;
using detail::Wait;
using detail::WaitKind;

struct SchedulerState {
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::uint64_t endOfFramePass = 0;
    int passDepth = 0;
    // Some routine ended since the list was last compacted.
    bool anyEnded = false;
    // Some routine may wait for the end of the frame; when false the end-of-frame pass finds none.
    bool endOfFrameWaits = false;
    // What the waits of the step-8 pass may hold: no timed wait ends before `earliestSeconds`, and
    // only while `otherWaits` is set may a wait of another kind be due. Either may be behind (too
    // early, or set with no such wait left): the pass then walks the routines and sets them anew.
    // Most frames every routine waits for time still to come, and the pass walks none.
    double earliestSeconds = std::numeric_limits<double>::infinity();
    bool otherWaits = false;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

// Takes a new or remaining wait into what the step-8 pass may find due.
void NoteWait(SchedulerState& state, const Wait& wait) {
    switch (wait.kind) {
        case WaitKind::Seconds:
            state.earliestSeconds = std::min(state.earliestSeconds, wait.target);
            break;
        case WaitKind::NextFrame:
        case WaitKind::RealSeconds:
        case WaitKind::Until:
        case WaitKind::Condition:
        case WaitKind::Ready:
            state.otherWaits = true;
            break;
        case WaitKind::None:
        case WaitKind::EndOfFrame:
        case WaitKind::Routine:
            break;
    }
}

}  // namespace

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->ended || s->running) {
        return;
    }
    s->wait = Wait{};
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->endRequested) {
        End(*s, false);
    } else if (s->handle.done()) {
        End(*s, true);
    }
}

// Ends a suspended routine. Its awaiting callers resume at once when it finished by itself, and at
// the next step 8 when it was stopped (it may be stopped from anywhere).
void RoutineScheduler::End(RoutineState& s, bool finished) {
    if (s.ended) {
        return;
    }
    s.ended = true;
    State().anyEnded = true;
    if (Component* host = s.host.Get()) {
        --host->routineCount_;
    }
    s.wait = Wait{};
    if (auto handle = std::exchange(s.handle, {})) {
        handle.destroy();
    }
    auto waiters = std::move(s.waiters);
    s.waiters.clear();
    for (const auto& weak : waiters) {
        const std::shared_ptr<RoutineState> w = weak.lock();
        if (!w || w->ended || w->wait.kind != WaitKind::Routine || w->wait.routine.lock().get() != &s) {
            continue;
        }
        if (finished && !w->running) {
            Resume(w);
        } else {
            w->wait.kind = WaitKind::Ready;
            State().otherWaits = true;
        }
    }
}

void RoutineScheduler::RequestEnd(RoutineState& s) {
    if (s.ended) {
        return;
    }
    if (s.running) {
        s.endRequested = true;
    } else {
        End(s, false);
    }
}

namespace {

// The frame and scaled time do not move during a pass, so the pass reads them once.
struct PassClock {
    int frame;
    double time;
};

bool IsDue(RoutineState& s, const PassClock& now) {
    const Wait& w = s.wait;
    const bool laterFrame = now.frame > w.frame;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::Seconds:
            return laterFrame && now.time + kTimeEpsilon >= w.target;
        case WaitKind::RealSeconds:
            return laterFrame && Time::RealtimeSinceStartupAsDouble() + kTimeEpsilon >= w.target;
        case WaitKind::Until:
            return laterFrame && w.condition();
        case WaitKind::Condition:
            return w.condition();
        case WaitKind::Ready:
            return true;
        case WaitKind::None:
        case WaitKind::EndOfFrame:
        case WaitKind::Routine:
            return false;
    }
    return false;
}

void CompactIfIdle() {
    SchedulerState& state = State();
    if (state.passDepth == 0 && state.anyEnded) {
        std::erase_if(state.routines, [](const std::shared_ptr<RoutineState>& s) { return s->ended; });
        state.anyEnded = false;
    }
}

double NonNegative(float seconds) {
    return seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

namespace detail {

void Suspend(RoutineState* state, Wait wait) {
    wait.frame = Time::FrameCount();
    wait.pass = State().endOfFramePass;
    if (wait.kind == WaitKind::EndOfFrame) {
        State().endOfFrameWaits = true;
    }
    if (wait.kind == WaitKind::Routine) {
        if (const auto target = wait.routine.lock()) {
            target->waiters.push_back(state->self);
        }
    }
    NoteWait(State(), wait);
    state->wait = std::move(wait);
}

bool AwaitChild(RoutineState* parent, Routine child) {
    if (parent->endRequested) {
        return true;
    }
    const RoutineHandle handle = RoutineScheduler::StartOn(parent->host.Get(), std::move(child));
    const std::shared_ptr<RoutineState> started = handle.state_.lock();
    if (!started || started->ended) {
        return parent->endRequested;
    }
    Wait wait;
    wait.kind = WaitKind::Routine;
    wait.routine = started;
    Suspend(parent, std::move(wait));
    return true;
}

bool EndRequested(const RoutineState* state) {
    return state->endRequested;
}

bool IsRunning(const std::weak_ptr<RoutineState>& state) {
    const auto s = state.lock();
    return s && !s->ended;
}

WaitAwaiter AwaitHandle(RoutineState* state, const RoutineHandle& handle) {
    WaitAwaiter awaiter{state, {}};
    if (!IsRunning(handle.state_)) {
        awaiter.ready = true;
        return awaiter;
    }
    awaiter.wait.kind = WaitKind::Routine;
    awaiter.wait.routine = handle.state_;
    return awaiter;
}

}  // namespace detail

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended with an exception");
    }
}

detail::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    detail::WaitAwaiter awaiter{state, detail::WaitFor(WaitKind::Seconds)};
    awaiter.wait.target = Time::TimeSinceStartupAsDouble() + NonNegative(s.seconds);
    return awaiter;
}

detail::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
    detail::WaitAwaiter awaiter{state, detail::WaitFor(WaitKind::RealSeconds)};
    awaiter.wait.target = Time::RealtimeSinceStartupAsDouble() + NonNegative(s.seconds);
    return awaiter;
}

detail::WaitAwaiter Routine::promise_type::await_transform(Until until) {
    detail::WaitAwaiter awaiter{state, {}};
    if (!until.predicate || until.predicate()) {
        awaiter.ready = true;
        return awaiter;
    }
    awaiter.wait.kind = WaitKind::Until;
    awaiter.wait.condition = std::move(until.predicate);
    return awaiter;
}

detail::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {state, std::move(child)};
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    if (!host || host->IsDestroyed()) {
        Log::Error(host ? "StartRoutine: '" + host->Name() + "' is destroyed"
                        : "StartRoutine: the host is null");
        return {};
    }
    return StartOn(host, std::move(routine));
}

// Starts without the destroyed check: a routine already running on a host that is going may still
// await a child, which then ends with the host.
RoutineHandle RoutineScheduler::StartOn(Component* host, Routine routine) {
    if (!host || !routine.handle_) {
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->self = s;
    s->host = host;
    s->handle = routine.Release();
    s->handle.promise().state = s.get();
    ++host->routineCount_;
    State().routines.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

void RoutineScheduler::Stop(Component* host, const RoutineHandle& handle) {
    const auto s = handle.state_.lock();
    if (s && host && s->host.GetHandle() == detail::HandleOf(host)) {
        RequestEnd(*s);
    }
}

void RoutineScheduler::StopAll(Component* host) {
    EndAllOn(host);
}

int RoutineScheduler::RunningCount() {
    int count = 0;
    for (const auto& s : State().routines) {
        count += s->ended ? 0 : 1;
    }
    return count;
}

void RoutineScheduler::EndAllOn(Component* host) {
    if (!host || host->routineCount_ == 0) {
        return;
    }
    const Handle target = detail::HandleOf(host);
    // Copied: ending a routine runs destructors of its locals, which may start others.
    const std::vector<std::shared_ptr<RoutineState>> routines = State().routines;
    for (const auto& s : routines) {
        if (!s->ended && s->host.GetHandle() == target) {
            RequestEnd(*s);
        }
    }
}

void RoutineScheduler::ResumeWaiting() {
    SchedulerState& state = State();
    const PassClock now{Time::FrameCount(), Time::TimeSinceStartupAsDouble()};
    // As IsDue reads a timed wait: none is due before the earliest one.
    if (!state.otherWaits && now.time + kTimeEpsilon < state.earliestSeconds) {
        CompactIfIdle();
        return;
    }
    // Taken in again as the pass goes: the waits it leaves, and (as they suspend) those it resumes
    // or starts. A pass inside another only adds to what the outer one takes in.
    if (state.passDepth == 0) {
        state.earliestSeconds = std::numeric_limits<double>::infinity();
        state.otherWaits = false;
    }
    ++state.passDepth;
    // Routines started during the pass have run up to their first wait already.
    const std::size_t count = state.routines.size();
    // A routine is held only while it runs; a wait's predicate may start routines or end them all.
    for (std::size_t i = 0; i < count && i < state.routines.size(); ++i) {
        RoutineState& waiting = *state.routines[i];
        if (waiting.ended) {
            continue;
        }
        if (!waiting.running && IsDue(waiting, now) && i < state.routines.size()) {
            Resume(std::shared_ptr<RoutineState>(state.routines[i]));
        } else if (i < state.routines.size()) {
            NoteWait(state, waiting.wait);
        }
    }
    --state.passDepth;
    CompactIfIdle();
}

void RoutineScheduler::ResumeEndOfFrame() {
    SchedulerState& state = State();
    ++state.passDepth;
    const std::uint64_t pass = ++state.endOfFramePass;
    const std::size_t count = state.endOfFrameWaits ? state.routines.size() : 0;
    // Set again for every wait left for a later pass, and by Suspend for new ones.
    state.endOfFrameWaits = false;
    for (std::size_t i = 0; i < count && i < state.routines.size(); ++i) {
        const RoutineState& waiting = *state.routines[i];
        if (waiting.ended || waiting.wait.kind != WaitKind::EndOfFrame) {
            continue;
        }
        if (!waiting.running && waiting.wait.pass < pass) {
            Resume(std::shared_ptr<RoutineState>(state.routines[i]));
        } else {
            state.endOfFrameWaits = true;
        }
    }
    --state.passDepth;
    CompactIfIdle();
}

void RoutineScheduler::EndEverything() {
    SchedulerState& state = State();
    auto routines = std::move(state.routines);
    state = SchedulerState{};
    for (const auto& s : routines) {
        s->ended = true;
        s->waiters.clear();
        s->wait = Wait{};
        if (auto handle = std::exchange(s->handle, {})) {
            handle.destroy();
        }
    }
}

TOWER_REGISTER_RESET(
    EngineRoutines, [] { RoutineScheduler::EndEverything(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
