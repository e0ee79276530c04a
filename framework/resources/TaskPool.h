#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/GameFrameworkException.h"
#include "framework/core/GameFrameworkLinkedList.h"
#include "framework/resources/ITaskAgent.h"
#include "framework/resources/TaskBase.h"

namespace GameFramework {

// The scheduler under the transfer services: free agents, working agents and the tasks waiting for
// an agent, highest priority first (equal priorities in the order added). Update, once a frame,
// collects finished tasks, starts waiting tasks on free agents and retires agents idle for 300
// seconds of scaled time. The owner adds agents; the pool never checks Capacity itself.
//
// Agents and tasks run user code (start, failure callbacks) from inside Update. When such code
// removes tasks or shuts the pool down, the pass that was walking a list stops there and the next
// pass (or frame) goes on from a fresh walk, so no pass follows a node that was taken away.
// An agent joins the working list only once its Start has returned; a Start that throws leaves its
// agent free and its task ended, and the exception goes on to the caller. Main thread only.
template <class T>
class TaskPool {
public:
    using Agent = std::shared_ptr<ITaskAgent<T>>;
    using Task = std::shared_ptr<T>;

    static constexpr float kAgentIdleSeconds = 300.0f;
    static constexpr int kDefaultCapacity = 20;

    TaskPool() = default;
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity) { capacity_ = capacity; }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    int FreeAgentCount() const { return static_cast<int>(free_.Count()); }
    int WorkingAgentCount() const { return static_cast<int>(working_.Count()); }
    int WaitingTaskCount() const { return static_cast<int>(waiting_.Count()); }
    int TotalAgentCount() const { return FreeAgentCount() + WorkingAgentCount(); }

    void AddAgent(Agent agent) {
        if (!agent) {
            throw GameFrameworkException("Task agent is invalid.");
        }
        agent->Initialize();
        free_.AddLast(std::move(agent));
    }

    // Behind every waiting task of the same or a higher priority.
    void AddTask(Task task) {
        auto* node = waiting_.Last();
        while (node != nullptr && node->Value()->Priority() < task->Priority()) {
            node = node->Previous();
        }
        if (node != nullptr) {
            waiting_.AddAfter(node, std::move(task));
        } else {
            waiting_.AddFirst(std::move(task));
        }
    }

    bool RemoveTask(int serialId) {
        for (auto* node = waiting_.First(); node != nullptr; node = node->Next()) {
            if (node->Value()->SerialId() == serialId) {
                const Task task = node->Value();
                waiting_.Remove(node);
                ++changes_;
                task->Clear();
                return true;
            }
        }
        for (auto* node = working_.First(); node != nullptr; node = node->Next()) {
            const Agent agent = node->Value();
            const Task task = agent->Task();
            if (task && task->SerialId() == serialId) {
                working_.Remove(node);
                ++changes_;
                agent->Reset();
                Free(agent);
                task->Clear();
                return true;
            }
        }
        return false;
    }

    void RemoveAllTasks() {
        ++changes_;
        std::vector<Task> waiting(waiting_.begin(), waiting_.end());
        waiting_.Clear();
        for (const Task& task : waiting) {
            task->Clear();
        }
        std::vector<Agent> working(working_.begin(), working_.end());
        working_.Clear();
        for (const Agent& agent : working) {
            const Task task = agent->Task();
            agent->Reset();
            Free(agent);
            if (task) {
                task->Clear();
            }
        }
    }

    // Moves a waiting task behind the waiting tasks of its new priority; running tasks keep theirs.
    void ChangeTaskPriority(int serialId, int priority) {
        typename GameFrameworkLinkedList<Task>::Node* found = nullptr;
        for (auto* node = waiting_.First(); node != nullptr; node = node->Next()) {
            if (node->Value()->SerialId() == serialId) {
                found = node;
            }
        }
        if (found == nullptr || found->Value()->Priority() == priority) {
            return;
        }
        const Task task = found->Value();
        waiting_.Remove(found);
        ++changes_;
        task->SetPriority(priority);
        AddTask(task);
    }

    bool HaveDownTask(int serialId) const {
        for (const Agent& agent : working_) {
            const Task task = agent->Task();
            if (task && task->SerialId() == serialId) {
                return true;
            }
        }
        for (const Task& task : waiting_) {
            if (task->SerialId() == serialId) {
                return true;
            }
        }
        return false;
    }

