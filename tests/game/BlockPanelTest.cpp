/*
 * Follows a tower panel from its passing to the return of its blocks to the pool, and covers the
 * bonus layers, the effects and the links that answer for panels. Most tests put a panel at height
 * 0 and either move the character below it for a frame or call PassPanel directly. A pass counts
 * the combo, moves the panel under the garbage object and starts a shatter that waits 0.1, 0.2 and
 * 1.5 seconds between its stages, so the run times in the tests are chosen to fall just past or
 * just before those points. The level, the player and the pools are shared, so table tests destroy
 * each panel before they build the next.
 */
#include "game/BlockPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Quat.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/presentation/EffectModule.h"
#include "framework/presentation/PoolControl.h"
#include "framework/resources/AssetbundleModule.h"
#include "game/BlockBase.h"
#include "game/BlockPanelLinks.h"
#include "game/CoinScript.h"
#include "game/LevelControl.h"
#include "game/LevelControlLinks.h"
#include "game/PlayerControl.h"
#include "tests/game/TowerFixture.h"

namespace {

using GameName::BlockPanel;
using GameName::LevelControl;
using GameName::PlayerControl;

// The yaw of a transform in [0, 360).
float Yaw(const engine::Transform* t) {
    // fmod keeps the sign of its input, so a yaw of -30 comes out as -30 and is then lifted to
    // 330. A value a hair below zero is left alone, as turning it into 359.99 would break
    // comparisons with 0.
    float y = std::fmod(t->EulerAngles().y, 360.0f);
    return y < -0.01f ? y + 360.0f : y;
}

class BlockPanelTest : public tower_test::TowerFixture {
protected:
    // From the pass to the recycling of the blocks.
    static constexpr double kShatterSeconds = 0.1 + 0.2 + 1.5;

    int PoolWarnings() const {
        int n = 0;
        for (const std::string& text : log.Texts()) {
            // Counts the pool's complaints in the log. The shatter tests expect none, which is how
            // they notice a block given back twice.
            n += text.find("没回收物体") != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

TEST_F(BlockPanelTest, APanelIsPassedOnceTheCharacterIsCheckDistanceBelowIt) {
    struct Case {
        float characterY;
        bool passed;
    };
    // The panel lies at 0 with checkDistance 1.
    for (const Case c : {Case{-0.99f, false}, Case{-1.0f, true}, Case{-2.5f, true}}) {
        SCOPED_TRACE(c.characterY);
        BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}});
        // z 5 keeps the character to the side of the blocks, which lie around z 2, so that its
        // height alone decides.
        MoveCharacter({0, c.characterY, 5});
        h.Step();
        EXPECT_EQ(panel->Passed, c.passed);
        engine::Destroy(panel->GetObject());
        h.Step();
    }
}

TEST_F(BlockPanelTest, WithoutACharacterNoPanelIsPassed) {
    // At height 100 the panel would be far more than the check distance above a character near the
    // ground. It can stay unpassed only because there is none.
    BlockPanel* panel = MakePanel(100.0f, {{0, 'n'}});
    // The immediate form is needed so that the character is already gone when the first frame
    // runs.
    engine::DestroyImmediate(character);
    h.Step(3);
    EXPECT_FALSE(panel->Passed);
}

TEST_F(BlockPanelTest, TwoPassesInOneFrameRunTheHooksOnce) {
    BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}});
    MoveCharacter({0, -2, 5});
    // There are three chances to pass here: the two calls and the height check in the following
    // frame, as the character is 2 below. The count must still be 1.
    panel->PassPanel();
    panel->PassPanel();
    h.Step();
    EXPECT_TRUE(panel->Passed);
    EXPECT_EQ(LevelControl::I()->PassedPanelCount, 1);
}

