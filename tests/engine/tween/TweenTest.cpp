/*
 * Checks the tween engine against positions, rotations and counts worked out by hand for frames of
 * 0.02 s. A test builds a tween on a new transform or on a getter and setter pair, steps the
 * harness, then reads the target, the handle's state and a callback counter. Stepping is what
 * advances a running tween, so expected values are counted in frames from the first step after its
 * creation. Running tweens sit in the shared TweenManager and outlive their handles, so where a
 * callback refers to locals the tween must finish or be killed before those locals go.
 */
#include "engine/tween/Tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Transform;
using engine::Tween;
using engine::TweenManager;
using engine::Vec3;
using engine_test::Near;

namespace {

class TweenTest : public ::testing::Test {
protected:
    Transform* Make(const char* name = "box") { return SceneObject::Create(name)->GetTransform(); }

    // The height after each of `frames` frames.
    std::vector<float> Heights(Transform* t, int frames) {
        // Steps before it samples, so the first entry is the height after one frame and the
        // starting height is not in the list. A second call carries on from where the first one
        // stopped.
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            h.Step();
            out.push_back(t->LocalPosition().y);
        }
        return out;
    }

    testing_support::Harness h;  // 0.02 s frames
};

::testing::Matcher<std::vector<float>> Frames(std::vector<float> expected) {
    // ElementsAreArray compares the length too, so the expected list needs exactly one entry for
    // each frame sampled. The tolerance absorbs the rounding of adding up 0.02 s steps in float.
    std::vector<::testing::Matcher<float>> each;
    for (float v : expected) {
        each.push_back(::testing::FloatNear(v, 1e-4f));
    }
    return ::testing::ElementsAreArray(each);
}

struct TimingCase {
    const char* name;
    std::function<void(Tween&)> configure;  // on a linear tween of the height from 0 to 1
    std::vector<float> heights;             // after frames 1 to 12
    int completedAt;                        // the frame of OnComplete, 0 for none
    // Seconds, which makes 0.1 five frames of 0.2 each. In the row that calls SetSpeedBased the
    // same number is read as units per second instead.
    float duration = 0.1f;
};

TEST_F(TweenTest, EasesLoopsDelaysAndSpeedsFollowTheirHandWorkedFrames) {
    // A new pass of a loop costs no extra frame: after the 1 of frame 5, a restart shows 0.2 in
    // frame 6 and a yoyo shows 0.8. Two yoyo passes therefore end at 0 in frame 10. Three passes
    // need 15 frames, more than the 12 sampled, so that row expects no completion, just like the
    // endless one.
    const TimingCase cases[] = {
        {"once", [](Tween&) {}, {.2f, .4f, .6f, .8f, 1, 1, 1, 1, 1, 1, 1, 1}, 5},
        {"restart twice",
         [](Tween& t) { t.SetLoops(2); },
         {.2f, .4f, .6f, .8f, 1, .2f, .4f, .6f, .8f, 1, 1, 1},
         10},
        {"yoyo twice",
         [](Tween& t) { t.SetLoops(2, LoopType::Yoyo); },
         {.2f, .4f, .6f, .8f, 1, .8f, .6f, .4f, .2f, 0, 0, 0},
         10},
        {"yoyo three times",
         [](Tween& t) { t.SetLoops(3, LoopType::Yoyo); },
         {.2f, .4f, .6f, .8f, 1, .8f, .6f, .4f, .2f, 0, .2f, .4f},
         0},
        {"endless restart",
         [](Tween& t) { t.SetLoops(-1); },
         {.2f, .4f, .6f, .8f, 1, .2f, .4f, .6f, .8f, 1, .2f, .4f},
         0},
        // The delay ends in frame 2, which takes the start value; the run begins after it.
        {"delay 0.04 s",
         [](Tween& t) { t.SetDelay(0.04f); },
         {0, 0, .2f, .4f, .6f, .8f, 1, 1, 1, 1, 1, 1},
         7},
        // t (2 - t) at 0.2, 0.4, 0.6 and 0.8.
        {"out-quad",
         [](Tween& t) { t.SetEase(Ease::OutQuad); },
         {.36f, .64f, .84f, .96f, 1, 1, 1, 1, 1, 1, 1, 1},
         5},
        // 1 - (1 - t)^3.
        {"out-cubic",
         [](Tween& t) { t.SetEase(Ease::OutCubic); },
         {.488f, .784f, .936f, .992f, 1, 1, 1, 1, 1, 1, 1, 1},
         5},
        // 5 units a second over 1 unit: 0.2 s.
        {"speed 5",
         [](Tween& t) { t.SetSpeedBased(); },
         {.1f, .2f, .3f, .4f, .5f, .6f, .7f, .8f, .9f, 1, 1, 1},
         10,
         5.0f},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a box of its own, so it starts from height 0 whatever the row before left
        // behind.
        Transform* t = Make();
        // The frame count runs on across the rows, so the callback subtracts this to get a number
        // within the row: 5 for a tween that ends in the fifth step.
        const int before = engine::Time::FrameCount();
        int completedAt = 0;
        Tween tween = Tween::LocalMoveY(t, 1.0f, c.duration).SetEase(Ease::Linear);
        tween.OnComplete([&] { completedAt = engine::Time::FrameCount() - before; });
        // Runs after the linear ease is set, so the two ease rows replace it and the other rows
        // keep it.
        c.configure(tween);
        EXPECT_THAT(Heights(t, 12), Frames(c.heights));
        EXPECT_EQ(completedAt, c.completedAt);
        // A tween is killed on completion by default, so the handle is dead exactly in the rows
        // that completed.
        EXPECT_EQ(tween.IsActive(), c.completedAt == 0);
        // The endless and the three-pass yoyo tweens are still running here, and their callbacks
        // refer to this iteration's locals. Left alive, the yoyo would complete three frames into
        // the next row and write to a variable that is gone.
        TweenManager::KillAll();
    }
}

