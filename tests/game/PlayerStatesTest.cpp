// Each state's entry and what follows it, frame by frame at the harness's 0.02 s step, with the
// content's tuning values: bounce 2.5 high in 0.4 s after a 0.1 s squash of 0.5, free fall from 3
// to 15 units a second at 25 a second squared, super and bonus charges of 0.8 s, a bonus descent
// at 8 units a second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/Animator.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "tests/game/PlayerTestRig.h"

namespace {

using namespace player_tests;

// Marks a row that does not check the height. NaN cannot be mistaken for a real change, but it
// equals nothing, so it has to be detected with std::isnan.
constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

// One row: enter the state with this power, run this many frames, then check the height, the flag
// or both.
struct StateCase {
    const char* name;
    PlayerState state;
    std::int32_t power;
    int frames;
    // Expected change of height since the entry; kAny when only the flag counts.
    float dy;
    // May be empty, in which case the row checks the height alone.
    std::function<bool(const PlayerControl&)> flag;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

// Without an animator it returns -1, which no row expects, so a lost animator fails the check.
int AnimatorState(const PlayerControl& p) {
    return p.animator ? p.animator->GetInteger("SetState") : -1;
}

// An empty reference counts as hidden.
bool Shown(const engine::Ref<engine::SceneObject>& object) {
    return object && object->ActiveSelf();
}

const GameName::PlayerScript& Script(const PlayerControl& p) {
    return *p.playerScript.Get();
}

// Each row runs on a rig of its own, whose constructor initialises the shared controllers again.
class PlayerStatesTest : public ::testing::TestWithParam<StateCase> {
protected:
    PlayerRig rig;
};

TEST_P(PlayerStatesTest, EntryAndTiming) {
    const StateCase& c = GetParam();
    rig.Start();
    const auto control = Control();
    control->currentPower = c.power;
    // Read before the entry, so that movement made by the entry itself counts towards the change.
    const float y0 = rig.Height();
    control->PlayerState(c.state);
    rig.h.Step(c.frames);
    // Height() dereferences the player, so a lost character must end the test here.
    ASSERT_TRUE(control->player);
    if (!std::isnan(c.dy)) {
        EXPECT_NEAR(rig.Height() - y0, c.dy, 0.01f);
    }
    if (c.flag) {
        EXPECT_TRUE(c.flag(*control));
    }
}

// Heights are traced at 0.02 s a frame. In the first row the speeds run from 3.5 to 8.0 and add up
// to 57.5, and 57.5 x 0.02 = 1.15 down.
const StateCase kCases[] = {
    // Free fall: +0.5 a frame up to 15, one frame's step each frame.
    {"FallTenFrames", PlayerState::NormalState, 20, 10, -1.15f, nullptr},
    {"FallReachesTheMaximumSpeedExactly", PlayerState::NormalState, 20, 40, -9.24f,
     [](const PlayerControl& p) {
         // Twenty-four frames climb from 3.5 to 15 (sum 222) and sixteen stay at 15 (sum 240): 462
         // x 0.02 = 9.24. The exact comparison requires the speed to be capped at 15, not to hover
         // near it.
         return p.nowSpeed == 15.0f && p.isNormalState;
     }},
    // Bounce: the squash (down 0.49, back up, 0.05 s each), then the rise, out-cubic.
    {"BounceCostsPowerAndShowsTheRise", PlayerState::BounceState, 20, 1, kAny,
     [](const PlayerControl& p) {
         return p.currentPower == 17 && AnimatorState(p) == 2 && !p.isNormalState;
     }},
    {"BounceSquashGoingDown", PlayerState::BounceState, 20, 2, -0.4704f, nullptr},
    {"BounceSquashComingUp", PlayerState::BounceState, 20, 3, -0.3136f,
     [](const PlayerControl&) {
         // The dip is the break height less 0.01, eased out-quad. After 0.04 of 0.05 s it is 0.96
         // x 0.49 = 0.4704; one frame later the way back has covered 0.36 of it, leaving 0.64 x
         // 0.49 = 0.3136.
         return !Level().CanControlMove;
     }},
    {"BounceSquashEnds", PlayerState::BounceState, 20, 5, 0.0f, nullptr},
    {"BounceSteeringBackAfterTheSquash", PlayerState::BounceState, 20, 8, kAny,
     [](const PlayerControl&) {
         return Level().CanControlMove;
     }},
    {"BounceHalfWayUp", PlayerState::BounceState, 20, 15, 2.1875f,
     [](const PlayerControl& p) {
         // At 0.3 s the squash has taken 0.1 s and the rise is half through its 0.4 s: (1 - 0.5
         // cubed) x 2.5 = 2.1875.
         return p.PlayerState() == PlayerState::BounceState;
     }},
    {"BounceTopTurnsIntoTheDrop", PlayerState::BounceState, 20, 25, 2.5f,
     [](const PlayerControl& p) {
         // 0.1 + 0.4 s is exactly 25 frames. The drop has begun, but the height is still the full
         // 2.5.
         return p.PlayerState() == PlayerState::DropState && p.isNormalState && AnimatorState(p) == 3;
     }},
    // Long super: 0.8 s hanging with the charge effect, up 1.3 in 0.65 s, 0.15 s, then down at 15.
    {"SuperCharges", PlayerState::SuperState, 90, 20, 0.0f,
     [](const PlayerControl& p) {
         // 0.4 s is half of the charge, so the height has not changed yet.
         return p.isSuper && Shown(Script(p).SuperEffect) && p.CanBreakPanelCount == 4 &&
                AnimatorState(p) == 5;
     }},
    {"SuperRisesWithItsTrail", PlayerState::SuperState, 90, 45, kAny,
     [](const PlayerControl& p) {
         // At 0.9 s the charge effect has given way to the trail. Only the first of the two trails
         // belongs to this phase.
         return !Shown(Script(p).SuperEffect) && Shown(Script(p).DropEffect) && !Shown(Script(p).DropEffect2);
     }},
    {"SuperAtTheTop", PlayerState::SuperState, 90, 76, 1.3f,
     [](const PlayerControl& p) {
         // The rise ends at 0.8 + 0.65 = 1.45 s and the pause at 1.6 s, so at 1.52 s the character
         // rests at the top.
         return !p.startSuperMove;
     }},
    {"SuperDescends", PlayerState::SuperState, 90, 86, kAny,
     [](const PlayerControl& p) {
         // Only six frames into the descent, a free fall starting at 3 would have reached 6, so
         // the 15 shows that the speed is set at once.
         return p.startSuperMove && p.nowSpeed == 15.0f;
     }},
    // Bonus descent: (19 - 10) / 3 = 3 layers, stopping 0.6 above layer 4 at -13.
    {"PriceCharges", PlayerState::PriceState, 19, 30, 0.0f,
     [](const PlayerControl& p) {
         return p.isSuper && p.hasPriced && Shown(Script(p).SuperEffect);
     }},
    {"PriceStopsShortOfTheNextLayer", PlayerState::PriceState, 19, 200, -13.0f - 4.2f,
     [](const PlayerControl& p) {
         // The layers lie at -10 - 1.2 x i, so the fourth is at -13.6 and the stop at -13.6 + 0.6
         // = -13. The start height of 4.2 is subtracted to get the change.
         return p.EndBreaklayerCount == 3 && p.hasGetOutPriceState &&
                p.PlayerState() == PlayerState::DestinationState && !Level().CanControlMove;
     }},
    {"PriceBelowTheLeastPowerStillBreaksOne", PlayerState::PriceState, 4, 200, -10.6f - 4.2f,
     [](const PlayerControl& p) {
         // Power below 10 would give no layer by the formula, so the count is held at one: the
         // stop is 0.6 above the second layer, -11.2 + 0.6 = -10.6.
         return p.EndBreaklayerCount == 1;
     }},
    // All 30 layers: it stops at the last one and falls on to the end pad.
    {"PriceAllLayersFallsOn", PlayerState::PriceState, 100, 380, kAny,
     [](const PlayerControl& p) {
         // (100 - 10) / 3 = 30 layers, the last at -10 - 1.2 x 29 = -44.8. Being below that shows
         // that the character fell on after the descent.
         return p.EndBreaklayerCount == 30 && p.PlayerState() == PlayerState::DropState && p.isNormalState &&
                p.player->GetTransform()->Position().y < -44.8f;
     }},
    // Death: the hop, the frozen body, no gravity while it shakes, then held in place.
    {"DeathHops", PlayerState::DeadState, 20, 10, 1.5f,
     [](const PlayerControl& p) {
         // Gravity is switched off for the whole physics world, not just for this body, so the
         // next row checks that it comes back.
         return engine::Physics::Gravity().y == 0.0f &&
                !p.player->GetComponent<engine::BoxCollider>()->Enabled() && !p.animator->Enabled() &&
                !Level().CanControlMove;
     }},
    {"DeathHoldsTheCharacter", PlayerState::DeadState, 20, 60, 1.5f,
     [](const PlayerControl& p) {
         // The body uses gravity again but is kinematic, so it stays at the height of the hop.
         const auto* body = p.player->GetComponent<engine::Rigidbody>();
         return engine::Physics::Gravity().y == PlayerControl::kGravityY && body->IsKinematic() &&
                body->UseGravity();
     }},
    // Over turns straight into a fall with the steering off.
    {"OverFalls", PlayerState::OverState, 20, 10, -1.15f,
     [](const PlayerControl& p) {
         // The state read back is already NormalState, and the height matches the ten-frame free
         // fall above.
         return p.PlayerState() == PlayerState::NormalState && p.isNormalState && !Level().CanControlMove;
     }},
    {"DestinationStays", PlayerState::DestinationState, 20, 10, 0.0f,
     [](const PlayerControl& p) {
         return !p.isNormalState && !p.isSuper && AnimatorState(p) == 0 && !Level().CanControlMove;
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, PlayerStatesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             // These become parts of test names, so each row's name must be unique
                             // and made of letters and digits.
                             return std::string(info.param.name);
                         });

TEST(PlayerStatesEdgeTest, ABounceWithTheLeastBreakHeightDipsByNothingButStillWaits) {
    PlayerRig rig;
    rig.Start();
    // Set after the rig is built, since its constructor puts 0.5 here. The dip becomes 0.01 - 0.01
    // = 0, yet its 0.1 s, five frames, still pass before the rise.
    Level().BlockBreakHeight = 0.01f;
    const float y0 = rig.Height();
    Control()->PlayerState(PlayerState::BounceState);
    rig.h.Step(2);
    EXPECT_NEAR(rig.Height(), y0, 1e-4f);
    rig.h.Step(3);
    EXPECT_NEAR(rig.Height(), y0, 1e-4f);
    rig.h.Step(5);
    EXPECT_GT(rig.Height(), y0 + 0.5f);
}

TEST(PlayerStatesEdgeTest, SteeringStaysOffAfterADeathDuringTheSquash) {
    PlayerRig rig;
    rig.Start();
    Control()->PlayerState(PlayerState::BounceState);
    rig.h.Step(2);
    Control()->PlayerState(PlayerState::DeadState);
    // Twelve frames after the bounce began, a living character would be steering again, so the
    // squash's pending hand-back must not outlast the death.
    rig.h.Step(10);
    EXPECT_FALSE(Level().CanControlMove);
}

TEST(PlayerStatesEdgeTest, TheSuperChargeHangsAndABounceEntryClearsSuper) {
    PlayerRig rig;
    rig.Start();
    Control()->currentPower = 90;
    Control()->AlreadyLongSupered = true;
    Control()->PlayerState(PlayerState::SuperState);
    rig.h.Step(30);
    EXPECT_TRUE(Control()->isSuper);
    // Entered 0.6 s into the 0.8 s charge. Super must be gone as soon as the call returns, with no
    // frame in between.
    Control()->PlayerState(PlayerState::BounceState);
    EXPECT_FALSE(Control()->isSuper);
}

TEST(PlayerStatesEdgeTest, SuperEndFallsAndHidesTheTrails) {
    PlayerRig rig;
    rig.Start();
    Control()->currentPower = 90;
    Control()->PlayerState(PlayerState::SuperState);
    // 1.8 s is past the charge, the rise and the pause, so the descent is under way when super is
    // ended.
    rig.h.Step(90);
    ASSERT_TRUE(Control()->startSuperMove);
    Control()->SuperEnd();
    EXPECT_EQ(Control()->PlayerState(), PlayerState::NormalState);
    EXPECT_FALSE(Control()->isSuper);
    EXPECT_FALSE(Control()->startSuperMove);
    EXPECT_TRUE(Control()->isNormalState);
    EXPECT_FALSE(Control()->playerScript->DropEffect->ActiveSelf());
}

TEST(PlayerStatesEdgeTest, TheSlowSuperDescentMovesAtTheTunedSlowSpeed) {
    PlayerRig rig;
    rig.Start();
    Control()->currentPower = 90;
    Control()->PlayerState(PlayerState::SuperState);
    rig.h.Step(90);
    Control()->SetSlowMoveShort(true);
    const float y = rig.Height();
    // Ten frames are 0.2 s, so 2 units a second give 0.4; at the full 15 it would be 3.
    rig.h.Step(10);
    // SuperMoveSlowSpeed 200 x 0.01 = 2 units a second.
    EXPECT_NEAR(rig.Height(), y - 0.4f, 1e-3f);
}

TEST(PlayerStatesEdgeTest, ASecondBonusEntryDoesNotRestartTheDescent) {
    PlayerRig rig;
    rig.Start();
    Control()->currentPower = 19;
    Control()->PlayerState(PlayerState::PriceState);
    // At 1.4 s the charge is over and the descent is running. A restart would hang in the charge
    // again, so one lower frame is enough to rule it out.
    rig.h.Step(70);
    const float y = rig.Height();
    Control()->SetPriceState();
    rig.h.Step(1);
    EXPECT_LT(rig.Height(), y);
}

TEST(PlayerStatesEdgeTest, RoutinesAndTweensOfADestroyedCharacterEndWithIt) {
    PlayerRig rig;
    for (const PlayerState state : {PlayerState::BounceState, PlayerState::SuperState,
                                    PlayerState::PriceState, PlayerState::DeadState}) {
        SCOPED_TRACE(static_cast<int>(state));
        engine::SceneObject* character = rig.Start();
        Control()->currentPower = 50;
        Control()->PlayerState(state);
        // Three frames leave each of these entries in the middle of its timed work when the
        // character is destroyed.
        rig.h.Step(3);
        engine::Destroy(character);
        rig.h.Step(2);
        EXPECT_FALSE(Control()->player);
        EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
        EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
        // Six more seconds outlast the waits of these states, so a routine that was merely
        // sleeping would show up or touch the lost character.
        rig.h.Step(300);
        EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
        // The controller outlives the character, so its state is put back by hand before the next
        // round.
        Control()->_playerState = PlayerState::IdelState;
    }
}

TEST(PlayerStatesEdgeTest, EntriesWithoutACharacterDoNothing) {
    PlayerRig rig;
    // The rig is built but never started, so each entry runs without a character.
    for (int s = 0; s <= 8; ++s) {
        Control()->PlayerState(static_cast<PlayerState>(s));
    }
    Control()->SuperEnd();
    Control()->HideDropEffect();
    Control()->Relive();
    Control()->Updata(0.02f, 0.02f);
    // Two seconds are longer than the 0.8 s charges, so work delayed by an entry would have begun
    // by now.
    rig.h.Step(100);
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

}  // namespace