TEST_F(BlockPanelTest, ACleanPassOrALongSuperCountsTheCombo) {
    struct Case {
        const char* label;
        bool regularPass;
        bool super;
        bool longSuper;
        int combo;
    };
    for (const Case c :
         {Case{"clean fall", true, false, false, 1}, Case{"touched while super", false, true, false, 0},
          Case{"long super break", false, true, true, 1}}) {
        SCOPED_TRACE(c.label);
        // The count belongs to the level and would run on from row to row, so it is put back to
        // zero first.
        LevelControl::I()->PassedPanelCount = 0;
        PlayerControl& player = *PlayerControl::I();
        player.isSuper = c.super;
        player.isLongSuper = c.longSuper;
        BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}});
        panel->regularPass = c.regularPass;
        panel->PassPanel();
        EXPECT_EQ(LevelControl::I()->PassedPanelCount, c.combo);
        engine::Destroy(panel->GetObject());
        h.Step();
    }
}

TEST_F(BlockPanelTest, APassedPanelShattersAndItsBlocksGoBackToTheirPoolOnce) {
    BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}, {5, 'n'}, {10, 'b'}});
    // The list is copied because the panel empties its own when it gives the blocks back, and the
    // blocks are still examined after that.
    std::vector<engine::Ref<GameName::BlockBase>> blocks = panel->blockBase_list;
    MoveCharacter({0, -2, 5});
    h.Step();
    ASSERT_TRUE(panel->Passed);
    EXPECT_EQ(panel->GetTransform()->Parent(), LevelControl::I()->GarbageObjects.Get());
    for (const auto& block : blocks) {
        // The tag goes in the very frame of the pass, but the bodies stay kinematic until the
        // first wait of 0.1 seconds is over.
        EXPECT_EQ(block->GetObject()->Tag(), "Untagged");
        EXPECT_TRUE(block->m_rigidbody->IsKinematic());
    }

    // Just past the first wait, the pieces are let go and their colliders are off. Gravity is
    // still off too, so for now only the push moves them.
    h.RunFor(0.12);
    // Passed, it needs no more frames; its shatter runs on regardless.
    EXPECT_FALSE(panel->IsActiveAndEnabled());
    for (const auto& block : blocks) {
        EXPECT_FALSE(block->m_rigidbody->IsKinematic());
        EXPECT_FALSE(block->m_rigidbody->UseGravity());
        EXPECT_FALSE(block->m_collider->Enabled());
        if (block->exBoxCollider) {
            EXPECT_FALSE(block->exBoxCollider->Enabled());
        }
    }
    // 0.32 seconds have gone by, just past 0.1 + 0.2, when gravity takes over.
    h.RunFor(0.2);
    for (const auto& block : blocks) {
        EXPECT_TRUE(block->m_rigidbody->UseGravity());
    }
    // At 1.82 seconds the whole shatter of 1.8 is over and the blocks are back with their
    // templates: two ordinary ones and one deadly one.
    h.RunFor(1.5);
    EXPECT_TRUE(panel->blockBase_list.empty());
    auto& pools = *GameFramework::PoolControl::I();
    EXPECT_EQ(pools.FreeCount(normal), 2u);
    EXPECT_EQ(pools.FreeCount(barrier), 1u);
    for (const auto& block : blocks) {
        // The reference must still be alive. The blocks were handed to the pool and have to
        // outlive the panel they hung under.
        ASSERT_TRUE(block);
        EXPECT_FALSE(block->GetObject()->ActiveSelf());
    }
    EXPECT_EQ(PoolWarnings(), 0);
}

