/*
 * Checks that a pooled coin or piece of food is taken once per use, by touch or by flying to a
 * target, and can be used again after a trip through the pool. SetUp builds an inactive template
 * for each kind and gives it a pool; a test then spawns a copy, calls Init and moves the fixture's
 * character or a target while stepping frames. Results are read from the component's flags, its
 * body and effect children, and the coin count in LevelControl. A recycled copy can be the same
 * object, so Init is called after every Spawn.
 */
#include <gtest/gtest.h>

#include "engine/Collider.h"
#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "framework/presentation/PoolControl.h"
#include "game/CoinScript.h"
#include "game/HamburgerScript.h"
#include "game/LevelControl.h"
#include "tests/game/TowerFixture.h"

namespace {

using GameName::CoinScript;
using GameName::HamburgerScript;
using GameName::LevelControl;

// Coins and food shaped as the game's: a trigger box and a body 2 out along +Z, 0.25 up.
class CollectablesTest : public tower_test::TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        coinTemplate = Collectable("Coin");
        coinTemplate->AddComponent<CoinScript>();
        Wire(coinTemplate->GetComponent<CoinScript>()->JBObject,
             coinTemplate->GetComponent<CoinScript>()->EatenEffect, coinTemplate);
        foodTemplate = Collectable("Hamburger");
        foodTemplate->AddComponent<HamburgerScript>();
        Wire(foodTemplate->GetComponent<HamburgerScript>()->HBObject,
             foodTemplate->GetComponent<HamburgerScript>()->EatenEffect, foodTemplate);
        // The pools come last, once the templates have their children and references, since the
        // copies are made from them.
        GameFramework::PoolControl::I()->CreatePool(coinTemplate, 0);
        GameFramework::PoolControl::I()->CreatePool(foodTemplate, 0);
    }

    // The template stays inactive, or its own trigger would lie in the same place as a copy's and
    // be touched with it. The box reaches from 0.05 to 0.45 in y and from 1.8 to 2.2 in z.
    static engine::SceneObject* Collectable(const char* name) {
        engine::SceneObject* t = engine::SceneObject::Create(name);
        t->SetActive(false);
        auto* box = t->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetCenter({0, 0.25f, 2});
        box->SetSize({0.4f, 0.4f, 0.4f});
        return t;
    }

    // Takes the references by reference so that the new children land in the component's own
    // fields. Both sit at the centre of the trigger, and the effect starts hidden so that a test
    // can see the pick-up turn it on.
    static void Wire(engine::Ref<engine::SceneObject>& body, engine::Ref<engine::SceneObject>& effect,
                     engine::SceneObject* root) {
        body = engine::SceneObject::Create("Body", root->GetTransform());
        body->GetTransform()->SetLocalPosition({0, 0.25f, 2});
        effect = engine::SceneObject::Create("EatenEffect", root->GetTransform());
        effect->GetTransform()->SetLocalPosition({0, 0.25f, 2});
        effect->SetActive(false);
    }

    CoinScript* PlaceCoin() {
        engine::SceneObject* copy = GameFramework::PoolControl::I()->Spawn(coinTemplate, nullptr);
        auto* coin = copy->GetComponent<CoinScript>();
        coin->Init();
        return coin;
    }

    // Into the trigger at (0, 0.25, 2) and out again, a frame each.
    void TouchAndLeave() {
        // The character has to leave as well, because staying inside would carry on the same
        // contact and a second call would not begin a new one. A height of 5 is far above the
        // box's top at 0.45.
        MoveCharacter({0, 0.25f, 2});
        h.Step();
        MoveCharacter({0, 5, 2});
        h.Step();
    }

    engine::SceneObject* coinTemplate = nullptr;
    engine::SceneObject* foodTemplate = nullptr;
};

TEST_F(CollectablesTest, ATouchedCoinCountsOnceShowsItsPickUpAndHides) {
    CoinScript* coin = PlaceCoin();
    TouchAndLeave();
    EXPECT_EQ(LevelControl::I()->currentCoin, 1);
    EXPECT_TRUE(coin->Added);
    EXPECT_TRUE(coin->EatenEffect->ActiveSelf());
    EXPECT_FALSE(coin->JBObject->ActiveSelf());
    // Its collider stays on during the pick-up: a contact that begins again is not counted.
    TouchAndLeave();
    EXPECT_EQ(LevelControl::I()->currentCoin, 1);
    EXPECT_TRUE(coin->GetObject()->ActiveSelf());
    // The coin was still active after four frames; half a second more takes it past the end of its
    // pick-up, when it hides itself.
    h.RunFor(0.5);
    EXPECT_FALSE(coin->GetObject()->ActiveSelf());

    // Back to the pool and out again, it counts anew.
    GameFramework::PoolControl::I()->Recycle(coin->GetObject());
    CoinScript* again = PlaceCoin();
    // Getting the same object back is what gives the next checks their meaning: they look at state
    // that was used and reset, not at a fresh copy.
    ASSERT_EQ(again, coin);
    EXPECT_FALSE(again->Added);
    EXPECT_TRUE(again->JBObject->ActiveSelf());
    EXPECT_FALSE(again->EatenEffect->ActiveSelf());
    TouchAndLeave();
    EXPECT_EQ(LevelControl::I()->currentCoin, 2);
}

TEST_F(CollectablesTest, ACoinReplacedDuringItsPickUpIsNotHiddenByIt) {
    CoinScript* coin = PlaceCoin();
    TouchAndLeave();
    GameFramework::PoolControl::I()->Recycle(coin->GetObject());
    CoinScript* again = PlaceCoin();
    // Runs past the half second in which the first pick-up would have hidden the coin, so a hide
    // left over from before the recycle would show here.
    h.RunFor(0.6);
    EXPECT_TRUE(again->GetObject()->ActiveSelf());
}

