// The sample classes: registered, yet never created in this game.
#include <gtest/gtest.h>

#include <typeindex>

#include "debug/GCTestItem.h"
#include "debug/GameCollectionTestUI.h"
#include "debug/TestDataManager.h"
#include "engine/Device.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/resources/DataManagerPool.h"
#include "game/CurrencyManager.h"
#include "game/LevelManger.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::DataManagerPool;

class TestScaffoldingTest : public ::testing::Test {
protected:
    // The game name decides which managers the pool creates, so it has to be set before the pool's
    // OnInit. Folders, preferences, user and game path are prepared ahead of that too.
    void Start(const std::string& gameName) {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::AppSetting::SetMineGameName(gameName);
        GameFramework::UserDataPrefs::OnInit();
        GameFramework::GlobalData::SetLoginUserID("7");
        GameFramework::GamePath::Instance().FindMineGamePath();
        DataManagerPool::Instance().OnInit();
    }
    // Compares the exact type of each manager in the pool. It needs Start to have run, since it
    // reads through the pool's list.
    static bool Created(std::type_index type) {
        for (const DataManagerPool::Entry& entry : *DataManagerPool::Instance().Managers()) {
            if (entry.type == type) {
                return true;
            }
        }
        return false;
    }

    testing_support::Harness harness;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(TestScaffoldingTest, TheSampleManagerIsNeverCreatedForThisGame) {
    Start("Proj_vhmqa");
    // The two game managers show that the pool did create something, so the missing sample manager
    // is not just the result of an empty pool.
    EXPECT_TRUE(Created(typeid(GameName::LevelManger)));
    EXPECT_TRUE(Created(typeid(GameName::CurrencyManager)));
    EXPECT_FALSE(Created(typeid(Proj_vhmqa::TestDataManager)));
    EXPECT_FALSE(log.Contains("TestDataManager->OnInit"));
}

TEST_F(TestScaffoldingTest, UnderThePlaceholderNameTheSampleManagerRunsAlone) {
    // The sample manager's own game name turns the selection round: it is created and the game's
    // level manager is not.
    Start(Proj_vhmqa::TestDataManager::kGameName);
    EXPECT_TRUE(Created(typeid(Proj_vhmqa::TestDataManager)));
    EXPECT_FALSE(Created(typeid(GameName::LevelManger)));
    EXPECT_TRUE(log.Contains("TestDataManager->OnInit"));
    EXPECT_TRUE(log.Contains("str:"));
    // Saving goes through the pool, and the log line shows that it reached the sample manager.
    DataManagerPool::Instance().SaveData();
    EXPECT_TRUE(log.Contains("TestDataManager->OnSave"));
}

TEST_F(TestScaffoldingTest, TheSampleWindowsPathAndTheItemsClicks) {
    Proj_vhmqa::UI::MainMenu::GameCollectionTestUI window;
    EXPECT_EQ(window.UIPath(), "MainMenu/GameCollectionTestUI");

    engine::Canvas* canvas = ui_test::MakeCanvas("Canvas");
    engine::Image* image = ui_test::MakeImage("Item", canvas, {100, 100, 200, 200});
    auto item = std::make_unique<Proj_vhmqa::UI::MainMenu::GCTestItem>();
    // Binds the item to an existing image object. The item is owned here and not by the canvas, so
    // the two can be destroyed separately.
    item->InstantiateNoNewItem(image->GetObject());
    harness.Step();
    // Without a handler a click does nothing.
    ASSERT_TRUE(harness.Click("Canvas/Item"));
    int clicks = 0;
    // The handler receives the item that was clicked, so one handler could serve several items.
    item->onClick = [&](Proj_vhmqa::UI::MainMenu::GCTestItem& clicked) {
        EXPECT_EQ(&clicked, item.get());
        ++clicks;
    };
    ASSERT_TRUE(harness.Click("Canvas/Item"));
    EXPECT_EQ(clicks, 1);
    // Gone before its object: the click reaches nothing.
    item.reset();
    // The image is still on the canvas and still takes the click, so Click succeeds. The count
    // stays at 1 because the destroyed item no longer passes it on.
    ASSERT_TRUE(harness.Click("Canvas/Item"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