// The level is cleared while the shatter waits: the clear gives the blocks back and destroys the
// panel at the end of the frame, leaving its list as it was; the routine must not give them back
// again.
TEST_F(BlockPanelTest, AShatterEndsWithItsPanelWhenTheLevelIsClearedMidway) {
    // The four moments fall in the first wait, in the second, and twice right before the blocks
    // would be given back, where a late clear is most likely to meet the routine's last stage.
    for (const double clearAt : {0.04, 0.2, kShatterSeconds - 0.02, kShatterSeconds - 0.001}) {
        SCOPED_TRACE(clearAt);
        log.Clear();
        BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}, {5, 'n'}});
        MoveCharacter({0, -2, 5});
        h.Step();
        ASSERT_TRUE(panel->Passed);
        h.RunFor(clearAt);
        auto& pools = *GameFramework::PoolControl::I();
        for (const auto& block : panel->blockBase_list) {
            pools.Recycle(block->GetObject());
        }
        engine::Destroy(panel->GetObject());
        // Long enough for a routine that outlived its panel to reach its last stage and give the
        // blocks back again, which the pool would report.
        h.RunFor(kShatterSeconds + 0.5);
        EXPECT_EQ(PoolWarnings(), 0);
        EXPECT_EQ(pools.FreeCount(normal), 2u);
        // Both come out again as two distinct live blocks.
        engine::SceneObject* a = pools.Spawn(normal, nullptr);
        engine::SceneObject* b = pools.Spawn(normal, nullptr);
        EXPECT_NE(a, b);
        pools.Recycle(a);
        pools.Recycle(b);
        // The next panel is built at height 0. With the character still at -2 it would be passed
        // before the row is ready.
        MoveCharacter({0, 10, 5});
        h.Step();
    }
}

TEST_F(BlockPanelTest, PiecesFlyToTheSideTheirYawFaces) {
    struct Case {
        float yaw;
        float sign;
    };
    // A sideways force far above the random push, so its side shows in the velocity.
    LevelControl::I()->BlockBreakForceX = 100000.0f;
    // Yaws below 95 or above 265 send a piece towards -X and the rest towards +X. Both limits
    // belong to the rest, so 94.9 and 95 land on opposite sides.
    for (const Case c : {Case{0.0f, -1}, Case{94.9f, -1}, Case{95.0f, 1}, Case{180.0f, 1}, Case{265.0f, 1},
                         Case{265.1f, -1}}) {
        SCOPED_TRACE(c.yaw);
        BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}});
        panel->blockBase_list[0]->GetTransform()->SetEulerAngles({0, c.yaw, 0});
        MoveCharacter({0, -2, 5});
        h.Step();
        // Late enough for the push at 0.1 seconds and well before gravity at 0.3. The product
        // below must be greater than zero, so a piece that did not move fails as well.
        h.RunFor(0.18);
        const float vx = panel->blockBase_list[0]->m_rigidbody->Velocity().x;
        EXPECT_GT(vx * c.sign, 0.0f) << vx;
        MoveCharacter({0, 10, 5});
        engine::Destroy(panel->GetObject());
        h.Step();
    }
}

// The side a piece faces, told without its yaw away from the arc's ends, is the side its yaw read to
// a thousandth of a degree tells, also for pieces tipped over and near the ends' own roundings.
TEST(BlockPanelFacingTest, TheSideAPieceFacesIsTheSideItsReadYawTells) {
    // The plain way to the answer, used as the measure: read the yaw, bring it into one turn,
    // round it and compare.
    auto byYaw = [](engine::Quat rotation) {
        float yaw = std::fmod(rotation.EulerAngles().y, 360.0f);
        yaw = yaw < 0.0f ? yaw + 360.0f : yaw;
        // Rounding moves the limit a little. A yaw of 94.9996 becomes 95 and no longer counts as
        // forward, and FacesForward has to agree with that.
        yaw = std::round(yaw * 1000.0f) / 1000.0f;
        return yaw < 95.0f || yaw > 265.0f;
    };
    std::vector<float> yaws;
    for (float at : {0.0f, 90.0f, 95.0f, 180.0f, 265.0f, 270.0f, 360.0f}) {
        // Steps of 0.00013 are finer than the rounding to 0.001, so several samples fall on either
        // side of each point where the rounded value changes.
        for (float off = -0.02f; off <= 0.02f; off += 0.00013f) {
            yaws.push_back(at + off);
        }
    }
    // A coarse sweep over four full turns covers everything between the dense spots, negative yaws
    // and yaws beyond one turn included.
    for (float yaw = -720.0f; yaw < 720.0f; yaw += 0.37f) {
        yaws.push_back(yaw);
    }
    // Tips at or near 90 degrees are the hard ones, because there yaw and roll turn about nearly
    // the same axis and the yaw that is read back may differ from the one put in.
    for (const engine::Vec3 tip :
         {engine::Vec3{0, 0, 0}, engine::Vec3{30, 0, 0}, engine::Vec3{0, 0, -50}, engine::Vec3{85, 0, 20},
          engine::Vec3{89.99f, 0, 0}, engine::Vec3{-90, 0, 0}}) {
        for (const float yaw : yaws) {
            const engine::Quat rotation = engine::Quat::Euler(tip.x, yaw, tip.z);
            ASSERT_EQ(BlockPanel::FacesForward(rotation), byYaw(rotation))
                << tip.x << " " << yaw << " " << tip.z;
            // A rotation not quite of unit length reads as its unit one.
            const engine::Quat longer{rotation.x * 1.001f, rotation.y * 1.001f, rotation.z * 1.001f,
                                      rotation.w * 1.001f};
            ASSERT_EQ(BlockPanel::FacesForward(longer), byYaw(longer)) << yaw;
        }
    }
}

