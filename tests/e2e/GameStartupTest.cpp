// The real game started headless from the start-up scene on content/ to the open loading screen,
// as the program runs it, then played on that screen: its settings panel, sound switch, red dot and
// start button, and the game's exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/BuiltInResources.h"
#include "engine/Device.h"
#include "engine/Physics.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/ProcedureManager.h"
#include "framework/core/SdkServices.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/BuiltInResourcePacker.h"
#include "game/ConfigMgr.h"
#include "game/GlobalEventType.h"
#include "game/LoadingUI.h"
#include "game/MineGameMain.h"
#include "game/MineGameMainStartup.h"
#include "game/Procedures.h"
#include "platform/Phone.h"
#include "sdk/SDKExtension.h"
#include "tests/support/GameStart.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::GameFrameEntry;
using GameFramework::GlobalData;
using GameName::MineGameMain;
using GameName::MineGameMainStartup;
using GameName::UI::MainMenu::LoadingUI;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Pair;
using testing_support::FixturePackOptions;
using testing_support::PackedFixture;
using testing_support::PathOf;

// At the harness's step of 1/60 second, 600 frames are ten seconds of game time. The limit bounds
// both the start-up and the waits below, so a state that is not reached ends in a failed check
// instead of an endless loop.
constexpr int kMaxFrames = 600;
// Needed only where a test packs a folder of its own; the other tests take the content through
// Content().
const FixturePackOptions kRelease{.encipherBundles = true, .encipherList = true};

const PackedFixture& Content() {
    return testing_support::ReleaseContent();
}

class GameStartupTest : public ::testing::Test {
protected:
    // As the program starts the game on the build's content.
    MineGameMainStartup::Report Start(const PackedFixture& content = Content()) {
        // The order matters: the folders and content are prepared first, then the phone's profile
        // is set, and InitSDK and Run come after both.
        const auto store = testing_support::PrepareGameStart(temp, content);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the report.
        EXPECT_TRUE(store.ok) << ::testing::PrintToString(store.errors);
        // The game name in this profile is the one the first test reads back from
        // AppSetting::MineGameName.
        EXPECT_TRUE(platform::Phone::UseProfile(R"({"startGameRequests": [{"gameName": "Proj_vhmqa"}]})"));
        GameFramework::SdkServices::Instance().InitSDK();
        // Run is handed the frame step as a callback, so start-up work that spans frames moves on
        // the harness clock.
        return MineGameMainStartup::Run([this] { h.Step(); }, kMaxFrames);
    }

