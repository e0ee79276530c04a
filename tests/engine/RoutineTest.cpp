#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Destroy.h"
#include "engine/Loop.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::Component;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Time;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds nothing to Component, which already offers StartRoutine and the stop methods.
class Host : public Component {};

// Notes the frame, the step and a label each time the routine gets somewhere.
struct Trace {
    std::vector<std::string> marks;
    void Mark(const std::string& label) {
        marks.push_back(
            label + "@" + std::to_string(Time::FrameCount()) + "." +
            std::to_string(engine::Loop::InFrame() ? static_cast<int>(engine::Loop::CurrentStep()) : 0));
    }
};

// Marks its own destruction, to show when a routine's frame goes away.
struct Sentinel {
    // Points at a local of the test, which must outlive the routine's frame.
    bool* gone;
    ~Sentinel() { *gone = true; }
};

class RoutineTest : public ::testing::Test {
protected:
    // Returns a plain pointer that dangles once the object is destroyed, whether by a test or by a
    // scene load.
    Host* MakeHost(const char* name = "host") { return SceneObject::Create(name)->AddComponent<Host>(); }

    testing_support::Harness h;
    Trace trace;
};

Routine FrameAndTimeWaits(Trace* t) {
    t->Mark("start");
    co_await engine::NextFrame();
    t->Mark("next");
    // Begun in frame 1, 0.1 seconds are five frames, so it resumes in frame 6.
    co_await engine::Seconds(0.1f);
    t->Mark("seconds");
    // Two frames make 0.04 seconds, which is too short, so this takes three and resumes in frame
    // 9.
    co_await engine::RealSeconds(0.05f);
    t->Mark("real");
    // Begun in step 8, it resumes in step 13 of the same frame.
    co_await engine::EndOfFrame();
    t->Mark("end");
    // Even a wait of zero suspends: it begins in step 13 of frame 9 and resumes in step 8 of frame
    // 10.
    co_await engine::Seconds(0.0f);
    t->Mark("zero");
}

TEST_F(RoutineTest, FrameAndTimeWaitsResumeAtStepEightAndEndOfFrameAtThirteen) {
    MakeHost()->StartRoutine(FrameAndTimeWaits(&trace));
    EXPECT_THAT(trace.marks, ElementsAre("start@0.0"));  // runs at once up to its first wait
    h.Step(12);
    EXPECT_THAT(trace.marks,
                ElementsAre("start@0.0", "next@1.8", "seconds@6.8", "real@9.8", "end@9.13", "zero@10.8"));
    // A routine that runs to its end leaves the scheduler without being stopped.
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
}

// The label is taken by value, so the coroutine frame owns a copy. A reference to the caller's
// temporary string would dangle after the first wait.
Routine Timed(Trace* t, float seconds, std::string label) {
    co_await engine::Seconds(seconds);
    t->Mark(label);
}

Routine TimedTwice(Trace* t) {
    co_await engine::Seconds(0.1f);
    t->Mark("twice 1");
    co_await engine::Seconds(0.02f);
    t->Mark("twice 2");
}

// Each timed wait resumes in the first frame its time has come, whatever waits began before it:
// a longer one, one stopped before its time, one that another begins as it resumes.
TEST_F(RoutineTest, TimedWaitsResumeOnTimeWhateverWaitsCameBefore) {
    Host* host = MakeHost();
    host->StartRoutine(Timed(&trace, 0.2f, "long"));
    // Would be due in frame 2 but is stopped before any frame runs, so it must neither mark nor
    // hold up the others.
    host->StopRoutine(host->StartRoutine(Timed(&trace, 0.04f, "stopped")));
    h.Step(3);
    // Begun after frame 3, 0.04 seconds end in frame 5, well before the older 0.2 second wait,
    // which ends in frame 10.
    host->StartRoutine(Timed(&trace, 0.04f, "short"));
    // The first wait ends in frame 8 and the second, begun there, one frame later in frame 9.
    host->StartRoutine(TimedTwice(&trace));
    h.Step(10);
    EXPECT_THAT(trace.marks, ElementsAre("short@5.8", "twice 1@8.8", "twice 2@9.8", "long@10.8"));
    h.Step();
    host->StartRoutine(Timed(&trace, 0.0f, "zero"));
    h.Step();
    // 3 + 10 + 1 frames have run before this routine starts, so its zero wait ends in frame 15.
    EXPECT_EQ(trace.marks.back(), "zero@15.8");
}