TEST_F(BlockPanelTest, SwingingBlocksSwingToTheAngleAndBackUntilThePass) {
    BlockPanel* panel = MakePanel(0.0f, {{2, 'n'}, {4, 'n'}});
    engine::Transform* swinging = panel->blockBase_list[0]->GetTransform();
    engine::Transform* still = panel->blockBase_list[1]->GetTransform();
    // Only transforms on this list swing. The block in slot 4 is left off and must keep its yaw of
    // 60.
    panel->tweenTransList.emplace_back(swinging);
    panel->tweenRot = -30.0f;
    // A slot is 15 degrees wide, so the block in slot 2 starts at 30 and a swing of -30 takes it
    // to 0. It arrives after one second, is back at 30 after two and at 0 again after three.
    panel->DoRotTween();
    // RotTweenSpeed 100: 30 degrees a second.
    h.RunFor(1.0);
    EXPECT_NEAR(Yaw(swinging), 0.0f, 0.5f);
    h.RunFor(0.5);
    // Halfway back only the range is checked, as the block merely has to be on its way and clear
    // of both ends.
    EXPECT_LT(Yaw(swinging), 30.0f - 0.5f);
    EXPECT_GT(Yaw(swinging), 0.5f);
    h.RunFor(0.5);
    EXPECT_NEAR(Yaw(swinging), 30.0f, 0.5f);
    h.RunFor(1.0);
    EXPECT_NEAR(Yaw(swinging), 0.0f, 0.5f);
    EXPECT_NEAR(Yaw(still), 60.0f, 0.01f);

    // The pass is made to fall in mid-swing. A swing that went on at 30 degrees a second would add
    // 1.8 degrees in the next 0.06 seconds, far over the tolerance, and that time ends before the
    // shatter lets the block go.
    h.RunFor(0.5);
    panel->PassPanel();
    const float atPass = Yaw(swinging);
    h.RunFor(0.06);
    EXPECT_NEAR(Yaw(swinging), atPass, 0.01f);
}

TEST_F(BlockPanelTest, AFirstTouchSlowsAStartedSuperDescentUntilJustAfterThePass) {
    struct Case {
        bool super;
        bool started;
        bool slowed;
    };
    // The descent is slowed only if the character is super and has also started its super move.
    // Either one missing leaves the speed alone.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
        PlayerControl& player = *PlayerControl::I();
        player.isSuper = c.super;
        player.startSuperMove = c.started;
        player.isSlowMove = false;
        BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}});
        panel->OnPlayerApproachPanel();
        EXPECT_TRUE(panel->playerApproach);
        EXPECT_EQ(player.isSlowMove, c.slowed);
        // Only the first touch counts.
        player.isSlowMove = false;
        panel->OnPlayerApproachPanel();
        EXPECT_FALSE(player.isSlowMove);
        player.isSlowMove = c.slowed;

        panel->PassPanel();
        // The slowing outlasts the pass by a moment: it is still there after 0.08 seconds and gone
        // after 0.12.
        h.RunFor(0.08);
        EXPECT_EQ(player.isSlowMove, c.slowed);
        h.RunFor(0.04);
        EXPECT_FALSE(player.isSlowMove);
        engine::Destroy(panel->GetObject());
        h.Step();
    }
}

