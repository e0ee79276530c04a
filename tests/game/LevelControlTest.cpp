/*
 * Drives the level controller through steering, panel passing, combos, super descents, success and
 * failure, without the real character or screens. StandInPlayer takes their place behind the
 * controller's links: it records what the controller asks and answers with the state a case has
 * set. LevelFlowTest prepares folders, config and controllers, and BuildTower adds a small
 * generated tower for the case that needs real panels. Timed results appear only as the harness
 * runs game time, so the cases check just before and just after a delay.
 */
#include "game/LevelControl.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Collider.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/FileManager.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/SaveWriter.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/PoolControl.h"
#include "framework/resources/DataManagerPool.h"
#include "game/BlockBase.h"
#include "game/BlockPanel.h"
#include "game/CoinScript.h"
#include "game/ConfigMgr.h"
#include "game/CurrencyControl.h"
#include "game/HamburgerScript.h"
#include "game/PriceGroup.h"
#include "sdk/AppUserManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::ControlBase;
using GameFramework::DataManagerPool;
using GameName::AppChanneType;
using GameName::BlockPanel;
using GameName::LevelControl;
using GameName::LevelControlLinks;

// Stands in for the character and the screens: it records what the level asks of them and
// answers with the super state a case sets.
struct StandInPlayer final : LevelControlLinks {
    // Empty unless a case creates a character, which lets the steering case try the controller
    // without one first.
    engine::Ref<engine::SceneObject> player;
    int levelStarts = 0;
    int destroys = 0;
    int relives = 0;
    int superEnds = 0;
    int dropEffectsHidden = 0;
    int progressCalls = 0;
    int beginStates = 0;
    int endStates = 0;
    float endPosY = 0;
    // Starts at -1 so that passing panel 0 can be told from no call at all.
    std::int32_t passedIdx = -1;
    float passedY = 0;
    std::vector<std::int32_t> states;
    std::vector<bool> tips;
    // One entry per opened result screen: the coins shown, and whether the level was won.
    std::vector<std::pair<std::int32_t, bool>> settles;
    std::vector<BlockPanel*> flown;
    std::vector<BlockPanel*> flashed;
    bool super = false;
    bool longSuper = false;
    bool started = false;
    std::int32_t budget = 0;
    std::int32_t superCount = 0;

    engine::SceneObject* Player() override { return player.Get(); }
    // Counts the call even when there is no character, and clears the reference at once so that
    // Player() answers null from then on.
    void DestroyPlayer() override {
        ++destroys;
        if (player) {
            engine::Destroy(player.Get());
        }
        player = nullptr;
    }
    void SetCurrentHeight(float y) override { endPosY = y; }
    void LevelStart() override { ++levelStarts; }
    void SetPassedPanel(std::int32_t idx, float y) override {
        passedIdx = idx;
        passedY = y;
    }
    void SetLevelProgress() override { ++progressCalls; }
    bool IsSuper() override { return super; }
    bool IsLongSuper() override { return longSuper; }
    bool StartSuperMove() override { return started; }
    std::int32_t CanBreakPanelCount() override { return budget; }
    // Writes into the same field that CanBreakPanelCount reads, so a budget spent on one pass is
    // what the next pass sees.
    void SetCanBreakPanelCount(std::int32_t count) override { budget = count; }
    void SuperEnd() override { ++superEnds; }
    void SetPlayerState(std::int32_t state) override { states.push_back(state); }
    void HideDropEffect() override { ++dropEffectsHidden; }
    std::int32_t SuperCount() override { return superCount; }
    void Relive() override { ++relives; }
    void SetTipDisplay(bool active) override { tips.push_back(active); }
    void SetBeginState() override { ++beginStates; }
    void SetEndState() override { ++endStates; }
    void OpenSettleUI(std::int32_t coins, bool success) override { settles.emplace_back(coins, success); }
    void FlyPrices(BlockPanel& panel) override { flown.push_back(&panel); }
    void Blingbling(BlockPanel& panel) override { flashed.push_back(&panel); }
};