Routine EndOfFrameOnce(Trace* t) {
    co_await engine::EndOfFrame();
    t->Mark("once");
}

Routine EndOfFrameTwice(Trace* t, Host* host) {
    co_await engine::EndOfFrame();
    t->Mark("first");
    // The new routine begins its wait while the end-of-frame pass of frame 1 is still running, so
    // it must not resume within that pass.
    host->StartRoutine(EndOfFrameOnce(t));
    co_await engine::EndOfFrame();
    t->Mark("second");
}

// Waits begun during the end-of-frame pass wait for the next one; frames without such waits do
// not keep later ones from resuming.
TEST_F(RoutineTest, EndOfFrameWaitsBegunAtTheEndOfAFrameResumeAtTheEndOfTheNext) {
    Host* host = MakeHost();
    host->StartRoutine(EndOfFrameTwice(&trace, host));
    h.Step();
    EXPECT_THAT(trace.marks, ElementsAre("first@1.13"));
    h.Step(3);
    // The inner routine began its wait first, yet "second" comes before "once": within the pass
    // the routine started earlier resumes earlier.
    EXPECT_THAT(trace.marks, ElementsAre("first@1.13", "second@2.13", "once@2.13"));
    // Frames 3 and 4 had no such waits; this one, begun after frame 4, still resumes in frame 5.
    host->StartRoutine(EndOfFrameOnce(&trace));
    h.Step();
    EXPECT_THAT(trace.marks, ElementsAre("first@1.13", "second@2.13", "once@2.13", "once@5.13"));
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
}

// Waits on scaled time alone; the real-time counterpart is the next routine.
Routine ScaledAndReal(Trace* t) {
    co_await engine::Seconds(0.04f);
    t->Mark("scaled");
}

Routine RealOnly(Trace* t) {
    co_await engine::RealSeconds(0.04f);
    t->Mark("real");
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealOnesDoNot) {
    Host* host = MakeHost();
    Time::SetTimeScale(0.0f);
    host->StartRoutine(ScaledAndReal(&trace));
    host->StartRoutine(RealOnly(&trace));
    h.Step(10);
    // The real wait of 0.04 seconds ends in frame 2, although game time stands still.
    EXPECT_THAT(trace.marks, ElementsAre("real@2.8"));
    Time::SetTimeScale(1.0f);
    h.Step(2);
    // Scaled time starts to count in frame 11, so two frames of 0.02 seconds end the wait in frame
    // 12.
    EXPECT_THAT(trace.marks, ElementsAre("real@2.8", "scaled@12.8"));
}

Routine WaitFor(Trace* t, const bool* flag) {
    // The lambda copies the pointer, not the value, so each check sees what the test has set
    // since. The flag must live as long as the wait.
    co_await engine::Until([flag] { return *flag; });
    t->Mark("until");
}

TEST_F(RoutineTest, UntilChecksOnceAFrameAndDoesNotWaitWhenAlreadyTrue) {
    Host* host = MakeHost();
    bool flag = true;
    host->StartRoutine(WaitFor(&trace, &flag));
    // The condition already holds, so the routine runs through inside StartRoutine, before any
    // frame.
    EXPECT_THAT(trace.marks, ElementsAre("until@0.0"));
    flag = false;
    host->StartRoutine(WaitFor(&trace, &flag));
    h.Step(3);
    EXPECT_EQ(trace.marks.size(), 1u);
    flag = true;
    h.Step();
    // Set after frame 3, the flag is noticed in step 8 of frame 4.
    EXPECT_THAT(trace.marks, ElementsAre("until@0.0", "until@4.8"));
}

// With 0 frames it ends without suspending, which covers the case of a child that is over as soon
// as it is awaited.
Routine Child(Trace* t, int frames) {
    t->Mark("child");
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
    }
    t->Mark("child done");
}

