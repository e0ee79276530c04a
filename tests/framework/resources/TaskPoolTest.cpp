/*
 * Drives a TaskPool with scripted agents and tasks, and checks which tasks start and in what
 * order, when tasks and agents are let go, and what a throw or a re-entrant call leaves behind.
 * Time moves only when a test calls Update on the pool, so each call is one pass. Agents added
 * through the fixture write the serial ids they are offered into one shared list, which gives the
 * start order across agents. Counters in the fakes show how often the pool cleared, reset or shut
 * them down.
 */
#include "framework/resources/TaskPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/GameFrameworkException.h"

using GameFramework::GameFrameworkException;
using GameFramework::ITaskAgent;
using GameFramework::StartTaskStatus;
using GameFramework::TaskBase;
using GameFramework::TaskPool;
using GameFramework::TaskStatus;

namespace {

// Counts its clears, so a test can tell that a task was ended exactly once, neither skipped nor
// cleared twice.
class FakeTask final : public TaskBase {
public:
    static std::shared_ptr<FakeTask> Make(int serialId, int priority) {
        auto task = std::make_shared<FakeTask>();
        task->Initialize(serialId, priority, nullptr);
        return task;
    }
    std::string Description() const override { return "task " + std::to_string(SerialId()); }
    void Clear() override {
        TaskBase::Clear();
        ++clears;
    }
    int clears = 0;
};

// Records what the pool asks of it; tests script its answers.
class FakeAgent final : public ITaskAgent<FakeTask> {
public:
    float FreeWaitTimes() const override { return freeWaitTimes; }
    void SetFreeWaitTimes(float seconds) override { freeWaitTimes = seconds; }
    std::shared_ptr<FakeTask> Task() const override { return task; }
    void Initialize() override { ++initializes; }
    // The id is logged before the handler runs, so a start that throws or is refused still shows
    // in the list. The answer is read after the handler, which lets onStart choose it per task.
    // The by-value pointer keeps the task alive even if the handler makes the pool reset this
    // agent.
    StartTaskStatus Start(std::shared_ptr<FakeTask> t) override {
        task = t;
        started->push_back(t->SerialId());
        if (onStart) {
            onStart(*t);
        }
        return startStatus;
    }
    // The handler gets a reference to the task this agent holds. If it makes the pool remove that
    // task, Reset may drop the pointer during the call, so such a handler must leave its argument
    // alone from then on.
    void Update(float, float) override {
        ++updates;
        if (onUpdate) {
            onUpdate(*task);
        }
    }
    void Reset() override {
        task.reset();
        ++resets;
    }
    void Shutdown() override { ++shutdowns; }

    // Begins as a list of its own, so an agent made without AddAgent can be started with no
    // further setup.
    std::shared_ptr<std::vector<int>> started = std::make_shared<std::vector<int>>();
    std::shared_ptr<FakeTask> task;
    StartTaskStatus startStatus = StartTaskStatus::CanResume;
    std::function<void(FakeTask&)> onStart;
    std::function<void(FakeTask&)> onUpdate;
    float freeWaitTimes = 0.0f;
    int initializes = 0;
    int updates = 0;
    int resets = 0;
    int shutdowns = 0;
};

class TaskPoolTest : public ::testing::Test {
protected:
    // Swaps in the fixture's list before the pool sees the agent, so the ids from several agents
    // land in one sequence.
    std::shared_ptr<FakeAgent> AddAgent() {
        auto agent = std::make_shared<FakeAgent>();
        agent->started = started;
        pool.AddAgent(agent);
        return agent;
    }
    std::shared_ptr<FakeTask> AddTask(int serialId, int priority = 0) {
        auto task = FakeTask::Make(serialId, priority);
        pool.AddTask(task);
        return task;
    }

