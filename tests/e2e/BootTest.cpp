// The framework's start from its start-up scene on packed content, driven by the platform's
// start-game request, and the scene switches that come back through the start-up scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Loop.h"
#include "engine/PlatformMessages.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameworkLoad.h"
#include "framework/core/GlobalData.h"
#include "framework/core/SdkServices.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ConfigRead.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/resources/VersionMondule.h"
#include "platform/Phone.h"
#include "tests/e2e/TestMineGameMain.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/ScriptedPhone.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e::TestMineGameMain;
using GameFramework::AssetbundleModule;
using GameFramework::GameFrameEntry;
using GameFramework::GameFrameModule;
using GameFramework::GameFrameworkLoad;
using GameFramework::GlobalData;
using GameFramework::ResourcesModule;
using GameFramework::VersionMondule;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr int kMaxFrames = 600;

class BootEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), Packed().StreamingFolder());
        ASSERT_TRUE(platform::Phone::UseProfile(R"({"startGameRequests": [{"gameName": "BootGame"}]})"));
        // As the program does before the first scene.
        GameFramework::SdkServices::Instance().InitSDK();
    }

    static const testing_support::PackedFixture& Packed() {
        return testing_support::PackedFixture::Shared("boot");
    }

    static bool MainReady() {
        const TestMineGameMain* main = TestMineGameMain::Current();
        return main != nullptr && main->tablesRead &&
               engine::SceneManager::ActiveSceneName() == "MineGameMain";
    }

    // From the start-up scene until the main object has read the tables.
    TestMineGameMain& Boot() {
        GameFrameworkLoad::LoadScene();
        EXPECT_TRUE(h.RunUntil(MainReady, kMaxFrames));
        return *TestMineGameMain::Current();
    }

    static std::vector<std::string> ModuleNames() {
        std::vector<std::string> names;
        for (auto queue = GameFrameEntry::GetAllModule(); !queue.empty(); queue.pop()) {
            const GameFrameModule& module = *queue.front();
            names.emplace_back(engine::TypeRegistry::Find(typeid(module))->FullName());
        }
        return names;
    }

    int Count(std::string_view fragment) const {
        int count = 0;
        for (const std::string& line : log.Texts()) {
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(BootEndToEnd, ThePlatformsRequestStartsTheGameFromTheStartupScene) {
    // The frame at which each loading module first reads as initialised.
    std::vector<std::pair<std::string, int>> ready;
    engine::Loop::AddHook(engine::FrameStep::EndOfFrame, [&ready] {
        const std::pair<const char*, GameFrameModule*> modules[] = {
            {"version", GameFrameEntry::HaveModule<VersionMondule>()},
            {"bundles", GameFrameEntry::HaveModule<AssetbundleModule>()},
            {"resources", GameFrameEntry::HaveModule<ResourcesModule>()},
        };
        for (const auto& [name, module] : modules) {
            const std::string_view moduleName = name;
            const bool known = std::any_of(ready.begin(), ready.end(),
                                           [moduleName](const auto& r) { return r.first == moduleName; });
            if (module != nullptr && module->IsInitialized && !known) {
                ready.emplace_back(name, engine::Time::FrameCount());
            }
        }
    });

    TestMineGameMain& main = Boot();
    EXPECT_EQ(Count("进入到GameFrameworkLoad场景"), 1);
    EXPECT_EQ(Count(R"(收到平台层启动游戏需求:{"gameName":"BootGame"})"), 1);
    EXPECT_EQ(Count("模块Initialize完成"), 1);
    EXPECT_EQ(GlobalData::MineAppName, "BootGame");
    EXPECT_EQ(GameFramework::AppSetting::MineGameName(), "BootGame");

    // The boot: one loading module after the other, in priority order.
    ASSERT_EQ(ready.size(), 3u);
    EXPECT_EQ(ready[0].first, "version");
    EXPECT_EQ(ready[1].first, "bundles");
    EXPECT_EQ(ready[2].first, "resources");
    EXPECT_LT(ready[0].second, ready[1].second);
    EXPECT_LT(ready[1].second, ready[2].second);

    // The main object: every module, one per frame, in priority order.
    const std::vector<std::string> byPriority = {
        "GameFramework.VersionMondule",   "GameFramework.AssetbundleModule",  "GameFramework.ResourcesModule",
        "GameFramework.ProcedureManager", "GameFramework.FsmManager",         "GameFramework.TimeModule",
        "GameFramework.UIModule",         "GameFramework.MineGameLogicModule"};
    EXPECT_THAT(ModuleNames(), ElementsAreArray(byPriority));
    ASSERT_EQ(main.initialised.size(), byPriority.size());
    ASSERT_EQ(main.reports.size(), byPriority.size());
    for (std::size_t i = 0; i < byPriority.size(); ++i) {
        SCOPED_TRACE(byPriority[i]);
        EXPECT_EQ(main.initialised[i].module, byPriority[i]);
        if (i > 0) {
            // The frame after the previous module reported (the UI module waits for its root).
            EXPECT_EQ(main.initialised[i].frame, main.reports[i - 1] + 1);
        }
    }
    for (auto queue = GameFrameEntry::GetAllModule(); !queue.empty(); queue.pop()) {
        EXPECT_TRUE(queue.front()->IsInitialized);
    }
    EXPECT_TRUE(GameFrameEntry::IsStarted());

    // Every table of the configuration bundle has been read, each in its own text form.
    ASSERT_TRUE(main.configBundle);
    std::map<std::string, std::size_t> expected;
    for (const std::string& asset : main.configBundle->MyAssetBundle()->AssetNames()) {
        expected[asset];
    }
    expected["BootLevel"] = 3;
    expected["BootAudio"] = 2;
    expected["BootSetting"] = 1;
    expected["BootWords"] = 2;
    EXPECT_EQ(main.tables, expected);
    EXPECT_EQ(main.setting, 30);
    EXPECT_EQ(GameFramework::ConfigRead::loadCount, 3);
    EXPECT_EQ(GameFramework::ConfigRead::loadedCount, 3);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ElementsAre());
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning), ElementsAre());

    // After a shut-down the resources update makes a fresh resources module and updates it alone.
    GameFrameEntry::Shutdown();
    GameFrameEntry::ResourcesModuleUpdate(0.02f, 0.02f);
    EXPECT_THAT(ModuleNames(), ElementsAre("GameFramework.ResourcesModule"));
    EXPECT_FALSE(GameFrameEntry::HaveModule<ResourcesModule>()->IsInitialized);
}