TEST_F(CollectablesTest, AFlyingCoinClosesInAndCountsOnArrival) {
    CoinScript* coin = PlaceCoin();
    MoveCharacter({0, -6, 2});
    coin->SetFlyToward(character->GetTransform());
    // With the collider off, meeting the character on the way cannot count the coin a second time
    // beside its arrival.
    EXPECT_FALSE(coin->boxCollider->Enabled());
    EXPECT_EQ(coin->boxCollider->Center().z, 0.0f);
    // The body now sits at the coin's origin, where the body was.
    EXPECT_NEAR(coin->GetTransform()->Position().y, 0.25f, 1e-5f);
    EXPECT_NEAR(coin->GetTransform()->Position().z, 2.0f, 1e-5f);
    EXPECT_EQ(coin->JBObject->GetTransform()->LocalPosition(), engine::Vec3::Zero());

    float lastDistance = 100.0f;
    int frames = 0;
    // The limit of 100 frames ends the loop if the coin does not arrive, and the ASSERT after it
    // then reports that.
    while (!coin->Added && frames < 100) {
        h.Step();
        ++frames;
        const float d =
            engine::Vec3::Distance(coin->GetTransform()->Position(), character->GetTransform()->Position());
        // Equal distances are allowed because the coin may count in a frame in which it does not
        // move.
        EXPECT_LE(d, lastDistance);
        lastDistance = d;
    }
    ASSERT_TRUE(coin->Added);
    // t grows by 0.02 a frame; the remaining share closes faster and faster, well within 1 s.
    EXPECT_GT(frames, 5);
    // At 0.02 a frame t needs 50 frames to reach 1, and one more is allowed for the arrival.
    EXPECT_LE(frames, 51);
    EXPECT_EQ(LevelControl::I()->currentCoin, 1);
    EXPECT_FALSE(coin->GetObject()->ActiveSelf());
    EXPECT_FALSE(coin->EatenEffect->ActiveSelf());
    h.Step(5);
    EXPECT_EQ(LevelControl::I()->currentCoin, 1);
}

TEST_F(CollectablesTest, ACoinWithin1OfTheTargetCountsInItsFirstStepWithoutMoving) {
    CoinScript* coin = PlaceCoin();
    // The coin's body is at height 0.25, so the character is 1.15 - 0.25 = 0.9 away, inside the
    // distance of 1.
    MoveCharacter({0, 1.15f, 2});
    coin->SetFlyToward(character->GetTransform());
    // Taken after SetFlyToward, which itself moves the coin's origin to where the body was; taken
    // earlier, it would differ even with no flight step.
    const engine::Vec3 start = coin->GetTransform()->Position();
    h.Step();
    EXPECT_TRUE(coin->Added);
    EXPECT_EQ(coin->GetTransform()->Position(), start);
    EXPECT_FALSE(coin->GetObject()->ActiveSelf());
    EXPECT_FALSE(coin->EatenEffect->ActiveSelf());
    EXPECT_EQ(LevelControl::I()->currentCoin, 1);
}

TEST_F(CollectablesTest, ACountedCoinDoesNotFlyAndALostTargetStopsTheFlight) {
    CoinScript* counted = PlaceCoin();
    TouchAndLeave();
    counted->SetFlyToward(character->GetTransform());
    EXPECT_FALSE(counted->FlyToward);
    EXPECT_LT(counted->handerID, 0);

    CoinScript* flying = PlaceCoin();
    engine::SceneObject* target = engine::SceneObject::Create("Target");
    // The target is 20.25 below the coin, too far to be reached in the three frames before it is
    // destroyed.
    target->GetTransform()->SetPosition({0, -20, 2});
    flying->SetFlyToward(target->GetTransform());
    h.Step(3);
    engine::Destroy(target);
    h.Step();
    // Read one frame after the target is destroyed, so that a last movement in that frame is not
    // taken for continued flight.
    const engine::Vec3 stopped = flying->GetTransform()->Position();
    h.Step(10);
    EXPECT_EQ(flying->GetTransform()->Position(), stopped);
    // The 1 is from the touched coin; the one that lost its target adds nothing.
    EXPECT_EQ(LevelControl::I()->currentCoin, 1);
}

TEST_F(CollectablesTest, FoodIsEatenOnceAndHidesAfterItsPickUp) {
    engine::SceneObject* copy = GameFramework::PoolControl::I()->Spawn(foodTemplate, nullptr);
    auto* food = copy->GetComponent<HamburgerScript>();
    food->Init();
    EXPECT_EQ(copy->Tag(), "hb");
    TouchAndLeave();
    // Unlike a coin, eaten food turns its collider off, so Init has to turn it on again for the
    // next use, as the end of this test checks.
    EXPECT_FALSE(copy->GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_TRUE(food->EatenEffect->ActiveSelf());
    EXPECT_FALSE(food->HBObject->ActiveSelf());
    h.RunFor(0.5);
    EXPECT_FALSE(copy->ActiveSelf());

    GameFramework::PoolControl::I()->Recycle(copy);
    engine::SceneObject* again = GameFramework::PoolControl::I()->Spawn(foodTemplate, nullptr);
    again->GetComponent<HamburgerScript>()->Init();
    EXPECT_TRUE(again->GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_TRUE(again->GetComponent<HamburgerScript>()->HBObject->ActiveSelf());
}

}  // namespace
