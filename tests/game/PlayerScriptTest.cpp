/*
 * Hands tagged scene objects to PlayerScript::OnContact and checks what the shared player and
 * level controllers hold afterwards: the player's state, power and super flags, the combo count
 * and the success flag. Most contacts are direct calls on objects without colliders; one test lets
 * real physics deliver them. Other tests replace the character's body, check how the rolling
 * setting changes its animation, and exercise the spring deformation of QElasticScript, first as
 * plain vertex arithmetic and then on a live mesh. The controllers are reached through shared
 * accessors, so a character must be started before a test touches its script.
 */
#include "game/PlayerScript.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "game/BlockPanel.h"
#include "game/GameObjFinder.h"
#include "game/HamburgerScript.h"
#include "game/LevelGenerate.h"
#include "game/PlayerControlLinks.h"
#include "game/QElasticScript.h"
#include "game/ShiftBehaviour.h"
#include "game/SoundMixing.h"
#include "tests/game/PlayerTestRig.h"

namespace {

using namespace player_tests;
using GameName::PlayerScript;

// A block of `tag` under a tower panel, as the level builds them.
engine::SceneObject* Block(const char* tag) {
    // The block gets no collider or rigid body, so physics cannot report it until a test adds
    // them.
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    panel->AddComponent<GameName::BlockPanel>();
    engine::SceneObject* block = engine::SceneObject::Create("Block", panel->GetTransform());
    block->SetTag(tag);
    return block;
}

// The tag makes it food and the component's flag makes it big. The height of -3 is read back later
// as the origin of the flight shown on the display.
engine::SceneObject* Food(bool big) {
    engine::SceneObject* food = engine::SceneObject::Create("Hamburger");
    food->SetTag("hb");
    food->AddComponent<GameName::HamburgerScript>()->isSuperBigHamburger = big;
    food->GetTransform()->SetPosition({0.5f, -3.0f, 2.0f});
    return food;
}

// Starts a character for each test and sets the combo to 7, a value that tells a restart to 0
// apart from a combo left alone.
class PlayerContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Start();
        Level().PassedPanelCount = 7;
    }
    // Dereferences the script without a check, so it is valid only after rig.Start() and while the
    // character lives.
    PlayerScript& Script() { return *Control()->playerScript.Get(); }

    PlayerRig rig;
};

