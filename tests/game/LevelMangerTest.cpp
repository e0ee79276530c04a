/*
 * Checks how level progress is saved and how a random level row is chosen once the table has run
 * out. The fixture points the engine at temporary folders, so the save file is real but private to
 * the test. Calling Start again stands for a new launch, which reads the progress back from that
 * file. The level table sits in the shared ConfigMgr, so tests that fill it also empty it.
 */
#include "game/LevelManger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Device.h"
#include "framework/core/AppSetting.h"
#include "framework/core/FileManager.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/resources/DataManagerPool.h"
#include "game/ConfigMgr.h"
#include "game/LevelControl.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::DataManagerPool;
using GameName::LevelManger;

class LevelMangerTest : public ::testing::Test {
protected:
    // The game path is looked up last, after the folders, the game name and the login id have been
    // set. File() relies on the result.
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
        GameFramework::UserDataPrefs::OnInit();
        GameFramework::GlobalData::SetLoginUserID("7");
        GameFramework::GamePath::Instance().FindMineGamePath();
    }
    static std::string File() {
        return GameFramework::GamePath::Instance().MineGameDataPath() + "LevelManger.txt";
    }
    // Initialises the data managers afresh and returns the level model, so a second call shows
    // what had reached the disk.
    static std::shared_ptr<LevelManger> Start() {
        DataManagerPool::Instance().OnInit();
        return DataManagerPool::Instance().GetModel<LevelManger>();
    }
    // Fills the table with ids 0 to rows - 1, each stored under its own id. Zero leaves it empty.
    static void LevelRows(int rows) {
        auto& table = GameName::ConfigMgr::Instance().dicLevel;
        table.clear();
        for (int i = 0; i < rows; ++i) {
            GameName::LevelConfig row;
            row.id = i;
            table[i] = row;
        }
    }

    testing_support::Harness harness;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(LevelMangerTest, ProgressIsOnDiskAsSoonAsItIsSetSoAKillRightAfterASuccessKeepsIt) {
    auto levels = Start();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 0);
    EXPECT_EQ(levels->GetSaveRandomLevelID(), 0);
    levels->SetCurrentLevel(3);
    // The whole text is compared, so a further saved field would fail here too.
    EXPECT_EQ(GameFramework::FileManager::ReadGameData(File()),
              R"({"currentLevelIndex":3,"RandomLevelID":0})");
    levels->SetCurrentLevelExpand(9);  // not saved

    // The process dies here: no save of the data managers runs.
    DataManagerPool::Instance() = DataManagerPool();
    // The pool was just replaced by an empty one, so the 3 can only come from the file. The
    // unsaved 9 does not replace it.
    levels = Start();
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 3);
}

TEST_F(LevelMangerTest, TheRandomRowIsDrawnFromRowsTheTableHas) {
    struct Case {
        int rows;
        int low;
        int high;
    };
    // Row numbers count from 1. The lower bound is 6 or the number of rows, whichever is smaller:
    // 30 rows allow 6 to 30, 3 rows allow just 3, and an empty table gives 0.
    const Case cases[] = {{30, 6, 30}, {6, 6, 6}, {3, 3, 3}, {1, 1, 1}, {0, 0, 0}};
    auto levels = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        LevelRows(c.rows);
        // The draw is random, so each table size is tried several times.
        for (int draw = 0; draw < 12; ++draw) {
            levels->ReSetRandomLevelID();
            EXPECT_GE(levels->GetSaveRandomLevelID(), c.low);
            EXPECT_LE(levels->GetSaveRandomLevelID(), c.high);
        }
    }
    EXPECT_EQ(Start()->GetSaveRandomLevelID(), 0);  // the last draw was saved
    GameName::ConfigMgr::Instance().dicLevel.clear();
}

// Seven rows have the ids 0 to 6, while a drawn number counts from 1. A draw of 6 therefore plays
// id 5 and a draw of 7 plays id 6.
TEST_F(LevelMangerTest, PastTheLastRowEachSuccessPlaysARandomRowFromTheSixthOn) {
    LevelRows(7);
    auto levels = Start();
    const auto& control = GameFramework::ControlBase<GameName::LevelControl>::I();
    control->OnInit();
    levels->SetCurrentLevel(5);
    EXPECT_EQ(control->GetCurrentLevelConfig()->id, 5);
    control->SetNextLevelIndex();
    EXPECT_EQ(control->CurrentLevelIndex(), 6);
    EXPECT_EQ(control->GetSaveRandomLevelID(), 0);  // row 6 is still the table's own
    EXPECT_EQ(control->GetCurrentLevelConfig()->id, 6);
    for (int success = 0; success < 5; ++success) {
        control->SetNextLevelIndex();
        const int drawn = control->GetSaveRandomLevelID();
        EXPECT_TRUE(drawn == 6 || drawn == 7) << drawn;
        EXPECT_EQ(control->GetCurrentLevelConfig()->id, drawn - 1);
    }
    // The level index keeps growing while random rows are played: 6 plus five successes is 11.
    EXPECT_EQ(Start()->GetCurrentLevelIndex(), 11);
    GameName::ConfigMgr::Instance().dicLevel.clear();
}

}  // namespace