TEST_F(TweenTest, UnscaledTimeRunsThroughAPausedGame) {
    Transform* scaled = Make("scaled");
    Transform* real = Make("real");
    Tween::LocalMoveY(scaled, 1.0f, 0.1f).SetEase(Ease::Linear);
    Tween::LocalMoveY(real, 1.0f, 0.1f).SetEase(Ease::Linear).SetUnscaledTime();
    // Set after both tweens exist: the scale is applied to tweens already running, not fixed when
    // they are made.
    engine::Time::SetTimeScale(0.0f);
    h.Step(2);
    EXPECT_FLOAT_EQ(scaled->LocalPosition().y, 0.0f);
    // Two frames of 0.02 s out of 0.1 s, although game time stood still.
    EXPECT_NEAR(real->LocalPosition().y, 0.4f, 1e-4f);
}

TEST_F(TweenTest, APausedTweenWaitsForPlayAndRestartGoesBackToItsStart) {
    Transform* t = Make();
    // A start other than 0 tells a restart to the tween's own start from a plain reset to zero.
    t->SetLocalPosition({0, 3, 0});
    Tween tween = Tween::LocalMoveY(t, 4.0f, 0.1f).SetEase(Ease::Linear).Pause();
    h.Step(3);
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 3.0f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // The three paused frames do not count towards the run: the first frame after Play gives 3 +
    // 0.2, not a later value.
    EXPECT_THAT(Heights(t, 2), Frames({3.2f, 3.4f}));
    tween.Restart();
    // No step lies between Restart and this check, so Restart itself writes the start value back.
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 3.0f);
    EXPECT_THAT(Heights(t, 1), Frames({3.2f}));
    tween.Pause();
    // Pausing holds the last written value; it does not return the target to the start.
    EXPECT_THAT(Heights(t, 2), Frames({3.2f, 3.2f}));
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysAndCanRestart) {
    Transform* t = Make();
    int completions = 0;
    // 0.04 s is two frames, so the four steps below run two frames past the end. They would show a
    // completion that is reported again each frame.
    Tween tween = Tween::LocalMoveY(t, 1.0f, 0.04f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        ++completions;
    });
    h.Step(4);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completions, 1);
    tween.Restart();
    EXPECT_THAT(Heights(t, 2), Frames({.5f, 1}));
    // A restart arms OnComplete again, so the second run adds one more call.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompletingJumpsToTheEnd) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        Transform* t = Make();
        t->SetLocalPosition({0, 0, 0});
        int completions = 0;
        // Three passes of five frames would take 15 frames. Killing after two, with completion,
        // must skip the rest of this pass and both others, and still call OnComplete just once.
        Tween tween = Tween::LocalMoveY(t, 1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
            ++completions;
        });
        h.Step(2);
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_NEAR(t->LocalPosition().y, complete ? 1.0f : 0.4f, 1e-4f);
        EXPECT_EQ(completions, complete ? 1 : 0);
        // Two more frames show that nothing is written after the kill, at either resting height.
        h.Step(2);
        EXPECT_NEAR(t->LocalPosition().y, complete ? 1.0f : 0.4f, 1e-4f);
        // A dead handle does nothing.
        tween.Play().Restart().Kill(true);
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOnItAndNoOther) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Tween::LocalMoveY(a, 1.0f, 0.1f).SetEase(Ease::Linear);
    Tween::Scale(a, {2, 2, 2}, 0.1f).SetEase(Ease::Linear);
    Tween::LocalMoveY(b, 1.0f, 0.1f).SetEase(Ease::Linear);
    h.Step();
    // The return value is the number of tweens killed: the move and the scale on this target, not
    // the one on the other box.
    EXPECT_EQ(TweenManager::Kill(a), 2);
    h.Step();
    EXPECT_NEAR(a->LocalPosition().y, 0.2f, 1e-4f);
    // One frame of five from scale 1 towards 2 gives 1.2, and the second step has not moved it on
    // to 1.4.
    EXPECT_TRUE(Near(a->LocalScale(), {1.2f, 1.2f, 1.2f}));
    EXPECT_NEAR(b->LocalPosition().y, 0.4f, 1e-4f);
    // With the flag set, a kill by target also jumps to the end value, here from 0.4 to 1, without
    // a step.
    EXPECT_EQ(TweenManager::Kill(b, true), 1);
    EXPECT_FLOAT_EQ(b->LocalPosition().y, 1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, ChangingTheEndValueKeepsTheStartAndTheTimeRun) {
    Transform* t = Make();
    Tween tween = Tween::LocalMoveY(t, 1.0f, 0.1f).SetEase(Ease::Linear);
    h.Step(2);
    // Two of five frames are done. The new end is measured from the old start, so the third frame
    // gives 0.6 * 2 = 1.2. Starting over from the current 0.4 would give other heights.
    tween.ChangeEndValue(2.0f);
    EXPECT_THAT(Heights(t, 3), Frames({1.2f, 1.6f, 2.0f}));

    // Speed-based: the time follows the new distance.
    Transform* s = Make("speed");
    // Ten units a second over 1 unit is 0.1 s, so the first frame brings the height to 0.2.
    Tween fast = Tween::LocalMoveY(s, 1.0f, 10.0f).SetEase(Ease::Linear).SetSpeedBased();
    h.Step();
    fast.ChangeEndValue(2.0f);  // 0.2 s now
    // Two units at the same speed take 0.2 s and the frame already run still counts: 0.04 / 0.2 of
    // 2 units is 0.4, then 0.6. The speed stays at 0.2 a frame throughout.
    EXPECT_THAT(Heights(s, 2), Frames({0.4f, 0.6f}));

    testing_support::LogCapture log;
    tween = Tween::LocalMoveY(t, 1.0f, 0.1f);
    // A height tween holds a single number, so a vector as its end value is turned down with a log
    // line.
    tween.ChangeEndValue(Vec3{1, 2, 3});
    EXPECT_TRUE(log.Contains("does not take a 3D vector"));
}

