/*
 * Tests the character's rules on a stepped scene: power and its clamping, the super state, the
 * body's shape, food, death and revival, and the level's access to the character. A PlayerRig
 * supplies the harness and a recording display, while the control, the level and the settings are
 * shared objects that tests reach through Control(), Level() and ConfigMgr. Most tests start a
 * character, act on the control and step the harness by 0.02 s a step. Several write _playerState
 * or currentPower directly to set up a situation without the side effects of the setters.
 */
#include "game/PlayerControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Animator.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalData.h"
#include "framework/core/MsgDispatcher.h"
#include "game/BlockBase.h"
#include "game/BlockPanel.h"
#include "game/GlobalEventType.h"
#include "game/PlayerControlLevelLinks.h"
#include "tests/game/PlayerTestRig.h"
#include "tests/support/LoadingModulesBoot.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace player_tests;

// Returns the weights of blend shapes 0 and 2, the pair that shows power. With the content's range
// of 0 to 80 the expected first weight is w = power / 80 x 160 - 40, and the second is 60 - w, not
// below zero.
std::pair<float, float> Shape(const PlayerControl& p) {
    const auto* mesh = p.skinnedMeshRenderer.Get();
    return {mesh->GetBlendShapeWeight(0), mesh->GetBlendShapeWeight(2)};
}

TEST(PlayerControlTest, InitReadsTheTuningValuesAndSetsTheSharedSettings) {
    UseContentSettings();
    // Starts from silence so that the check for 1 shows OnInit turning the sound up rather than a
    // value left over.
    GameFramework::GlobalData::SetSoundGameVolume(0.0f);
    const auto control = Control();
    control->OnInit();
    EXPECT_EQ(GameFramework::GlobalData::SoundGameVolume(), 1.0f);
    EXPECT_EQ(control->InitPower, 20);
    EXPECT_EQ(control->PowerToBeSuper, 80);
    EXPECT_EQ(control->PowerCostBreakBlock, 3);
    EXPECT_FLOAT_EQ(control->BounceHeight, 2.5f);
    EXPECT_FLOAT_EQ(control->BounceTime, 0.4f);
    EXPECT_FLOAT_EQ(control->DropPriceSpeed, 8.0f);
    EXPECT_FLOAT_EQ(control->DropAddedSpeed, 25.0f);
    EXPECT_FLOAT_EQ(control->BlockBreakDropTime, 0.2f);
}

TEST(PlayerControlTest, TheStartedCharacterFallsAtTheStartHeightWithItsBodyAndTellsTheLevel) {
    PlayerRig rig;
    int started = 0;
    GameFramework::MsgDispatcher::AddEventListener(GameName::GlobalEventType::StartGame,
                                                   [&](const GameFramework::MsgArgs*) { ++started; });
    // A count left from an earlier level, which the start must bring back to zero.
    Level().PassedPanelCount = 5;
    engine::SceneObject* character = rig.Start();
    const auto control = Control();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Level().PassedPanelCount, 0);
    EXPECT_EQ(control->PlayerState(), PlayerState::DropState);
    EXPECT_TRUE(control->isNormalState);
    EXPECT_EQ(control->currentPower, 20);
    EXPECT_EQ(character->GetTransform()->Position(), PlayerControl::kStartPosition);
    ASSERT_TRUE(control->skinnedMeshRenderer);
    // This is the pair for power 0, although currentPower is already 20: the body opens in its
    // lowest shape.
    EXPECT_EQ(Shape(*control), std::make_pair(-40.0f, 100.0f));
    EXPECT_EQ(control->animator->GetInteger("SetState"), 3);
    EXPECT_EQ(engine::Physics::Gravity().y, PlayerControl::kGravityY);
    // The listener holds a reference to the local variable started. The dispatcher outlives this
    // test, so the listener has to go before the variable does.
    GameFramework::MsgDispatcher::ClearEvent();
}

