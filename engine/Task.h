#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class TaskSource;

// The result of load-and-continue work: pending, then either succeeded (with a value unless T is
// void) or failed (with an error text). Copies share one result. Routines await a task with
// co_await; other code adds continuations, which run at once when the task is already done.
template <class T = void>
class Task {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    struct State {
        bool done = false;
        bool failed = false;
        std::string error;
        std::optional<Stored> value;
        std::vector<std::function<void(const Task&)>> continuations;
    };

public:
    bool IsDone() const { return state_->done; }
    bool IsSucceeded() const { return state_->done && !state_->failed; }
    bool IsFailed() const { return state_->failed; }
    // Empty unless failed.
    const std::string& Error() const { return state_->error; }

    // The value once succeeded, else null.
    template <class U = T>
    requires(!std::is_void_v<U>) const U* Result() const { return IsSucceeded() ? &*state_->value : nullptr; }

    void ContinueWith(std::function<void(const Task&)> continuation) const {
        if (!continuation) {
            return;
        }
        if (state_->done) {
            continuation(*this);
            return;
        }
        state_->continuations.push_back(std::move(continuation));
    }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        Task task;
        task.Complete(std::move(value));
        return task;
    }
    static Task Succeeded() requires std::is_void_v<T> {
        Task task;
        task.Complete(true);
        return task;
    }
    static Task FromFailure(std::string error) {
        Task task;
        task.Fail(std::move(error));
        return task;
    }

private:
    friend class TaskSource<T>;

    Task() : state_(std::make_shared<State>()) {}

    bool Complete(Stored value) {
        if (state_->done) {
            return false;
        }
        state_->value = std::move(value);
        Settle();
        return true;
    }

    bool Fail(std::string error) {
        if (state_->done) {
            return false;
        }
        state_->failed = true;
        state_->error = std::move(error);
        Settle();
        return true;
    }

    void Settle() {
        state_->done = true;
        auto continuations = std::move(state_->continuations);
        state_->continuations.clear();
        for (auto& continuation : continuations) {
            continuation(*this);
        }
    }

    std::shared_ptr<State> state_;
};

// The completing side of a Task. The first SetResult or SetFailure settles the task; later ones
// return false and change nothing.
template <class T = void>
class TaskSource {
public:
    TaskSource() = default;

    const Task<T>& GetTask() const { return task_; }

    template <class U = T>
    requires(!std::is_void_v<U>) bool SetResult(U value) { return task_.Complete(std::move(value)); }
    bool SetResult() requires std::is_void_v<T> { return task_.Complete(true); }
    bool SetFailure(std::string error) { return task_.Fail(std::move(error)); }

private:
    Task<T> task_;
};

}  // namespace engine
