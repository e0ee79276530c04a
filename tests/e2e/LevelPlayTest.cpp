// Whole levels played headless on content/: the framework and the game's controllers started on the
// packed content, the play scene loaded and each level started through the level controller as the
// loading screen's start button and the result screen's next button start it, with the harness
// clock and input only.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/PoolControl.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/MineGameLogicModule.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesInfo.h"
#include "game/BlockPanel.h"
#include "game/BlockPanelLinks.h"
#include "game/ConfigMgr.h"
#include "game/CurrencyControl.h"
#include "game/LevelControl.h"
#include "game/LevelGenerate.h"
#include "game/PlayerControl.h"
#include "platform/ScriptedPlayer.h"
#include "tests/support/Harness.h"
#include "tests/support/LoadingModulesBoot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::ControlBase;
using GameFramework::GameFrameEntry;
using GameName::LevelControl;
using GameName::PlayerControl;
using GameName::PlayerState;
using testing_support::FixturePackOptions;
using testing_support::PackedFixture;
using Json = nlohmann::json;

constexpr int kStartFrames = 600;
// A level of the content takes well under a minute of game time.
constexpr int kLevelFrames = 60 * 90;
const FixturePackOptions kRelease{.encipherBundles = true, .encipherList = true};
// The character stands at (0, y, -2): slot 12 (180 degrees) of an unturned ring lies under it.
constexpr int kUnderSlot = 12;

const PackedFixture& Content() {
    static const PackedFixture packed =
        PackedFixture::FromFolder(PackedFixture::SourceRoot() + "/content", kRelease);
    return packed;
}

// A ring of ordinary blocks with the slots listed left free.
Json Ring(std::initializer_list<int> gaps) {
    Json empty(24, false);
    for (int g : gaps) {
        empty[static_cast<std::size_t>((g + 24) % 24)] = true;
    }
    return Json{{"empty", empty}};
}

// content/ with level file 1 replaced by `panels`.
std::unique_ptr<PackedFixture> ContentWithLevel1(const testing_support::TempFolder& temp,
                                                 const Json& panels) {
    namespace fs = std::filesystem;
    const fs::path root = temp.Path() / "content";
    fs::copy(PackedFixture::SourceRoot() + "/content", root, fs::copy_options::recursive);
    std::ofstream(root / "LevelConfigs" / "level1.json") << panels.dump();
    return std::make_unique<PackedFixture>(PackedFixture::FromFolder(root.string(), kRelease));
}

class LevelPlayTest : public ::testing::Test {
protected:
    // The framework on the packed content, the tables, the game's controllers in the game's order
    // and the play scene, as the game has them when its loading screen's start button is pressed.
    void StartGame(const PackedFixture& content) {
        engine::Device::SetFolders(temp->File("data"), temp->File("persistent"), content.StreamingFolder());
        GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
        GameFramework::AppSetting::IsReleaseAB = true;
        GameFramework::UserDataPrefs::OnInit();
        GameFramework::GlobalData::SetLoginUserID("7");
        GameFramework::GamePath::Instance().FindMineGamePath();
        auto* logic = GameFrameEntry::GetModule<GameFramework::MineGameLogicModule>();
        engine::SceneObject* bootObject = engine::SceneObject::Create("LoadingModulesBoot");
        engine::MarkPersistent(bootObject);
        auto* boot = bootObject->AddComponent<testing_support::LoadingModulesBoot>();
        boot->Begin();
        ASSERT_TRUE(h->RunUntil([&] { return boot->IsReady(); }, kStartFrames));

        std::shared_ptr<GameFramework::ResourcesInfo> config;
        GameFramework::ResLoadHelper::LoadAsset(
            "data/config", [&](const std::shared_ptr<GameFramework::ResourcesInfo>& info) { config = info; });
        ASSERT_TRUE(h->RunUntil([&] { return config != nullptr; }, kStartFrames));
        GameName::ConfigMgr::Instance().SetConfigABRes(config);
        GameName::ConfigMgr::Instance().Initialize();
        ASSERT_FALSE(GameName::ConfigMgr::Instance().CheckConfigs());
        std::shared_ptr<GameFramework::ResourcesInfo> layers;
        GameFramework::ResLoadHelper::LoadAsset(
            "data/LayerCollisionMatrix.bytes",
            [&](const std::shared_ptr<GameFramework::ResourcesInfo>& info) { layers = info; });
        ASSERT_TRUE(h->RunUntil([&] { return layers != nullptr; }, kStartFrames));
        IgnoreLayers(*layers);

        logic->RegisterLogicCtr(LevelControl::I());
        logic->RegisterLogicCtr(GameName::CurrencyControl::I());
        logic->RegisterLogicCtr(PlayerControl::I());
        logic->RegisterLogicCtr(GameFramework::PoolControl::I());
        logic->InitCtrl();
        GameName::BlockPanelLinks::Install();

        bool loaded = false;
        GameFramework::ResLoadHelper::LoadScene(
            "MainPlayScene", [&](const std::shared_ptr<GameFramework::ResourcesInfo>&) { loaded = true; });
        ASSERT_TRUE(h->RunUntil([&] { return loaded; }, kStartFrames));
    }

