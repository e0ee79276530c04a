/*
 * Checks the pair of a source that settles once and the task that others read or wait on.
 * Continuations run inside the settling call, in the order they were added, or straight away if
 * the task is already settled.
 */
#include "engine/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Task;
using engine::TaskSource;

namespace {

TEST(TaskTest, ContinuationsRunOnSettlingOrAtOnceWhenSettled) {
    TaskSource<std::string> source;
    const Task<std::string> task = source.GetTask();
    std::vector<std::string> seen;
    task.ContinueWith([&](const Task<std::string>& t) { seen.push_back("first " + *t.Result()); });
    task.ContinueWith([&](const Task<std::string>& t) { seen.push_back("second " + *t.Result()); });
    EXPECT_FALSE(task.IsDone());
    // An unsettled task gives a null result, so callers must check before following the pointer.
    EXPECT_EQ(task.Result(), nullptr);
    EXPECT_TRUE(seen.empty());

    EXPECT_TRUE(source.SetResult("ok"));
    EXPECT_EQ(seen, (std::vector<std::string>{"first ok", "second ok"}));
    task.ContinueWith([&](const Task<std::string>& t) { seen.push_back("late " + *t.Result()); });
    EXPECT_EQ(seen.back(), "late ok");

    // The first settling wins.
    EXPECT_FALSE(source.SetResult("again"));
    EXPECT_FALSE(source.SetFailure("too late"));
    EXPECT_EQ(*task.Result(), "ok");
    EXPECT_FALSE(task.IsFailed());
}

TEST(TaskTest, AFailedTaskHasAnErrorAndNoValue) {
    TaskSource<int> source;
    // Settled before the task is taken from the source, so the task must show a state that was set
    // earlier.
    source.SetFailure("missing bundle");
    const Task<int> task = source.GetTask();
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(task.IsFailed());
    EXPECT_FALSE(task.IsSucceeded());
    EXPECT_EQ(task.Error(), "missing bundle");
    // Null after a failure too; IsFailed tells this apart from a task still pending.
    EXPECT_EQ(task.Result(), nullptr);

    const Task<> done = Task<>::Succeeded();
    EXPECT_TRUE(done.IsSucceeded());
    EXPECT_EQ(*Task<int>::FromResult(3).Result(), 3);
    EXPECT_TRUE(Task<>::FromFailure("x").IsFailed());

    TaskSource<> voidSource;
    bool ran = false;
    // A task without a value still passes itself to the continuation, which can ask whether it
    // succeeded.
    voidSource.GetTask().ContinueWith([&](const Task<>& t) { ran = t.IsSucceeded(); });
    voidSource.SetResult();
    EXPECT_TRUE(ran);
}

}  // namespace