TEST_F(TweenTest, AZeroOrNegativeDurationCompletesAtOnceWithTheEndValue) {
    for (const float duration : {0.0f, -1.0f}) {
        Transform* t = Make();
        int completions = 0;
        // Loops must not multiply an empty duration: three passes still give one completion. The
        // third yoyo pass runs forwards, so the end value is where the tween rests.
        Tween::LocalMove(t, {1, 2, 3}, duration).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
            ++completions;
        });
        h.Step();
        EXPECT_TRUE(Near(t->LocalPosition(), {1, 2, 3}));
        EXPECT_EQ(completions, 1);
        // A second frame would reveal a completion that fires again.
        h.Step();
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, NonFiniteNumbersAreRefusedWithAnErrorLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Transform* t = Make();
    testing_support::LogCapture log;
    // A refused tween still returns a handle, an inactive one, so callers can chain on it without
    // a null check.
    EXPECT_FALSE(Tween::LocalMoveY(t, 1.0f, nan).IsActive());
    EXPECT_FALSE(Tween::LocalMove(t, {0, inf, 0}, 1.0f).IsActive());
    EXPECT_FALSE(Tween::Rotate(t, {nan, 0, 0}, 1.0f).IsActive());
    EXPECT_FALSE(Tween::ShakePosition(t, 1.0f, inf).IsActive());
    EXPECT_FALSE(Tween::To([] { return 0.0f; }, [](float) {}, nan, 1.0f).IsActive());
    EXPECT_FALSE(Tween::LocalMoveY(nullptr, 1.0f, 1.0f).IsActive());
    // Here the tween is valid and just the delay is bad. The bad setting is dropped and the tween
    // goes on without a delay.
    Tween tween = Tween::LocalMoveY(t, 1.0f, 0.1f).SetEase(Ease::Linear).SetDelay(inf);
    tween.ChangeEndValue(nan);
    // Six refused creations, counting the one with a null target, plus the refused delay and the
    // refused end value.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 8u);
    // One frame of five towards the original end of 1: neither refused call changed the tween.
    EXPECT_THAT(Heights(t, 1), Frames({0.2f}));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingIt) {
    SceneObject* box = SceneObject::Create("box");
    SceneObject* owner = SceneObject::Create("owner");
    int completions = 0;
    std::vector<float> written;
    Tween move = Tween::LocalMoveY(box->GetTransform(), 1.0f, 0.1f).OnComplete([&] { ++completions; });
    // A getter and setter tween has no object of its own to watch. SetTarget ties its life to the
    // owner, which is what stops it here.
    Tween value = Tween::To([] { return 0.0f; }, [&](float v) { written.push_back(v); }, 1.0f, 0.1f)
                      .SetTarget(owner->GetTransform())
                      .OnComplete([&] { ++completions; });
    h.Step();
    engine::Destroy(box);
    engine::Destroy(owner);
    // With the step above this makes six frames, one more than 0.1 s needs. A completion count of
    // 0 therefore means the tweens were dropped, not that they ran out of time.
    h.Step(5);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(written.size(), 2u);  // the frame of the destroy still ran: it takes effect at its end
}

