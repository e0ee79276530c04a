/*
 * Builds small towers from slot strings, lets a scripted player drag them round by touch, and
 * checks that a wide enough gap ends up under a character. A frame has two halves: Tick lets the
 * player look at the scene and work its touch, then the harness step runs the steering component,
 * which turns the tower for the next look. The static Look gives a view without touching anything,
 * so it is tested alone and also serves as the reference for the view the player acts on. The
 * character has no behaviour of its own and moves only when a test places it.
 */
#include "platform/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Destroy.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "tests/support/Harness.h"

namespace {

using platform::ScriptedPlayer;

// Turns the tower by touch 0's sideways movement, as the game's steering does, at a gain the
// player does not know.
class StandInSteering final : public engine::Component {
public:
    // A negative value turns the tower against the drag, and zero leaves it still however far the
    // finger moves.
    float degreesPerPixel = 0.25f;
    // Update writes this running sum over the tower's rotation on each frame with a touch. Code
    // that turns the tower directly has to set it as well, or the next touch snaps the tower back
    // to the old angle.
    float yaw = 0.0f;

protected:
    void Update() override {
        if (engine::Input::TouchCount() == 0) {
            return;
        }
        // Only the movement since the last frame counts, so a resting finger adds nothing; 8
        // pixels at a gain of 0.25 add 2 degrees.
        yaw += engine::Input::GetTouch(0)->deltaPosition.x * degreesPerPixel;
        GetTransform()->SetLocalEulerAngles({0, yaw, 0});
    }
};

// A ring's slots: '.' gap, 'n' ordinary block, 'b' deadly block; 24 of them from slot 0 (+Z).
struct RingSpec {
    float y;
    // Has to hold 24 characters, because Build reads every index from 0 to 23. Any character other
    // than '.' and 'b' becomes an ordinary block.
    std::string slots;
};

class ScriptedPlayerTest : public ::testing::Test {
protected:
    // Sets tower, steering and character for the test body. It removes nothing from an earlier
    // call, so a test that builds again destroys the old tower and character first; otherwise the
    // searches by tag would find both sets of blocks.
    void Build(const std::vector<RingSpec>& rings, engine::Vec3 characterAt, float gain, float startYaw) {
        engine::SceneObject* towerObject = engine::SceneObject::Create("Tower");
        steering = towerObject->AddComponent<StandInSteering>();
        steering->degreesPerPixel = gain;
        steering->yaw = startYaw;
        towerObject->GetTransform()->SetLocalEulerAngles({0, startYaw, 0});
        tower = towerObject->GetTransform();
        for (const RingSpec& spec : rings) {
            // Rings become the tower's children in the order given, and blocks become the ring's
            // children in slot order with gaps left out. The GetChild indices used further down
            // depend on this.
            engine::SceneObject* ring = engine::SceneObject::Create("Ring", tower);
            ring->GetTransform()->SetLocalPosition({0, spec.y, 0});
            for (int i = 0; i < 24; ++i) {
                const char kind = spec.slots[static_cast<std::size_t>(i)];
                if (kind == '.') {
                    continue;
                }
                engine::SceneObject* block = engine::SceneObject::Create("Block", ring->GetTransform());
                block->SetTag(kind == 'b' ? "barrier" : "normal");
                // A block sits at its ring's centre and is told apart only by its rotation, 15
                // degrees a slot, so slot 6 faces 90 degrees. GapUnder therefore compares
                // directions, not positions.
                block->GetTransform()->SetLocalEulerAngles({0, 15.0f * static_cast<float>(i), 0});
            }
        }
        character = engine::SceneObject::Create("Character");
        character->SetTag("Player");
        character->GetTransform()->SetPosition(characterAt);
    }