// Gives each case its own folders, user, level table and freshly started controllers. The config
// lives in a process-wide instance, so TearDown has to undo what SetUp puts there.
class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
        GameFramework::UserDataPrefs::OnInit();
        GameFramework::GlobalData::SetLoginUserID("7");
        GameFramework::GamePath::Instance().FindMineGamePath();
        auto& config = GameName::ConfigMgr::Instance();
        // Level index i loads file i + 1, the same for the three channel types, so no case here
        // depends on the channel.
        for (int i = 0; i < 30; ++i) {
            GameName::LevelConfig row;
            row.id = i;
            row.loadLevel_A = row.loadLevel_B = row.loadLevel_C = i + 1;
            config.dicLevel[i] = row;
        }
        // The tuning must exist before Start, because OnInit of the controller reads from it.
        // Cases about combos or the rating prompt change single values afterwards.
        config.gameGlobalSettingConfig.emplace();
        config.gameGlobalSettingConfig->angleWhenTouch = 100000;
        config.gameGlobalSettingConfig->ShowCombo = 1;
        config.gameGlobalSettingConfig->EvaluateLevel = 4;
        Start();
    }
    void TearDown() override {
        // Without this the rows and tuning would stay visible to later tests in the same process.
        GameName::ConfigMgr::Instance().dicLevel.clear();
        GameName::ConfigMgr::Instance().gameGlobalSettingConfig.reset();
    }

    // A start of the game: the data managers load, the controllers find them.
    void Start() {
        DataManagerPool::Instance().OnInit();
        ControlBase<GameName::CurrencyControl>::I()->OnInit();
        control = ControlBase<LevelControl>::I();
        control->OnInit();
        // Attached here and not in SetUp, because a case that plays a restart calls Start again
        // and needs the links on the controller it gets back.
        control->links = player;
    }
    static std::string File(const char* manager) {
        return GameFramework::GamePath::Instance().MineGameDataPath() + manager + ".txt";
    }

    // Makes an inactive object with one child, to serve as a prefab from which the generator makes
    // its copies.
    static engine::SceneObject* Template(const char* name) {
        engine::SceneObject* t = engine::SceneObject::Create(name);
        t->SetActive(false);
        engine::SceneObject::Create("Body", t->GetTransform());
        return t;
    }

    // A tower of `count` panels, each with a gap in slots 2 to 4, two food items and a coin, built
    // at once and handed to the controller as a level start would.
    void BuildTower(int count) {
        GameFramework::PoolControl::I()->OnInit();
        normal = Template("Normal");
        auto* normalBlock = normal->AddComponent<GameName::NormalBlockScript>();
        // Both colliders are assigned by hand, since CollidersOn reads these two fields on every
        // block of a panel.
        normalBlock->m_collider = normal->AddComponent<engine::BoxCollider>();
        normalBlock->exBoxCollider = normal->AddComponent<engine::BoxCollider>();
        food = Template("Food");
        food->AddComponent<GameName::HamburgerScript>();
        coin = Template("Coin");
        coin->AddComponent<GameName::CoinScript>();
        engine::SceneObject* price = Template("Price");
        price->AddComponent<GameName::PriceGroup>();

        engine::SceneObject* object = engine::SceneObject::Create("LevelGenerate");
        // Stays inactive until the roots and prefabs are assigned. A new field of the generator
        // should be set before SetActive(true) as well.
        object->SetActive(false);
        gen = object->AddComponent<GameName::LevelGenerate>();
        gen->panelRoot = engine::SceneObject::Create("PanelRoot", object->GetTransform())->GetTransform();
        gen->Ending = engine::SceneObject::Create("Ending", object->GetTransform())->GetTransform();
        gen->noramlBlock = normal;
        // The barrier prefabs reuse the normal block; the panels below set no obstacles, so
        // nothing here depends on how they differ.
        gen->barrierBolock = gen->barrierBolock_2 = normal;
        gen->hamburgerPrefab = food;
        gen->coinPrefab = coin;
        gen->PricePrefab = price;
        object->SetActive(true);
        gen->panels.resize(static_cast<std::size_t>(count));
        for (auto& panel : gen->panels) {
            // These numbers feed the pool checks: one recycled panel gives back two food items and
            // one coin. The food of slot 2 hangs over slot 3, which is open.
            panel.empty[2] = panel.empty[3] = panel.empty[4] = true;
            panel.Hamburgs[2] = 2;
            panel.coins[3] = 1;
        }
        // Panels are generated first, then the controller receives the generator, the tower object
        // and the panel root, and LoadCallBack comes last because it works from all three.
        gen->OnGenerateLevel();
        control->m_levelGenerate = gen;
        control->currentLevelObject = object;
        control->GeneratedObjects = gen->panelRoot;
        control->LoadCallBack();
    }
    // Valid only after BuildTower, and for an index below the count given to it.
    BlockPanel& Panel(int i) { return *gen->BlockPanelArray[static_cast<std::size_t>(i)].Get(); }
    static bool CollidersOn(const BlockPanel& panel) {
        for (const auto& block : panel.blockBase_list) {
            if (!block->m_collider->Enabled() || !block->exBoxCollider->Enabled()) {
                return false;
            }
        }
        // A panel without blocks counts as off; otherwise the loop would pass it without having
        // looked at a single collider.
        return !panel.blockBase_list.empty();
    }
    // The panel's passing calls, as a tower panel makes them.
    void Pass(BlockPanel& panel) {
        // The order matters to the expectations: the controller is told of the current panel
        // before the passing itself is handled.
        control->PassCurPanel(panel);
        control->OnPassPanel(panel);
    }

    // Members are destroyed in reverse order, so the harness, declared first, outlives the folder,
    // the log and the controller references.
    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    std::shared_ptr<StandInPlayer> player = std::make_shared<StandInPlayer>();
    std::shared_ptr<LevelControl> control;
    GameName::LevelGenerate* gen = nullptr;
    engine::SceneObject* normal = nullptr;
    engine::SceneObject* food = nullptr;
    engine::SceneObject* coin = nullptr;
};