TEST(PlayerControlTest, PowerIsClampedAndTheSuperThresholdActsOncePerLevel) {
    PlayerRig rig;
    rig.Start();
    const auto control = Control();
    // 79 is one short of the threshold of 80 and must leave the state alone; the next point
    // crosses it.
    control->CurrentPower(79);
    EXPECT_EQ(control->PlayerState(), PlayerState::DropState);
    control->CurrentPower(80);
    EXPECT_EQ(control->PlayerState(), PlayerState::SuperState);
    EXPECT_TRUE(control->isLongSuper);
    EXPECT_TRUE(control->AlreadyLongSupered);
    EXPECT_EQ(control->SuperCount, 1);
    // The display is told the change and not the new total: 80 - 79 = 1.
    EXPECT_EQ(rig.display->powerChanges.back(), 1);

    // Leaves the super state by writing the field, while AlreadyLongSupered stays set. That flag
    // is why the climb from 60 to 95 neither changes the state nor adds to the count.
    control->_playerState = PlayerState::DropState;
    control->CurrentPower(60);
    control->CurrentPower(95);
    EXPECT_EQ(control->PlayerState(), PlayerState::DropState);
    EXPECT_EQ(control->SuperCount, 1);

    // Power is kept within 0 to 100, so 250 becomes 100 and -5 becomes 0.
    control->CurrentPower(250);
    EXPECT_EQ(control->currentPower, 100);
    control->CurrentPower(-5);
    EXPECT_EQ(control->currentPower, 0);

    // A new level clears the once-per-level flag.
    control->ResetLevelState();
    EXPECT_EQ(control->SuperCount, 0);
    control->CurrentPower(80);
    EXPECT_EQ(control->SuperCount, 1);
}

TEST(PlayerControlTest, TheBodyShowsThePowerAndPulsesWhenItRises) {
    PlayerRig rig;
    rig.Start();
    const auto control = Control();
    // Marks the long super as used, so raising the power to 100 below changes the body without
    // entering the super state.
    control->AlreadyLongSupered = true;
    struct Case {
        std::int32_t power;
        float shape0;
        float shape2;
    };
    // Falling power sets the shape at once.
    for (const Case c : {Case{0, -40, 100}, Case{80, 120, 0}, Case{40, 40, 20}, Case{20, 0, 60}}) {
        control->currentPower = c.power;
        control->SetBlendShapeWithPower(false);
        // Power 40 gives 40 / 80 x 160 - 40 = 40 and 60 - 40 = 20. At power 80 the first weight is
        // 120, and the second stops at 0 instead of going to -60.
        EXPECT_EQ(Shape(*control), std::make_pair(c.shape0, c.shape2)) << c.power;
    }
    // Rising power pulses: up by ShapeShakeValue 30 in 0.15 s, back in 0.15 s.
    const auto peak = [&](int frames) {
        // Steps the scene and keeps the highest first weight seen. The start value lies below
        // every weight used here, so the first sample replaces it. Twenty steps are 0.4 s, longer
        // than the whole 0.3 s pulse, which means the weight has settled again when this returns.
        float top = -1000.0f;
        for (int i = 0; i < frames; ++i) {
            rig.h.Step();
            top = std::max(top, Shape(*control).first);
        }
        return top;
    };
    control->CurrentPower(26);  // w = 12
    // The pulse tops out at 12 + 30 = 42 and then comes back to the weight for power 26.
    EXPECT_NEAR(peak(20), 42.0f, 0.5f);
    EXPECT_NEAR(Shape(*control).first, 12.0f, 0.01f);
    EXPECT_NEAR(Shape(*control).second, 48.0f, 0.01f);
    // Full power set again still pulses (w = 160).
    control->CurrentPower(100);
    // Lets the first pulse at full power end, so that the peak measured next, 160 + 30 = 190,
    // belongs to the second call.
    rig.h.Step(20);
    control->CurrentPower(100);
    EXPECT_NEAR(peak(20), 190.0f, 0.5f);
    EXPECT_NEAR(Shape(*control).first, 160.0f, 0.01f);
}

