/*
 * Runs the boot scene frame by frame and checks how it picks between menu, hub and game, then
 * brings up the loading modules one at a time. Fake services and modules write what they are asked
 * to do into a shared journal, stamped with the frame count, so a test can check order and timing
 * together. Tests drive time through the harness and hold back two kinds of report by hand: a
 * module's completion, through Held and Complete, and the end of the screen transition, through
 * FinishHide.
 */
#include "framework/core/GameFrameworkLoad.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/GlobalData.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/PresentationServices.h"
#include "framework/core/ResourcesServices.h"
#include "framework/core/SdkServices.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace GameFramework::boot_test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The stamp is the frame count at the moment of the call. Work done between two steps gets the
// number of the step before it, such as 4 for a call made after step 4.
void Note(const std::string& what) {
    Journal().push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
}

// Labels of the modules whose first initialisation waits until the test calls Complete.
std::set<std::string>& Held() {
    static std::set<std::string> held;
    return held;
}

// A loading module that completes at once, or only when told (Complete), or never.
class LoadingModule : public GameFrameModule {
public:
    virtual std::string Label() const = 0;

    void Complete() { CompleteInitialize(); }

protected:
    void OnInit() override {
        Note(Label() + ".init");
        // A held label blocks just the first initialisation; once initialised, a module reports at
        // once even while its label is still held.
        if (!Held().contains(Label()) || IsInitialized) {
            CompleteInitialize();
        }
    }
    void OnStart() override { Note(Label() + ".start"); }
    void OnUpdate(float, float) override { Note(Label() + ".update"); }
    void OnShutdown() override { Note(Label() + ".shutdown"); }
};

#define BOOT_TEST_MODULE(Name, priority)                        \
    class Name : public LoadingModule {                         \
    public:                                                     \
        int Priority() const override { return priority; }      \
        std::string Label() const override { return #Name; }    \
    };                                                          \
    TOWER_REGISTER_TYPE(GameFramework::boot_test::Name, type) { \
        type.Base<GameFrameModule>();                           \
    }

// Version, Bundles and Resources are the ones TestResources lists. Leftover is not, so it stands
// for a module from before the boot that the boot has to shut down.
BOOT_TEST_MODULE(Version, 130)
BOOT_TEST_MODULE(Bundles, 120)
BOOT_TEST_MODULE(Resources, 119)
BOOT_TEST_MODULE(Leftover, 60)

// The three test modules stand for the loading modules; a scene load is noted and, for a scene
// registered with the engine, made.
class TestResources final : public ResourcesServices {
public:
    std::vector<std::string> LoadingModuleNames() override {
        return {"GameFramework.boot_test.Version", "GameFramework.boot_test.Bundles",
                "GameFramework.boot_test.Resources"};
    }
    std::string ResourcesModuleName() override { return "GameFramework.boot_test.Resources"; }
    void LoadScene(GameFrameModule& resources, const std::string& sceneName) override {
        Note("load " + sceneName + " by " + static_cast<LoadingModule&>(resources).Label());
    }
};

class TestSdk final : public SdkServices {
public:
    StartGameAction action;
    bool homeOnThisEngine = false;

    void AdddStartGameAction(StartGameAction a) override {
        Note("storeAction");
        action = std::move(a);
    }
    bool IsGameHomeThisEngine() override { return homeOnThisEngine; }
    void GoUnionGameHome() override { Note("hubHome"); }
    void ShowUnionGame(int gameType, const std::string& gameName) override {
        Note("showUnion " + std::to_string(gameType) + " " + gameName);
    }
    void HideBanner() override { Note("hideBanner"); }
    void TriggerPermissionRequests(int times, float seconds) override {
        // Seconds are written as whole hundredths, so 1 second reads 100.
        Note("permissions " + std::to_string(times) + " " + std::to_string(static_cast<int>(seconds * 100)));
    }
    void ShowUpdateDialog() override { Note("updateDialog"); }
};

// Holds the transition's hide until the test finishes it.
class TestPresentation final : public PresentationServices {
public:
    std::function<void()> hidden;

    bool IsPointerOverUIObject(float, float) override { return false; }
    void CloseAllNow() override { Note("closeAll"); }
    void TransitionHide(std::function<void()> onDone) override {
        Note("hide");
        hidden = std::move(onDone);
    }
    void ReleaseUIForm(engine::SceneObject*, engine::SceneObject*) override {}
    void FinishHide() {
        // The member is emptied before the call because the callback may begin another transition
        // and store a new one, which a later reset would wipe out. Call this only after
        // TransitionHide: an empty function would throw.
        const std::function<void()> done = std::move(hidden);
        hidden = nullptr;
        done();
    }
};

}  // namespace GameFramework::boot_test