    // Looks the window up afresh at each call, so a closed screen gives null. The tests that wait
    // for the screen to close rely on that.
    static std::shared_ptr<LoadingUI> Loading() {
        return GameFrameEntry::GetModule<GameFramework::UIModule>()->GetUI<LoadingUI>();
    }
    static engine::SceneObject* Child(std::string_view name) {
        const auto loading = Loading();
        return loading ? loading->Get(name) : nullptr;
    }
    // False for a closed screen and an unknown name as well as for a hidden object. A false result
    // alone does not prove that the object exists, so the tests also check the same names as shown
    // in another state.
    static bool Shown(std::string_view name) {
        const engine::SceneObject* object = Child(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Needs an existing object with a path for the harness to press; its result tells whether the
    // press landed on it.
    bool Click(std::string_view name) {
        const engine::SceneObject* object = Child(name);
        return object != nullptr && h.Click(PathOf(object));
    }
    // Unlike Child, this does not check for null: call it only while the loading screen is open.
    static engine::Vec2 PanelAt() {
        return Loading()->Get<engine::RectTransform>("settingContent")->AnchoredPosition();
    }

    // Members are built in this order before each test body and destroyed in reverse, so the log
    // capture is already there when Start runs and its error checks cover the whole start.
    testing_support::Harness h{1.0 / 60.0};
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(GameStartupTest, TheGameStartsFromTheStartupSceneToTheOpenLoadingScreen) {
    const MineGameMainStartup::Report report = Start();
    // Fatal, since the checks below follow pointers that a failed start may leave null.
    ASSERT_TRUE(report.started) << report.failure;
    EXPECT_EQ(GameFramework::AppSetting::MineGameName(), "Proj_vhmqa");

    // All twelve modules, initialised one after the other in priority order.
    const std::vector<std::pair<std::string, int>> byPriority = {
        {"GameFramework.VersionMondule", 130},  {"GameFramework.AssetbundleModule", 120},
        {"GameFramework.ResourcesModule", 119}, {"GameFramework.ProcedureManager", 90},
        {"GameFramework.FsmManager", 80},       {"GameFramework.ObjectPoolManager", 70},
        {"GameFramework.TimeModule", 60},       {"GameFramework.UIModule", 40},
        {"GameFramework.LangModule", 30},       {"GameFramework.RedDotModule", 25},
        {"GameFramework.EffectModule", 20},     {"GameFramework.MineGameLogicModule", 12}};
    // Fatal, because the loop indexes report.modules by the length of the expected table.
    ASSERT_EQ(report.modules.size(), byPriority.size());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < byPriority.size(); ++i) {
        SCOPED_TRACE(byPriority[i].first);
        EXPECT_EQ(report.modules[i].name, byPriority[i].first);
        EXPECT_EQ(report.modules[i].priority, byPriority[i].second);
        EXPECT_TRUE(report.modules[i].initialised);
        names.push_back(byPriority[i].first);
    }
    // A separate check from the loop: the loop compares the list of modules, this one the order in
    // which they were really initialised.
    EXPECT_THAT(report.initialisedOrder, ElementsAreArray(names));

    // Every table, with its records.
    EXPECT_THAT(report.tables, ElementsAreArray({Pair("LevelConfig", 30u), Pair("MLanguageImageConfig", 1u),
                                                 Pair("AudioConfig", 10u), Pair("EffectConfig", 7u),
                                                 Pair("VideoBtnConfig", 1u), Pair("LanguageConfig", 12u),
                                                 Pair("GameGlobalSettingConfig", 1u)}));

    // The layer file of the content, and the game running its start-game procedure.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(5, 8));
    // This pair is given with the larger layer first, and the next one, 5 and 7, is the
    // counterexample showing that collisions are not simply off for all layers.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(12, 10));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(5, 7));
    const MineGameMain* main = MineGameMain::Current();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->IsInitialize);
    EXPECT_TRUE(MineGameMain::EnterGame);
    auto* procedures = GameFrameEntry::GetModule<GameFramework::ProcedureManager>();
    // Compares addresses: the running procedure has to be the very object registered for that
    // type.
    EXPECT_EQ(procedures->CurrentProcedure(),
              procedures->GetProcedure<GameName::Procedure::ProcedureStarGame>());
    EXPECT_TRUE(log.Contains("开始游戏"));
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ::testing::IsEmpty());

    // The screen as it wakes: the start button shown, the bar and the settings panel hidden.
    EXPECT_TRUE(Shown("btn_start"));
    EXPECT_FALSE(Shown("Prog"));
    // 433 is the panel's resting place while closed; the settings test sees it reach 0 when open.
    EXPECT_EQ(PanelAt().y, 433.0f);
    EXPECT_EQ(Loading()->UINode, GameFramework::EUINode::UITip);
    // The panel's height depends on whether the SDK reports this function as open, so the test
    // asks the same question and accepts 498 or 276 accordingly.
    const bool gdpr = QRXSDK::SDKExtension::IsOpen(GameFramework::SDKOpenFunction::GDPRUser);
    EXPECT_EQ(Loading()->Get<engine::RectTransform>("bg_settingContent")->SizeDelta().y,
              gdpr ? 498.0f : 276.0f);
}