// The result is pixels / dpi * weight / 1000. For -220 pixels at 440 dpi that is -0.5 inch * 100 =
// -50 degrees; a weight of 1000 gives one degree per inch. The row with a dpi of 0 is worked out
// at 96 dpi.
TEST(LevelControlTest, TheTowerTurnsByTheWeightedInchesOfSidewaysMovement) {
    struct Case {
        float pixels;
        float dpi;
        int weight;
        float degrees;
    };
    // With the content's weight of 100000 the tower turns 100 degrees per inch, a positive
    // (rightward) drag turning it to larger yaw.
    const Case cases[] = {
        {440, 440, 100000, 100}, {-220, 440, 100000, -50}, {96, 0, 100000, 100},
        {0, 440, 100000, 0},     {160, 160, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_NEAR(LevelControl::TurnDegrees(c.pixels, c.dpi, c.weight), c.degrees, 1e-3f);
    }
}

TEST(LevelControlTest, SteeringNeedsTheCharacterATouchAndControlAndADpiOfZeroCountsAs96) {
    testing_support::Harness h;
    // The dpi and the tuning are set before OnInit, which copies both into the controller; a later
    // change would not show in the two values checked below.
    engine::Screen::SetDpi(0);
    GameName::ConfigMgr::Instance().gameGlobalSettingConfig.emplace();
    GameName::ConfigMgr::Instance().gameGlobalSettingConfig->angleWhenTouch = 100000;
    const auto& control = GameFramework::ControlBase<LevelControl>::I();
    control->OnInit();
    EXPECT_EQ(control->dpi, 96.0f);
    EXPECT_EQ(control->rotateWeight, 100000);
    auto player = std::make_shared<StandInPlayer>();
    control->links = player;
    control->currentLevelObject = engine::SceneObject::Create("Tower");
    control->tipDisplay = true;

    engine::Input::QueueTouch(0, engine::TouchPhase::Began, {100, 100});
    h.Step();
    // The finger moves 48 pixels, which at 96 dpi is half an inch: moveX becomes 0.5 and the tower
    // turns 50 degrees.
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, {148, 100});
    h.Step();
    control->Updata(0, 0);  // no character, no control
    EXPECT_NEAR(control->currentLevelObject->GetTransform()->LocalEulerAngles().y, 0.0f, 1e-3f);

    player->player = engine::SceneObject::Create("Player");
    control->CanControlMove = true;
    // No step has run since the refused call, so the same 48 pixels are still this frame's
    // movement and now take effect.
    control->Updata(0, 0);
    EXPECT_NEAR(control->currentLevelObject->GetTransform()->LocalEulerAngles().y, 50.0f, 1e-2f);
    EXPECT_FLOAT_EQ(control->moveX, 0.5f);
    EXPECT_FALSE(control->tipDisplay);
    // A further call within the same frame. The rotation to compare against is read after it, so
    // its own effect on the yaw plays no part.
    control->Updata(0, 0);
    // The next frame the finger stays where it was: the tower keeps its rotation exactly.
    const engine::Quat turned = control->currentLevelObject->GetTransform()->LocalRotation();
    h.Step();
    control->Updata(0, 0);
    const engine::Quat held = control->currentLevelObject->GetTransform()->LocalRotation();
    // Compared component by component for exact equality, not within a tolerance, so that even a
    // tiny drift while the finger rests is caught.
    EXPECT_EQ(std::vector<float>({held.x, held.y, held.z, held.w}),
              std::vector<float>({turned.x, turned.y, turned.z, turned.w}));
    // Several updates ran with control, yet one call was recorded: tipDisplay is cleared with the
    // first and keeps the others from repeating it.
    EXPECT_EQ(player->tips, std::vector<bool>{false});  // the start tip is hidden once
    GameName::ConfigMgr::Instance().gameGlobalSettingConfig.reset();
}