TEST(PlayerControlTest, FoodAddsPowerAndBigFoodMakesALongSuperCountedOnceOrTwice) {
    PlayerRig rig;
    rig.Start();
    const auto control = Control();
    control->EatFood({1.0f, 2.0f, 3.0f});
    // Food is worth 6 here: 20 + 6 = 26. The display receives the same 6 with the x and y of the
    // food's position, from which it starts the flight.
    EXPECT_EQ(control->currentPower, 26);
    EXPECT_EQ(rig.display->flights.back(), 6);
    EXPECT_EQ(rig.display->lastFlightFrom.x, 1.0f);
    EXPECT_EQ(rig.display->lastFlightFrom.y, 2.0f);

    // Below the threshold the setter's own crossing counts too.
    control->EatBigFood({});
    EXPECT_EQ(control->currentPower, 100);
    EXPECT_EQ(control->PlayerState(), PlayerState::SuperState);
    // Going from 26 to 100 crosses the threshold in the setter, which counts one, and the big food
    // counts one itself. On the second helping the long super is already used up, so just the
    // food's own count is added.
    EXPECT_EQ(control->SuperCount, 2);
    control->_playerState = PlayerState::DropState;
    control->EatBigFood({});
    EXPECT_EQ(control->SuperCount, 3);

    control->_playerState = PlayerState::DropState;
    // Enters the super state without adding to SuperCount.
    control->GMSetSuper();
    EXPECT_EQ(control->PlayerState(), PlayerState::SuperState);
    EXPECT_EQ(control->SuperCount, 3);
}

TEST(PlayerControlTest, TheBonusLayerCountAndTheShapeNeverDivideByZero) {
    struct Layers {
        std::int32_t power, min, cost, layers;
    };
    // Whole layers are (power - min) / cost, held between 1 and 30: (19 - 10) / 3 = 3, while (145
    // - 10) / 3 = 45 is cut to 30. With a cost of zero or less there is no division: power above
    // the minimum gives 30, power below it gives 1.
    for (const Layers c :
         {Layers{19, 10, 3, 3}, Layers{10, 10, 3, 1}, Layers{4, 10, 3, 1}, Layers{100, 10, 3, 30},
          Layers{145, 10, 3, 30}, Layers{50, 10, 0, 30}, Layers{5, 10, 0, 1}, Layers{50, 10, -2, 30}}) {
        EXPECT_EQ(PlayerControl::PriceLayerCount(c.power, c.min, c.cost), c.layers)
            << c.power << " " << c.min << " " << c.cost;
    }
    struct Weight {
        std::int32_t power, min, need;
        float weight;
    };
    // The last two rows have no distance between minimum and threshold. The weight then jumps
    // instead of being divided: 120 from the threshold up, -40 below it.
    for (const Weight c : {Weight{0, 0, 80, -40}, Weight{80, 0, 80, 120}, Weight{100, 0, 80, 160},
                           Weight{50, 50, 50, 120}, Weight{49, 50, 50, -40}}) {
        EXPECT_FLOAT_EQ(PlayerControl::ShapeWeight(c.power, c.min, c.need), c.weight) << c.power;
    }

    // A hand-built table whose threshold equals its minimum.
    PlayerRig rig;
    auto& setting = *GameName::ConfigMgr::Instance().gameGlobalSettingConfig;
    setting.superStateNeedPower = setting.minPowerForDisplay;
    rig.Start();
    Control()->CurrentPower(50);
    // Long enough for the pulse to run to its end, so a weight that is not finite would have
    // reached the mesh by now.
    rig.h.Step(20);
    EXPECT_TRUE(std::isfinite(Shape(*Control()).first));
    // No tower, no progress.
    Control()->SetLevelProgress();
    EXPECT_TRUE(rig.display->progressValues.empty());
}

TEST(PlayerControlTest, ALevelStartPutsTheRevivePointBackAtTheStartHeight) {
    PlayerRig rig;
    const auto control = Control();
    // Values as a level in progress would leave them, so that each reset can be seen.
    control->LastPassedPanelPosY = -42.0f;
    control->curPassPanelIdx = 13;
    control->hasPriced = control->hasGetOutPriceState = control->isSuper = true;
    control->ResetLevelState();
    EXPECT_EQ(control->LastPassedPanelPosY, PlayerControl::kStartPosition.y);
    EXPECT_EQ(control->curPassPanelIdx, 0);
    EXPECT_FALSE(control->hasPriced || control->hasGetOutPriceState || control->isSuper);
    EXPECT_TRUE(Level().CanControlMove);
}

