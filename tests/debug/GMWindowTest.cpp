// The GM window's logic: the level field, level jumps over a 50-row table, speed, UI events.
#include "debug/GMWindow.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/gui/GuiRecorder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/resources/DataManagerPool.h"
#include "game/ConfigMgr.h"
#include "game/LevelControl.h"
#include "game/LevelManger.h"
#include "game/PlayerControl.h"
#include "sdk/AppInfoManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::GMWindow;
using GameName::LevelManger;

// Stands in for the level control's links and counts DestroyPlayer calls. A level rebuild goes
// through that call, so the tests read clears as the number of rebuilds a button caused, and an
// unchanged count means the press was ignored.
struct ClearRecorder final : GameName::LevelControlLinks {
    int clears = 0;
    void DestroyPlayer() override { ++clears; }
};

// Builds the saved data, the level table and one GM window on an otherwise empty scene. No player
// is set here, so a test that wants the level buttons to act must call GiveCharacter first.
class GMWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders point into this test's own temporary folder and are set before the calls
        // that follow, so level data saved by another test is not picked up and the index starts
        // at 0.
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
        GameFramework::UserDataPrefs::OnInit();
        GameFramework::GlobalData::SetLoginUserID("7");
        GameFramework::GamePath::Instance().FindMineGamePath();
        GameFramework::DataManagerPool::Instance().OnInit();
        levels = GameFramework::DataManagerPool::Instance().GetModel<LevelManger>();
        auto& table = GameName::ConfigMgr::Instance().dicLevel;
        // Ids and keys run from 1 to 50, while the saved level index counts from 0. Level 7 is
        // therefore index 6, and the last row is index 49.
        for (int i = 1; i <= 50; ++i) {
            GameName::LevelConfig row;
            row.id = i;
            table[i] = row;
        }
        // The fixture and the level control hold the same recorder, which lets a test read the
        // count after pressing a button.
        GameName::LevelControl::I()->links = recorder;
        window = engine::SceneObject::Create("GM")->AddComponent<GMWindow>();
    }
    // ConfigMgr is a singleton, so the 50 rows would otherwise outlive this test and be seen by
    // the next one.
    void TearDown() override { GameName::ConfigMgr::Instance().dicLevel.clear(); }
    // Gives PlayerControl a player object, the condition the level buttons check before they act.
    void GiveCharacter() {
        GameName::PlayerControl::I()->player = engine::Ref(engine::SceneObject::Create("Player"));
    }

    testing_support::Harness harness;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    std::shared_ptr<LevelManger> levels;
    std::shared_ptr<ClearRecorder> recorder = std::make_shared<ClearRecorder>();
    GMWindow* window = nullptr;
};

TEST_F(GMWindowTest, TheLevelFieldTakesOnlyWholeNumbersWithinTheLevelRange) {
    struct Case {
        const char* typed;
        bool taken;
        const char* field;
    };
    // The cases share one window and depend on their order: a refused text leaves the field as the
    // case before it set it. After "60" the field reads 60, "0" is taken but raised to 1, and
    // 2147483647 is lowered by one. 2147483648 does not fit in 32 bits, so it is refused and
    // 2147483646 stays.
    const Case cases[] = {
        {"12", true, "12"},
        {"12a", false, "12"},
        {"", false, "12"},
        {"a12", false, "12"},
        {"1.5", false, "12"},
        {"60", true, "60"},
        {"0", true, "1"},
        {"-7", true, "1"},
        {"2147483647", true, "2147483646"},
        {"2147483648", false, "2147483646"},
        {"-2147483648", true, "1"},
        {" 3", false, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window->EditLevelField(c.typed), c.taken) << c.typed;
        EXPECT_EQ(window->levelid, c.field) << c.typed;
    }
}