namespace {

using namespace GameFramework;
using namespace GameFramework::boot_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameFrameworkLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both are statics that outlive a test, so entries and held labels would carry over.
        Journal().clear();
        Held().clear();
        // The services are installed as raw pointers to members of this fixture, so TearDown has
        // to take them out before the fixture is destroyed.
        ResourcesServices::Install(&resources);
        SdkServices::Install(&sdk);
        PresentationServices::Install(&presentation);
        engine::SceneManager::Register("Other", [] { engine::SceneObject::Create("OtherRoot"); });
        engine::SceneManager::Register("Menu", [] { engine::SceneObject::Create("MenuRoot"); });
    }
    void TearDown() override {
        ResourcesServices::Install(nullptr);
        SdkServices::Install(nullptr);
        PresentationServices::Install(nullptr);
    }

    // Loads the start-up scene, which is built and started in the next frame.
    void EnterStartupScene() {
        GameFrameworkLoad::LoadScene();
        h.Step();
        Journal().clear();
    }

    static std::vector<std::string> ModuleLabels() {
        std::vector<std::string> labels;
        auto queue = GameFrameEntry::GetAllModule();
        for (; !queue.empty(); queue.pop()) {
            labels.push_back(static_cast<LoadingModule*>(queue.front())->Label());
        }
        return labels;
    }

    template <class T>
    static T* Module() {
        return GameFrameEntry::HaveModule<T>();
    }

    testing_support::Harness h;
    TestResources resources;
    TestSdk sdk;
    TestPresentation presentation;
};

TEST_F(GameFrameworkLoadTest, TheFirstEntryWaitsForThePlatformThenInitialisesOneModuleAtATime) {
    GameFrameEntry::GetModule<Leftover>();
    testing_support::LogCapture log;
    GameFrameworkLoad::LoadScene();
    h.Step();
    // Windows close when the component is made; the leftovers go before anything is decided.
    EXPECT_THAT(Journal(), ElementsAre("closeAll@1", "storeAction@1", "Leftover.shutdown@1"));
    EXPECT_TRUE(log.Contains("进入到GameFrameworkLoad场景"));
    EXPECT_FALSE(GameFrameworkLoad::IsFirstEnterLoadScene);
    EXPECT_THAT(ModuleLabels(), IsEmpty());
    // Three more frames change nothing: a first entry without a game waits for the platform's
    // action.
    h.Step(3);
    EXPECT_THAT(ModuleLabels(), IsEmpty());

    Held().insert("Version");
    Journal().clear();
    ASSERT_TRUE(sdk.action);
    // Runs after frame 4 and before frame 5: all three modules are created inside the call, and
    // Version is initialised there too, stamped 4. Being held, it blocks the next ones through
    // frame 7.
    sdk.action("Tower");
    EXPECT_EQ(GlobalData::MineAppName, "Tower");
    EXPECT_EQ(AppSetting::MineGameName(), "Tower");
    EXPECT_THAT(ModuleLabels(), ElementsAre("Version", "Bundles", "Resources"));
    h.Step(3);
    EXPECT_THAT(Journal(), ElementsAre("Version.init@4"));

    Module<Version>()->Complete();  // after frame 7
    // Frame 8 sees the report and initialises Bundles, frame 9 Resources. In frame 10 all three
    // start, the game scene is loaded and Resources alone is updated.
    h.Step(3);
    EXPECT_THAT(Journal(), ElementsAre("Version.init@4", "Bundles.init@8", "Resources.init@9",
                                       // the last report is noticed in the frame after it
                                       "Version.start@10", "Bundles.start@10", "Resources.start@10",
                                       "load MineGameMain by Resources@10", "Resources.update@10"));
    EXPECT_TRUE(log.Contains("模块Initialize完成"));
    EXPECT_TRUE(GameFrameEntry::IsStarted());
    h.Step(5);
    EXPECT_EQ(Journal().size(), 8u);
}