Routine Parent(Trace* t) {
    // The child is awaited directly and gets no host of its own.
    co_await Child(t, 0);
    t->Mark("after quick");
    co_await Child(t, 2);
    t->Mark("after slow");
}

TEST_F(RoutineTest, AnAwaitedRoutineResumesItsCallerTheMomentItEnds) {
    MakeHost()->StartRoutine(Parent(&trace));
    h.Step(3);
    // The slow child waits through frames 1 and 2; its caller goes on in the same step as "child
    // done", not a frame later.
    EXPECT_THAT(trace.marks, ElementsAre("child@0.0", "child done@0.0", "after quick@0.0", "child@0.0",
                                         "child done@2.8", "after slow@2.8"));
}

Routine AwaitHandle(Trace* t, RoutineHandle other) {
    co_await other;
    t->Mark("other ended");
}

TEST_F(RoutineTest, AwaitingAHandleResumesWhenThatRoutineEndsHoweverItEnds) {
    Host* worker = MakeHost("worker");
    Host* watcher = MakeHost("watcher");
    const RoutineHandle finishing = worker->StartRoutine(Child(&trace, 1));
    watcher->StartRoutine(AwaitHandle(&trace, finishing));
    h.Step();
    // The worker ends by itself in step 8, and the watcher follows in that same step.
    EXPECT_THAT(trace.marks, ElementsAre("child@0.0", "child done@1.8", "other ended@1.8"));

    trace.marks.clear();
    const RoutineHandle doomed = worker->StartRoutine(Child(&trace, 100));
    watcher->StartRoutine(AwaitHandle(&trace, doomed));
    // Ends the worker's routine between frames, so its handle reports the end before the next
    // step.
    engine::DestroyImmediate(worker->GetObject());
    EXPECT_FALSE(doomed.IsRunning());
    h.Step();
    // The watcher is not resumed inside the destruction but in step 8 of the next frame.
    EXPECT_THAT(trace.marks, ElementsAre("child@1.0", "other ended@2.8"));

    // A handle that never ran, or ran out, is awaited without waiting.
    watcher->StartRoutine(AwaitHandle(&trace, RoutineHandle()));
    EXPECT_EQ(trace.marks.back(), "other ended@2.0");
}

Routine Guarded(Trace* t, bool* gone) {
    // Lives in the coroutine frame, so its destructor runs when that frame is destroyed, also when
    // the routine is stopped in the middle of its wait.
    Sentinel sentinel{gone};
    t->Mark("begin");
    co_await engine::Seconds(10.0f);
    t->Mark("never");
}

// Ends the host in four ways and expects the same result each time: the coroutine frame is
// destroyed and the handle no longer runs.
TEST_F(RoutineTest, ARoutineEndsWithItsHost) {
    struct Case {
        const char* how;
        void (*end)(Host*);
    };
    const Case cases[] = {
        {"object destroyed",
         [](Host* host) {
             engine::Destroy(host->GetObject());
         }},
        {"component destroyed",
         [](Host* host) {
             engine::Destroy(host);
         }},
        {"destroyed at once",
         [](Host* host) {
             engine::DestroyImmediate(host);
         }},
        {"stopped",
         [](Host* host) {
             host->StopAllRoutines();
         }},
    };
    for (const Case& c : cases) {
        Host* host = MakeHost();
        bool gone = false;
        const RoutineHandle handle = host->StartRoutine(Guarded(&trace, &gone));
        h.Step();
        c.end(host);
        // Runs one more frame so that an end which is not immediate can take effect before the
        // checks.
        h.Step();
        EXPECT_TRUE(gone) << c.how;
        EXPECT_FALSE(handle.IsRunning()) << c.how;
    }
    // Longer than the 10 second wait in Guarded, so a routine left alive would have come to its
    // end by now.
    h.RunFor(11.0);
    EXPECT_EQ(std::count(trace.marks.begin(), trace.marks.end(), "never@0.0"), 0);
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatRoutineOfThatHost) {
    Host* host = MakeHost();
    Host* other = MakeHost("other");
    bool firstGone = false;
    bool secondGone = false;
    const RoutineHandle first = host->StartRoutine(Guarded(&trace, &firstGone));
    const RoutineHandle second = host->StartRoutine(Guarded(&trace, &secondGone));
    // Passing another host's handle changes nothing; a routine is stopped through the component it
    // was started on.
    other->StopRoutine(first);  // not its routine
    EXPECT_TRUE(first.IsRunning());
    host->StopRoutine(first);
    // No frame has run since the stop, so the coroutine frame is destroyed at once and not in the
    // next step.
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    EXPECT_TRUE(second.IsRunning());
    host->StopAllRoutines();
    EXPECT_TRUE(secondGone);
}