TEST_F(GameStartupTest, TheSettingsPanelSlidesAndItsSwitchesKeepTheirWord) {
    ASSERT_TRUE(Start().started);

    // Two quick presses: the second motion wins from wherever the first had got to.
    ASSERT_TRUE(Click("btn_setting"));
    ASSERT_TRUE(Click("btn_setting"));
    // 0.6 seconds is 36 frames, enough for a motion to finish. Two presses toggle the panel open
    // and closed again, so it ends at 433, and the third press leaves it open at 0.
    h.RunFor(0.6);
    EXPECT_EQ(PanelAt().y, 433.0f);
    ASSERT_TRUE(Click("btn_setting"));
    h.RunFor(0.6);
    EXPECT_EQ(PanelAt().y, 0.0f);
    EXPECT_TRUE(Loading()->show_setting);

    // A volume between 0 and 1 is sound on, and the press silences it.
    GlobalData::SetSoundGameVolume(0.5f);
    ASSERT_TRUE(Click("btn_audio"));
    EXPECT_EQ(GlobalData::SoundGameVolume(), 0.0f);
    EXPECT_FALSE(Shown("audio_open"));
    EXPECT_TRUE(Shown("audio_close"));
    ASSERT_TRUE(Click("btn_audio"));
    // The switch does not bring back the earlier 0.5: sound goes from 0.5 to 0 and then to full
    // volume, 1.
    EXPECT_EQ(GlobalData::SoundGameVolume(), 1.0f);
    EXPECT_TRUE(Shown("audio_open"));
    EXPECT_FALSE(Shown("audio_close"));

    // The user protocol's red dot goes for good once the button is pressed.
    if (Shown("btnUserDeal")) {
        // Checked only when the button is on the screen; without it the test ends here and still
        // passes.
        EXPECT_TRUE(Shown("imgOnceTip"));
        ASSERT_TRUE(Click("btnUserDeal"));
        EXPECT_FALSE(Shown("imgOnceTip"));
        EXPECT_EQ(GlobalData::ClickUserProtocol(), 1);
    }
}

TEST_F(GameStartupTest, TheStartButtonAsksForThePlaySceneOnceWithTheBarShown) {
    ASSERT_TRUE(Start().started);
    ASSERT_TRUE(Click("btn_start"));
    EXPECT_FALSE(Shown("btn_start"));
    EXPECT_TRUE(Shown("Prog"));
    // An upper bound and not an exact value: 0.2 is the scene's whole share, and loading may have
    // got anywhere up to it by now.
    EXPECT_LE(Loading()->Get<engine::Slider>("Prog")->Value(), 0.2f);
    // A second press finds no button to press.
    EXPECT_FALSE(Click("btn_start"));
}

// The play scene fills the bar to 0.2, the first level's panels the rest; it never goes back.
TEST_F(GameStartupTest, TheBarRisesThroughTheSceneAndTheFirstLevel) {
    ASSERT_TRUE(Start().started);
    ASSERT_TRUE(Click("btn_start"));
    // Read through a handle: the screen closes itself once the character is in.
    std::vector<float> bar;
    // The reference turns null when the slider is destroyed, where a plain pointer would be left
    // dangling across frames.
    const engine::Ref<engine::Slider> slider(Loading()->Get<engine::Slider>("Prog"));
    h.RunUntil(
        [&] {
            // Two ways to end: the slider is gone with its screen, or the last reading is full.
            // Either way the readings gathered so far are judged below.
            if (slider.Get() == nullptr) {
                return true;
            }
            bar.push_back(slider.Get()->Value());
            return bar.back() >= 1.0f;
        },
        kMaxFrames);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainPlayScene");
    // Fatal, because front() and back() on an empty vector are undefined.
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), 0.0f);
    EXPECT_EQ(bar.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << ::testing::PrintToString(bar);
    // The scene's share ends at 0.2, where the bar waits until the level reports.
    EXPECT_NE(std::find(bar.begin(), bar.end(), 0.2f), bar.end()) << ::testing::PrintToString(bar);
    // Finds the first reading above the scene's share. With readings 0, 0.2, 0.267 and 1 it points
    // at 0.267, and everything from there on must stay above 0.2.
    const auto level = std::find_if(bar.begin(), bar.end(), [](float v) { return v > 0.2f; });
    ASSERT_NE(level, bar.end());
    EXPECT_TRUE(std::all_of(level, bar.end(), [](float v) { return v > 0.2f; }));

    // The character in the level sends "StartGame", and the screen closes itself.
    EXPECT_TRUE(h.RunUntil([] { return Loading() == nullptr; }, kMaxFrames));
}