    // The layer file's pairs "a,b" joined by "_" do not collide.
    static void IgnoreLayers(GameFramework::ResourcesInfo& info) {
        const auto* text = dynamic_cast<const engine::TextAsset*>(info.mainObject().get());
        ASSERT_NE(text, nullptr);
        std::string pairs = text->Text();
        std::size_t at = 0;
        while (at < pairs.size()) {
            const std::size_t end = std::min(pairs.find('_', at), pairs.size());
            const std::string pair = pairs.substr(at, end - at);
            if (const std::size_t comma = pair.find(','); comma != std::string::npos) {
                engine::Physics::IgnoreLayerCollision(std::stoi(pair.substr(0, comma)),
                                                      std::stoi(pair.substr(comma + 1)));
            }
            at = end + 1;
        }
    }

    // The loading screen's start button once the play scene is there: the saved level, built one
    // panel per frame, until the character stands at its start.
    void PressStart() {
        LevelControl::I()->StartLevel(true, {});
        ASSERT_TRUE(h->RunUntil([] { return static_cast<bool>(PlayerControl::I()->player); }, kStartFrames));
    }

    // The result screen's next button: the level the saved progress names, built again.
    void NextLevel() {
        LevelControl::I()->ClearLastLevel();
        ASSERT_TRUE(h->RunUntil([] { return static_cast<bool>(PlayerControl::I()->player); }, kStartFrames));
    }

    static bool Succeeded() { return LevelControl::I()->success; }
    static bool Died() { return PlayerControl::I()->PlayerState() == PlayerState::DeadState; }
    static bool Ended() { return Succeeded() || Died(); }

    static GameName::BlockPanel* Panel(int i) {
        return LevelControl::I()->m_levelGenerate->BlockPanelArray[static_cast<std::size_t>(i)].Get();
    }

    // Whether the character's ground point lies over a free slot of panel 0 (it stands at 180
    // degrees about the tower's axis).
    static float TowerYaw() {
        float yaw = std::fmod(LevelControl::I()->currentLevelObject->GetTransform()->EulerAngles().y, 360.0f);
        return yaw < 0 ? yaw + 360.0f : yaw;
    }

    std::unique_ptr<testing_support::Harness> h = std::make_unique<testing_support::Harness>(1.0 / 60.0);
    std::unique_ptr<testing_support::TempFolder> temp = std::make_unique<testing_support::TempFolder>();
    testing_support::LogCapture log;
};

TEST_F(LevelPlayTest, ALevelOfGapsUnderTheCharacterFallsThroughTheBonusDescentToSuccess) {
    Json panels = Json::array();
    for (int i = 0; i < 8; ++i) {
        panels.push_back(Ring({kUnderSlot - 1, kUnderSlot, kUnderSlot + 1}));
    }
    const auto content = ContentWithLevel1(*temp, panels);
    StartGame(*content);
    PressStart();
    ASSERT_TRUE(h->RunUntil(Ended, kLevelFrames));
    EXPECT_TRUE(Succeeded());
    PlayerControl& player = *PlayerControl::I();
    EXPECT_TRUE(player.hasPriced);
    EXPECT_TRUE(player.hasGetOutPriceState);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Panel(i)->Passed) << i;
        EXPECT_TRUE(Panel(i)->regularPass) << i;
    }
    // Eight clean falls in a row.
    EXPECT_GE(LevelControl::I()->PassedPanelCount, 8);
    // The bonus layers passed paid their coins.
    EXPECT_GT(LevelControl::I()->currentCoin, 0);
}

TEST_F(LevelPlayTest, ADeadlyBlockOnTheSecondPanelFailsTheLevel) {
    Json panels = Json::array();
    panels.push_back(Ring({kUnderSlot - 1, kUnderSlot, kUnderSlot + 1}));
    Json deadly = Ring({});
    deadly["obs"] = Json(24, 0);
    deadly["obs"][kUnderSlot] = 1;
    panels.push_back(deadly);
    for (int i = 0; i < 6; ++i) {
        panels.push_back(Ring({kUnderSlot}));
    }
    const auto content = ContentWithLevel1(*temp, panels);
    StartGame(*content);
    PressStart();
    ASSERT_TRUE(h->RunUntil(Ended, kLevelFrames));
    EXPECT_TRUE(Died());
    EXPECT_FALSE(Succeeded());
    EXPECT_TRUE(Panel(0)->Passed);
    EXPECT_FALSE(Panel(1)->Passed);
    EXPECT_FALSE(LevelControl::I()->CanControlMove);
}