TEST_F(BlockPanelTest, ALongSuperPassSendsThePanelsCoinsToTheCharacter) {
    engine::SceneObject* coinObject = engine::SceneObject::Create("coin");
    coinObject->GetTransform()->SetPosition({0, 0.5f, 2});
    auto* coin = coinObject->AddComponent<GameName::CoinScript>();
    BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}});
    // The coin is no child of the panel. The panel knows it only through this list, which is what
    // the pass goes through.
    panel->coinScripts.emplace_back(coin);
    PlayerControl& player = *PlayerControl::I();
    player.isSuper = true;
    player.isLongSuper = true;
    // 1.5 below the panel is more than the check distance of 1, so one frame is enough for the
    // pass.
    MoveCharacter({0, -1.5f, 5});
    h.Step();
    ASSERT_TRUE(panel->Passed);
    EXPECT_EQ(coin->FlyToward.Get(), character->GetTransform());
    // The coin stays in the world when the panel goes.
    EXPECT_EQ(coinObject->GetTransform()->Parent(), LevelControl::I()->OtherTrans());
}

TEST_F(BlockPanelTest, FlashingAPanelWithoutEffectRowsShowsNothingAndGoesOn) {
    BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}, {3, 'b'}});
    // No effect table was set, so the flash finds no rows. The two children counted below are the
    // blocks themselves, which means that nothing was hung under the panel.
    panel->blingbling();
    h.Step(3);
    EXPECT_EQ(panel->GetTransform()->ChildCount(), 2);
    EXPECT_FALSE(panel->Passed);
}

// The bonus tower's layers: twelve price blocks of 30 degrees, corner 1 on the axis.
class BonusLayerTest : public tower_test::TowerFixture {
protected:
    BlockPanel* MakeLayer(float y) {
        engine::SceneObject* object = engine::SceneObject::Create("Layer");
        object->GetTransform()->SetPosition({0, y, 0});
        // The layer is built while inactive and switched on last, so that the start-up code of
        // panel and blocks finds all twelve blocks with their corners set.
        object->SetActive(false);
        auto* layer = object->AddComponent<BlockPanel>();
        for (int i = 0; i < 12; ++i) {
            engine::SceneObject* piece =
                engine::SceneObject::Create("Price_" + std::to_string(i), object->GetTransform());
            piece->SetTag("price");
            piece->GetTransform()->SetLocalEulerAngles({0, 30.0f * static_cast<float>(i), 0});
            auto* body = piece->AddComponent<engine::Rigidbody>();
            // Kinematic and without gravity, a block hangs in place until the shatter lets it go.
            body->SetKinematic(true);
            body->SetUseGravity(false);
            piece->AddComponent<engine::MeshRenderer>();
            auto* block = piece->AddComponent<GameName::PriceBlockScript>();
            block->m_rigidbody = body;
            // The rewards run from 1 to 5 and start over: block 3 pays 4, block 4 pays 5 and block
            // 5 pays 1 again.
            block->CoinRewardNum = i % 5 + 1;
            auto corner = [&](const char* name, engine::Vec3 at) {
                engine::Transform* t =
                    engine::SceneObject::Create(name, piece->GetTransform())->GetTransform();
                t->SetLocalPosition(at);
                return t;
            };
            block->point1 = corner("P1", {0, 0, 0});
            // With 0.81 to each side at a distance of 3, half the opening is about 15.1 degrees.
            // That is slightly more than half of 30, so neighbours overlap a little and leave no
            // gap between them.
            block->point2 = corner("P2", {-0.81f, 0, 3});
            block->point3 = corner("P3", {0.81f, 0, 3});
        }
        object->SetActive(true);
        return layer;
    }
};