// Each callback does something to its own tween or target; the sanitizer build checks that nothing
// is read after it.
TEST_F(TweenTest, CallbacksThatKillTheirTweenOrDestroyTheirTargetAreSafe) {
    // A row names a callback to hook and what to do inside it, given the running tween and the
    // object it moves.
    struct Case {
        const char* name;
        bool onComplete;  // else OnUpdate
        std::function<void(Tween&, SceneObject*)> act;
    };
    const Case cases[] = {
        {"update kills its tween", false,
         [](Tween& t, SceneObject*) {
             t.Kill();
         }},
        {"update kills it completing", false,
         [](Tween& t, SceneObject*) {
             t.Kill(true);
         }},
        {"update completes it", false,
         [](Tween& t, SceneObject*) {
             t.Complete();
         }},
        {"update destroys the target now", false,
         [](Tween&, SceneObject* o) {
             engine::DestroyImmediate(o);
         }},
        {"update kills every tween", false,
         [](Tween&, SceneObject*) {
             TweenManager::KillAll();
         }},
        {"update replaces its own callback", false,
         [](Tween& t, SceneObject*) {
             // Replaces the function while it is still executing, so whatever holds the old one
             // must keep it alive until it returns.
             t.OnUpdate([] {});
         }},
        {"update adds many tweens", false,
         [](Tween&, SceneObject*) {
             for (int i = 0; i < 64; ++i) {
                 // Adds enough tweens during the update to make a growing container move its
                 // elements, which would break a reference held across the callback.
                 Tween::LocalMoveX(SceneObject::Create("more")->GetTransform(), 1.0f, 1.0f);
             }
         }},
        {"complete destroys the target now", true,
         [](Tween&, SceneObject* o) {
             engine::DestroyImmediate(o);
         }},
        {"complete restarts it", true,
         [](Tween& t, SceneObject*) {
             // The tween finishes again if it gets enough frames, but the counter below lets the
             // action run just once.
             t.Restart();
         }},
        {"complete kills by target", true,
         [](Tween&, SceneObject* o) {
             TweenManager::Kill(o->GetTransform());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* box = SceneObject::Create("box");
        Tween tween = Tween::LocalMoveY(box->GetTransform(), 1.0f, 0.04f);
        // A second tween on the same target gives kills by target and destruction another entry to
        // deal with during the same update.
        Tween other = Tween::Scale(box->GetTransform(), {2, 2, 2}, 0.04f);
        int calls = 0;
        // The box pointer and the row are copied, while the tween and the counter are taken by
        // reference.
        auto act = [&, box, c] {
            // The count goes up before the action runs, so a callback triggered by the action
            // itself does not act again. Later calls must not act either, since the box pointer
            // may be dead by then.
            if (++calls == 1) {
                c.act(tween, box);
            }
        };
        c.onComplete ? tween.OnComplete(act) : tween.OnUpdate(act);
        // 0.04 s completes in the second frame, so the third runs after either kind of callback
        // has acted.
        h.Step(3);
        EXPECT_GE(calls, 1);
        (void)other;
        // A restarted tween may still be alive and its callback refers to this iteration's locals,
        // so it has to go before they do. The step after it runs the manager once more on what is
        // left.
        TweenManager::KillAll();
        h.Step();
    }
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsInTheNextFrame) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    // 0.02 s is one frame, so the callback makes the second tween in the middle of frame 1. Were
    // it advanced in that same frame, the heights would read 0.5, 1, 1 instead of 0, 0.5, 1.
    Tween::LocalMoveY(a, 1.0f, 0.02f).OnComplete([b] {
        Tween::LocalMoveY(b, 1.0f, 0.04f).SetEase(Ease::Linear);
    });
    EXPECT_THAT(Heights(b, 3), Frames({0, 0.5f, 1}));
}

TEST_F(TweenTest, WorldLocalAxisRotationAndSetterTweensWriteWhatTheySay) {
    Transform* parent = Make("parent");
    parent->SetLocalPosition({10, 0, 0});
    Transform* child = SceneObject::Create("child", parent)->GetTransform();
    child->SetLocalPosition({1, 2, 3});
    Tween::Move(child, {10, 10, 10}, 0.04f).SetEase(Ease::Linear);
    h.Step();
    // The parent's offset of 10 puts the child at (11, 2, 3) in the world. Halfway to (10, 10, 10)
    // is (10.5, 6, 6.5).
    EXPECT_TRUE(Near(child->Position(), {10.5f, 6, 6.5f}));
    h.Step();
    // The end is given in world space, so the local x is 10 - 10 = 0.
    EXPECT_TRUE(Near(child->LocalPosition(), {0, 10, 10}));

    // One axis leaves the others free for other code.
    Tween::MoveY(child, 0.0f, 0.04f).SetEase(Ease::Linear);
    h.Step();
    // Moves x and z between two frames of the height tween and writes y back unchanged. The final
    // world x of 15 is this 5 plus the parent's 10.
    child->SetLocalPosition({5, child->LocalPosition().y, 7});
    h.Step();
    EXPECT_TRUE(Near(child->Position(), {15, 0, 7}));

    Transform* turner = Make("turner");
    Tween::LocalRotate(turner, {0, 90, 0}, 0.04f).SetEase(Ease::Linear);
    h.Step();
    EXPECT_TRUE(Near(turner->LocalRotation(), engine::Quat::Euler(0, 45, 0)));
    h.Step();
    EXPECT_TRUE(Near(turner->LocalRotation(), engine::Quat::Euler(0, 90, 0)));

    float value = 2.0f;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 0.04f).SetEase(Ease::InQuad);
    h.Step();
    EXPECT_FLOAT_EQ(value, 2.5f);  // 2 + 2 * 0.5^2
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthEndsWhereItBeganAndReplaysWithItsSeed) {
    const auto path = [this](std::uint32_t seed, bool snapping) {
        // Seeding comes before the tween is made, so all the random numbers it draws follow from
        // the seed.
        engine::Random::Seed(seed);
        Transform* t = Make();
        t->SetLocalPosition({1, 2, 3});
        // Snapping needs the larger strength: within 0.2 of the whole numbers (1, 2, 3) each
        // rounded position would be the start itself and the check would prove nothing.
        Tween::ShakePosition(t, 0.7f, snapping ? 3.0f : 0.2f, 70, 10.0f, snapping, true);
        std::vector<Vec3> out;
        // 35 frames of 0.02 s are exactly the 0.7 s of the shake, so the last entry is its resting
        // position.
        for (int i = 0; i < 35; ++i) {
            h.Step();
            out.push_back(t->LocalPosition());
        }
        return out;
    };
    const std::vector<Vec3> first = path(7, false);
    float widest = 0.0f;
    for (const Vec3& p : first) {
        widest = std::max(widest, Vec3::Distance(p, {1, 2, 3}));
    }
    // The lower bound rules out a shake that never moves, which would pass the checks on strength
    // and on the end.
    EXPECT_GT(widest, 0.05f);
    EXPECT_LE(widest, 0.2f + 1e-5f);
    EXPECT_TRUE(Near(first.back(), {1, 2, 3}));
    // Moves early on are wide, the last ones small.
    EXPECT_LT(Vec3::Distance(first[33], {1, 2, 3}), 0.02f);

    const std::vector<Vec3> again = path(7, false);
    const std::vector<Vec3> other = path(8, false);
    // Compared exactly, without a tolerance: the same seed must give the same floats.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    for (const Vec3& p : path(7, true)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        EXPECT_EQ(p.z, std::round(p.z));
    }
}

}  // namespace
