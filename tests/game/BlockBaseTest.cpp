/*
 * Checks how a tower block reacts when the character comes down on it, together with the triangle
 * test and the show-and-hide rule for objects along the tower. Most tests build a panel from pairs
 * of slot and kind, where 'n' is an ordinary block and 'b' a deadly one, and then lower the
 * character on to slot 0 over two frames. The results are read from the block's collider and
 * active flag, from the panel's pass flags and from the shared PlayerControl. That object keeps
 * its state between the rows of a table, so a row must set what it needs and clear its panel away.
 */
#include "game/BlockBase.h"

#include <gtest/gtest.h>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "game/BlockPanel.h"
#include "game/DynamicObjBase.h"
#include "game/EndingLiwuScript.h"
#include "game/PlayerControl.h"
#include "game/TriangleHelp.h"
#include "tests/game/TowerFixture.h"

namespace {

using GameName::BlockPanel;
using GameName::PlayerControl;
using GameName::PlayerState;

TEST(TriangleHelpTest, OnlyPointsStrictlyInsideCount) {
    struct Case {
        engine::Vec2 p;
        bool inside;
    };
    const engine::Vec2 a{0, 0}, b{1, 0}, c{0, 1};
    // The borders count as outside. (0, 0) is a corner, (0.5, 0) lies on the side from a to b, and
    // (0.5, 0.5) lies on the slanted side, where x + y = 1.
    for (const Case k : {Case{{0.2f, 0.2f}, true}, Case{{0, 0}, false}, Case{{0.5f, 0}, false},
                         Case{{0.5f, 0.5f}, false}, Case{{1, 1}, false}, Case{{-0.1f, 0.2f}, false}}) {
        SCOPED_TRACE(testing::Message() << k.p.x << "," << k.p.y);
        EXPECT_EQ(GameName::TriangleHelp::IsInside(k.p, a, b, c), k.inside);
        // The corners' order does not matter.
        EXPECT_EQ(GameName::TriangleHelp::IsInside(k.p, a, c, b), k.inside);
    }
}

class BlockBaseTest : public tower_test::TowerFixture {
protected:
    // Brings the character down on to slot 0's block from just above it.
    void Land() {
        // The first frame settles the character above the block, so that the second is a short
        // drop of 0.2 on to it and not a leap from wherever it stood before. z 2 lies over slot 0.
        MoveCharacter({0, 0.5f, 2});
        h.Step();
        MoveCharacter({0, 0.3f, 2});
        h.Step();
    }
};

TEST_F(BlockBaseTest, DeadlyBlocksResetTheirBodyByKindWhenPlaced) {
    engine::SceneObject* small =
        BlockTemplate<GameName::BarrierBlockScript>("BarrierBlock2", "barrier", "small", false);
    BlockPanel* panel = MakePanel(0.0f, {{0, 'b'}});
    engine::SceneObject* copy = GameFramework::PoolControl::I()->Spawn(small, panel->GetTransform());
    auto* smallBlock = copy->GetComponent<GameName::BarrierBlockScript>();
    // A pooled copy may come back with the scale its last use left. The odd scale set here stands
    // for that, and Init has to undo it.
    smallBlock->GetTransform()->GetChild(0)->SetLocalScale({3, 3, 3});
    smallBlock->Init();
    // The body is the block's first child. The small kind goes back to (1, 1, 1), while the
    // panel's usual deadly block rests at (1.2, 2, 1.2), so the reset depends on the kind.
    EXPECT_EQ(smallBlock->GetTransform()->GetChild(0)->LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(panel->blockBase_list[0]->GetTransform()->GetChild(0)->LocalScale(),
              engine::Vec3(1.2f, 2, 1.2f));
}

TEST_F(BlockBaseTest, ADeadlyBlockThatStopsTheCharacterSwells) {
    BlockPanel* panel = MakePanel(0.0f, {{0, 'b'}});
    auto* block = static_cast<GameName::BarrierBlockScript*>(panel->blockBase_list[0].Get());
    Land();
    EXPECT_FALSE(block->m_collider->Enabled());
    // The player keeps hold of the block that stopped it, and the block's collider is switched off
    // by the same contact.
    EXPECT_EQ(PlayerControl::I()->dead_barrierBlockScript.Get(), block);
    h.RunFor(0.25);
    // After a quarter of a second the body has grown from (1.2, 2, 1.2) to (1.5, 2.5, 1.5), which
    // is 1.25 times on each axis. The block swells but stays active, as it was not broken.
    const engine::Vec3 scale = block->GetTransform()->GetChild(0)->LocalScale();
    EXPECT_NEAR(scale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(scale.y, 2.5f, 1e-4f);
    EXPECT_NEAR(scale.z, 1.5f, 1e-4f);
    EXPECT_TRUE(block->GetObject()->ActiveSelf());
}

TEST_F(BlockBaseTest, AnOrdinaryBlockUnderANormalCharacterOnlyWobbles) {
    BlockPanel* panel = MakePanel(0.0f, {{0, 'n'}});
    auto* block = panel->blockBase_list[0].Get();
    Land();
    EXPECT_TRUE(block->m_collider->Enabled());
    // Merely landing on an ordinary block leaves regularPass set. It is cleared when a super
    // breaks such a block, as the next test shows.
    EXPECT_TRUE(panel->regularPass);
    EXPECT_TRUE(block->GetObject()->ActiveSelf());
}

TEST_F(BlockBaseTest, ALongSuperBreaksBlocksAndBouncesOnTheLastPanelOfItsBudget) {
    struct Case {
        char kind;
        int budget;
        bool bounce;
    };
    // With a budget of 2 the block breaks, the count stays at 2 and the super goes on. With 1 the
    // character bounces: the count drops to 0, the super ends and the panel is passed at once.
    // Ordinary and deadly blocks behave alike in this.
    for (const Case c : {Case{'n', 2, false}, Case{'n', 1, true}, Case{'b', 2, false}, Case{'b', 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.kind << c.budget);
        PlayerControl& player = *PlayerControl::I();
        // These settings together make a long super that is already moving down. They are set anew
        // in each row because a bounce in the row before has ended the super.
        player.isSuper = true;
        player.isLongSuper = true;
        player.startSuperMove = true;
        player._playerState = PlayerState::SuperState;
        player.CanBreakPanelCount = c.budget;
        BlockPanel* panel = MakePanel(0.0f, {{0, c.kind}, {6, 'n'}});
        GameName::BlockBase* block = panel->blockBase_list[0].Get();
        Land();
        EXPECT_FALSE(block->GetObject()->ActiveSelf());
        EXPECT_FALSE(block->m_collider->Enabled());
        EXPECT_EQ(player.CanBreakPanelCount, c.bounce ? 0 : c.budget);
        EXPECT_EQ(player._playerState == PlayerState::BounceState, c.bounce);
        EXPECT_EQ(player.isSuper, !c.bounce);
        EXPECT_EQ(panel->Passed, c.bounce);
        // Breaking an ordinary block spoils the regular pass, while breaking a deadly one leaves
        // it as it was.
        EXPECT_EQ(panel->regularPass, c.kind != 'n');
        EXPECT_EQ(PlayerControl::I()->dead_barrierBlockScript.Get(), nullptr);
        // The character is lifted clear before the panel goes, and the extra frame carries out the
        // destruction, so the next row starts with no old panel in reach.
        MoveCharacter({0, 10, 2});
        engine::Destroy(panel->GetObject());
        h.Step();
    }
}

TEST_F(BlockBaseTest, AnOrdinaryBlockWithoutItsExtraColliderIsSkippedWithItsTemplateNamed) {
    engine::SceneObject* bare =
        BlockTemplate<GameName::NormalBlockScript>("BareBlock", "normal", "Body", false);
    // The panel is put together by hand so that its only block comes from the bare template.
    engine::SceneObject* panelObject = engine::SceneObject::Create("Vars_0");
    auto* panel = panelObject->AddComponent<BlockPanel>();
    engine::SceneObject* copy = GameFramework::PoolControl::I()->Spawn(bare, panelObject->GetTransform());
    // The copy gets another name on purpose. Finding "BareBlock" in the log then proves that the
    // message names the template and not the copy.
    copy->SetName("Platform_nor");
    auto* block = copy->GetComponent<GameName::BlockBase>();
    block->block_panel = panel;
    panel->blockBase_list.emplace_back(block);
    block->Init();
    block->m_collider->SetEnabled(true);
    PlayerControl& player = *PlayerControl::I();
    player.isSuper = true;
    player.isLongSuper = true;
    Land();
    EXPECT_TRUE(log.Contains("BareBlock"));
    // The missing extra collider is only reported. The block still breaks as any other would.
    EXPECT_FALSE(block->m_collider->Enabled());
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(BlockBaseTest, APriceBlockFindsItsLayerAndTestsTheCharactersGroundPoint) {
    engine::SceneObject* layer = engine::SceneObject::Create("Layer");
    // The layer stays inactive while it is built, so the block looks for its panel only at
    // SetActive(true), when parent and corners are in place.
    layer->SetActive(false);
    auto* panel = layer->AddComponent<BlockPanel>();
    engine::SceneObject* piece = engine::SceneObject::Create("Price", layer->GetTransform());
    auto* block = piece->AddComponent<GameName::PriceBlockScript>();
    auto corner = [&](engine::Vec3 at) {
        engine::Transform* t = engine::SceneObject::Create("P", piece->GetTransform())->GetTransform();
        t->SetLocalPosition(at);
        return t;
    };
    // The triangle has its tip on the axis and widens to 2 at z 3. At z 1 it reaches from x -1/3
    // to 1/3, so (0, 1) is inside, while (0, -1) lies behind the tip.
    block->point1 = corner({0, 0, 0});
    block->point2 = corner({-1, 0, 3});
    block->point3 = corner({1, 0, 3});
    layer->SetActive(true);
    EXPECT_EQ(block->block_panel.Get(), panel);
    // Height does not matter, only x and z.
    MoveCharacter({0, -40, 1});
    EXPECT_TRUE(block->IsInside());
    MoveCharacter({0, 40, -1});
    EXPECT_FALSE(block->IsInside());
}

TEST_F(BlockBaseTest, HeightManagedObjectsShowOnceWithin15BelowAndHideMoreThan10Above) {
    struct Case {
        float above;  // the object's height over the character's
        bool shown;
    };
    // Both limits are pinned: an object exactly 15 below is not shown yet, and one exactly 10
    // above is still shown. At 10.1 the object is hidden although isShow is set, since it did come
    // within range.
    for (const Case c : {Case{-14.9f, true}, Case{-15.0f, false}, Case{10.0f, true}, Case{10.1f, false}}) {
        SCOPED_TRACE(c.above);
        engine::SceneObject* object = engine::SceneObject::Create("Dynamic");
        object->GetTransform()->SetPosition({0, c.above, 0});
        auto* dynamic = object->AddComponent<GameName::DynamicObjBase>();
        // Adding the component hides the object at once, so it can become visible only through
        // Validate.
        EXPECT_FALSE(object->ActiveSelf());
        dynamic->Validate(0.0f);
        EXPECT_EQ(object->ActiveSelf(), c.shown);
        EXPECT_EQ(dynamic->isShow, c.above > -15.0f);
    }
    // Never shown a second time by the rule.
    engine::SceneObject* object = engine::SceneObject::Create("Dynamic");
    auto* dynamic = object->AddComponent<GameName::DynamicObjBase>();
    dynamic->Validate(0.0f);
    // The first Validate has set isShow. Whoever hides the object later can rely on the rule not
    // to bring it back.
    object->SetActive(false);
    dynamic->Validate(0.0f);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(BlockBaseTest, ThePresentBurstsWhenTheCharacterHitsIt) {
    engine::SceneObject* object = engine::SceneObject::Create("EndingPresents");
    object->SetTag("endingPresent");
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 0.5f, 2});
    auto* present = object->AddComponent<GameName::EndingLiwuScript>();
    present->RushEffect = engine::SceneObject::Create("Rush", object->GetTransform());
    present->RushEffect->SetActive(false);
    present->Present = engine::SceneObject::Create("Present", object->GetTransform());
    // The component hid the object when it was added. Without this call there would be nothing
    // active for the character to hit.
    present->Validate(0.0f);
    ASSERT_TRUE(object->ActiveSelf());
    MoveCharacter({0, 1.4f, 2});
    h.Step();
    MoveCharacter({0, 1.1f, 2});
    h.Step();
    EXPECT_TRUE(present->RushEffect->ActiveSelf());
    EXPECT_FALSE(present->Present->ActiveSelf());
    // With its box switched off, the present cannot be hit a second time.
    EXPECT_FALSE(box->Enabled());
}

}  // namespace