TEST_F(BonusLayerTest, APassedLayerPaysTheBlockUnderTheCharacterAndShatters) {
    PlayerControl& player = *PlayerControl::I();
    player.currentPower = 50;
    BlockPanel* layer = MakeLayer(0.0f);
    EXPECT_EQ(layer->GetTransform()
                  ->GetChild(0)
                  ->GetObject()
                  ->GetComponent<GameName::PriceBlockScript>()
                  ->block_panel.Get(),
              layer);
    // Over block 3 (90 degrees: towards +X), which pays 4.
    MoveCharacter({1.5f, -1.5f, 0.05f});
    h.Step();
    ASSERT_TRUE(layer->Passed);
    EXPECT_EQ(LevelControl::I()->currentCoin, 4);
    EXPECT_LT(player.currentPower, 50);
    engine::SceneObject* paid = layer->GetTransform()->GetChild(3)->GetObject();
    // The block that paid is hidden at once, while its neighbour keeps its renderer on until the
    // shatter.
    EXPECT_FALSE(paid->GetComponent<engine::MeshRenderer>()->Enabled());
    EXPECT_TRUE(
        layer->GetTransform()->GetChild(2)->GetObject()->GetComponent<engine::MeshRenderer>()->Enabled());
    EXPECT_EQ(paid->Tag(), "Untagged");

    // The reference is taken while the layer is alive. It reads as empty once the object is
    // destroyed, which a plain pointer could not tell.
    const engine::Ref<engine::SceneObject> layerObject = layer->GetObject();
    h.RunFor(0.12);
    EXPECT_FALSE(paid->GetComponent<engine::Rigidbody>()->IsKinematic());
    // With the 0.12 from before this makes 1.92 seconds, just past the full shatter of 1.8. Unlike
    // the blocks in the pool test, the layer itself is destroyed at the end.
    h.RunFor(0.2 + 1.5 + 0.1);
    EXPECT_FALSE(layerObject);
}

TEST_F(BonusLayerTest, ALayerWithNoBlockUnderTheCharacterPaysNothing) {
    PlayerControl& player = *PlayerControl::I();
    player.currentPower = 50;
    BlockPanel* layer = MakeLayer(0.0f);
    // On the axis: a corner of every block, so inside none.
    MoveCharacter({0, -1.5f, 0});
    h.Step();
    ASSERT_TRUE(layer->Passed);
    EXPECT_EQ(LevelControl::I()->currentCoin, 0);
    // Power is spent only when a block pays, so it stays at 50 here.
    EXPECT_EQ(player.currentPower, 50);
}

}  // namespace

namespace {

// What the links below the panels' answers are asked.
struct BelowLinks final : GameName::LevelControlLinks {
    int starts = 0;
    // Stays at zero in the test, because the panels' links answer this call themselves and do not
    // pass it down.
    int flown = 0;
    void LevelStart() override { ++starts; }
    void FlyPrices(BlockPanel&) override { ++flown; }
};

TEST(BlockPanelLinksTest, ThePanelsAnswerTheirOwnCallsAndPassTheRestOn) {
    testing_support::Harness h;
    // Held here as well as by the level, so the counters can still be read after the panels' links
    // have been put on top.
    auto below = std::make_shared<BelowLinks>();
    LevelControl::I()->links = below;
    GameName::BlockPanelLinks::Install();
    // Installing a second time must do no harm: the panels' links are still on top, and a call
    // still reaches the ones below exactly once.
    GameName::BlockPanelLinks::Install();
    auto* top = dynamic_cast<GameName::BlockPanelLinks*>(LevelControl::I()->links.get());
    ASSERT_NE(top, nullptr);
    top->LevelStart();
    EXPECT_EQ(below->starts, 1);

    engine::SceneObject* object = engine::SceneObject::Create("Layer");
    auto* layer = object->AddComponent<BlockPanel>();
    // Flying the prices puts the layer under this object, so it has to exist before the call.
    LevelControl::I()->GarbageObjects = engine::SceneObject::Create("Garbage")->GetTransform();
    top->FlyPrices(*layer);
    EXPECT_EQ(below->flown, 0);
    EXPECT_EQ(object->GetTransform()->Parent(), LevelControl::I()->GarbageObjects.Get());
}

}  // namespace

