/*
 * Follows operations frame by frame: Start puts one in flight, harness steps advance it, and
 * finishing runs its callbacks and resumes routines that wait for it. Transfer shows how work that
 * depends on an outside event fits in by overriding Advance. The last test checks who keeps an
 * operation alive while its callbacks run.
 */
#include "engine/AsyncOperation.h"

#include <gtest/gtest.h>

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"

using engine::AsyncOperation;

namespace {

// Work that ends on an outside event, as a transfer would: it finishes when told to.
class Transfer final : public AsyncOperation {
public:
    Transfer() : AsyncOperation("transfer") {}
    bool arrived = false;
    // Counts the calls of Advance, which shows that a held operation is not advanced.
    int advanced = 0;
    int finishedInFrame = 0;

protected:
    void Advance() override {
        ++advanced;
        SetProgress(arrived ? 1.0f : 0.5f);
        if (arrived) {
            Finish();
        }
    }
    void OnFinish() override { finishedInFrame = engine::Time::FrameCount(); }
};

TEST(AsyncOperationTest, AnOperationAdvancesFromTheNextFrameForItsFrames) {
    testing_support::Harness h;
    auto op = std::make_shared<AsyncOperation>("plain");
    op->SetFramesToTake(0);
    EXPECT_EQ(op->FramesToTake(), 1);  // at least one frame
    int done = 0;
    op->OnCompleted([&](AsyncOperation&) { ++done; });
    AsyncOperation::Start(op);
    // Starting the same operation twice, or a null one, adds nothing: one is in flight.
    AsyncOperation::Start(op);
    AsyncOperation::Start(nullptr);
    EXPECT_EQ(AsyncOperation::InFlight().size(), 1u);
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->FramesAdvanced(), 1);
    EXPECT_EQ(done, 1);
    h.Step();
    EXPECT_EQ(done, 1);
}

engine::Routine AwaitTransfer(std::shared_ptr<Transfer> transfer, int* resumedInFrame) {
    // The shared pointer is passed by value, so the suspended coroutine keeps the transfer alive.
    co_await transfer;
    *resumedInFrame = engine::Time::FrameCount();
}

TEST(AsyncOperationTest, WorkEndingOnAnOutsideEventPlugsInThroughAdvance) {
    testing_support::Harness h;
    auto transfer = std::make_shared<Transfer>();
    AsyncOperation::Start(transfer);
    int resumedInFrame = 0;
    auto* host = engine::SceneObject::Create("host")->AddComponent<engine::Component>();
    host->StartRoutine(AwaitTransfer(transfer, &resumedInFrame));
    h.Step(3);
    EXPECT_EQ(transfer->Progress(), 0.5f);
    EXPECT_EQ(AsyncOperation::FindInFlight("transfer"), transfer);
    transfer->arrived = true;
    // The transfer could finish now, but while it is held the next two steps do not call Advance
    // and its count stays at 3.
    transfer->Hold();
    h.Step(2);
    EXPECT_FALSE(transfer->IsDone());
    EXPECT_EQ(transfer->advanced, 3);
    transfer->Release();
    h.Step();
    EXPECT_TRUE(transfer->IsDone());
    // 3 + 2 + 1 steps make frame 6. The waiting routine resumes in the same frame in which the
    // transfer finishes.
    EXPECT_EQ(transfer->finishedInFrame, 6);
    EXPECT_EQ(resumedInFrame, 6);
}

TEST(AsyncOperationTest, AnOperationOutlivesItsCallbacksWhenTheyDropIt) {
    testing_support::Harness h;
    auto op = std::make_shared<AsyncOperation>();
    std::shared_ptr<AsyncOperation> holder = op;
    std::weak_ptr<AsyncOperation> watch = op;
    op->OnCompleted([&holder](AsyncOperation& self) {
        holder.reset();
        EXPECT_TRUE(self.IsDone());  // still alive while its callbacks run
    });
    // Gives up the test's own pointer, so holder is the last owner outside the engine, and the
    // callback drops that one.
    AsyncOperation::Start(std::move(op));
    h.Step();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