TEST_F(GameFrameworkLoadTest, AModuleThatNeverReportsStallsTheBoot) {
    GlobalData::MineAppName = "Tower";
    Held().insert("Bundles");
    GameFrameworkLoad::LoadScene();
    // Bundles never reports, so Resources is not initialised and nothing starts; no time limit
    // steps in within these hundred frames.
    h.Step(100);
    EXPECT_THAT(Journal(), ElementsAre("closeAll@1", "storeAction@1", "Version.init@1", "Bundles.init@1"));
    EXPECT_FALSE(GameFrameEntry::IsStarted());
}

TEST_F(GameFrameworkLoadTest, TheStoredCallbacksDoNothingOnceTheStartupSceneIsGone) {
    EnterStartupScene();
    ASSERT_TRUE(sdk.action);
    engine::SceneManager::LoadScene("Other");
    h.Step();
    testing_support::LogCapture log;
    // The scene that stored the action is gone, so the call writes a log line and leaves name and
    // modules untouched.
    sdk.action("Tower");
    EXPECT_EQ(GlobalData::MineAppName, "-1");
    EXPECT_THAT(ModuleLabels(), IsEmpty());
    EXPECT_TRUE(log.Contains("启动场景已不在"));

    // A module that reports after the boot has gone reaches nothing.
    GlobalData::MineAppName = "Tower";
    Held().insert("Version");
    EnterStartupScene();
    engine::SceneManager::LoadScene("Other");
    h.Step();
    // The entry owns the module, so it is still there after the scene change. Its report must not
    // lead to Bundles being initialised for a boot that no longer exists.
    Module<Version>()->Complete();
    h.Step(3);
    EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(GameFrameworkLoadTest, RefusesAGameNameThatCannotBeAFolderName) {
    EnterStartupScene();
    testing_support::LogCapture log;
    // These names are a relative path step, contain a separator or contain a control character.
    // Each one logs a single error and changes nothing.
    for (const char* name : {".", "..", "a/b", "a\\b", "../Tower", "a\nb"}) {
        SCOPED_TRACE(name);
        log.Clear();
        sdk.action(name);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
        EXPECT_EQ(GlobalData::MineAppName, "-1");
        EXPECT_THAT(ModuleLabels(), IsEmpty());
    }
    // A refusal does not use the action up: a valid name given later still starts the boot.
    sdk.action("Proj_vhmqa");
    EXPECT_EQ(ModuleLabels().size(), 3u);
}

TEST_F(GameFrameworkLoadTest, ARequestWithoutANameTakesTheGameNameFromTheDataPath) {
    // The name comes from the folder that holds Data, here Tower. MineAppName keeps what the
    // request gave, and only MineGameName falls back to the path.
    engine::Device::SetFolders("/games/Tower/Data", "/persistent", "/streaming");
    EnterStartupScene();
    sdk.action("");
    EXPECT_EQ(GlobalData::MineAppName, "");
    EXPECT_EQ(AppSetting::MineGameName(), "Tower");
    EXPECT_EQ(ModuleLabels().size(), 3u);
}

// One row holds the inputs of an entry and what should follow. journal lists what comes after
// closeAll and storeAction; an empty errorLine means that no error may be logged.
struct EntryCase {
    const char* what;
    bool goMenu;
    const char* mineAppName;
    const char* menuScene;
    bool firstEntry;
    std::vector<std::string> journal;
    const char* activeScene;
    const char* errorLine;
};

TEST_F(GameFrameworkLoadTest, TheEntryChoosesBetweenMenuHubAndGame) {
    // MineAppName decides together with goMenu: -1 stands for no game, and 0 with the menu flag
    // leads to the menu scene. firstEntry matters where neither menu nor game applies: the first
    // entry waits, a later one opens the other engine's game.
    const std::vector<EntryCase> cases = {
        {"menu asked, no game: the hub's home",
         true,
         "-1",
         "Menu",
         false,
         {"hubHome@1"},
         "GameFrameworkLoad",
         ""},
        {"menu asked: the menu scene", true, "0", "Menu", false, {}, "Menu", ""},
        {"menu asked without a menu scene",
         true,
         "0",
         "",
         false,
         {},
         "GameFrameworkLoad",
         "游戏菜单场景是空的"},
        {"a game chosen: it starts at once",
         false,
         "Tower",
         "",
         false,
         {"Version.init@1", "Bundles.init@1"},
         "GameFrameworkLoad",
         ""},
        {"no game, first entry: waits", false, "-1", "", true, {}, "GameFrameworkLoad", ""},
        {"no game, later entry: the other engine's game",
         false,
         "-1",
         "",
         false,
         {"showUnion 2 Cocos@1"},
         "GameFrameworkLoad",
         ""},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one test body, so the engine's state is reset by hand. SetUp then
        // installs the services and registers the scenes again. Each row begins its frames afresh,
        // which is why the expected stamps are all 1.
        engine::ResetRegistry::ResetAll();
        SetUp();
        testing_support::Harness local;
        GameFrameEntry::IsGoGameMenu = c.goMenu;
        GameFrameEntry::GameMenuSceneName = c.menuScene;
        GlobalData::MineAppName = c.mineAppName;
        GlobalData::EngineType = 2;
        GlobalData::GameName = "Cocos";
        GameFrameworkLoad::IsFirstEnterLoadScene = c.firstEntry;
        testing_support::LogCapture log;
        GameFrameworkLoad::LoadScene();
        local.Step();
        std::vector<std::string> expected = {"closeAll@1", "storeAction@1"};
        expected.insert(expected.end(), c.journal.begin(), c.journal.end());
        EXPECT_EQ(Journal(), expected);
        // A scene asked for in the first frame becomes active in the next one, so the menu row
        // needs this second step.
        local.Step();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.activeScene);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), std::string(c.errorLine).empty() ? 0u : 1u);
        EXPECT_TRUE(log.Contains(c.errorLine));
        EXPECT_FALSE(GameFrameworkLoad::IsFirstEnterLoadScene);
        TearDown();
    }
}

