/*
 * Tests sequences of tweens by stepping fixed frames and comparing positions, callback marks and
 * the active state after each. A sequence is built by chained calls, starts with the first step,
 * and is then run by TweenManager, even when the test keeps no handle to it. Most timings are
 * multiples of the 0.02 s frame, so that the ends of tweens and the callbacks fall exactly on
 * frames. The tests cover the placing of items, loops, killing and destroying during play,
 * completing by hand, and what a sequence refuses to take.
 */
#include "engine/tween/Sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using engine::TweenManager;
using ::testing::ElementsAre;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    Transform* Make(const char* name = "box") { return SceneObject::Create(name)->GetTransform(); }

    // The default ease is not linear; with this one, a tween half done is at half its distance,
    // and expected values can be read off the times.
    static Tween Linear(Tween tween) { return tween.SetEase(Ease::Linear); }

    testing_support::Harness h;  // 0.02 s frames
    // What the callbacks have reported, in the order they ran.
    std::vector<std::string> marks;
};

// Rounded to hundredths, so that frames read as text.
std::string Hundredths(float v) {
    // Rounds to the nearest hundredth instead of cutting off, so 0.4999999 still reads as 50.
    return std::to_string(static_cast<int>(std::lround(v * 100.0f)));
}

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackPlaceTheirItemsOnOneTimeline) {
    Transform* t = Make();
    Sequence s = Sequence::Create()
                     .Append(Linear(Tween::LocalMoveY(t, -1.0f, 0.04f)))        // 0 to 0.04
                     .Append(Linear(Tween::LocalMoveY(t, 0.0f, 0.04f)))         // 0.04 to 0.08, from -1
                     .Join(Linear(Tween::Scale(t, {2, 2, 2}, 0.02f)))           // 0.04 to 0.06
                     .Insert(0.02f, Linear(Tween::LocalMoveX(t, 1.0f, 0.04f)))  // 0.02 to 0.06
                     .AppendInterval(0.02f)                                     // to 0.1
                     .AppendCallback([this] { marks.push_back("callback"); });
    s.OnComplete([this] { marks.push_back("complete"); });
    // Two appended tweens of 0.04 and the interval of 0.02. The joined and inserted tweens end at
    // 0.06 and do not lengthen it.
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f);
    std::vector<std::string> frames;
    for (int i = 0; i < 6; ++i) {
        h.Step();
        // Shows just the latest mark. Callback and completion both come in frame 5, so the text
        // there reads complete; the order of the two is checked from marks below.
        frames.push_back(Hundredths(t->LocalPosition().y) + " " + Hundredths(t->LocalPosition().x) + " " +
                         Hundredths(t->LocalScale().x) + (marks.empty() ? "" : " " + marks.back()));
    }
    EXPECT_THAT(frames, ElementsAre("-50 0 100", "-100 50 100", "-50 100 200", "0 100 200",
                                    "0 100 200 complete", "0 100 200 complete"));
    EXPECT_THAT(marks, ElementsAre("callback", "complete"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LoopsRestartOrTurnBackAndRunTheirCallbacksOncePerPass) {
    struct Case {
        LoopType type;
        std::vector<std::string> heights;  // after frames 1 to 5
        std::vector<std::string> marks;
    };
    const Case cases[] = {
        {LoopType::Restart, {"50", "100", "50", "100", "100"}, {"start", "end", "start", "end", "done"}},
        // Turning back at the end does not run the end's callback again; the start's runs when
        // the way back reaches it.
        {LoopType::Yoyo, {"50", "100", "50", "0", "0"}, {"start", "end", "start", "done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Restart ? "restart" : "yoyo");
        // The marks belong to the fixture and would otherwise carry over from the case before.
        marks.clear();
        Transform* t = Make();
        Sequence::Create()
            .AppendCallback([this] { marks.push_back("start"); })
            .Append(Linear(Tween::LocalMoveY(t, 1.0f, 0.04f)))
            .AppendCallback([this] { marks.push_back("end"); })
            .SetLoops(2, c.type)
            .OnComplete([this] { marks.push_back("done"); });
        std::vector<std::string> heights;
        // Two passes of 0.04 s take four frames; the fifth shows that nothing moves or reports
        // after the end.
        for (int i = 0; i < 5; ++i) {
            h.Step();
            heights.push_back(Hundredths(t->LocalPosition().y));
        }
        EXPECT_EQ(heights, c.heights);
        EXPECT_EQ(marks, c.marks);
    }
}

// A panel's swing: 0 to -30 degrees and back, 1 s each way, without end.
TEST_F(SequenceTest, AnEndlessSwingOfTwoSetterTweensKeepsItsTiming) {
    // A value that neither tween produces, so a setter that did not run would show.
    float angle = 99.0f;
    Sequence::Create()
        .Append(Tween::To([] { return 0.0f; }, [&](float v) { angle = v; }, -30.0f, 1.0f))
        .Append(Tween::To([] { return -30.0f; }, [&](float v) { angle = v; }, 0.0f, 1.0f))
        .SetLoops(-1);
    // Runs on by the given time, not to it: the checks are at 0.5, 1, 1.5, 2 and 4.5 s. The last
    // is 0.5 s into the third swing of 2 s, hence the same -22.5 as the first.
    const auto at = [&](double seconds) {
        h.RunFor(seconds);
        return angle;
    };
    EXPECT_NEAR(at(0.5), -22.5f, 1e-3f);  // out-quad: 0.75 of the way
    EXPECT_NEAR(at(0.5), -30.0f, 1e-3f);
    EXPECT_NEAR(at(0.5), -7.5f, 1e-3f);
    EXPECT_NEAR(at(0.5), 0.0f, 1e-3f);
    EXPECT_NEAR(at(2.5), -22.5f, 1e-3f);
    // The sequence counts as one; the two tweens inside it are not counted apart.
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

TEST_F(SequenceTest, KillingATweenInsideTakesItOutAndTheRestPlaysOn) {
    Transform* a = Make("a");
    SceneObject* b = SceneObject::Create("b");
    Transform* c = Make("c");
    int completions = 0;
    Sequence s = Sequence::Create()
                     .Append(Linear(Tween::LocalMoveY(a, 1.0f, 0.04f)))
                     .Join(Linear(Tween::LocalMoveY(b->GetTransform(), 1.0f, 0.04f)))
                     .Join(Linear(Tween::LocalMoveY(c, 1.0f, 0.04f)))
                     .OnComplete([&] { ++completions; });
    h.Step();
    // The return value is the number of tweens ended for this target, here the one inside the
    // sequence.
    EXPECT_EQ(TweenManager::Kill(a), 1);
    // The target goes while its tween is half done, so the next step must leave out that tween and
    // not touch the destroyed transform.
    engine::DestroyImmediate(b);
    h.Step();
    // Stays where the kill left it after one of two frames, while c goes on to its end.
    EXPECT_FLOAT_EQ(a->LocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(c->LocalPosition().y, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksThatKillTheSequenceOrDestroyATargetAreSafe) {
    struct Case {
        const char* name;
        // What the callback does to its own sequence or to the first target while the sequence is
        // being stepped.
        std::function<void(Sequence&, SceneObject*)> act;
        float height;  // of the second tween's target after three frames
        bool active;
        // Rows that leave this out expect one call; the restart passes the callback twice.
        int calls = 1;
    };
    // The callback sits at 0.02 s, the end of the first frame, before the tweens that join it.
    const Case cases[] = {
        {"kills its sequence", [](Sequence& s, SceneObject*) { s.Kill(); }, 0.0f, false},
        {"kills it completing", [](Sequence& s, SceneObject*) { s.Kill(true); }, 1.0f, false},
        {"kills every tween", [](Sequence&, SceneObject*) { TweenManager::KillAll(); }, 0.0f, false},
        // Back to the start: frame 2 reaches the callback again, frame 3 is 0.02 s into the rest.
        {"restarts it", [](Sequence& s, SceneObject*) { s.Restart(); }, 0.5f, true, 2},
        // The tween on the destroyed target goes; the other ends with the sequence in frame 3.
        {"destroys the first target now", [](Sequence&, SceneObject* o) { engine::DestroyImmediate(o); },
         1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* first = SceneObject::Create("first");
        Transform* second = Make("second");
        // Declared ahead of the building so that the callback can capture it by reference. It
        // holds the real sequence by the time the first step runs the callback.
        Sequence s;
        int calls = 0;
        s = Sequence::Create()
                .Append(Linear(Tween::LocalMoveY(first->GetTransform(), 1.0f, 0.02f)))
                .AppendCallback([&, first] {
                    // Acts on the first call only. Without this the restart would send the
                    // sequence back at every pass, and it would not get beyond the callback.
                    if (++calls == 1) {
                        c.act(s, first);
                    }
                })
                .Join(Linear(Tween::LocalMoveY(first->GetTransform(), 2.0f, 0.04f)))
                .Join(Linear(Tween::LocalMoveY(second, 1.0f, 0.04f)))
                .OnUpdate([] {});
        h.Step(3);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FLOAT_EQ(second->LocalPosition().y, c.height);
        EXPECT_EQ(s.IsActive(), c.active);
        // The restarted sequence is still active here, and its callback refers to variables that
        // end with this pass of the loop.
        TweenManager::KillAll();
    }
}

TEST_F(SequenceTest, CompletingByHandPutsEveryTweenAtItsEndWithoutTheCallbacksBetween) {
    Transform* t = Make();
    int calls = 0;
    int completions = 0;
    Sequence s = Sequence::Create()
                     .Append(Tween::LocalMoveY(t, 1.0f, 0.1f))
                     .AppendCallback([&] { ++calls; })
                     .Append(Tween::LocalMoveX(t, 2.0f, 0.1f))
                     .OnComplete([&] { ++completions; });
    // One frame of the 0.2 s in all, so the second tween has not begun when Complete is called and
    // must still reach its end.
    h.Step();
    s.Complete();
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);
    // The callback between the tweens is passed over, but OnComplete runs once.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndOnlyBeforeTheSequenceStarts) {
    Transform* t = Make();
    testing_support::LogCapture log;
    Tween running = Tween::LocalMoveY(t, 1.0f, 1.0f);
    // After this step the tween is under way by itself, and so no longer fresh enough to be
    // appended.
    h.Step();
    Sequence s = Sequence::Create()
                     .Append(running)
                     .Append(Tween::LocalMoveX(t, 1.0f, 1.0f).SetLoops(-1))
                     .Append(Tween::LocalMoveX(t, 1.0f, 1.0f).SetSpeedBased());
    // None of the three was taken: the running tween, the endless one and the speed-based one,
    // whose length is not a plain time.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    Tween fresh = Tween::LocalMoveZ(t, 1.0f, 1.0f);
    s.Append(fresh);
    // A tween inside a sequence no longer takes a new loop count; had it done so, the length would
    // not stay at 1 s.
    fresh.SetLoops(3);
    h.Step();
    s.Append(Tween::LocalMoveZ(t, 1.0f, 1.0f)).AppendInterval(1.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // One error per refusal: three appends, the loop count, then the append and the interval after
    // the start.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 6u);
}

}  // namespace