    // Whether the slot under the character, on the ring at height y, holds no block.
    bool GapUnder(float y) const {
        const engine::Vec3 at = character->GetTransform()->Position();
        const float characterAngle = std::atan2(at.x, at.z) * 180.0f / 3.14159265f;
        for (engine::SceneObject* block : engine::SceneObject::FindObjectsWithTag("normal")) {
            if (std::abs(block->GetTransform()->Position().y - y) > 0.1f) {
                continue;
            }
            const engine::Vec3 f = block->GetTransform()->Rotation() * engine::Vec3::Forward();
            // Wraps the difference into -180 up to 180. Adding 540 first keeps the dividend
            // positive, as fmod keeps its sign: a block at 170 and a character at -170 give 340 +
            // 540 = 880, then 160, then -20.
            float d =
                std::fmod(std::atan2(f.x, f.z) * 180.0f / 3.14159265f - characterAngle + 540.0f, 360.0f) -
                180.0f;
            // Half of a 15 degree slot to either side, so the character's middle is within this
            // block's slot.
            if (std::abs(d) < 7.5f) {
                return false;
            }
        }
        for (engine::SceneObject* block : engine::SceneObject::FindObjectsWithTag("barrier")) {
            const engine::Vec3 f = block->GetTransform()->Rotation() * engine::Vec3::Forward();
            float d =
                std::fmod(std::atan2(f.x, f.z) * 180.0f / 3.14159265f - characterAngle + 540.0f, 360.0f) -
                180.0f;
            // A deadly block also rules out the slot next to it: 7.5 degrees for its own half plus
            // 15 for the neighbour. With one at slot 13 (195 degrees), slot 12 at 180 fails while
            // slot 11 at 165, 30 degrees away, passes.
            if (std::abs(block->GetTransform()->Position().y - y) < 0.1f && std::abs(d) < 22.5f) {
                return false;
            }
        }
        return true;
    }

    // Ticks and steps until the aim holds or `frames` have run; returns the frames run.
    int Play(ScriptedPlayer& player, int frames) {
        for (int i = 0; i < frames; ++i) {
            player.Tick();
            h.Step();
            // The turn was measured in Tick, before this frame's step moved the tower. At least
            // six frames run even when the aim is right from the start, so the earliest return
            // value is 6.
            if (player.LastView() && std::abs(player.LastView()->turn) <= 1.0f && i > 4) {
                return i + 1;
            }
        }
        return frames;
    }