Routine DestroysItsHost(Trace* t, Host* host) {
    co_await engine::NextFrame();
    // The coroutine frame has to survive this call, as the routine is still running inside it.
    // From here on host dangles; t points into the fixture and stays valid.
    engine::DestroyImmediate(host->GetObject());
    t->Mark("still running");
    co_await engine::NextFrame();
    t->Mark("never");
}

Routine StopsItself(Trace* t, Host* host, RoutineHandle* self) {
    // StartRoutine runs the routine up to here before the caller can store the returned handle, so
    // *self is not valid until after this wait.
    co_await engine::NextFrame();
    host->StopRoutine(*self);
    t->Mark("stopped");
    co_await engine::NextFrame();
    t->Mark("never");
}

TEST_F(RoutineTest, ARoutineThatEndsItsOwnHostFinishesItsStepAndStops) {
    Host* host = MakeHost();
    host->StartRoutine(DestroysItsHost(&trace, host));
    Host* stopper = MakeHost("stopper");
    RoutineHandle self;
    // The routine gets the address of self, which is filled in when StartRoutine returns.
    self = stopper->StartRoutine(StopsItself(&trace, stopper, &self));
    h.Step(3);
    // Both finish the code up to their next wait and then end, so neither "never" mark appears.
    EXPECT_THAT(trace.marks, ElementsAre("still running@1.8", "stopped@1.8"));
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
}

// Stopped by itself, or by the destruction of its host, then meets waits that are already over.
Routine StopsThenMeetsReadyWaits(Trace* t, Host* host, RoutineHandle* self, bool destroyHost, int wait) {
    // Lets the caller store the handle in *self before it is read.
    co_await engine::NextFrame();
    if (destroyHost) {
        engine::DestroyImmediate(host->GetObject());
    } else {
        host->StopRoutine(*self);
    }
    t->Mark("stopped");
    // None of these waits would suspend a running routine: a condition that holds, a settled task,
    // an empty handle and a null operation. A stopped routine must end at them all the same and
    // not slip through to the last mark.
    switch (wait) {
        case 0:
            co_await engine::Until([] { return true; });
            break;
        case 1:
            co_await engine::Task<int>::FromResult(1);
            break;
        case 2:
            co_await RoutineHandle();
            break;
        default:
            co_await std::shared_ptr<engine::AsyncOperation>();
            break;
    }
    t->Mark("never");
}