TEST_F(GMWindowTest, JumpsAndSkipsOverAFiftyRowTable) {
    GiveCharacter();
    ASSERT_TRUE(levels);

    // Within the table: no new random row.
    ASSERT_TRUE(window->EditLevelField("7"));
    // The field holds a level number counted from 1, so 7 is saved as index 6. That is inside the
    // table, which leaves the random row id at 0.
    window->PressSetLevel();
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 6);
    EXPECT_EQ(levels->GetSaveRandomLevelID(), 0);
    EXPECT_EQ(recorder->clears, 1);

    // Past it: index 59 and a new random row from the sixth to the last.
    ASSERT_TRUE(window->EditLevelField("60"));
    // Level 60 becomes index 59, ten past the last index of 49. The index is kept as it is, and a
    // random row id between 6 and 50 is saved beside it to supply the level's content.
    window->PressSetLevel();
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 59);
    EXPECT_GE(levels->GetSaveRandomLevelID(), 6);
    EXPECT_LE(levels->GetSaveRandomLevelID(), 50);
    EXPECT_EQ(recorder->clears, 2);

    // The last row, then one past it.
    levels->SetCurrentLevel(48);
    // The jump to level 60 left a random row behind. Clearing it by hand makes the next checks
    // meaningful: 0 after the first press shows that index 49 drew no row, and a value of 6 or
    // more after the second shows that index 50 did.
    levels->Data().RandomLevelID = 0;
    window->PressNextLevel();
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 49);
    EXPECT_EQ(levels->GetSaveRandomLevelID(), 0);
    window->PressNextLevel();
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 50);
    EXPECT_GE(levels->GetSaveRandomLevelID(), 6);
    EXPECT_EQ(recorder->clears, 4);

    // Restart rebuilds the level, so the count goes up by one, but the index stays at 50.
    window->PressRestart();
    EXPECT_EQ(recorder->clears, 5);
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 50);
}

TEST_F(GMWindowTest, NoNegativeIndexIsSavedAndTheTopDoesNotOverflow) {
    GiveCharacter();
    // The field raises -3 to level 1, which is saved as index 0.
    ASSERT_TRUE(window->EditLevelField("-3"));
    window->PressSetLevel();
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 0);

    levels->SetCurrentLevel(-5);  // a saved file that says so
    // Adding one to -5 would give -4, still negative; the index is brought up to 0 instead.
    window->PressNextLevel();
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 0);

    ASSERT_TRUE(window->EditLevelField("2147483647"));
    window->PressSetLevel();
    // The field stops at 2147483646, and the index is one less than the level, which gives
    // 2147483645, or the 32-bit maximum minus 2.
    const std::int32_t top = std::numeric_limits<std::int32_t>::max() - 2;
    EXPECT_EQ(levels->GetCurrentLevelIndex(), top);
    // At the top, the next level button must neither move the index nor rebuild, so the count is
    // remembered before the press.
    const int clears = recorder->clears;
    window->PressNextLevel();
    EXPECT_EQ(levels->GetCurrentLevelIndex(), top);
    EXPECT_EQ(recorder->clears, clears);
}

// Opening needs no character, but the level buttons do. PressSuper closes the window when a
// character exists, as the click test shows, so showGM still being true here means it returned
// early.
TEST_F(GMWindowTest, TheButtonsDoNothingWithoutACharacter) {
    ASSERT_TRUE(window->EditLevelField("9"));
    window->PressSetLevel();
    window->PressNextLevel();
    window->PressRestart();
    window->Open();
    window->PressSuper();
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 0);
    EXPECT_EQ(recorder->clears, 0);
    EXPECT_TRUE(window->showGM);
}

TEST_F(GMWindowTest, SpeedChoicesSetTheTimeScaleAndUiEventsAreOffWhileOpen) {
    window->SelectSpeed(0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    window->SelectSpeed(4);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 4.0f);
    // There is no choice 7, so the index stays at 4 from the call before.
    window->SelectSpeed(7);
    EXPECT_EQ(window->gameSpeedIdx, 4);

    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* raycaster = canvas->AddComponent<engine::GraphicRaycaster>();
    harness.Step();
    window->Open();
    EXPECT_TRUE(window->showGM);
    EXPECT_FALSE(raycaster->Enabled());
    window->Close();
    EXPECT_TRUE(raycaster->Enabled());

    // Going while open gives the UI its events back.
    window->Open();
    // Disabling the component while its window is open skips Close, so the raycaster has to be
    // switched back on along this path too, or the game's UI would stay deaf to clicks.
    window->SetEnabled(false);
    EXPECT_TRUE(raycaster->Enabled());
    // The time scale stays after closing.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 4.0f);
}