    testing_support::Harness h{1.0 / 60.0};
    // These three are set by Build and dangle once a test destroys the objects, until the next
    // Build.
    engine::Transform* tower = nullptr;
    StandInSteering* steering = nullptr;
    engine::SceneObject* character = nullptr;
};

// Checks the choice of target alone: Look is called once on a still scene, with no player and no
// frame run.
TEST_F(ScriptedPlayerTest, ItAimsAtTheNearestWideSafeGapOfTheRingBelow) {
    struct Case {
        const char* label;
        std::string slots;
        float target;
    };
    // A target is the middle of a run of gaps. Slots 5 to 7 centre on 6, or 90 degrees; slots 9
    // and 10 on 9.5, or 142.5. In the last row slots 6 and 7 centre 97.5 degrees away, but slots
    // 19 to 21 centre on 300, only 60 away the other way round.
    const Case cases[] = {
        {"one run", "nnnnn...nnnnnnnnnnnnnnnn", 90.0f},
        {"the gap beside a deadly block is passed over", "nnbn.nnnn..nnnnnnnnnnnnn", 142.5f},
        {"two slots beat a nearer single one", "n.nnnnnnnnnnnnnnnnnn..nn", 307.5f},
        {"the nearer of two runs", "nnnnnn..nnnnnnnnnnn...nn", 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The lower ring is all gaps and so has no blocks. The character at x 0, z 2 stands at
        // angle 0, which makes each expected target a plain slot angle.
        Build({{0.0f, c.slots}, {-3.0f, "........................"}}, {0, 2, 2}, 1.0f, 0.0f);
        const auto view = ScriptedPlayer::Look(*character);
        ASSERT_TRUE(view);
        EXPECT_NEAR(view->ringY, 0.0f, 1e-5f);
        EXPECT_NEAR(view->characterAngle, 0.0f, 1e-3f);
        EXPECT_NEAR(view->targetAngle, c.target, 1e-3f);
        EXPECT_TRUE(view->safe);
        // The next case builds in the same frame, so the old objects have to go now and not at the
        // end of the frame.
        engine::DestroyImmediate(tower->GetObject());
        engine::DestroyImmediate(character);
    }
}

TEST_F(ScriptedPlayerTest, ItDragsTheGapUnderTheCharacterWhateverTheTurnPerPixel) {
    struct Case {
        float gain;
        float startYaw;
        float characterZ;
    };
    // The gains run from slow to fast and include a reversed one. A z of -2 puts the character at
    // 180 degrees, on the far side of the tower.
    for (const Case c : {Case{0.05f, 0.0f, 2.0f}, Case{0.227f, 137.0f, -2.0f}, Case{2.0f, -60.0f, 2.0f},
                         Case{-0.5f, 10.0f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << c.gain << " " << c.startYaw);
        Build({{0.0f, "nnnnnnnnnn...bnnnnnnnnnn"}}, {0, 2, c.characterZ}, c.gain, c.startYaw);
        ScriptedPlayer player({.seed = 3});
        Play(player, 240);
        ASSERT_TRUE(player.LastView());
        EXPECT_LE(std::abs(player.LastView()->turn), 1.0f);
        EXPECT_TRUE(GapUnder(0.0f));
        // The player is never told the gain, so this is its own estimate, allowed to be 5% off;
        // the absolute value keeps the tolerance positive for the reversed gain.
        EXPECT_NEAR(player.DegreesPerPixel(), c.gain, std::abs(c.gain) * 0.05f);
        // Input is shared between the cases while the player is not, so its touch is let go and a
        // frame run before the next tower is built.
        player.Release();
        h.Step();
        engine::DestroyImmediate(tower->GetObject());
        engine::DestroyImmediate(character);
    }
}

TEST_F(ScriptedPlayerTest, ItTakesEachRingInTurnAndLetsGoBelowTheLast) {
    Build({{0.0f, "nnnnnnnnnn...nnnnnnnnnnn"}, {-3.0f, "nnnnnnnnnnnnnnnnnnn...nn"}}, {0, 2, 2}, 0.3f, 0.0f);
    ScriptedPlayer player({.seed = 5});
    Play(player, 240);
    EXPECT_TRUE(GapUnder(0.0f));
    character->GetTransform()->SetPosition({0, -1.0f, 2});
    Play(player, 240);
    ASSERT_TRUE(player.LastView());
    EXPECT_NEAR(player.LastView()->ringY, -3.0f, 1e-4f);
    EXPECT_TRUE(GapUnder(-3.0f));
    character->GetTransform()->SetPosition({0, -10.0f, 2});
    // One Tick with no ring below is enough to drop both the view and the press; the input itself
    // is checked two frames later.
    player.Tick();
    EXPECT_FALSE(player.LastView());
    EXPECT_FALSE(player.Pressing());
    h.Step(2);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

// Turning the tower while the character is still inside the ring it falls through would sweep
// that ring's blocks into it; and a character lifted back over that ring is over it again.
TEST_F(ScriptedPlayerTest, ItHoldsStillInsideARingAndTakesItAgainWhenLiftedOverIt) {
    Build({{0.0f, "nnnnnnnnnn...nnnnnnnnnnn"}, {-3.0f, "nnnnnnnnnnnnnnnnnnn...nn"}}, {0, 2, 2}, 0.3f, 0.0f);
    ScriptedPlayer player({.seed = 5});
    Play(player, 240);
    ASSERT_TRUE(GapUnder(0.0f));
    // Its middle just below the ring's: its body still in the gap.
    character->GetTransform()->SetPosition({0, -0.3f, 2});
    // Compared exactly afterwards, since even a slight drag at this gain would change the sum.
    const float yaw = steering->yaw;
    for (int i = 0; i < 10; ++i) {
        player.Tick();
        h.Step();
    }
    ASSERT_TRUE(player.LastView());
    EXPECT_NEAR(player.LastView()->ringY, 0.0f, 1e-4f);
    EXPECT_EQ(steering->yaw, yaw);
    character->GetTransform()->SetPosition({0, -1.0f, 2});
    Play(player, 240);
    ASSERT_TRUE(GapUnder(-3.0f));
    character->GetTransform()->SetPosition({0, 1.0f, 2});
    player.Tick();
    ASSERT_TRUE(player.LastView());
    EXPECT_NEAR(player.LastView()->ringY, 0.0f, 1e-4f);
    player.Release();
    h.Step();
}

// It works the view out again only when something it looks at moved: whatever moves, the view it
// acts on is the one a fresh look gives, in the same frame.
TEST_F(ScriptedPlayerTest, ItsViewFollowsEveryMoveAtOnce) {
    // With a gain of zero the player's own drags cannot turn the tower, so the view changes only
    // through the steps below.
    Build({{0.0f, "nnnnnnnnnn...bnnnnnnnnnn"}}, {0, 2, 2}, 0.0f, 0.0f);
    engine::SceneObject* deadly = engine::SceneObject::FindWithTag("barrier");
    engine::SceneObject* ordinary = engine::SceneObject::FindWithTag("normal");
    ScriptedPlayer player({.seed = 2, .maxReactionFrames = 0});
    // Exact comparison is intended: both views should come from the same scene state, so even a
    // rounding difference would point to a stale part.
    const auto same = [](const ScriptedPlayer::View& a, const ScriptedPlayer::View& b) {
        return a.ringY == b.ringY && a.characterAngle == b.characterAngle && a.targetAngle == b.targetAngle &&
               a.turn == b.turn && a.safe == b.safe;
    };
    struct Step {
        const char* label;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a deadly block swings",
         [&] {
             deadly->GetTransform()->SetLocalEulerAngles({0, 15.0f * 16.0f, 0});
         }},
        {"the character moves sideways",
         [&] {
             character->GetTransform()->SetPosition({2, 2, 0.5f});
         }},
        {"the tower turns",
         [&] {
             steering->yaw = 40.0f;
             tower->SetLocalEulerAngles({0, 40.0f, 0});
         }},
        {"the ring moves up",
         [&] {
             ordinary->GetTransform()->Parent()->SetLocalPosition({0, 0.5f, 0});
         }},
        // The one beside the gap, at slot 9: the gap widens.
        {"a block goes",
         [&] {
             // Slots 0 to 9 are all filled, so child index and slot agree up to here. Removing
             // index 9 leaves 8 and 7 in place for the next two steps.
             engine::DestroyImmediate(ordinary->GetTransform()->Parent()->GetChild(9)->GetObject());
         }},
        // Then the ones at slots 8 and 7 go out of sight.
        {"a block loses its tag",
         [&] {
             ordinary->GetTransform()->Parent()->GetChild(8)->GetObject()->SetTag("Untagged");
         }},
        {"a block is hidden",
         [&] {
             ordinary->GetTransform()->Parent()->GetChild(7)->GetObject()->SetActive(false);
         }},
    };
    for (int i = 0; i < 3; ++i) {
        player.Tick();
        h.Step();
    }
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        ASSERT_TRUE(player.LastView());
        const ScriptedPlayer::View before = *player.LastView();
        step.change();
        const std::optional<ScriptedPlayer::View> fresh = ScriptedPlayer::Look(*character);
        ASSERT_TRUE(fresh);
        // Guards the test itself: a change that left the view as it was could not show whether the
        // player noticed it.
        EXPECT_FALSE(same(*fresh, before));
        player.Tick();
        ASSERT_TRUE(player.LastView());
        EXPECT_TRUE(same(*player.LastView(), *fresh));
        h.Step();
    }
    player.Release();
    h.Step();
}

// High over the ring below, it looks the scene over every frame, and may keep what it found while
// nothing it depends on changed: whatever changes, it acts on what a fresh look gives, at once.
TEST_F(ScriptedPlayerTest, HighOverARingItsViewFollowsEveryChangeAtOnce) {
    // The rings are not in order of height, so child 2 is the one at 4 and child 1 the one at -3.
    Build({{0.0f, "nnnnnnnnnn...nnnnnnnnnnn"},
           {-3.0f, "nnnnnnnnnnnnnnnnnnn...nn"},
           {4.0f, "nnnn...nnnnnnnnnnnnnnnnn"},
           {12.0f, "nnnnnnn...nnnnnnnnnnnnnn"}},
          {0, 10, 2}, 0.3f, 0.0f);
    engine::Transform* middle = tower->GetChild(2);
    middle->GetObject()->SetActive(false);
    engine::Transform* low = tower->GetChild(1);
    ScriptedPlayer player({.seed = 3, .maxReactionFrames = 0});
    const auto ringBelow = [&player] {
        // No ring is ever at 99, so a missing view fails the comparison.
        return player.LastView() ? player.LastView()->ringY : 99.0f;
    };
    struct Step {
        const char* label;
        std::function<void()> change;
        float ringY;
    };
    // The steps build on each other. Once the ring at 4 has lost its last tagged block it stays
    // out of the picture, which is why the final fall from 13 to 10 finds the ring raised to 1.
    const Step steps[] = {
        {"as built", [] {}, 0.0f},
        {"a hidden ring shows", [&] { middle->GetObject()->SetActive(true); }, 4.0f},
        {"its blocks lose their tag",
         [&] {
             for (int i = 0; i < middle->ChildCount(); ++i) {
                 middle->GetChild(i)->GetObject()->SetTag("Untagged");
             }
         },
         0.0f},
        {"one is tagged again", [&] { middle->GetChild(3)->GetObject()->SetTag("barrier"); }, 4.0f},
        {"it goes at the end of the frame", [&] { engine::Destroy(middle->GetChild(3)->GetObject()); }, 0.0f},
        {"a lower ring moves up",
         [&] {
             low->SetLocalPosition({0, 1.0f, 0});
         },
         1.0f},
        {"the character rises over a ring",
         [&] {
             character->GetTransform()->SetPosition({0, 13, 2});
         },
         12.0f},
        {"and falls back",
         [&] {
             character->GetTransform()->SetPosition({0, 10, 2});
         },
         1.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        const std::optional<ScriptedPlayer::View> fresh = ScriptedPlayer::Look(*character);
        ASSERT_TRUE(fresh);
        EXPECT_NEAR(fresh->ringY, step.ringY, 1e-4f);
        // The first round catches a change noticed late, the others a kept result that goes wrong
        // on later frames, such as after the pending destroy has been carried out.
        for (int i = 0; i < 3; ++i) {
            player.Tick();
            EXPECT_EQ(ringBelow(), fresh->ringY);
            h.Step();
        }
    }
    player.Release();
    h.Step();
}

TEST_F(ScriptedPlayerTest, TheSameSeedReplaysTheSameTouches) {
    // Rebuilds the same scene for each run, so the seed is the only input that differs. The jump
    // at frame 45 brings the second ring into the recorded 90 frames.
    auto run = [this](std::uint32_t seed) {
        Build({{0.0f, "nnnnnnnnnnnnnnn...nnnnnn"}, {-3.0f, "nn...nnnnnnnnnnnnnnnnnnn"}}, {0, 2, 2}, 0.227f,
              0.0f);
        ScriptedPlayer player({.seed = seed});
        std::vector<float> trace;
        for (int i = 0; i < 90; ++i) {
            if (i == 45) {
                character->GetTransform()->SetPosition({0, -1.0f, 2});
            }
            player.Tick();
            h.Step();
            // Frames without a touch add nothing, so a different press timing changes the length
            // of the trace as well as its values.
            for (const engine::Touch& touch : engine::Input::Touches()) {
                trace.push_back(touch.position.x);
                trace.push_back(touch.position.y);
            }
        }
        trace.push_back(steering->yaw);
        player.Release();
        h.Step(2);
        engine::DestroyImmediate(tower->GetObject());
        engine::DestroyImmediate(character);
        return trace;
    };
    const std::vector<float> first = run(11);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

}  // namespace

// It looks at what is on screen: blocks under a hidden object or going at the end of the frame are
// not there, and blocks kept across scene loads are.
TEST_F(ScriptedPlayerTest, ItSeesOnlyTheBlocksOnScreen) {
    Build({{-3.0f, "nnnnnnnnnn...nnnnnnnnnnn"}, {-6.0f, "nnnnnnnnnnnnnnnnnnn...nn"}}, {0, 2, 2}, 0.3f, 0.0f);
    engine::SceneObject* kept = engine::SceneObject::Create("Kept");
    engine::MarkPersistent(kept);
    kept->GetTransform()->SetPosition({0, -4.5f, 0});
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* block = engine::SceneObject::Create("Block", kept->GetTransform());
        block->SetTag(i == 0 ? "barrier" : "normal");
        block->GetTransform()->SetLocalEulerAngles({0, 15.0f * static_cast<float>(i), 0});
    }
    const auto ringBelow = [this] {
        const std::optional<ScriptedPlayer::View> view = ScriptedPlayer::Look(*character);
        // The rings here are all below zero, so 1 can only mean that there was no view.
        return view ? view->ringY : 1.0f;
    };
    EXPECT_NEAR(ringBelow(), -3.0f, 1e-4f);
    tower->GetChild(0)->GetObject()->SetActive(false);
    EXPECT_NEAR(ringBelow(), -4.5f, 1e-4f);
    // Destroy leaves the children in place until the frame ends, so the count and the indices hold
    // through the loop.
    for (int i = 0; i < kept->GetTransform()->ChildCount(); ++i) {
        engine::Destroy(kept->GetTransform()->GetChild(i)->GetObject());
    }
    EXPECT_NEAR(ringBelow(), -6.0f, 1e-4f);
    tower->GetChild(1)->GetObject()->SetActive(false);
    EXPECT_EQ(ringBelow(), 1.0f);
    // It was marked to outlive scene loads, so the test removes it itself.
    engine::DestroyImmediate(kept);
}