namespace {

class PanelEffectsTest : public tower_test::TowerFixture {
protected:
    // The effects asked for since the table was set, by id and parent.
    static std::vector<std::pair<int, engine::Transform*>> Shown() {
        std::vector<std::pair<int, engine::Transform*>> shown;
        // Reads what the module holds right now and copies it into plain pairs, so that a test can
        // compare effects without knowing their running numbers.
        for (const auto& [uid, effect] : Effects().Effects()) {
            shown.emplace_back(effect->Config.id, effect->Parent());
        }
        return shown;
    }
    static GameFramework::EffectModule& Effects() {
        return *GameFramework::GameFrameEntry::GetModule<GameFramework::EffectModule>();
    }
    // The rows differ in nothing but their id, so an effect found later can be told by its id
    // alone.
    static void SetRows(std::initializer_list<int> ids) {
        GameFramework::EffectModule::EffectTable table;
        for (int id : ids) {
            GameFramework::EffectData row;
            row.id = id;
            row.type = 3;
            row.res = "Flash";
            table[id] = row;
        }
        Effects().SetEffectData(std::move(table));
    }
};

TEST_F(PanelEffectsTest, AFlashShowsTheDeadlyAndTheOrdinaryFlashUnderEachBlock) {
    SetRows({2001, 2002});
    BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}, {3, 'b'}});
    panel->blingbling();
    // The ordinary block is child 0 and gets 2001, the deadly one is child 1 and gets 2002. The
    // comparison ignores order, as the order in which the module lists its effects does not matter
    // here.
    EXPECT_THAT(Shown(),
                ::testing::UnorderedElementsAre(std::pair{2001, panel->GetTransform()->GetChild(0)},
                                                std::pair{2002, panel->GetTransform()->GetChild(1)}));
}

TEST_F(PanelEffectsTest, LoadingTheEffectsAheadWithoutTheResourcesModuleMakesNone) {
    using GameFramework::AssetbundleModule;
    using GameFramework::GameFrameEntry;
    // The rows are present on purpose. That nothing is loaded then comes from the absent resources
    // module and not from an empty table.
    SetRows({2001, 2002, 3001});
    ASSERT_EQ(GameFrameEntry::HaveModule<AssetbundleModule>(), nullptr);
    BlockPanel::PreloadEffects();
    // Asking with HaveModule does not create the module. This catches a preload that brings it
    // into being just by looking for it.
    EXPECT_EQ(GameFrameEntry::HaveModule<AssetbundleModule>(), nullptr);
    EXPECT_TRUE(Effects().Effects().empty());
}

}  // namespace

namespace {

TEST_F(BonusLayerTest, APaidBlockShowsTheRewardEffectOfItsCoins) {
    auto& effects = *GameFramework::GameFrameEntry::GetModule<GameFramework::EffectModule>();
    GameFramework::EffectModule::EffectTable table;
    // One row for each reward that MakeLayer hands out, 1 to 5, so a wrong choice would show up as
    // a wrong id and not as no effect at all.
    for (int id = 3001; id <= 3005; ++id) {
        GameFramework::EffectData row;
        row.id = id;
        row.type = 3;
        row.res = "Reward";
        table[id] = row;
    }
    effects.SetEffectData(std::move(table));
    BlockPanel* layer = MakeLayer(0.0f);
    // Over block 3, which pays 4.
    MoveCharacter({1.5f, -1.5f, 0.05f});
    h.Step();
    ASSERT_TRUE(layer->Passed);
    ASSERT_EQ(effects.Effects().size(), 1u);
    const auto& effect = *effects.Effects().begin()->second;
    // The id is 3000 plus the coins paid, so 4 coins give 3004. The effect hangs under the block
    // that paid, not under the layer.
    EXPECT_EQ(effect.Config.id, 3004);
    EXPECT_EQ(effect.Parent(), layer->GetTransform()->GetChild(3));
}

}  // namespace