TEST(LevelControlTest, TheLevelFileComesFromTheRowOfTheChannelType) {
    // Three different file numbers, so a mix-up of two columns cannot go unnoticed.
    GameName::LevelConfig row;
    row.loadLevel_A = 4;
    row.loadLevel_B = 5;
    row.loadLevel_C = 6;
    EXPECT_EQ(LevelControl::LevelFileId(row, AppChanneType::A), 4);
    EXPECT_EQ(LevelControl::LevelFileId(row, AppChanneType::B), 5);
    EXPECT_EQ(LevelControl::LevelFileId(row, AppChanneType::C), 6);
}

TEST(LevelControlTest, WithoutTheCharactersControllerTheResultScreenIsAskedOfTheWindowModuleByName) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    // Uses the base links themselves, whose defaults answer with no character and pass the result
    // screen on by window name; the log shows that name.
    LevelControlLinks absent;
    EXPECT_EQ(absent.Player(), nullptr);
    absent.OpenSettleUI(3, true);
    EXPECT_TRUE(log.Contains("Proj_vhmqa.UI.MainMenu.SettleUI"));
}

// Follows four passes down a tower of eight panels. Passing panel k fills the one five below,
// takes back the contents of the one two above and switches on the colliders of the next one. At
// the start panel 0 alone of the two checked is armed, and panels 5 to 7 are still unfilled.
TEST_F(LevelFlowTest, PassingPanelKFillsPanelKPlus5RecyclesKMinus2AndArmsKPlus1) {
    BuildTower(8);
    EXPECT_TRUE(CollidersOn(Panel(0)));
    EXPECT_FALSE(CollidersOn(Panel(1)));
    EXPECT_EQ(player->levelStarts, 1);
    EXPECT_EQ(player->beginStates, 1);
    // Panels are 3 apart, so eight of them end at -24 and the end position is -64. The bonus tower
    // starts at -25, and its layer 29 lies 34.8 lower, at -59.8.
    EXPECT_FLOAT_EQ(player->endPosY, -3.0f * 8 - 40);
    EXPECT_FLOAT_EQ(control->EndPosY(), -3.0f * 8 - 40);
    EXPECT_EQ(control->BlockArrayCount(), 8);
    const float bonusTop = -3.0f * 8 - 1;
    EXPECT_FLOAT_EQ(control->PricePosArray[0], bonusTop);
    EXPECT_FLOAT_EQ(control->PricePosArray[29], bonusTop - 1.2f * 29);

    auto& pools = *GameFramework::PoolControl::I();
    struct Step {
        int k;
        int filled;  // -1: none
        bool bonusActive;
        std::size_t foodFree;
    };
    // Eight panels: the last is 7, so passing panel 2 builds it and raises the bonus tower.
    const Step steps[] = {{0, 5, false, 0}, {1, 6, false, 0}, {2, 7, true, 2}, {3, -1, true, 4}};
    // The free counts follow from the recycling: passing panel 2 returns panel 0's two food items
    // and one coin, and passing panel 3 brings that to four and two.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.k);
        // Checked before the pass as well, to show that this very pass fills the panel and not an
        // earlier one.
        if (s.filled >= 0) {
            EXPECT_FALSE(Panel(s.filled).isGenerated);
        }
        Pass(Panel(s.k));
        EXPECT_EQ(player->passedIdx, s.k);
        // Panel k sits at -3k, so passing panel 2 reports a height of -6.
        EXPECT_FLOAT_EQ(player->passedY, -3.0f * static_cast<float>(s.k));
        EXPECT_EQ(player->progressCalls, s.k + 1);
        if (s.filled >= 0) {
            EXPECT_TRUE(Panel(s.filled).isGenerated);
        }
        EXPECT_EQ(gen->PriceTrans->ActiveSelf(), s.bonusActive);
        EXPECT_TRUE(CollidersOn(Panel(s.k + 1)));
        EXPECT_EQ(pools.FreeCount(food), s.foodFree);
        EXPECT_EQ(pools.FreeCount(coin), s.foodFree / 2);
        if (s.k >= 2) {
            EXPECT_TRUE(Panel(s.k - 2).hamburgerScripts.empty());
            EXPECT_TRUE(Panel(s.k - 2).coinScripts.empty());
        }
        // The panel just passed keeps its food; its contents go back only two passes later.
        EXPECT_EQ(Panel(s.k).hamburgerScripts.size(), 2u);
    }

    // A bonus layer only shatters.
    engine::SceneObject* layer = engine::SceneObject::Create("Layer_0");
    // A panel on an object named as a bonus layer goes to FlyPrices alone: the progress count
    // stays at the four calls made by the steps above.
    BlockPanel* bonus = layer->AddComponent<BlockPanel>();
    control->OnPassPanel(*bonus);
    EXPECT_EQ(player->flown, std::vector<BlockPanel*>{bonus});
    EXPECT_EQ(player->progressCalls, 4);
}