TEST_F(LevelPlayTest, ADragOfAKnownAngleMovesTheCharacterFromABlockToAGap) {
    Json panels = Json::array();
    // The gap 120 degrees back from the slot under the character.
    panels.push_back(Ring({3, 4, 5}));
    for (int i = 0; i < 7; ++i) {
        panels.push_back(Ring({3, 4, 5}));
    }
    const auto content = ContentWithLevel1(*temp, panels);
    StartGame(*content);
    PressStart();
    // It lands on the block under it and bounces.
    ASSERT_TRUE(
        h->RunUntil([] { return PlayerControl::I()->PlayerState() == PlayerState::BounceState; }, 300));
    ASSERT_TRUE(h->RunUntil([] { return LevelControl::I()->CanControlMove; }, 30));
    LevelControl& level = *LevelControl::I();
    // 120 degrees at rotateWeight / 1000 degrees per inch of the screen's dpi.
    const float pixels = 120.0f * 1000.0f * level.dpi / static_cast<float>(level.rotateWeight);
    constexpr int kSteps = 8;
    h->TouchBegin(0, {100, 900});
    h->Step();
    for (int i = 1; i <= kSteps; ++i) {
        h->TouchMove(0, {100 + pixels * static_cast<float>(i) / kSteps, 900});
        h->Step();
    }
    h->TouchEnd(0, {100 + pixels, 900});
    h->Step();
    EXPECT_NEAR(TowerYaw(), 120.0f, 0.5f);
    ASSERT_TRUE(h->RunUntil([] { return Panel(0)->Passed; }, 120));
    EXPECT_FALSE(Died());
}

TEST_F(LevelPlayTest, FoodEnoughForTheSuperStateBreaksThroughPanels) {
    Json panels = Json::array();
    // A column of food over the gap under the character: 20 power at the start, 6 a food item,
    // 80 for the super state.
    Json first = Ring({kUnderSlot - 1, kUnderSlot, kUnderSlot + 1});
    first["Hamburgs"] = Json(24, 0);
    first["Hamburgs"][kUnderSlot - 1] = 10;
    first["Hamburg_start_height"] = Json(24, 0.0);
    first["Hamburg_start_height"][kUnderSlot - 1] = 0.3;
    first["Hamburg_space"] = Json(24, 0.6);
    first["Hamburg_space"][kUnderSlot - 1] = 0.35;
    panels.push_back(first);
    // Whole rings below, with no gap at all.
    for (int i = 0; i < 7; ++i) {
        panels.push_back(Ring({}));
    }
    const auto content = ContentWithLevel1(*temp, panels);
    StartGame(*content);
    PressStart();
    ASSERT_TRUE(h->RunUntil([] { return PlayerControl::I()->isSuper; }, 600));
    EXPECT_TRUE(PlayerControl::I()->IsLongSuper());
    EXPECT_EQ(PlayerControl::I()->SuperCount, 1);
    // Its budget of four panels: panel 0, passed while super, then three broken, the last ending
    // the super state in a bounce.
    ASSERT_TRUE(h->RunUntil([] { return !PlayerControl::I()->isSuper; }, 900));
    EXPECT_EQ(PlayerControl::I()->CanBreakPanelCount, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Panel(i)->Passed) << i;
        EXPECT_FALSE(Panel(i)->regularPass) << i;
    }
    EXPECT_FALSE(Panel(4)->Passed);
    EXPECT_FALSE(PlayerControl::I()->isSuper);
    EXPECT_FALSE(Died());
}

struct LevelResult {
    bool success = false;
    int frames = 0;
    int coins = 0;
    friend bool operator==(const LevelResult&, const LevelResult&) = default;
};

class ScriptedPlayTest : public LevelPlayTest {
protected:
    // Levels 1 to 5 of the content, one after the other, played by the scripted player.
    std::vector<LevelResult> PlayFirstFive(std::uint32_t seed) {
        engine::Random::Seed(seed);
        StartGame(Content());
        PressStart();
        std::vector<LevelResult> results;
        platform::ScriptedPlayer player({.seed = seed});
        for (int level = 1; level <= 5; ++level) {
            if (level > 1) {
                NextLevel();
            }
            LevelResult result;
            for (; result.frames < kLevelFrames && !Ended(); ++result.frames) {
                player.Tick();
                h->Step();
            }
            player.Release();
            result.success = Succeeded();
            result.coins = LevelControl::I()->currentCoin;
            results.push_back(result);
            // The result screen's pause, so the next level starts as the next button would.
            h->RunFor(2.0);
        }
        return results;
    }
};

TEST_F(ScriptedPlayTest, TheScriptedPlayerWinsLevels1To5AndReplaysTheSameForTheSameSeed) {
    const std::vector<LevelResult> first = PlayFirstFive(2024);
    ASSERT_EQ(first.size(), 5u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i].success) << "level " << i + 1;
    }
    // Everything back to the start, as a new run of the program.
    engine::ResetRegistry::ResetAll();
    h = std::make_unique<testing_support::Harness>(1.0 / 60.0);
    temp = std::make_unique<testing_support::TempFolder>();
    EXPECT_EQ(PlayFirstFive(2024), first);
}

}  // namespace