    std::vector<TaskInfo> GetAllTaskInfos() const {
        std::vector<TaskInfo> infos;
        for (const Agent& agent : working_) {
            if (const Task task = agent->Task()) {
                infos.emplace_back(task->SerialId(), task->Priority(),
                                   task->Done() ? TaskStatus::Done : TaskStatus::Doing, task->Description());
            }
        }
        for (const Task& task : waiting_) {
            infos.emplace_back(task->SerialId(), task->Priority(), TaskStatus::Todo, task->Description());
        }
        return infos;
    }

    void Update(float elapseSeconds, float realElapseSeconds) {
        if (paused_) {
            return;
        }
        ProcessRunningTasks(elapseSeconds, realElapseSeconds);
        ProcessWaitingTasks();
        ProcessFreeAgents(elapseSeconds);
    }

    void Shutdown() {
        RemoveAllTasks();
        ++shutdowns_;
        while (free_.Count() > 0) {
            const Agent agent = free_.First()->Value();
            free_.RemoveFirst();
            agent->Shutdown();
        }
    }

private:
    void Free(const Agent& agent) {
        agent->SetFreeWaitTimes(0.0f);
        free_.AddLast(agent);
    }

    void ProcessRunningTasks(float elapseSeconds, float realElapseSeconds) {
        auto* node = working_.First();
        while (node != nullptr) {
            const Agent agent = node->Value();
            const Task task = agent->Task();
            if (task && task->Done()) {
                auto* next = node->Next();
                working_.Remove(node);
                agent->Reset();
                Free(agent);
                task->Clear();
                node = next;
                continue;
            }
            const std::uint64_t mark = changes_;
            agent->Update(elapseSeconds, realElapseSeconds);
            if (changes_ != mark) {
                return;
            }
            node = node->Next();
        }
    }

    void ProcessWaitingTasks() {
        auto* node = waiting_.First();
        while (node != nullptr && free_.Count() > 0) {
            const Agent agent = free_.First()->Value();
            free_.RemoveFirst();
            const Task task = node->Value();
            auto* next = node->Next();
            const std::uint64_t mark = changes_;
            const std::uint64_t shutdowns = shutdowns_;
            StartTaskStatus status = StartTaskStatus::UnknownError;
            try {
                status = agent->Start(task);
            } catch (...) {
                EndStart(agent, task, changes_ == mark ? node : waiting_.Find(task),
                         StartTaskStatus::UnknownError, shutdowns);
                throw;
            }
            const bool changed = changes_ != mark;
            EndStart(agent, task, changed ? waiting_.Find(task) : node, status, shutdowns);
            if (changed || shutdowns != shutdowns_) {
                return;
            }
            node = next;
        }
    }

    // Places the agent and the task after a Start. `node` is the task's place in the waiting list,
    // null when the start's own callbacks removed it.
    void EndStart(const Agent& agent, const Task& task, typename GameFrameworkLinkedList<Task>::Node* node,
                  StartTaskStatus status, std::uint64_t shutdowns) {
        if (shutdowns != shutdowns_) {
            // The pool was shut down from inside the start: this agent goes with the others.
            agent->Shutdown();
            return;
        }
        if (node == nullptr) {
            agent->Reset();
            Free(agent);
            return;
        }
        switch (status) {
            case StartTaskStatus::CanResume:
                waiting_.Remove(node);
                working_.AddLast(agent);
                return;
            case StartTaskStatus::HasToWait:
                agent->Reset();
                Free(agent);
                return;
            case StartTaskStatus::Done:
            case StartTaskStatus::UnknownError:
                waiting_.Remove(node);
                agent->Reset();
                Free(agent);
                task->Clear();
                return;
        }
    }

    void ProcessFreeAgents(float elapseSeconds) {
        auto* node = free_.First();
        while (node != nullptr) {
            const Agent agent = node->Value();
            agent->SetFreeWaitTimes(agent->FreeWaitTimes() + elapseSeconds);
            auto* next = node->Next();
            if (agent->FreeWaitTimes() >= kAgentIdleSeconds) {
                free_.Remove(node);
                const std::uint64_t mark = changes_;
                agent->Shutdown();
                if (changes_ != mark) {
                    return;
                }
            }
            node = next;
        }
    }

    GameFrameworkLinkedList<Agent> free_;
    GameFrameworkLinkedList<Agent> working_;
    GameFrameworkLinkedList<Task> waiting_;
    int capacity_ = kDefaultCapacity;
    bool paused_ = false;
    // Bumped whenever nodes leave a list from outside a pass's own walk.
    std::uint64_t changes_ = 0;
    std::uint64_t shutdowns_ = 0;
};

}  // namespace GameFramework