// A deadly block as the level builds it: its body is the first child; its collider, of either
// kind, turned off by the contact.
GameName::BarrierBlockScript* SwollenBarrier(const char* bodyName, bool box) {
    engine::SceneObject* block = engine::SceneObject::Create("BarrierBlock");
    // The two branches have different pointer types; casting one to the base class gives the
    // conditional a common type.
    engine::Collider* collider =
        box ? static_cast<engine::Collider*>(block->AddComponent<engine::BoxCollider>())
            : block->AddComponent<engine::CapsuleCollider>();
    collider->SetEnabled(false);
    auto* script = block->AddComponent<GameName::BarrierBlockScript>();
    // The body must be the first child, since the revive is checked on child 0. Its scale of 1.5,
    // 2.5, 1.5 matches neither of the two resting sizes expected later.
    engine::SceneObject::Create(bodyName, block->GetTransform())
        ->GetTransform()
        ->SetLocalScale({1.5f, 2.5f, 1.5f});
    return script;
}

TEST(PlayerControlTest, ReviveAtTheLastPassedPanelCountsDownAndThenFalls) {
    struct Case {
        const char* body;
        bool box;
    };
    for (const auto [body, box] : {Case{"small", false}, Case{"Body", false}, Case{"Body", true}}) {
        SCOPED_TRACE(testing::Message() << body << (box ? " box" : " capsule"));
        PlayerRig rig;
        engine::SceneObject* character = rig.Start();
        const auto control = Control();
        // Power 44 gives the shape checked after the revive: 44 / 80 x 160 - 40 = 48, and 60 - 48
        // = 12.
        control->currentPower = 44;
        control->AlreadyLongSupered = true;
        control->LastPassedPanelPosY = -9.0f;
        GameName::BarrierBlockScript* barrier = SwollenBarrier(body, box);
        control->dead_barrierBlockScript = barrier;
        control->PlayerState(PlayerState::DeadState);
        // Lets the death play out for 1.2 s. The body has to be kinematic by then, otherwise the
        // later check that Relive releases it would prove nothing.
        rig.h.Step(60);
        ASSERT_TRUE(character->GetComponent<engine::Rigidbody>()->IsKinematic());
        Level().CanControlMove = false;

        control->Relive();
        EXPECT_EQ(character->GetTransform()->Position().y, -9.0f);
        EXPECT_TRUE(character->GetComponent<engine::BoxCollider>()->Enabled());
        EXPECT_FALSE(character->GetComponent<engine::Rigidbody>()->IsKinematic());
        // Gravity stays off although the body is no longer kinematic; this is how the character
        // keeps its height during the countdown.
        EXPECT_FALSE(character->GetComponent<engine::Rigidbody>()->UseGravity());
        EXPECT_TRUE(control->animator->Enabled());
        EXPECT_EQ(Shape(*control), std::make_pair(48.0f, 12.0f));
        // The size restored depends on the body's name: "small" goes back to 1 on each axis, the
        // other name to 1.2, 2, 1.2, with a box as well as with a capsule.
        const engine::Vec3 expected =
            std::string(body) == "small" ? engine::Vec3{1, 1, 1} : engine::Vec3{1.2f, 2, 1.2f};
        EXPECT_EQ(barrier->GetTransform()->GetChild(0)->LocalScale(), expected);
        EXPECT_TRUE(barrier->GetComponent<engine::Collider>()->Enabled());
        // The link to the deadly block is dropped once the block is restored, so a later revive
        // does not act on it again.
        EXPECT_FALSE(control->dead_barrierBlockScript);
        EXPECT_TRUE(Level().CanControlMove);
        EXPECT_EQ(rig.display->countdown, std::vector<std::string>{"2"});

        // The character hangs through the countdown, a second a step.
        rig.h.Step(25);
        EXPECT_EQ(rig.display->countdown, std::vector<std::string>{"2"});
        rig.h.Step(30);
        EXPECT_EQ(rig.display->countdown, (std::vector<std::string>{"2", "1"}));
        EXPECT_EQ(control->PlayerState(), PlayerState::DeadState);
        EXPECT_EQ(character->GetTransform()->Position().y, -9.0f);
        rig.h.Step(50);
        EXPECT_EQ(rig.display->countdown, (std::vector<std::string>{"2", "1", ""}));
        EXPECT_EQ(control->PlayerState(), PlayerState::DropState);
        EXPECT_EQ(control->currentPower, 44);
        // The revive puts the character back into its fall at the power it had and must not count
        // as a super.
        EXPECT_EQ(control->SuperCount, 0);
        rig.h.Step(5);
        EXPECT_LT(character->GetTransform()->Position().y, -9.0f);
    }
}