TEST_F(PlayerContactTest, AnOrdinaryBlockBouncesAndRestartsTheComboUnlessDeadOrSuper) {
    struct Case {
        const char* name;
        PlayerState before;
        bool super;
        PlayerState after;
        std::int32_t combo;
    };
    const Case cases[] = {
        {"falling", PlayerState::DropState, false, PlayerState::BounceState, 0},
        {"bouncing", PlayerState::BounceState, false, PlayerState::BounceState, 0},
        {"dead", PlayerState::DeadState, false, PlayerState::DeadState, 7},
        {"super", PlayerState::SuperState, true, PlayerState::SuperState, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the field skips the entry that PlayerState(state) would run, so no power is
        // spent and no routine starts before the contact.
        Control()->_playerState = c.before;
        Control()->isSuper = c.super;
        // The combo has to be set again because the first two rows bring it to 0.
        Level().PassedPanelCount = 7;
        // Power carries over from row to row: the falling row takes it from 20 to 17, so each row
        // compares with its own starting value.
        const std::int32_t power = Control()->currentPower;
        Script().OnContact(Block("normal"));
        EXPECT_EQ(Control()->PlayerState(), c.after);
        EXPECT_EQ(Level().PassedPanelCount, c.combo);
        // Only a new bounce costs power.
        EXPECT_EQ(Control()->currentPower, power - (c.before == PlayerState::DropState ? 3 : 0));
    }
}

TEST_F(PlayerContactTest, ADeadlyBlockTouchedWhileSuperChangesNothing) {
    // Super is also on during a bonus descent, so both states have to shrug off the deadly block.
    for (const bool bonusDescent : {false, true}) {
        Control()->isSuper = true;
        Control()->_playerState = bonusDescent ? PlayerState::PriceState : PlayerState::SuperState;
        const PlayerState before = Control()->PlayerState();
        Script().OnContact(Block("barrier"));
        // Five frames pass so that a change arriving later than the contact itself would show too.
        rig.h.Step(5);
        EXPECT_EQ(Control()->PlayerState(), before);
    }
}

TEST_F(PlayerContactTest, BonusLayersStartTheDescentOnceAndCostPowerUntilItEnds) {
    Control()->currentPower = 40;
    Script().OnContact(Block("price"));
    EXPECT_EQ(Control()->PlayerState(), PlayerState::PriceState);
    EXPECT_TRUE(Control()->hasPriced);
    EXPECT_EQ(Control()->currentPower, 37);
    rig.h.Step(10);
    // A further layer during the descent costs 3 again, 37 to 34, but does not enter the state
    // anew.
    Script().OnContact(Block("price"));
    EXPECT_EQ(Control()->currentPower, 34);
    EXPECT_EQ(Control()->PlayerState(), PlayerState::PriceState);
    // Once this flag marks the descent as over, a touched layer is free and the power stays at 34.
    Control()->hasGetOutPriceState = true;
    Script().OnContact(Block("price"));
    EXPECT_EQ(Control()->currentPower, 34);
}

// Ordinary food adds 6 to the starting power of 20. Big food fills the power to 100 and enters the
// long super state in the same call.
TEST_F(PlayerContactTest, FoodFeedsAndBigFoodMakesSuper) {
    Script().OnContact(Food(false));
    EXPECT_EQ(Control()->currentPower, 26);
    EXPECT_EQ(rig.display->lastFlightFrom.y, -3.0f);
    Script().OnContact(Food(true));
    EXPECT_EQ(Control()->currentPower, 100);
    EXPECT_EQ(Control()->PlayerState(), PlayerState::SuperState);
    EXPECT_TRUE(Control()->isLongSuper);
}

TEST_F(PlayerContactTest, ADeadlyBlockFailsTheLevelAndTheCharacterDies) {
    // Steering is switched on first, so that finding it off afterwards is the work of the contact.
    Level().CanControlMove = true;
    Script().OnContact(Block("barrier"));
    EXPECT_EQ(Control()->PlayerState(), PlayerState::DeadState);
    EXPECT_FALSE(Level().CanControlMove);
    EXPECT_FALSE(Level().success);
}

// The character is placed 0.7 above the Ending transform: -40 + 0.7 = -39.3. The second touch must
// leave the same height, state and success flag.
TEST_F(PlayerContactTest, TheEndPadStopsTheCharacterAboveItAndSucceedsOnce) {
    engine::SceneObject* generator = engine::SceneObject::Create("LevelGenerate");
    // The test needs LevelGenerate only as the holder of Ending, so its object is inactive before
    // the component is added.
    generator->SetActive(false);
    auto* level = generator->AddComponent<GameName::LevelGenerate>();
    level->Ending = engine::SceneObject::Create("Ending", generator->GetTransform())->GetTransform();
    level->Ending->SetPosition({0, -40, 0});
    Level().m_levelGenerate = level;
    for (int touch = 0; touch < 2; ++touch) {
        Script().OnContact(Block("end"));
        EXPECT_EQ(Control()->PlayerState(), PlayerState::DestinationState);
        EXPECT_FLOAT_EQ(rig.Height(), -39.3f);
        EXPECT_FALSE(Control()->isNormalState);
        EXPECT_TRUE(Level().success);
    }
}

TEST_F(PlayerContactTest, TheEndingPresentPlaysTheCoinSoundAndOtherTagsDoNothing) {
    engine::SceneObject* registry = engine::SceneObject::Create("GameObjFinder");
    auto* coins = registry->AddComponent<GameName::SoundMixing>();
    // One audio source gives the mixer one slot, and the check on index 0 below also fails if its
    // flag array was never sized.
    coins->audioSources.push_back(registry->AddComponent<engine::AudioSource>());
    registry->AddComponent<GameName::GameObjFinder>()->jinbiSoundMixing = coins;
    rig.h.Step();
    const std::int32_t coinsBefore = Level().currentCoin;
    engine::SceneObject* present = engine::SceneObject::Create("EndingPresents");
    present->SetTag("endingPresent");
    Script().OnContact(present);
    EXPECT_TRUE(coins->soundPlayFlagArray.at(0));
    // The gold is asked for the same present, so the expectation follows the rule in
    // PlayerControlLinks and repeats no amount here.
    EXPECT_EQ(Level().currentCoin, coinsBefore + GameName::PlayerControlLinks::EndingPresentGold(present));

    const std::int32_t power = Control()->currentPower;
    // Unhandled tags and a null object must both fall through, leaving the character dropping with
    // its power unchanged.
    for (const char* tag : {"Untagged", "Player", "coin"}) {
        Script().OnContact(Block(tag));
    }
    Script().OnContact(nullptr);
    EXPECT_EQ(Control()->PlayerState(), PlayerState::DropState);
    EXPECT_EQ(Control()->currentPower, power);
}

TEST_F(PlayerContactTest, PhysicsContactsReachTheDispatchForSolidBlocksAndTriggerFood) {
    // Food on the way down, then an ordinary block 2 below the start.
    engine::SceneObject* food = Food(false);
    // Placed between the start height and the block, so the falling character meets the food
    // first. The trigger collider lets it pass through.
    food->GetTransform()->SetPosition({0.0f, 3.2f, -2.0f});
    auto* foodBox = food->AddComponent<engine::BoxCollider>();
    foodBox->SetTrigger(true);
    engine::SceneObject* block = Block("normal");
    block->GetTransform()->SetPosition({0.0f, 2.2f, -2.0f});
    auto* body = block->AddComponent<engine::Rigidbody>();
    // A kinematic body without gravity keeps the block hanging at 2.2 while the character lands on
    // it.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    block->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.3f, 1.0f});
    ASSERT_TRUE(rig.h.RunUntil([] { return Control()->PlayerState() == PlayerState::BounceState; }, 100));
    // The sum holds only if each contact was dispatched once: 6 for the food, then 3 off for the
    // bounce.
    EXPECT_EQ(Control()->currentPower, 20 + 6 - 3);
    EXPECT_GT(rig.Height(), 2.2f);
}

TEST(PlayerScriptTest, ANewBodyReplacesTheOldOneAtOnce) {
    PlayerRig rig;
    rig.Start();
    PlayerScript& script = *Control()->playerScript.Get();
    // This reference empties when its object is destroyed. It is checked right after the call with
    // no frame stepped, so the old body may not linger until the end of a frame.
    const engine::Ref<engine::SceneObject> first = script.pangziGo;
    script.GeneratePangzi();
    EXPECT_FALSE(first);
    ASSERT_TRUE(script.pangziGo);
    EXPECT_EQ(script.pangziGo->GetTransform()->Parent(), script.GetTransform());
    EXPECT_EQ(script.skinnedMeshRenderer->GetObject()->Name(), "TarnekCustomCharacter");
    EXPECT_EQ(script.skinnedMeshRenderer->SharedMesh()->BlendShapeCount(), 3);
    EXPECT_EQ(script.animator.Get(), script.pangziGo->GetComponent<engine::Animator>());
    // Counting the children by name shows that the old body has left the hierarchy as well.
    int bodies = 0;
    for (int i = 0; i < script.GetTransform()->ChildCount(); ++i) {
        bodies += script.GetTransform()->GetChild(i)->Name() == "Pangzi" ? 1 : 0;
    }
    EXPECT_EQ(bodies, 1);
    // Without a template the old body is still removed and none takes its place, so the body and
    // animator references must both be empty.
    script.pangziPrefab = nullptr;
    script.GeneratePangzi();
    EXPECT_FALSE(script.pangziGo);
    EXPECT_FALSE(script.animator);
}

TEST(PlayerScriptTest, TheBodyRollsOnABounceOnlyWithRollingOn) {
    for (const int openRoll : {1, 0}) {
        SCOPED_TRACE(openRoll);
        PlayerRig rig;
        // Must come after the rig is built, because its constructor loads the content's settings
        // and would overwrite the value.
        GameName::ConfigMgr::Instance().gameGlobalSettingConfig->OpenRoll = openRoll;
        rig.Start();
        engine::Animator& body = *Control()->animator.Get();
        rig.h.Step(2);
        Control()->SetAni(GameName::PlayerAni::UpwardBounceAni);
        rig.h.Step(3);
        EXPECT_EQ(body.GetCurrentAnimatorStateInfo().name, openRoll == 1 ? "Roll" : "UpwardBounce");
        // The state behaviour is called directly as well, because it reads the rolling setting on
        // its own to decide whether to set the trigger.
        GameName::ShiftBehaviour().OnStateEnter(body, {});
        EXPECT_EQ(body.GetTrigger("fangun"), openRoll == 1);
    }
}

TEST(QElasticScriptTest, AStepPushesTheAffectedVerticesAwayAndSpringsThemBack) {
    // The second vertex is not in the index list passed below, so it must keep its place whatever
    // the first one does.
    const std::vector<engine::Vec3> original{{0, 0, 0}, {5, 0, 0}};
    std::vector<engine::Vec3> displaced = original;
    std::vector<engine::Vec3> velocities(2);
    // The values are push, spring and damping, in that order. The next step sets push and damping
    // to 0 to leave the spring alone.
    const GameName::QElasticScript::Springs springs{10.0f, 20.0f, 1.0f};
    // d = (0, 1, 0): push 10 / 2 x 0.1 = 0.5 up, no spring yet, damped by 0.9, moved by 0.1 s.
    GameName::QElasticScript::Step(0.1f, springs, {0, -1, 0}, {0}, original, displaced, velocities);
    EXPECT_NEAR(velocities[0].y, 0.45f, 1e-5f);
    EXPECT_NEAR(displaced[0].y, 0.045f, 1e-5f);
    EXPECT_EQ(displaced[1], original[1]);
    // The next step's spring pulls back: 0.045 x 20 x 0.1 = 0.09 down.
    GameName::QElasticScript::Step(0.1f, {0.0f, 20.0f, 0.0f}, {0, -1, 0}, {0}, original, displaced,
                                   velocities);
    EXPECT_NEAR(velocities[0].y, 0.45f - 0.09f, 1e-5f);
    // Indices the arrays do not hold are skipped.
    GameName::QElasticScript::Step(0.1f, springs, {0, -1, 0}, {-1, 7}, original, displaced, velocities);

    // The radius is inclusive: the vertex at exactly 0.5 is taken and the one at 0.6 is not.
    EXPECT_EQ(GameName::QElasticScript::AffectedIndices({0, 0, 0}, {{0, 0.5f, 0}, {0, 0.6f, 0}, {0.1f, 0, 0}},
                                                        0.5f),
              (std::vector<std::int32_t>{0, 2}));
}

TEST(QElasticScriptTest, TheMeshDeformsFromAHitAndIsBackAtRestTheFrameAfterAStop) {
    testing_support::Harness h;
    engine::SceneObject* jelly = engine::SceneObject::Create("Jelly");
    jelly->GetTransform()->SetPosition({0, 10, 0});
    auto* filter = jelly->AddComponent<engine::MeshFilter>();
    const auto shared = std::make_shared<engine::Mesh>(engine::Mesh::Cube());
    filter->SetSharedMesh(shared);
    auto* elastic = jelly->AddComponent<GameName::QElasticScript>();
    // The component picks up the mesh's vertices during this frame; BeginAni relies on them.
    h.Step();
    ASSERT_EQ(elastic->verticesCount, shared->VertexCount());
    const std::vector<engine::Vec3> rest = shared->Vertices();

    // The hit is given in world space and kept in the object's own: with the object at height 10,
    // 10.5 becomes 0.5, a corner of the cube.
    elastic->BeginAni({0.5f, 10.5f, 0.5f});
    EXPECT_EQ(elastic->beginPos, (engine::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(elastic->verticesEffectedIndex.size(), 3u);  // the corner's three face vertices
    h.Step(5);
    EXPECT_NE(filter->GetMesh()->Vertices(), rest);
    EXPECT_EQ(shared->Vertices(), rest);  // the object deforms its own copy
    elastic->StopAni();
    // StopAni only asks for the stop; the rest shape is back after the next frame.
    h.Step();
    EXPECT_EQ(filter->GetMesh()->Vertices(), rest);
    EXPECT_TRUE(elastic->StopNow);
}

}  // namespace