TEST_F(LevelFlowTest, CombosCountPassesInARowWhenTheTuningShowsThem) {
    std::vector<std::int32_t> sent;
    // The handler holds a reference to the local list, so ClearEvent at the end of the case must
    // run before that list goes away.
    GameFramework::MsgDispatcher::AddEventListener(
        "OnCombo", GameFramework::EventHandler([&](const GameFramework::MsgArgs* args) {
            ASSERT_TRUE(args && args->size() == 1);
            sent.push_back(std::any_cast<std::int32_t>(args->front()));
        }));
    control->OnComboPassPanel();
    control->OnComboPassPanel();
    EXPECT_EQ(sent, (std::vector<std::int32_t>{1, 2}));
    // The count is the length of the current row of passes, so after a reset the next pass is sent
    // as 1, not 3.
    control->PassedPanelCount = 0;  // a touch of a block
    control->OnComboPassPanel();
    EXPECT_EQ(sent.back(), 1);

    GameName::ConfigMgr::Instance().gameGlobalSettingConfig->ShowCombo = 0;
    control->OnComboPassPanel();
    EXPECT_EQ(sent.size(), 3u);
    // With the combo display off the pass is neither sent nor counted: the value stays at the 1
    // left by the previous pass.
    EXPECT_EQ(control->PassedPanelCount, 1);
    GameFramework::MsgDispatcher::ClearEvent();
}