TEST_F(GameStartupTest, StartGameClosesTheLoadingScreen) {
    ASSERT_TRUE(Start().started);
    GameFramework::MsgDispatcher::SendMessage(GameName::GlobalEventType::StartGame);
    // The message is sent between frames; one step is allowed for the screen to be gone.
    h.Step();
    EXPECT_EQ(Loading(), nullptr);
}

TEST_F(GameStartupTest, LeavingTheGameSavesTearsDownAndSilencesEveryListener) {
    ASSERT_TRUE(Start().started);
    std::vector<std::string> heard;
    for (const std::string_view name :
         {GameFramework::GlobalEventType::MineGameExitLogic, GameFramework::GlobalEventType::ExitGame}) {
        // The listeners hold a reference to the local vector, so they must not be called after the
        // test body ends; the teardown removes them, as checked below for ExitGame.
        GameFramework::MsgDispatcher::AddEventListener(
            name, [&heard, name](const GameFramework::MsgArgs*) { heard.emplace_back(name); });
    }
    GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::ReadyExitGame);
    // No frame is stepped between the message and this check, so both events must arrive, in this
    // order, before SendMessage returns.
    EXPECT_THAT(heard, ElementsAreArray({"MineGameExitLogic", "ExitGame"}));
    EXPECT_TRUE(log.Contains("客户端逻辑退出完成，开始释放资源"));
    EXPECT_FALSE(MineGameMain::EnterGame);
    EXPECT_FALSE(GameFramework::MsgDispatcher::HasEventListener(GameFramework::GlobalEventType::ExitGame));
    // The game object is looked for only after a frame has passed, unlike the flag and the
    // listeners, which must change at once.
    h.Step();
    EXPECT_EQ(MineGameMain::Current(), nullptr);
    // Nobody is left to hear a second exit, and no frame reaches the framework.
    heard.clear();
    GameFramework::MsgDispatcher::SendMessage(GameFramework::GlobalEventType::ExitGame);
    EXPECT_TRUE(heard.empty());
    // Nothing is compared here: the three frames only have to run through with the game torn down.
    h.Step(3);
}

TEST_F(GameStartupTest, TablesTheGameCannotRunWithStopTheStartWithOneLineNamingThem) {
    // Works on a copy in the temporary folder, so the source content that the other tests pack
    // stays unchanged.
    const std::filesystem::path copy = temp.Path() / "content";
    std::filesystem::copy(PackedFixture::SourceRoot() + "/content", copy,
                          std::filesystem::copy_options::recursive);
    // The unnamed stream truncates the file and closes it at the end of this statement, so the
    // text is on disk before the folder is packed. It is valid JSON without any records.
    std::ofstream(copy / "Data" / "Config" / "GameGlobalSettingConfig.json") << "{}";
    const PackedFixture broken = PackedFixture::FromFolder(copy.string(), kRelease);

    const MineGameMainStartup::Report report = Start(broken);
    EXPECT_FALSE(report.started);
    EXPECT_THAT(report.failure, HasSubstr("GameGlobalSettingConfig"));
    // Contains compares whole entries, so one logged error must equal the report's failure text
    // exactly.
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ::testing::Contains(report.failure));
    // A refused start still leaves the game object in place, only not initialised. The check is
    // fatal because the next line dereferences it.
    ASSERT_NE(MineGameMain::Current(), nullptr);
    EXPECT_FALSE(MineGameMain::Current()->IsInitialize);
}

}  // namespace