    TaskPool<FakeTask> pool;
    std::shared_ptr<std::vector<int>> started = std::make_shared<std::vector<int>>();
};

// Four agents for four tasks let a single pass start everything. Priorities 0, 5, 5 and 3 give 2,
// 3, 4, 1: highest first, and 2 before 3 because it was added first.
TEST_F(TaskPoolTest, TasksStartByPriorityThenInTheOrderAdded) {
    AddTask(1, 0);
    AddTask(2, 5);
    AddTask(3, 5);
    AddTask(4, 3);
    for (int i = 0; i < 4; ++i) {
        AddAgent();
    }
    EXPECT_EQ(pool.TotalAgentCount(), 4);
    pool.Update(0.02f, 0.02f);
    EXPECT_EQ(*started, (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(pool.WorkingAgentCount(), 4);
    EXPECT_EQ(pool.WaitingTaskCount(), 0);
    EXPECT_THROW(pool.AddAgent(nullptr), GameFrameworkException);
}

// With no agent yet, the infos show the waiting queue as it stands. It stays 1, 2, 3 through the
// first two changes, the second of which only lifts task 3 to the others' priority, and becomes 2,
// 3, 1 when task 1 drops to 1.
TEST_F(TaskPoolTest, ChangingAPriorityMovesAWaitingTaskBehindItsNewEquals) {
    AddTask(1, 5);
    AddTask(2, 5);
    AddTask(3, 1);
    pool.ChangeTaskPriority(1, 5);  // unchanged: keeps its place
    pool.ChangeTaskPriority(3, 5);  // behind 1 and 2
    pool.ChangeTaskPriority(1, 1);  // behind 3
    std::vector<int> order;
    for (const auto& info : pool.GetAllTaskInfos()) {
        order.push_back(info.SerialId);
        EXPECT_EQ(info.Status, TaskStatus::Todo);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));

    AddAgent();
    pool.Update(0.02f, 0.02f);
    pool.ChangeTaskPriority(2, 9);  // running: untouched
    EXPECT_EQ(pool.GetAllTaskInfos()[0].Priority, 5);
}

// A task needs three passes: one starts it, one updates it, one collects it. After SetDone it is
// still listed and its agent still counts as working, so being done does not yet mean that the
// agent is free.
TEST_F(TaskPoolTest, AFinishedTaskIsCollectedInTheNextUpdate) {
    auto agent = AddAgent();
    auto task = AddTask(1);
    agent->onUpdate = [](FakeTask& t) {
        t.SetDone(true);
    };
    pool.Update(0.02f, 0.02f);  // starts
    pool.Update(0.02f, 0.02f);  // the agent finishes it
    ASSERT_EQ(pool.GetAllTaskInfos().size(), 1u);
    EXPECT_EQ(pool.GetAllTaskInfos()[0].Status, TaskStatus::Done);
    EXPECT_EQ(pool.WorkingAgentCount(), 1);
    pool.Update(0.02f, 0.02f);
    EXPECT_EQ(pool.WorkingAgentCount(), 0);
    EXPECT_EQ(pool.FreeAgentCount(), 1);
    EXPECT_EQ(task->clears, 1);
    EXPECT_EQ(agent->resets, 1);
}

TEST_F(TaskPoolTest, AnAgentThatMustWaitIsOfferedTheNextTaskInTheSamePass) {
    auto agent = AddAgent();
    AddTask(1);
    AddTask(2);
    // Task 1 is refused and task 2 accepted, both by the lone agent. Capturing the local by
    // reference keeps the agent from owning itself, but the handler must not run once the body has
    // returned.
    agent->onStart = [&](FakeTask& t) {
        agent->startStatus = t.SerialId() == 1 ? StartTaskStatus::HasToWait : StartTaskStatus::CanResume;
    };
    pool.Update(0.02f, 0.02f);
    EXPECT_EQ(*started, (std::vector<int>{1, 2}));
    EXPECT_EQ(pool.WaitingTaskCount(), 1);
    // Working tasks are listed before waiting ones, which puts the refused task 1 at index 1.
    EXPECT_EQ(pool.GetAllTaskInfos()[1].SerialId, 1);
}

TEST_F(TaskPoolTest, StartsThatEndAtOnceFreeTheAgentAndEndTheTask) {
    for (const StartTaskStatus status : {StartTaskStatus::Done, StartTaskStatus::UnknownError}) {
        // A pool per status keeps the counts of one round out of the next.
        TaskPool<FakeTask> local;
        auto agent = std::make_shared<FakeAgent>();
        agent->startStatus = status;
        local.AddAgent(agent);
        auto task = FakeTask::Make(1, 0);
        local.AddTask(task);
        local.Update(0.02f, 0.02f);
        EXPECT_EQ(local.WaitingTaskCount(), 0);
        EXPECT_EQ(local.FreeAgentCount(), 1);
        EXPECT_EQ(task->clears, 1);
        EXPECT_EQ(agent->resets, 1);
    }
}

// The 400 seconds exceed the 300 after which an idle agent retires, so ageing during the pause
// would show. Both agents share one list, whose single entry is the start of task 1 before the
// pause.
TEST_F(TaskPoolTest, PausedPoolsNeitherStartNorUpdateNorAge) {
    auto busy = AddAgent();
    AddTask(1);
    pool.Update(0.02f, 0.02f);
    auto idle = AddAgent();
    AddTask(2, -1);
    idle->startStatus = StartTaskStatus::HasToWait;
    pool.SetPaused(true);
    pool.Update(400.0f, 400.0f);
    // Zero covers the first pass too: an agent that has just started a task is not updated in that
    // same pass.
    EXPECT_EQ(busy->updates, 0);
    EXPECT_EQ(idle->freeWaitTimes, 0.0f);
    EXPECT_EQ(idle->started->size(), 1u);
    EXPECT_EQ(idle->shutdowns, 0);
}

// Idle time adds up from the first argument alone: 0, then 299, then 300. Reaching the limit
// exactly is enough to retire.
TEST_F(TaskPoolTest, IdleAgentsRetireAfter300ScaledSeconds) {
    auto agent = AddAgent();
    pool.Update(0.0f, 1000.0f);  // a time scale of 0 never retires anyone
    EXPECT_EQ(pool.FreeAgentCount(), 1);
    pool.Update(299.0f, 0.0f);
    EXPECT_EQ(agent->shutdowns, 0);
    pool.Update(1.0f, 0.0f);
    EXPECT_EQ(agent->shutdowns, 1);
    EXPECT_EQ(pool.TotalAgentCount(), 0);
}

TEST_F(TaskPoolTest, RemovingWaitingAndRunningTasksAndShuttingDown) {
    auto running = AddAgent();
    auto free = AddAgent();
    // The refusing agent leaves task 2 waiting while task 1 runs, so both kinds of removal can be
    // tried.
    free->startStatus = StartTaskStatus::HasToWait;
    auto first = AddTask(1);
    auto second = AddTask(2);
    pool.Update(0.02f, 0.02f);
    ASSERT_TRUE(pool.HaveDownTask(1));
    ASSERT_TRUE(pool.HaveDownTask(2));
    EXPECT_TRUE(pool.RemoveTask(1));  // running: its agent is reset and freed at once
    EXPECT_EQ(pool.FreeAgentCount(), 2);
    EXPECT_EQ(first->clears, 1);
    EXPECT_TRUE(pool.RemoveTask(2));
    EXPECT_EQ(second->clears, 1);
    EXPECT_FALSE(pool.RemoveTask(2));

    AddTask(3);
    // Both agents accept from here on, since either free one may be offered task 3.
    free->startStatus = StartTaskStatus::CanResume;
    running->startStatus = StartTaskStatus::CanResume;
    pool.Update(0.02f, 0.02f);
    // Added after the pass, so the shut-down meets a working agent, a free one and a waiting task
    // together.
    AddTask(4);
    pool.Shutdown();
    EXPECT_EQ(running->shutdowns, 1);
    EXPECT_EQ(free->shutdowns, 1);
    EXPECT_EQ(pool.TotalAgentCount(), 0);
    EXPECT_EQ(pool.WaitingTaskCount(), 0);
}

// The exception reaches the caller of Update, yet task 1 is cleared rather than queued again. Task
// 2 is not tried in the pass that threw and starts in the next.
TEST_F(TaskPoolTest, AStartThatThrowsLeavesTheAgentFreeAndTheTaskEnded) {
    auto agent = AddAgent();
    auto task = AddTask(1);
    AddTask(2);
    agent->onStart = [](FakeTask& t) {
        if (t.SerialId() == 1) {
            throw std::runtime_error("no start");
        }
    };
    EXPECT_THROW(pool.Update(0.02f, 0.02f), std::runtime_error);
    EXPECT_EQ(pool.FreeAgentCount(), 1);
    EXPECT_EQ(pool.WorkingAgentCount(), 0);
    EXPECT_EQ(pool.WaitingTaskCount(), 1);
    EXPECT_EQ(task->clears, 1);
    pool.Update(0.02f, 0.02f);
    EXPECT_EQ(*started, (std::vector<int>{1, 2}));
    EXPECT_EQ(pool.WorkingAgentCount(), 1);
}

TEST_F(TaskPoolTest, CallbacksThatRemoveTasksOrShutThePoolDownLeaveItConsistent) {
    // A start that removes its own task: the agent is not kept working on it.
    auto agent = AddAgent();
    AddTask(1);
    AddTask(2);
    agent->onStart = [&](FakeTask& t) {
        if (t.SerialId() == 1) {
            pool.RemoveTask(1);
        }
    };
    pool.Update(0.02f, 0.02f);
    // The freed agent is not offered task 2 until the next pass.
    EXPECT_EQ(pool.WorkingAgentCount(), 0);
    EXPECT_EQ(pool.FreeAgentCount(), 1);
    pool.Update(0.02f, 0.02f);
    EXPECT_EQ(pool.WorkingAgentCount(), 1);
    EXPECT_EQ(pool.GetAllTaskInfos()[0].SerialId, 2);

    // An update that removes every task, and one that shuts the pool down.
    auto other = AddAgent();
    AddTask(3);
    pool.Update(0.02f, 0.02f);
    ASSERT_EQ(pool.WorkingAgentCount(), 2);
    // Ends the tasks of both agents while the pool is still updating its working agents, so the
    // pass has to cope with entries that vanish under it.
    agent->onUpdate = [&](FakeTask&) {
        pool.RemoveAllTasks();
    };
    pool.Update(0.02f, 0.02f);
    EXPECT_EQ(pool.WorkingAgentCount(), 0);
    EXPECT_EQ(pool.FreeAgentCount(), 2);

    AddTask(4);
    agent->onStart = [&](FakeTask&) {
        pool.Shutdown();
    };
    // Only one agent's handler shuts the pool down. A second task makes sure that agent is offered
    // one, whichever free agent comes first.
    AddTask(5);
    pool.Update(0.02f, 0.02f);
    EXPECT_EQ(pool.TotalAgentCount(), 0);
    EXPECT_EQ(agent->shutdowns, 1);
    EXPECT_EQ(other->shutdowns, 1);
}

}  // namespace