TEST_F(GMWindowTest, ClicksOpenTheWindowEditTheLevelFieldAndJump) {
    using Kind = engine::gui::ControlRecord::Kind;
    // The recorder gets a callback that runs one harness frame, which lets it advance the game
    // while it clicks and types.
    engine::gui::GuiRecorder rec{[this] {
        harness.Step();
    }};
    const std::string toggle = "<color=#00ff00>GM</color>";
    harness.Step();
    ASSERT_NE(rec.Find(Kind::Toggle, toggle), nullptr) << rec.Dump();
    EXPECT_EQ(rec.Find(Kind::Window, "GMWindow"), nullptr);
    // Top right corner, at twice the size.
    const auto* gm = rec.Find(Kind::Toggle, toggle);
    EXPECT_FLOAT_EQ(gm->scale, 2);
    // The recorded rect is in units before scaling, so its right edge is doubled before it is
    // compared with the screen width in pixels.
    EXPECT_FLOAT_EQ((gm->rect.x + gm->rect.width) * 2, static_cast<float>(engine::Screen::Width()));

    ASSERT_TRUE(rec.Click(Kind::Toggle, toggle));
    harness.Step();
    EXPECT_TRUE(window->showGM);
    ASSERT_NE(rec.Find(Kind::Window, "GMWindow"), nullptr);
    EXPECT_NE(rec.Find(Kind::Label, "设置游戏速度"), nullptr);

    ASSERT_TRUE(rec.ClickItem("0.25"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    ASSERT_TRUE(rec.Click(Kind::Button, "设置成B包"));
    EXPECT_EQ(QRXSDK::AppInfoManager::GetAppChannelId(), 1);
    ASSERT_TRUE(rec.Click(Kind::Button, "设置成A包"));
    EXPECT_EQ(QRXSDK::AppInfoManager::GetAppChannelId(), 0);

    // A digit is taken, the letter after it is dropped at once.
    ASSERT_TRUE(rec.Click(Kind::TextField, "1"));
    rec.Type("2");
    rec.Step();
    EXPECT_EQ(window->levelid, "12");
    rec.Type("a");
    rec.Step();
    rec.Step();
    EXPECT_EQ(window->levelid, "12");
    EXPECT_NE(rec.Find(Kind::TextField, "12"), nullptr) << rec.Dump();

    // Without a character the jumps do nothing; with one they save and rebuild.
    ASSERT_TRUE(rec.Click(Kind::Button, "设置关卡"));
    EXPECT_EQ(recorder->clears, 0);
    GiveCharacter();
    ASSERT_TRUE(rec.Click(Kind::Button, "设置关卡"));
    // Level 12 is index 11, the next level is 12, and restart keeps 12. These three presses
    // account for the three clears below.
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 11);
    ASSERT_TRUE(rec.Click(Kind::Button, "下一关"));
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 12);
    ASSERT_TRUE(rec.Click(Kind::Button, "重新开始"));
    EXPECT_EQ(levels->GetCurrentLevelIndex(), 12);
    EXPECT_EQ(recorder->clears, 3);

    // "冲刺" closes the window; "关闭" too.
    ASSERT_TRUE(rec.Click(Kind::Button, "冲刺"));
    EXPECT_FALSE(window->showGM);
    harness.Step();
    EXPECT_EQ(rec.Find(Kind::Window, "GMWindow"), nullptr);
    ASSERT_TRUE(rec.Click(Kind::Toggle, toggle));
    harness.Step();
    ASSERT_TRUE(rec.Click(Kind::Button, "关闭"));
    EXPECT_FALSE(window->showGM);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
}

}  // namespace
