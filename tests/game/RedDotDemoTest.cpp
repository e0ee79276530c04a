/*
 * Builds a small scene with two items, each tied to one dot object and one red-dot type, and
 * follows the dots through hidden, shown and hidden again. The counters live in the shared TesrC
 * object, while the items decide whether their dots show. Changing a counter is therefore not
 * enough: an item has to be checked, directly or through the module, before its dot follows.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/RedDotModule.h"
#include "game/RedDotTest.h"
#include "game/TesrC.h"
#include "tests/support/Harness.h"

namespace {

using GameFramework::GameFrameEntry;

// The demonstration's dots appear only once asked again after the counters pass 6 and 3.
TEST(RedDotDemoTest, DotsFollowTheTestCountersWhenAsked) {
    testing_support::Harness h;
    GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
    auto* module = GameFrameEntry::GetModule<GameFramework::RedDotModule>();
    GameFrameEntry::Initialize(*module, [] {});
    GameFrameEntry::Start();

    engine::World::Get().BeginBuild();
    engine::SceneObject* dot1 = engine::SceneObject::Create("Dot1");
    engine::SceneObject* dot2 = engine::SceneObject::Create("Dot2");
    auto* item1 = engine::SceneObject::Create("Item1")->AddComponent<GameName::RedDotItem>();
    item1->redDotObj = dot1;
    item1->redDots = {GameName::RedDotType::Text_test1};
    auto* item2 = engine::SceneObject::Create("Item2")->AddComponent<GameName::RedDotItem>();
    item2->redDotObj = dot2;
    item2->redDots = {GameName::RedDotType::Text_test2};
    auto* test = engine::SceneObject::Create("Test")->AddComponent<GameName::RedDotTest>();
    test->mydoItem = item1;
    engine::World::Get().EndBuild();
    h.Step();
    EXPECT_FALSE(dot1->ActiveSelf());
    EXPECT_FALSE(dot2->ActiveSelf());

    // The values are exactly 6 and 3, so reaching the limit is enough. Three frames later dot1 is
    // still hidden, which shows that the counters are not polled.
    GameName::TesrC::I()->RedDotTest1Count = 6;
    GameName::TesrC::I()->RedDotTest2Count = 3;
    h.Step(3);
    EXPECT_FALSE(dot1->ActiveSelf());
    // item1 is asked directly; item2 gets no call of its own, so its dot comes on through
    // NotifyAll.
    item1->CheckRedDot();
    module->NotifyAll(2);
    EXPECT_TRUE(dot1->ActiveSelf());
    EXPECT_TRUE(dot2->ActiveSelf());

    // The handlers are called by hand in place of a real click, and both dots must go out without
    // a further check from the test.
    test->OnMouseDown();
    test->ClickUI();
    EXPECT_FALSE(dot1->ActiveSelf());
    EXPECT_FALSE(dot2->ActiveSelf());
}

}  // namespace
