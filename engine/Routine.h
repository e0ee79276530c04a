#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/AsyncOperation.h"
#include "engine/Task.h"

namespace engine {

class Component;
class Routine;
class RoutineHandle;

// What a routine can await. Frame and time waits resume at step 8 of a later frame, EndOfFrame at
// step 13, a routine awaited by co_await resumes its caller the moment it finishes.
//   co_await NextFrame();          the next frame
//   co_await Seconds(1.5f);        scaled time (stands still at time scale 0); at least one frame
//   co_await RealSeconds(1.5f);    real time from the clock; at least one frame
//   co_await EndOfFrame();         end of this frame (of the next one when already at the end)
//   co_await Until(predicate);     checked once a frame; not at all when already true
//   co_await Child(args);          runs another routine on the same host to its end
//   co_await handle;               a routine started elsewhere (RoutineHandle) ends
//   co_await task;                 a Task settles; yields the settled Task
//   co_await operation;            a std::shared_ptr to an AsyncOperation is done
// Write routines as member or free functions that take their arguments by value: a coroutine
// keeps references past the call, and lambdas as coroutines are miscompiled by some compilers.
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    constexpr explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
struct RealSeconds {
    constexpr explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
};
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

namespace detail {

struct RoutineState;

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, Condition, EndOfFrame, Routine, Ready };

struct Wait {
    WaitKind kind = WaitKind::None;
    int frame = 0;
    double target = 0.0;
    std::uint64_t pass = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> routine;
};

inline Wait WaitFor(WaitKind kind) {
    Wait wait;
    wait.kind = kind;
    return wait;
}

// Records what the running routine now waits for; called as it suspends.
void Suspend(RoutineState* state, Wait wait);
// Starts `child` on the host of `parent`. True when the parent must suspend until the child ends,
// false when the child already ended.
bool AwaitChild(RoutineState* parent, Routine child);
bool IsRunning(const std::weak_ptr<RoutineState>& state);
// Stopped while it ran (by itself, or with its host): it must not go on past its next wait.
bool EndRequested(const RoutineState* state);

struct WaitAwaiter {
    RoutineState* state;
    Wait wait;
    bool ready = false;

    bool await_ready() const noexcept { return ready && !EndRequested(state); }
    void await_suspend(std::coroutine_handle<>) { Suspend(state, std::move(wait)); }
    void await_resume() const noexcept {}
};

WaitAwaiter AwaitHandle(RoutineState* state, const RoutineHandle& handle);

struct ChildAwaiter;

template <class T>
struct TaskAwaiter {
    RoutineState* state;
    Task<T> task;

    bool await_ready() const noexcept { return task.IsDone() && !EndRequested(state); }
    void await_suspend(std::coroutine_handle<>) {
        Wait wait;
        wait.kind = WaitKind::Condition;
        wait.condition = [t = task] {
            return t.IsDone();
        };
        Suspend(state, std::move(wait));
    }
    Task<T> await_resume() const { return task; }
};

}  // namespace detail

// A routine that has been started: it lets its caller ask whether it still runs, stop it
// through its host, or await its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const { return detail::IsRunning(state_); }

private:
    friend class RoutineScheduler;
    friend bool detail::AwaitChild(detail::RoutineState* parent, Routine child);
    friend detail::WaitAwaiter detail::AwaitHandle(detail::RoutineState* state, const RoutineHandle& handle);
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    std::weak_ptr<detail::RoutineState> state_;
};

// A timed routine: a coroutine returning Routine, started on a host component with
// Component::StartRoutine. It runs at once up to its first wait, and ends when it returns, when it
// is stopped or when its host is destroyed. An exception that leaves it is logged as an error
// and ends it.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        detail::WaitAwaiter await_transform(NextFrame) {
            return {state, detail::WaitFor(detail::WaitKind::NextFrame)};
        }
        detail::WaitAwaiter await_transform(EndOfFrame) {
            return {state, detail::WaitFor(detail::WaitKind::EndOfFrame)};
        }
        detail::WaitAwaiter await_transform(Seconds s);
        detail::WaitAwaiter await_transform(RealSeconds s);
        detail::WaitAwaiter await_transform(Until until);
        detail::WaitAwaiter await_transform(const RoutineHandle& handle) {
            return detail::AwaitHandle(state, handle);
        }
        detail::ChildAwaiter await_transform(Routine&& child);

        template <class T>
        detail::TaskAwaiter<T> await_transform(const Task<T>& task) {
            return {state, task};
        }

        template <class Op>
        requires std::derived_from<Op, AsyncOperation> detail::WaitAwaiter await_transform(
            const std::shared_ptr<Op>& operation) {
            detail::WaitAwaiter awaiter{state, {}};
            if (!operation || operation->IsDone()) {
                awaiter.ready = true;
                return awaiter;
            }
            awaiter.wait.kind = detail::WaitKind::Condition;
            awaiter.wait.condition = [op = std::shared_ptr<const AsyncOperation>(operation)] {
                return op->IsDone();
            };
            return awaiter;
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

private:
    friend class RoutineScheduler;

    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {

struct ChildAwaiter {
    RoutineState* parent;
    Routine child;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>) { return AwaitChild(parent, std::move(child)); }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Runs the routines. Game code starts and stops them through Component; the loop resumes them.
class RoutineScheduler {
public:
    // Refuses (error line, nothing runs) a null host or one being destroyed.
    static RoutineHandle Start(Component* host, Routine routine);
    // Stops the routine when `host` runs it.
    static void Stop(Component* host, const RoutineHandle& handle);
    static void StopAll(Component* host);
    // Routines that have not ended.
    static int RunningCount();
    // Every routine ends at once without resuming anyone. For the reset between tests only.
    static void EndEverything();

private:
    friend class Loop;
    friend class World;
    friend bool detail::AwaitChild(detail::RoutineState* parent, Routine child);

    static RoutineHandle StartOn(Component* host, Routine routine);
    static void Resume(const std::shared_ptr<detail::RoutineState>& state);
    // Ends a suspended routine; see Routine.cpp.
    static void End(detail::RoutineState& state, bool finished);
    static void RequestEnd(detail::RoutineState& state);
    // Step 8: frame, time, predicate and operation waits.
    static void ResumeWaiting();
    // Step 13: end-of-frame waits.
    static void ResumeEndOfFrame();
    // The host goes away: its routines end now (or, when one is running, as soon as it suspends).
    static void EndAllOn(Component* host);
};

}  // namespace engine