// The tower turned fast while the character falls through a ring sweeps a block into it; the push
// must not leave the character's body a velocity of its own, which nothing would take away: the
// character would drift out of the tower and the level never end.
TEST(PlayerControlTest, ABlockSweptIntoTheCharacterLeavesItNoDriftOfItsOwn) {
    PlayerRig rig;
    engine::SceneObject* character = rig.Start();
    Control()->isNormalState = false;
    rig.h.Step();
    const engine::Vec3 at = character->GetTransform()->Position();
    engine::SceneObject* block = engine::SceneObject::Create("Block");
    block->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    block->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    block->GetTransform()->SetPosition({at.x + 1.5f, at.y, at.z});
    // Lets physics take in the block at 1.5 to the side before it is moved, so the next step sees
    // a sweep and not a new object.
    rig.h.Step();
    // 1.2 in one step of 0.02 s: a mover at 60 units a second.
    block->GetTransform()->SetPosition({at.x + 0.3f, at.y, at.z});
    rig.h.Step();
    const engine::Vec3 pushed = character->GetTransform()->Position();
    // Confirms that the block really pushed the character; without a push the final check would
    // pass for no reason.
    ASSERT_LT(pushed.x, at.x);
    // Removes the block at once, so that any movement after this would come from velocity left in
    // the character's own body.
    engine::DestroyImmediate(block);
    rig.h.Step(30);
    // Compares the whole position, height included, so the character must not be falling either
    // during these 30 steps.
    EXPECT_EQ(character->GetTransform()->Position(), pushed);
}

TEST(PlayerControlTest, ACharacterClearedDuringTheCountdownEndsTheRevive) {
    PlayerRig rig;
    engine::SceneObject* character = rig.Start();
    Control()->PlayerState(PlayerState::DeadState);
    rig.h.Step(60);
    Control()->Relive();
    rig.h.Step(10);
    engine::Destroy(character);
    // Four seconds, about twice the full countdown. A routine that outlived its character would
    // have shown its next step by now or would still be counted as running.
    rig.h.Step(200);
    EXPECT_EQ(rig.display->countdown, std::vector<std::string>{"2"});
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0);
}

TEST(PlayerControlTest, TheLevelReachesTheCharacterThroughItsLinks) {
    PlayerRig rig;
    const auto links = Level().links;
    ASSERT_NE(dynamic_cast<GameName::PlayerLevelLinks*>(links.get()), nullptr);
    Control()->OnInit();
    // A second OnInit keeps the links object already in place, so a pointer held by the level
    // stays the right one.
    EXPECT_EQ(Level().links, links);
    EXPECT_EQ(links->Player(), nullptr);
    engine::SceneObject* character = rig.Start();
    EXPECT_EQ(links->Player(), character);

    engine::SceneObject* panelObject = engine::SceneObject::Create("Panel");
    panelObject->GetTransform()->SetPosition({0, -6, 0});
    auto* panel = panelObject->AddComponent<GameName::BlockPanel>();
    panel->panelIdx = 3;
    // The level passes the panel on through its links; the character stores its index and height,
    // and the height is where Relive puts it back further down.
    Level().PassCurPanel(*panel);
    EXPECT_EQ(Control()->curPassPanelIdx, 3);
    EXPECT_EQ(Control()->LastPassedPanelPosY, -6.0f);

    links->SetPlayerState(GameName::LevelControlLinks::kDeadState);
    EXPECT_EQ(Control()->PlayerState(), PlayerState::DeadState);
    // A number that matches no state is ignored, and the character stays dead.
    links->SetPlayerState(42);
    EXPECT_EQ(Control()->PlayerState(), PlayerState::DeadState);
    rig.h.Step(60);
    Level().Relive();
    EXPECT_EQ(rig.Height(), -6.0f);
    EXPECT_EQ(rig.display->countdown, std::vector<std::string>{"2"});

    links->DestroyPlayer();
    EXPECT_FALSE(Control()->player);
    EXPECT_EQ(links->Player(), nullptr);
    // The control lets go of the character at once, but the scene is searched after one more step,
    // when the destruction has been carried out.
    rig.h.Step();
    EXPECT_TRUE(engine::SceneObject::FindObjectsWithTag("Player").empty());
}