// Each row sets the character's state and checks one pass. A long super that is active, has
// started its descent and has budget left spends one panel, and bounces when that brings the
// budget to 0. In the other long cases the combo is reset, and SuperEnd is called only if the
// character is still super.
TEST_F(LevelFlowTest, ASuperPassSpendsThePanelBudgetAndBouncesOnTheLastPanel) {
    struct Case {
        const char* label;
        bool longSuper;
        bool super;
        bool started;
        std::int32_t budget;
        std::int32_t budgetAfter;
        int superEnds;
        bool bounce;
        bool comboReset;
    };
    const Case cases[] = {
        {"a short super spends nothing", false, true, true, 3, 3, 0, false, false},
        {"budget left", true, true, true, 3, 2, 0, false, false},
        {"the last panel of the budget", true, true, true, 1, 0, 0, true, false},
        {"no budget left", true, true, true, 0, 0, 1, false, true},
        {"the descent has not started", true, true, false, 3, 3, 1, false, true},
        {"no budget, no longer super", true, false, true, 0, 0, 0, false, true},
    };
    engine::SceneObject* object = engine::SceneObject::Create("Vars_3");
    BlockPanel* panel = object->AddComponent<BlockPanel>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        *player = StandInPlayer{};
        player->longSuper = c.longSuper;
        player->super = c.super;
        player->started = c.started;
        player->budget = c.budget;
        // Any value other than 0 would do; it makes a reset of the combo visible.
        control->PassedPanelCount = 5;
        control->OnSuperPassPanel(*panel, false);
        EXPECT_EQ(player->budget, c.budgetAfter);
        EXPECT_EQ(player->superEnds, c.superEnds);
        // A bounce shows in three places together: player state 2, the drop effect hidden once,
        // and the panel flashed once.
        EXPECT_EQ(player->states, c.bounce ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{});
        EXPECT_EQ(player->dropEffectsHidden, c.bounce ? 1 : 0);
        EXPECT_EQ(player->flashed.size(), c.bounce ? 1u : 0u);
        EXPECT_EQ(control->PassedPanelCount, c.comboReset ? 0 : 5);
    }
}

TEST_F(LevelFlowTest, ASuccessSavesTheCoinsAndTheNextLevelAtOnceSoAKillRightAfterKeepsBoth) {
    // This success makes the next level number 2: the rating prompt is asked for, which first
    // reads the platform's "pingjia2020".
    GameName::ConfigMgr::Instance().gameGlobalSettingConfig->EvaluateLevel = 2;
    // Gives the rating request a component in the scene; its trace is looked for in the log
    // further down.
    engine::SceneObject::Create("SDK")->AddComponent<QRXSDK::AppUserManager>();
    control->currentCoin = 7;
    control->CanControlMove = true;
    control->LevelSuccess();
    EXPECT_FALSE(control->CanControlMove);
    EXPECT_TRUE(control->success);
    EXPECT_EQ(player->endStates, 1);
    // Read straight after LevelSuccess, with no frame stepped and no SaveData called, so the
    // success itself must have handed both records to the writer.
    EXPECT_EQ(GameFramework::FileManager::ReadGameData(File("CurrencyManager")), R"({"coinNum":7})");
    EXPECT_EQ(GameFramework::FileManager::ReadGameData(File("LevelManger")),
              R"({"currentLevelIndex":1,"RandomLevelID":0})");

    // The result screen waits 1.5 s of game time.
    h.RunFor(1.4);
    EXPECT_TRUE(player->settles.empty());
    EXPECT_FALSE(log.Contains("pingjia2020"));
    h.RunFor(0.2);
    EXPECT_EQ(player->settles, (std::vector<std::pair<std::int32_t, bool>>{{7, true}}));
    EXPECT_TRUE(log.Contains("pingjia2020"));

    // The process dies here: no save of the data managers runs.
    DataManagerPool::Instance() = DataManagerPool();
    Start();
    EXPECT_EQ(ControlBase<GameName::CurrencyControl>::I()->GetCoins(), 7);
    EXPECT_EQ(control->CurrentLevelIndex(), 1);
}

