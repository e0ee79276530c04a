#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/GameFrameworkEventArgs.h"

namespace GameFramework {

// What an agent's Start says of the task it was given.
enum class StartTaskStatus : std::uint8_t {
    Done = 0,          // finished at once
    CanResume = 1,     // running
    HasToWait = 2,     // cannot start now; it stays queued
    UnknownError = 3,  // failed at start
};

enum class TaskStatus : std::uint8_t { Todo = 0, Doing = 1, Done = 2 };

// One line of a pool's task list.
struct TaskInfo {
    TaskInfo(int serialId, int priority, TaskStatus status, std::string description)
        : SerialId(serialId), Priority(priority), Status(status), Description(std::move(description)) {}

    int SerialId;
    int Priority;
    TaskStatus Status;
    std::string Description;
};

// The result callback of a task: a kind (its meaning is the owning manager's) and a record that is
// cleared as soon as the callback returns.
using TaskResultCallBack = std::function<void(int kind, GameFrameworkEventArgs& args)>;

// The base of every task of a TaskPool. The pool never calls the result callback; the manager that
// owns the pool does.
class TaskBase {
public:
    virtual ~TaskBase() = default;

    int SerialId() const { return serialId_; }
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    // Set by the agent once the task has ended, successfully or not.
    bool Done() const { return done_; }
    void SetDone(bool done) { done_ = done; }
    const TaskResultCallBack& ResultCallBack() const { return resultCallBack_; }

    virtual std::string Description() const { return {}; }
    virtual void Clear() {
        serialId_ = 0;
        priority_ = 0;
        done_ = false;
        resultCallBack_ = nullptr;
    }

protected:
    void Initialize(int serialId, int priority, TaskResultCallBack resultCallBack) {
        serialId_ = serialId;
        priority_ = priority;
        resultCallBack_ = std::move(resultCallBack);
        done_ = false;
    }

private:
    int serialId_ = 0;
    int priority_ = 0;
    bool done_ = false;
    TaskResultCallBack resultCallBack_;
};

}  // namespace GameFramework