TEST_F(GameFrameworkLoadTest, StartGameSwitchesOnceTheTransitionHasCoveredTheScreen) {
    int readyExit = 0;
    engine::SceneManager::LoadScene("Other");
    h.Step();
    MsgDispatcher::AddEventListener("ReadyExitGame", EventHandler([&readyExit](const MsgArgs*) {
                                        Note("ReadyExitGame");
                                        ++readyExit;
                                    }));
    // Set to the opposite of what StartGame leaves behind, so the check below proves that it is
    // cleared.
    GameFrameEntry::IsGoGameMenu = true;
    GameFrameEntry::StartGame("Tower", "Menu");
    // Two frames pass with the transition still open: the game name does not change before
    // FinishHide runs the switch.
    h.Step(2);
    EXPECT_THAT(Journal(), ElementsAre("hide@1"));
    EXPECT_EQ(GlobalData::MineAppName, "-1");
    presentation.FinishHide();
    EXPECT_THAT(Journal(), ElementsAre("hide@1", "ReadyExitGame@3", "hideBanner@3"));
    EXPECT_EQ(GameFrameEntry::GameMenuSceneName, "Menu");
    EXPECT_FALSE(GameFrameEntry::IsGoGameMenu);
    EXPECT_EQ(GlobalData::MineAppName, "Tower");
    h.Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameFrameworkLoad");
    EXPECT_EQ(Journal().back(), "Bundles.init@4");  // the chosen game starts at once

    // An empty menu scene keeps the one stored.
    GameFrameEntry::StartGame("Tower", "");
    presentation.FinishHide();
    EXPECT_EQ(GameFrameEntry::GameMenuSceneName, "Menu");
    EXPECT_EQ(readyExit, 2);
}

TEST_F(GameFrameworkLoadTest, BackToTheMenuGoesToTheHubOrToThisEnginesHome) {
    for (const bool homeOnThisEngine : {false, true}) {
        SCOPED_TRACE(homeOnThisEngine);
        Journal().clear();
        sdk.homeOnThisEngine = homeOnThisEngine;
        // Without this the second round would have two listeners and journal the event twice.
        MsgDispatcher::ClearEvent();
        MsgDispatcher::AddEventListener("ReadyExitGame",
                                        EventHandler([](const MsgArgs*) { Note("ReadyExitGame"); }));
        GameFrameEntry::IsGoGameMenu = false;
        GameFrameEntry::BackToGameGameMenu();
        presentation.FinishHide();
        const std::string frame = "@" + std::to_string(engine::Time::FrameCount());
        EXPECT_THAT(Journal(), ElementsAre("hide" + frame, "hideBanner" + frame, "ReadyExitGame" + frame));
        EXPECT_TRUE(GameFrameEntry::IsGoGameMenu);
        EXPECT_EQ(GlobalData::MineAppName, homeOnThisEngine ? "0" : "-1");
        h.Step();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameFrameworkLoad");
    }
}