TEST_F(RoutineTest, AStoppedRoutineEndsAtItsNextWaitEvenOneAlreadyOver) {
    for (const bool destroyHost : {false, true}) {
        for (int wait = 0; wait < 4; ++wait) {
            SCOPED_TRACE((destroyHost ? "host destroyed, wait " : "stopped, wait ") + std::to_string(wait));
            trace.marks.clear();
            Host* host = MakeHost();
            // Held as a Ref, because in half the cases the routine has already destroyed the
            // object by the time of the cleanup below.
            const Ref<SceneObject> object = host->GetObject();
            RoutineHandle self;
            self = host->StartRoutine(StopsThenMeetsReadyWaits(&trace, host, &self, destroyHost, wait));
            // The first frame brings the stop, and the second gives a routine that wrongly went on
            // the chance to show it.
            h.Step(2);
            // The one mark is "stopped".
            EXPECT_EQ(trace.marks.size(), 1u);
            EXPECT_FALSE(self.IsRunning());
            engine::DestroyImmediate(object.Get());
        }
    }
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, ARoutineOnANullOrDestroyedHostIsRefused) {
    testing_support::LogCapture log;
    Host* host = MakeHost();
    engine::Destroy(host->GetObject());
    bool gone = false;
    // No frame has run since Destroy, yet the host already counts as destroyed and takes no new
    // routines.
    EXPECT_FALSE(host->StartRoutine(Guarded(&trace, &gone)).IsRunning());
    EXPECT_FALSE(engine::RoutineScheduler::Start(nullptr, Guarded(&trace, &gone)).IsRunning());
    // Calling a routine function does not run its body; that happens when it is started. A refused
    // routine therefore does not even mark "begin".
    EXPECT_THAT(trace.marks, IsEmpty());
    // One error for each refused start.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

Routine Throws(Trace* t) {
    co_await engine::NextFrame();
    t->Mark("throwing");
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorLine) {
    testing_support::LogCapture log;
    const RoutineHandle handle = MakeHost()->StartRoutine(Throws(&trace));
    // The exception must not come out of the step: it ends this routine, and its text goes to the
    // log.
    h.Step(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("boom"));
}

Routine AwaitTask(Trace* t, engine::Task<int> task) {
    // The wait gives back the settled task and not its bare value, so a failure can be read from
    // it like a result.
    const engine::Task<int> settled = co_await task;
    t->Mark(settled.IsSucceeded() ? "value " + std::to_string(*settled.Result())
                                  : "failed " + settled.Error());
}

TEST_F(RoutineTest, AwaitingATaskYieldsItOnceSettled) {
    Host* host = MakeHost();
    engine::TaskSource<int> source;
    host->StartRoutine(AwaitTask(&trace, source.GetTask()));
    h.Step(2);
    EXPECT_THAT(trace.marks, IsEmpty());
    // Set between frames, the result does not resume the routine here but in step 8 of frame 3.
    source.SetResult(5);
    h.Step();
    host->StartRoutine(AwaitTask(&trace, engine::Task<int>::FromFailure("no file")));
    // The second task had failed before it was awaited, so its routine runs through at once,
    // between frames.
    EXPECT_THAT(trace.marks, ElementsAre("value 5@3.8", "failed no file@3.0"));
}

Routine AwaitOperation(Trace* t, std::shared_ptr<engine::SceneLoadOperation> op) {
    co_await op;
    // A null operation is awaited without waiting and marks "nothing".
    t->Mark(op ? "loaded " + engine::SceneManager::ActiveSceneName() : "nothing");
}

TEST_F(RoutineTest, AwaitingAnOperationResumesInTheFrameItIsDone) {
    engine::SceneManager::Register("Next", [] {});
    Host* host = MakeHost();
    // Loading the scene destroys hosts that are not persistent, and the waiting routine would end
    // with its host.
    engine::MarkPersistent(host->GetObject());
    const auto op = engine::SceneManager::LoadSceneAsync("Next");
    op->SetFramesToTake(2);
    host->StartRoutine(AwaitOperation(&trace, op));
    host->StartRoutine(AwaitOperation(&trace, nullptr));
    h.Step(3);
    // The null operation marks first although its routine was started second. The load is set to
    // take two frames, so the other one resumes in frame 2, with the new scene already active.
    EXPECT_THAT(trace.marks, ElementsAre("nothing@0.0", "loaded Next@2.8"));
}

TEST_F(RoutineTest, RoutinesOnPersistentHostsSurviveSceneLoadsAndOthersDoNot) {
    engine::SceneManager::Register("Next", [] {});
    Host* kept = MakeHost("kept");
    engine::MarkPersistent(kept->GetObject());
    bool keptGone = false;
    bool looseGone = false;
    const RoutineHandle keptRoutine = kept->StartRoutine(Guarded(&trace, &keptGone));
    const RoutineHandle looseRoutine = MakeHost("loose")->StartRoutine(Guarded(&trace, &looseGone));
    engine::SceneManager::LoadScene("Next");
    // After this frame the load has taken effect and the loose host is gone.
    h.Step();
    EXPECT_TRUE(keptRoutine.IsRunning());
    EXPECT_FALSE(keptGone);
    EXPECT_FALSE(looseRoutine.IsRunning());
    // The scene load destroys the coroutine frame as well, just as destroying the host directly
    // does.
    EXPECT_TRUE(looseGone);
    kept->StopAllRoutines();  // its frame points at this test's locals
}

}  // namespace