TEST_F(LevelFlowTest, TheSuccessSavesAreOnDiskWhenTheResultScreenOpens) {
    control->currentCoin = 3;
    control->LevelSuccess();
    // Just past the 1.5 s wait, so the state of the disk is checked soon after the screen opens.
    h.RunFor(1.6);
    ASSERT_EQ(player->settles.size(), 1u);
    // Read past the file manager, which would wait for the writer thread itself.
    EXPECT_TRUE(GameFramework::SaveWriter::Instance().Idle());
    for (const char* manager : {"CurrencyManager", "LevelManger"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(File(manager))) << manager;
    }
    // The contents are read last, because this read waits for pending writes and would hide a file
    // that was still on its way.
    EXPECT_EQ(GameFramework::FileManager::ReadGameData(File("CurrencyManager")), R"({"coinNum":3})");
}

TEST_F(LevelFlowTest, ASecondFailureInTheSameLevelIsIgnoredAndARevivedCharacterMayFailAgain) {
    // The case fails at index 0, which is level number 1, so the setting matches the level and the
    // missing prompt is due to the failure, not to the number.
    GameName::ConfigMgr::Instance().gameGlobalSettingConfig->EvaluateLevel = 1;
    engine::SceneObject::Create("SDK")->AddComponent<QRXSDK::AppUserManager>();
    control->currentCoin = 4;
    control->CanControlMove = true;
    control->LevelFailure();
    // Repeated in the same frame, and once more after a step: neither may add a second state 8 or
    // a second result screen.
    control->LevelFailure();
    h.Step();
    control->LevelFailure();
    EXPECT_FALSE(control->CanControlMove);
    EXPECT_FALSE(control->success);
    EXPECT_EQ(player->states, std::vector<std::int32_t>{8});
    // The failure screen comes after about one second. With the step above, slightly more than 0.9
    // s has passed here, and the next 0.2 s goes beyond the delay.
    h.RunFor(0.9);
    EXPECT_TRUE(player->settles.empty());
    h.RunFor(0.2);
    EXPECT_EQ(player->settles, (std::vector<std::pair<std::int32_t, bool>>{{4, false}}));
    // Runs on well past another full delay, to show that the ignored failures did not leave a
    // later screen waiting.
    h.RunFor(2);
    EXPECT_EQ(player->settles.size(), 1u);
    EXPECT_FALSE(log.Contains("pingjia2020"));  // a failure never asks for the rating prompt
    // A failed level pays nothing and keeps its index.
    EXPECT_EQ(ControlBase<GameName::CurrencyControl>::I()->GetCoins(), 0);
    EXPECT_EQ(control->CurrentLevelIndex(), 0);

    // Reviving is passed on to the character and also lets the controller accept a failure again,
    // so a second state 8 and a second screen follow.
    control->Relive();
    EXPECT_EQ(player->relives, 1);
    control->LevelFailure();
    h.RunFor(1.1);
    EXPECT_EQ(player->settles.size(), 2u);
    EXPECT_EQ(player->states, (std::vector<std::int32_t>{8, 8}));
}

// A result screen that replaces the controller's links as it opens: the failure goes on without
// them.
struct SelfReplacingLinks final : LevelControlLinks {
    std::shared_ptr<LevelControl> control;
    // Points to a counter in the test body, because this object may already be gone when the count
    // is read.
    int* opened = nullptr;
    void OpenSettleUI(std::int32_t, bool) override {
        // Counted before the links are replaced: the assignment below can drop the last owner of
        // this object, so no member may be touched after it. It also ends the cycle in which links
        // and controller own each other.
        ++*opened;
        control->links = std::make_shared<LevelControlLinks>();
    }
};

TEST_F(LevelFlowTest, AResultScreenThatReplacesTheLinksEndsTheFailureCleanly) {
    int opened = 0;
    auto links = std::make_shared<SelfReplacingLinks>();
    links->control = control;
    links->opened = &opened;
    // Moved, not copied, so that the test keeps no owner of its own and the replacement really
    // happens under the running call.
    control->links = std::move(links);
    player.reset();
    control->LevelFailure();
    // Runs past the failure delay, during which the screen opens and swaps the links.
    h.RunFor(1.1);
    EXPECT_EQ(opened, 1);
    // The cast gives null because the controller now holds the plain links, which shows that the
    // swap was kept after the failure finished.
    EXPECT_EQ(dynamic_cast<SelfReplacingLinks*>(control->links.get()), nullptr);
}

}  // namespace