// An object shown by the character's height, standing in for the level's own.
class HeightShown final : public engine::Component {
public:
    // Records the height it is given, so a test can tell how often it was called and with what.
    void Validate(float playerY) { seen.push_back(playerY); }
    std::vector<float> seen;
};

TEST(PlayerControlTest, HeightManagedObjectsAreValidatedAndDestroyedOnesDropped) {
    PlayerRig rig;
    auto* kept = engine::SceneObject::Create("Kept")->AddComponent<HeightShown>();
    auto* gone = engine::SceneObject::Create("Gone")->AddComponent<HeightShown>();
    Control()->RegisterDynamicObj(kept);
    Control()->RegisterDynamicObj(gone);
    // Destroyed after being registered, so the list holds a dead entry when the start goes through
    // it. That pass must skip the entry and remove it, leaving one.
    engine::DestroyImmediate(gone->GetObject());
    rig.Start();
    EXPECT_EQ(kept->seen, std::vector<float>{PlayerControl::kStartPosition.y});
    EXPECT_EQ(Control()->dynamicObjList.size(), 1u);
    Control()->ClearBlockBaseList();
    EXPECT_TRUE(Control()->dynamicObjList.empty());
}

// The character's templates as the build packs them: "Player" loads with its body template.
TEST(PlayerControlTest, LevelStartLoadsThePackedCharacterWithItsBody) {
    testing_support::TempFolder content;
    const std::string root = testing_support::PackedFixture::SourceRoot() + "/content/";
    // copy_file does not create missing folders, so Model has to exist before the two templates
    // are copied.
    std::filesystem::create_directories(content.File("Model"));
    for (const char* file : {"Model/Player.prefab", "Model/Pangzi.prefab"}) {
        std::filesystem::copy_file(root + file, content.File(file));
    }
    // The stream is a temporary, closed at the end of this statement, so the settings are
    // completely written before the folder is packed.
    std::ofstream(content.File("pack.json"))
        << R"({"game": "Proj_vhmqa", "keywords": {"Proj_vhmqa": "mqxvthaw"}})";
    const auto packed = testing_support::PackedFixture::FromFolder(content.Path().string());
    PlayerRig rig;
    testing_support::TempFolder data;
    engine::Device::SetFolders(data.File("data"), data.File("persistent"), packed.StreamingFolder());
    GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
    auto* object = engine::SceneObject::Create("LoadingModulesBoot");
    engine::MarkPersistent(object);
    auto* boot = object->AddComponent<testing_support::LoadingModulesBoot>();
    boot->Begin();
    // The character is loaded through these modules, so LevelStart has to wait until they are
    // ready.
    ASSERT_TRUE(rig.h.RunUntil([&] { return boot->IsReady(); }, 100));

    Control()->LevelStart();
    // Progress is set to zero at once, while the character itself arrives later; hence the wait
    // for player on the next line.
    EXPECT_EQ(rig.display->progressValues, std::vector<float>{0.0f});
    ASSERT_TRUE(rig.h.RunUntil([] { return static_cast<bool>(Control()->player); }, 100));
    const auto control = Control();
    EXPECT_EQ(control->player->Tag(), "Player");
    ASSERT_TRUE(control->playerScript);
    ASSERT_TRUE(control->playerScript->pangziGo);
    ASSERT_TRUE(control->skinnedMeshRenderer);
    EXPECT_EQ(control->skinnedMeshRenderer->GetObject()->Name(), "TarnekCustomCharacter");
    EXPECT_EQ(control->PlayerState(), PlayerState::DropState);
    EXPECT_EQ(control->animator->GetInteger("SetState"), 3);
}

}  // namespace
