/*
 * Exercises a module that ties numbered red dot types to triggers and redraws the items listening
 * to them. The triggers here answer from two global flags or with a constant, so a test flips a
 * flag, calls NotifyAll and looks at what was drawn. The registrations below mark each trigger
 * with a game name and a number, and the fixture sets the game name before starting the framework,
 * which is when triggers are made. Items keep their whole draw history, so a missing or surplus
 * redraw shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/RedDotModule.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace red_dot_test {

// Global because the module makes the triggers itself and the tests hold no instance to set. The
// values outlast a test, so SetUp puts both back to false.
bool type1 = false;
bool type2 = false;

struct Type1Trigger final : GameFramework::RedDotTriggerBase {
    bool ShowRedDot(const GameFramework::RedDotArgsBase*) override { return type1; }
};
struct Type2Trigger final : GameFramework::RedDotTriggerBase {
    bool ShowRedDot(const GameFramework::RedDotArgsBase*) override { return type2; }
};
// Shares type 3 with LaterType3 but gives the opposite answer, so the shown state of type 3 tells
// which of the two the module kept.
struct EarlierType3 final : GameFramework::RedDotTriggerBase {
    bool ShowRedDot(const GameFramework::RedDotArgsBase*) override { return false; }
};
struct LaterType3 final : GameFramework::RedDotTriggerBase {
    bool ShowRedDot(const GameFramework::RedDotArgsBase*) override { return true; }
};
// Marked for another game. It would show a dot if it were taken, but HasTrigger(4) has to stay
// false.
struct OtherGameType4 final : GameFramework::RedDotTriggerBase {
    bool ShowRedDot(const GameFramework::RedDotArgsBase*) override { return true; }
};

// Records every redraw; its types are set before it wakes.
class Item final : public GameFramework::RedDotItemBase {
public:
    std::vector<std::int32_t> types;
    std::vector<bool> draws;
    bool destroyOnDraw = false;
    bool shutDownOnDraw = false;
    void SaveRedDotTyoes() override {
        if (!types.empty()) {
            redDotTypes = types;
        }
    }
    void RefreshRedDot(bool shown) override {
        // Recorded before the object can be destroyed, because the item must not be touched after
        // that; the return below is there for the same reason.
        draws.push_back(shown);
        if (destroyOnDraw) {
            engine::DestroyImmediate(GetObject());
            return;
        }
        if (shutDownOnDraw) {
            GameFramework::GameFrameEntry::Shutdown();
        }
    }
};

}  // namespace red_dot_test

// Expands to a Mark call without the leading dot, so it has to follow a registration chain, as in
// the uses below.
#define RED_DOT_MARK(game, type) \
    Mark(GameFramework::RedDotTrigger::kMark, GameFramework::RedDotTrigger{game, type})
TOWER_REGISTER_TYPE(red_dot_test::Type1Trigger, t) {
    t.Base<GameFramework::RedDotTriggerBase>().RED_DOT_MARK("RedDotGame", 1);
}
TOWER_REGISTER_TYPE(red_dot_test::Type2Trigger, t) {
    t.Base<GameFramework::RedDotTriggerBase>().RED_DOT_MARK("RedDotGame", 2);
}
TOWER_REGISTER_TYPE(red_dot_test::EarlierType3, t) {
    t.Base<GameFramework::RedDotTriggerBase>().RED_DOT_MARK("RedDotGame", 3);
}
TOWER_REGISTER_TYPE(red_dot_test::LaterType3, t) {
    t.Base<GameFramework::RedDotTriggerBase>().RED_DOT_MARK("RedDotGame", 3);
}
TOWER_REGISTER_TYPE(red_dot_test::OtherGameType4, t) {
    t.Base<GameFramework::RedDotTriggerBase>().RED_DOT_MARK("Elsewhere", 4);
}
TOWER_REGISTER_TYPE(red_dot_test::Item, t) {
    t.Base<GameFramework::RedDotItemBase>();
}

namespace {

using GameFramework::GameFrameEntry;
using GameFramework::RedDotModule;
using red_dot_test::Item;

class RedDotModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        red_dot_test::type1 = false;
        red_dot_test::type2 = false;
        // Must come before Start: the triggers are picked by comparing their marked game with this
        // name.
        GameFramework::AppSetting::SetMineGameName("RedDotGame");
        module_ = GameFrameEntry::GetModule<RedDotModule>();
        GameFrameEntry::Initialize(*module_, [] {});
        GameFrameEntry::Start();
    }

    Item* MakeItem(std::vector<std::int32_t> types) {
        // Between BeginBuild and EndBuild the new item does not wake yet. Its types can therefore
        // be set first; an item waking inside AddComponent would find the list empty and register
        // for nothing.
        engine::World::Get().BeginBuild();
        auto* item = engine::SceneObject::Create("Item")->AddComponent<Item>();
        item->types = std::move(types);
        engine::World::Get().EndBuild();
        return item;
    }

    testing_support::Harness h_;
    RedDotModule* module_ = nullptr;
};

TEST_F(RedDotModuleTest, TriggersOfThisGameRegisterAndTheLaterDuplicateWins) {
    EXPECT_EQ(module_->Priority(), 25);
    EXPECT_TRUE(module_->HasTrigger(1));
    EXPECT_FALSE(module_->HasTrigger(4));
    // Type 3 shows true only if LaterType3 answers, since EarlierType3 returns false.
    const std::int32_t three[] = {3};
    EXPECT_TRUE(module_->IsRedDotShown(three));

    // Opened after SetUp has already started the framework once, so the lines checked below come
    // from the second start.
    testing_support::LogCapture log;
    GameFrameEntry::Start();  // a second start makes them again
    EXPECT_TRUE(log.Contains("有红点类型【3】有重复的触发器"));
    EXPECT_TRUE(log.Contains("red_dot_test.OtherGameType4"));
}

TEST_F(RedDotModuleTest, ItemsDrawBeforeTheirFirstFrameAndRedrawOnlyOnChange) {
    red_dot_test::type2 = true;
    Item* item = MakeItem({1, 2});
    Item* none = MakeItem({});
    h_.Step();
    // One type that shows is enough: type 1 is off and type 2 is on, so the item draws true. The
    // item without types still draws once, with false.
    EXPECT_EQ(item->draws, std::vector<bool>{true});
    EXPECT_EQ(none->draws, std::vector<bool>{false});
    EXPECT_EQ(module_->ItemCount(1), 1u);

    red_dot_test::type1 = true;
    // The item is already shown because of type 2, so turning type 1 on changes nothing and adds
    // no draw.
    module_->NotifyAll(1);
    EXPECT_EQ(item->draws, std::vector<bool>{true});
    red_dot_test::type1 = false;
    red_dot_test::type2 = false;
    // Notifying type 2 looks at both of the item's types again; with both off the result changes
    // to false and is drawn.
    module_->NotifyAll(2);
    EXPECT_EQ(item->draws, (std::vector<bool>{true, false}));
    // No item listens to type 99, so the extra false comes from CheckRedDot, which draws even when
    // the state has not changed.
    module_->NotifyAll(99);
    item->CheckRedDot();
    EXPECT_EQ(item->draws, (std::vector<bool>{true, false, false}));
}

TEST_F(RedDotModuleTest, DestroyedItemsLeaveEveryListAndARedrawMayDestroyItsItem) {
    Item* item = MakeItem({1, 2});
    h_.Step();
    engine::DestroyImmediate(item->GetObject());
    EXPECT_EQ(module_->ItemCount(1), 0u);
    EXPECT_EQ(module_->ItemCount(2), 0u);

    Item* selfDestroying = MakeItem({2});
    Item* after = MakeItem({2});
    h_.Step();
    // Set after the first frame, so that the opening draw does not destroy the item. Its
    // destruction then falls in the middle of the notification, and the next item in the list must
    // still be reached. The pointer is not used again afterwards.
    selfDestroying->destroyOnDraw = true;
    red_dot_test::type2 = true;
    module_->NotifyAll(2);
    EXPECT_EQ(after->draws, (std::vector<bool>{false, true}));
}

TEST_F(RedDotModuleTest, ARedrawThatShutsTheFrameworkDownEndsTheNotification) {
    Item* first = MakeItem({2});
    Item* second = MakeItem({2});
    h_.Step();
    // The first item shuts the framework down from inside NotifyAll, while the module is still
    // walking its items. The second item then gets no draw and keeps its opening false. Both items
    // outlive the module, so their histories can still be read.
    first->shutDownOnDraw = true;
    red_dot_test::type2 = true;
    // From outside the module update, as a screen's button would: only the entry held the module.
    module_->NotifyAll(2);
    EXPECT_EQ(first->draws, (std::vector<bool>{false, true}));
    EXPECT_EQ(second->draws, std::vector<bool>{false});
    EXPECT_EQ(GameFrameEntry::HaveModule<RedDotModule>(), nullptr);
}

}  // namespace