TEST_F(BootEndToEnd, TheHubsSwitchesComeBackThroughTheStartupScene) {
    engine::SceneManager::Register("GameMenu", [] { engine::SceneObject::Create("GameMenuRoot"); });
    const engine::Ref<TestMineGameMain> first(&Boot());

    // Restart this game, keeping a menu to come back to: the chosen game starts at once.
    GameFrameEntry::StartGame(GameFramework::AppSetting::MineGameName(), "GameMenu");
    ASSERT_TRUE(
        h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == "GameFrameworkLoad"; }, 100));
    ASSERT_TRUE(h.RunUntil(MainReady, kMaxFrames));
    EXPECT_FALSE(first);  // the first run's main object went with the game
    EXPECT_EQ(Count("进入到GameFrameworkLoad场景"), 2);
    EXPECT_EQ(platform::Phone::SentMessages().size(), 1u);
    EXPECT_EQ(GameFrameEntry::GameMenuSceneName, "GameMenu");
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ElementsAre());

    // Back to the menu while the hub's home runs on this engine: the menu scene.
    GameFrameEntry::BackToGameGameMenu();
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == "GameMenu"; }, 100));
    EXPECT_EQ(GlobalData::MineAppName, "0");
    EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());
    EXPECT_EQ(TestMineGameMain::Current(), nullptr);

    // Back to the menu while the hub's home runs elsewhere: the hub's home.
    testing_support::ScriptedPhone phone;
    phone.Answer("getGameHomePageEngineStatic", 0);
    GameFrameEntry::BackToGameGameMenu();
    ASSERT_TRUE(
        h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == "GameFrameworkLoad"; }, 100));
    EXPECT_EQ(GlobalData::MineAppName, "-1");
    EXPECT_EQ(phone.Calls().back(), "com.vostrel.game.GameActHelper.goUnionGameHomeStatic()");

    // A game of another engine: the hub shows it.
    GameFrameEntry::StartOtherEngineGame(2, "CocosGame");
    h.Step(2);
    EXPECT_EQ(phone.Calls().back(),
              "com.vostrel.game.GameActHelper.showUnionGameStatic(gameType=2,gameName=CocosGame)");
    EXPECT_EQ(Count("进入到GameFrameworkLoad场景"), 5);
    EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());
}

TEST_F(BootEndToEnd, ABundleListThatCannotBeReadStallsTheBootAtTheVersionModule) {
    platform::Phone::UseProfile(R"({"startGameRequests": [{"gameName": "Missing"}]})");
    GameFrameworkLoad::LoadScene();
    h.Step(300);
    const VersionMondule* version = GameFrameEntry::HaveModule<VersionMondule>();
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->HasLoadError());
    EXPECT_FALSE(version->IsInitialized);
    EXPECT_FALSE(GameFrameEntry::HaveModule<AssetbundleModule>()->IsInitialized);
    EXPECT_FALSE(GameFrameEntry::IsStarted());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameFrameworkLoad");
    EXPECT_EQ(TestMineGameMain::Current(), nullptr);
}

TEST_F(BootEndToEnd, UnusableNamesAndLateRequestsStartNothing) {
    platform::Phone::UseProfile(R"({"startGameRequests": [{"gameName": "../BootGame"}]})");
    GameFrameworkLoad::LoadScene();
    h.Step(10);
    EXPECT_EQ(Count("不启动游戏"), 1);
    EXPECT_EQ(GlobalData::MineAppName, "-1");
    EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());

    engine::PlatformMessages::Send("QRXSDKManager", "startGameCallback", R"({"gameName":"BootGame"})");
    ASSERT_TRUE(h.RunUntil(MainReady, kMaxFrames));
    const std::size_t initialised = TestMineGameMain::Current()->initialised.size();

    // A request once the start-up scene has gone reaches no boot.
    engine::PlatformMessages::Send("QRXSDKManager", "startGameCallback", R"({"gameName":"Other"})");
    h.Step(20);
    EXPECT_EQ(Count("启动场景已不在"), 1);
    EXPECT_EQ(GlobalData::MineAppName, "BootGame");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MineGameMain");
    EXPECT_EQ(TestMineGameMain::Current()->initialised.size(), initialised);
}

}  // namespace