TEST_F(GameFrameworkLoadTest, AnotherEnginesGameGoesThroughTheHubAndThisEngineIsRefused) {
    MsgDispatcher::AddEventListener("ReadyExitGame",
                                    EventHandler([](const MsgArgs*) { Note("ReadyExitGame"); }));
    testing_support::LogCapture log;
    // 1 is this engine's own type, so the call logs an error and neither raises the event nor
    // switches the scene.
    GameFrameEntry::StartOtherEngineGame(1, "Mine");
    h.Step();
    EXPECT_THAT(Journal(), IsEmpty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "GameFrameworkLoad");

    GlobalData::MineAppName = "Tower";
    GameFrameEntry::IsGoGameMenu = true;
    // Unlike StartGame, this raises ReadyExitGame and sets the data within the call, without
    // waiting for a transition.
    GameFrameEntry::StartOtherEngineGame(3, "Cocos");
    EXPECT_THAT(Journal(), ElementsAre("ReadyExitGame@1"));
    EXPECT_EQ(GlobalData::MineAppName, "-1");
    EXPECT_EQ(GlobalData::EngineType, 3);
    EXPECT_EQ(GlobalData::GameName, "Cocos");
    EXPECT_FALSE(GameFrameEntry::IsGoGameMenu);
    // As a first entry the scene would wait for the platform's action; as a later one with no game
    // it opens the other engine's game.
    GameFrameworkLoad::IsFirstEnterLoadScene = false;
    h.Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameFrameworkLoad");
    EXPECT_EQ(Journal().back(), "showUnion 3 Cocos@2");
}

TEST_F(GameFrameworkLoadTest, EnteringTheHomeScreenCountsAndAsksThePlatform) {
    // One second at the harness's step is 50 frames, hence the stamp 50 below.
    h.RunFor(1.0);
    GameFrameEntry::EnterHomeUI();
    GameFrameEntry::EnterHomeUI();
    EXPECT_EQ(GameFrameEntry::OpenHomeUITimes, 2);
    EXPECT_THAT(Journal(), ElementsAre("permissions 1 100@50", "updateDialog@50", "permissions 2 100@50",
                                       "updateDialog@50"));
}

TEST_F(GameFrameworkLoadTest, ResourcesModuleUpdateDrivesTheResourcesModuleAloneOnceStarted) {
    GameFrameEntry::GetModule<Version>();
    Resources* first = GameFrameEntry::GetModule<Resources>();
    GameFrameEntry::ResourcesModuleUpdate(0.02f, 0.02f);
    EXPECT_THAT(Journal(), IsEmpty());
    GameFrameEntry::Start();
    Journal().clear();
    // An empty callback is accepted. Version exists and has started too, but gets no update from
    // ResourcesModuleUpdate.
    GameFrameEntry::Initialize(*first, {});
    GameFrameEntry::ResourcesModuleUpdate(0.02f, 0.02f);
    EXPECT_THAT(Journal(), ElementsAre("Resources.init@0", "Resources.update@0"));

    // After the shut-down a fresh resources module is made, not initialised, and updated.
    GameFrameEntry::Shutdown();
    Journal().clear();
    // Shutdown leaves the entry marked as started, so this call goes through. The pointer first no
    // longer refers to a live module and must not be used again.
    GameFrameEntry::ResourcesModuleUpdate(0.02f, 0.02f);
    EXPECT_THAT(Journal(), ElementsAre("Resources.update@0"));
    EXPECT_THAT(ModuleLabels(), ElementsAre("Resources"));
    EXPECT_FALSE(Module<Resources>()->IsInitialized);
}

TEST_F(GameFrameworkLoadTest, ModulesByFullNameAreCheckedAsByClass) {
    // Whichever of the two calls runs first creates the module, and the other returns the same
    // instance.
    EXPECT_EQ(GameFrameEntry::GetModule("GameFramework.boot_test.Version"),
              GameFrameEntry::GetModule<Version>());
    EXPECT_THROW(GameFrameEntry::GetModule("Other.Version"), GameFrameworkException);
    EXPECT_THROW(GameFrameEntry::GetModule("GameFramework.NoSuchModule"), GameFrameworkException);
    // A registered class that is not a module.
    EXPECT_THROW(GameFrameEntry::GetModule("GameFramework.GameFrameworkLoad"), GameFrameworkException);
}

}  // namespace
