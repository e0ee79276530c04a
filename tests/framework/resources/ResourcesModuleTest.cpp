/*
 * Tests the module that turns asset and scene paths into bundle names and loads the bundles over
 * several frames. Requests for one name share a loader; the module starts loaders from its update
 * within a limited budget, and handlers are answered in a later frame with a record, or with null
 * on failure. A test places requests, steps the harness until the handlers have run, then compares
 * loader states, budget and the bundle manager's user counts. Groups, shutdown, damaged or missing
 * bundles and a full budget are covered too.
 */
#include "framework/resources/ResourcesModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Bundle.h"
#include "engine/Loop.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/TextAsset.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResLoaderGroup.h"
#include "tests/framework/resources/ResourcesTestWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using GameFramework::AssetBundleManager;
using GameFramework::GameFrameEntry;
using GameFramework::LoadState;
using GameFramework::ResArgs;
using GameFramework::ResLoader;
using GameFramework::ResLoaderGroup;
using GameFramework::ResLoadHelper;
using GameFramework::ResourcesInfo;
using GameFramework::ResourcesModule;
using GameFramework::SceneLoader;
using resources_test::Received;
using resources_test::ResourcesWorld;
using ::testing::ElementsAre;
using testing_support::LogCapture;
using testing_support::PackedFixture;

namespace {

TEST(ResourcesNamingTest, PathsBecomeBundleNames) {
    struct Case {
        const char* path;
        const char* asset;
        const char* scene;
    };
    // An asset name is the path in lower case, with its extension kept, plus ".bundle". A scene
    // name also gets "scene/" in front and ends in ".scene.bundle".
    const Case cases[] = {
        {"Prefabs/Ball.prefab", "prefabs/ball.prefab.bundle", "scene/prefabs/ball.prefab.scene.bundle"},
        {"Data/Config", "data/config.bundle", "scene/data/config.scene.bundle"},
        {"Levels/Main", "levels/main.bundle", "scene/levels/main.scene.bundle"},
        {"MineGameMain", "minegamemain.bundle", "scene/minegamemain.scene.bundle"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourcesModule::AssetBundleName(c.path), c.asset);
        EXPECT_EQ(ResourcesModule::SceneBundleName(c.path), c.scene);
    }
    // The scene's own name is the part after the last slash and keeps its case, since it is
    // compared with the active scene's name and not with a bundle.
    EXPECT_EQ(ResourcesModule::SceneNameOf("Levels/Main"), "Main");
    EXPECT_EQ(ResourcesModule::SceneNameOf("MineGameMain"), "MineGameMain");
}

TEST(ResourcesNamingTest, EachRequestFormsItsBundleNameAndTheFacadeItsFolder) {
    testing_support::Harness h;
    // The frame loop is not stepped in this test. The loader exists as soon as the request
    // returns, so the names can be checked without waiting for a load.
    ResourcesModule& module = *GameFrameEntry::GetModule<ResourcesModule>();
    struct Case {
        std::function<void()> request;
        const char* bundle;
    };
    // LoadPrefab adds ".prefab" before ".bundle", and LoadAssetNoExtName adds nothing. The helper
    // calls also put a folder in front: "Ball" becomes "prefabs/ball.prefab.bundle" or
    // "model/ball.prefab.bundle".
    const Case cases[] = {
        {[&] { module.LoadPrefab("Prefabs/Ball"); }, "prefabs/ball.prefab.bundle"},
        {[&] { module.LoadAsset("Data/Config"); }, "data/config.bundle"},
        {[&] { module.LoadAssetNoExtName("Data/Config"); }, "data/config"},
        {[&] { module.LoadScene("Levels/Main"); }, "scene/levels/main.scene.bundle"},
        {[] { ResLoadHelper::LoadPrefab("Ball"); }, "prefabs/ball.prefab.bundle"},
        {[] { ResLoadHelper::LoadModelPrefab("Ball"); }, "model/ball.prefab.bundle"},
        {[] { ResLoadHelper::LoadMaterial("Red"); }, "materials/red.mat.bundle"},
        {[] { ResLoadHelper::LoadTexture("Sky"); }, "textures/sky.bundle"},
        {[] { ResLoadHelper::LoadAsset("data/config"); }, "data/config.bundle"},
        {[] { ResLoadHelper::LoadAssetNoExtName("UI/Root.prefab.bundle"); }, "ui/root.prefab.bundle"},
        {[] { ResLoadHelper::LoadScene("MineGameMain"); }, "scene/minegamemain.scene.bundle"},
    };
    for (const Case& c : cases) {
        const std::size_t before = module.LoaderCount();
        c.request();
        EXPECT_NE(module.FindLoader(c.bundle), nullptr) << c.bundle;
        // At most one more, because some requests form a name that already has a loader. The
        // helper's "Ball" and the module's "Prefabs/Ball" meet in one loader, so the count stays
        // as it was.
        EXPECT_LE(module.LoaderCount(), before + 1) << c.bundle;
    }
    // The cast succeeds only if the request made a scene loader; an asset loader under this name
    // would give null here.
    auto scene = std::dynamic_pointer_cast<SceneLoader>(module.FindLoader("scene/levels/main.scene.bundle"));
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->sceneName(), "Main");
}

class ResourcesModuleTest : public ::testing::Test {
protected:
    // The order of these members matters: the world is built from the harness and the packed
    // bundles, and the module is taken from the world. The module reference ends with the module,
    // so a test that shuts it down must fetch the new one from the world.
    testing_support::Harness h;
    const PackedFixture& packed = PackedFixture::Shared("bundles");
    ResourcesWorld world{h, packed};
    ResourcesModule& module = world.Module();
};

TEST_F(ResourcesModuleTest, RequestsOfOneFrameShareOneLoadAndOneRecord) {
    Received got;
    const auto first = module.LoadAsset("Data/Config", got.Handler(), ResArgs{std::string("first")});
    // Differs from the first path in case only, so both form "data/config.bundle" and get the same
    // loader.
    const auto second = module.LoadAsset("data/config", got.Handler(), ResArgs{std::string("second")});
    EXPECT_EQ(first, second);
    EXPECT_TRUE(module.IsBusy());
    // Counts loaders and not requests, so two requests for one bundle leave one waiting.
    EXPECT_EQ(module.WaitingCount(), 1u);

    h.Step();
    EXPECT_EQ(first->state(), LoadState::State_Loading);
    EXPECT_EQ(module.LoadBudget(), ResourcesModule::kLoadBudget - 1);
    // A third request before completion joins the same load.
    module.LoadAsset("Data/Config", got.Handler());
    ASSERT_TRUE(world.RunUntil([&] { return got.Count() == 3; }));

    EXPECT_EQ(got.records[0], got.records[1]);
    EXPECT_EQ(got.records[1], got.records[2]);
    const std::shared_ptr<ResourcesInfo>& record = got.records[0];
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bundleName, "data/config.bundle");
    EXPECT_TRUE(record->isReady());
    EXPECT_EQ(module.GetBundleInfo("data/config.bundle"), record);
    // The args are those of the last request before the load.
    EXPECT_EQ(record->GetArg<std::string>(), std::nullopt);
    auto level = record->LoadAsset<engine::TextAsset>(nullptr, "LevelConfig");
    ASSERT_TRUE(level);
    // One bundle load: the bundle manager counts one user.
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("data/config.bundle")->m_ReferencedCount, 1);
    EXPECT_FALSE(module.IsBusy());
    EXPECT_EQ(module.LoadBudget(), ResourcesModule::kLoadBudget);

    // A request after completion is answered in the next frame, with the same record, no new load.
    Received later;
    module.LoadAsset("Data/Config", later.Handler());
    // Read right after the request, to show that the handler runs one frame later and not inside
    // the LoadAsset call.
    const int asked = engine::Time::FrameCount();
    h.Step();
    ASSERT_EQ(later.Count(), 1u);
    EXPECT_EQ(later.frames[0], asked + 1);
    EXPECT_EQ(later.records[0], record);
    EXPECT_EQ(got.Count(), 3u);
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("data/config.bundle")->m_ReferencedCount, 1);
    // Answering a completed loader takes no budget, so none comes back either.
    EXPECT_EQ(module.LoadBudget(), ResourcesModule::kLoadBudget);
}

TEST_F(ResourcesModuleTest, TemplatesAndArgsReachTheCaller) {
    Received got;
    module.LoadPrefab("Prefabs/Ball", got.Handler(), ResArgs{3, std::string("three")});
    ASSERT_TRUE(world.RunUntil([&] { return got.Count() == 1; }));
    ASSERT_TRUE(got.records[0]);
    EXPECT_EQ(got.records[0]->GetArg<int>(), 3);
    engine::SceneObject* ball = got.records[0]->Instantiate();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Name(), "Ball");
}

TEST_F(ResourcesModuleTest, UnloadingTwiceWarnsAndTheNextRequestLoadsAgain) {
    Received got;
    module.LoadAsset("Data/Config", got.Handler());
    ASSERT_TRUE(world.RunUntil([&] { return got.Count() == 1; }));
    const std::shared_ptr<ResourcesInfo> record = got.records[0];
    // Held across the unload to check that the later request reuses this loader and does not make
    // another.
    const auto loader = module.FindLoader("data/config.bundle");

    LogCapture log;
    module.UnloadUnusedBundle("Data/Config");
    EXPECT_TRUE(record->IsReleased());
    EXPECT_EQ(module.GetBundleInfo("data/config.bundle"), nullptr);
    EXPECT_EQ(loader->state(), LoadState::State_None);
    EXPECT_EQ(loader->result(), nullptr);
    // The record is released at once, but the bundle beneath it only joins the bundle manager's
    // pending unloads.
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 1);

    // The two calls fail for different reasons. By path there is no record left to find, and by
    // record the one passed in is already released. Hence two different warnings, and still one
    // pending unload.
    module.UnloadUnusedBundle("Data/Config");
    module.UnloadUnusedBundle(record);
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning),
                ElementsAre("卸载资源失败，未找到资源：[data/config.bundle]",
                            "卸载资源失败,资源已经被释放了[data/config.bundle]"));
    EXPECT_TRUE(log.Contains("准备卸载资源：[data/config.bundle]"));
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 1);

    // The same loader loads again; within the countdown the bundle manager takes its bundle back.
    Received again;
    module.LoadAsset("Data/Config", again.Handler());
    ASSERT_TRUE(world.RunUntil([&] { return again.Count() == 1; }));
    EXPECT_EQ(module.FindLoader("data/config.bundle"), loader);
    ASSERT_TRUE(again.records[0]);
    // The loader is reused but the record is not: the old one stays released for whoever still
    // holds it, and the new request gets its own.
    EXPECT_NE(again.records[0], record);
    EXPECT_FALSE(again.records[0]->IsReleased());
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 0);
}

TEST_F(ResourcesModuleTest, UnloadingABundleLoadedAsItsVariantReleasesTheVariant) {
    Received got;
    module.LoadAsset("Textures/icon.png", got.Handler());
    ASSERT_TRUE(world.RunUntil([&] { return got.Count() == 1; }));
    ASSERT_TRUE(got.records[0]);
    // The request named no variant, yet the bundle is held under its name with ".hd" at the end.
    const auto loaded = AssetBundleManager::GetLoadedAssetBundle("textures/icon.png.bundle.hd");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_ReferencedCount, 1);

    LogCapture log;
    // Unloading is asked for with the plain path and has to reach the ".hd" bundle. If it released
    // the plain name, the count checked next would stay at 1.
    module.UnloadUnusedBundle("Textures/icon.png");
    EXPECT_EQ(loaded->m_ReferencedCount, 0);
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 1);
    // Steps on long enough for the pending unload to be carried out, since dropping the last user
    // alone does not unload the bundle.
    h.RunFor(61.0);
    EXPECT_TRUE(log.Contains("textures/icon.png.bundle.hd has been unloaded successfully"));
}

TEST_F(ResourcesModuleTest, FailedLoadsEndInTheErrorStateAndAnswerWithNothing) {
    Received got;
    LogCapture log;
    const auto missing = module.LoadAsset("Prefabs/Missing", got.Handler());
    // The handler also runs when a load fails, with a null record, so callers have to check what
    // they are given.
    ASSERT_TRUE(world.RunUntil([&] { return got.Count() == 1; }));
    EXPECT_EQ(got.records[0], nullptr);
    EXPECT_EQ(missing->state(), LoadState::State_Error);
    // The error state counts as complete. The budget checked further down must be full again, or
    // failed loads would use it up one by one.
    EXPECT_TRUE(missing->isComplete());
    EXPECT_TRUE(log.Contains("Cant load AB : prefabs/missing.bundle"));
    EXPECT_TRUE(log.Contains("加载资源发生错误"));
    EXPECT_EQ(module.LoadBudget(), ResourcesModule::kLoadBudget);
    EXPECT_FALSE(module.IsBusy());

    // Later requests hear of it in the next frame instead of waiting for ever.
    module.LoadAsset("Prefabs/Missing", got.Handler());
    h.Step();
    ASSERT_EQ(got.Count(), 2u);
    EXPECT_EQ(got.records[1], nullptr);
    // The repeated request started no load and took no unit, so none may be given back either.
    EXPECT_EQ(module.LoadBudget(), ResourcesModule::kLoadBudget);
    EXPECT_EQ(module.GetBundleInfo("prefabs/missing.bundle"), nullptr);
}

TEST_F(ResourcesModuleTest, ADamagedBundleFileFailsItsLoad) {
    // A copy of the build whose config bundle is damaged; the list keeps its size.
    testing_support::TempFolder folder;
    const std::string bundleFolder = folder.Text();
    for (const auto& [name, element] : packed.List().DicPatchInfo()) {
        std::filesystem::copy_file(packed.BundleFolder() + element.ObfuscatorName,
                                   bundleFolder + element.ObfuscatorName);
    }
    const std::string configFile =
        bundleFolder + packed.List().DicPatchInfo().at("data/config.bundle").ObfuscatorName;
    // Taken before the file is opened for writing, because opening with trunc cuts it to nothing.
    // The same number of bytes is then written, so the file differs in content but not in length.
    const auto size = std::filesystem::file_size(configFile);
    std::ofstream(configFile, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
    auto services = std::make_shared<GameFramework::BundleServices>(bundleFolder);
    services->ReadStreamingPatchManifest(packed.List().ToText());
    // Swapped in before the request, so the load reads from the copied folder. The shared packed
    // bundles stay intact for the other tests.
    module.bundleServices = services;

    Received got;
    LogCapture log;
    module.LoadAsset("Data/Config", got.Handler());
    ASSERT_TRUE(world.RunUntil([&] { return got.Count() == 1; }));
    EXPECT_EQ(got.records[0], nullptr);
    EXPECT_EQ(module.FindLoader("data/config.bundle")->state(), LoadState::State_Error);
    EXPECT_TRUE(log.Contains("is not a valid asset bundle"));
}

TEST_F(ResourcesModuleTest, LoadersOfTheOtherKindAreRefused) {
    Received asset;
    // Puts an asset loader under the name that the scene request below will form.
    module.LoadAssetNoExtName("scene/levels/main.scene.bundle", asset.Handler());
    ASSERT_TRUE(world.RunUntil([&] { return asset.Count() == 1; }));
    ASSERT_TRUE(asset.records[0]);

    // The scene of that bundle name: an error line and an answer with nothing, nothing loaded.
    Received scene;
    LogCapture log;
    const auto refused = module.LoadScene("Levels/Main", scene.Handler());
    EXPECT_EQ(refused->state(), LoadState::State_Error);
    // The refused request gets a loader of its own that is not stored under the name, so the
    // lookup still finds the asset loader.
    EXPECT_NE(module.FindLoader("scene/levels/main.scene.bundle"), refused);
    // Even a refusal is answered in the next frame and not during the request.
    h.Step();
    ASSERT_EQ(scene.Count(), 1u);
    EXPECT_EQ(scene.records[0], nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "Main");

    // And the other way round: an asset request under a scene loader's name loads no scene.
    Received sceneLoaded;
    module.LoadScene("Other", sceneLoaded.Handler());
    ASSERT_TRUE(world.RunUntil([&] { return sceneLoaded.Count() == 1; }));
    Received wrong;
    // Forms exactly the name under which the scene "Other" was loaded above.
    module.LoadAssetNoExtName("scene/other.scene.bundle", wrong.Handler());
    h.Step();
    ASSERT_EQ(wrong.Count(), 1u);
    EXPECT_EQ(wrong.records[0], nullptr);
    EXPECT_EQ(module.LoadBudget(), ResourcesModule::kLoadBudget);
}

TEST_F(ResourcesModuleTest, EverySceneRequestLoadsTheSceneAgainWithItsProgress) {
    std::vector<float> progress;
    int done = 0;
    LogCapture log;
    // A scene load hands its caller a null record even when it succeeds. For scenes the loader's
    // state, and not the record, tells success from failure.
    const auto loader = module.LoadScene(
        "Levels/Main",
        [&](const std::shared_ptr<ResourcesInfo>& info) {
            EXPECT_EQ(info, nullptr);
            ++done;
        },
        false, [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(world.RunUntil([&] { return done == 1; }));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    // ASSERT stops the test before back() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    // Progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(log.Contains("Finished loading scene Main in "));
    EXPECT_TRUE(log.Contains("当前场景 Main"));
    EXPECT_EQ(loader->state(), LoadState::State_Complete);

    // Both runs append to the same vector, so it has to grow past this size to show that the
    // second request reported progress as well.
    const std::size_t firstRun = progress.size();
    module.LoadScene(
        "Levels/Main", [&](const std::shared_ptr<ResourcesInfo>&) { ++done; }, false,
        [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(world.RunUntil([&] { return done == 2; }));
    EXPECT_GT(progress.size(), firstRun);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(module.LoadBudget(), ResourcesModule::kLoadBudget);
    // Both loads read the scene bundle once; the loads after the first take it as loaded.
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("scene/levels/main.scene.bundle")->m_ReferencedCount,
              2);
}

TEST_F(ResourcesModuleTest, AMissingSceneEndsItsLoadWithNothing) {
    int done = 0;
    std::vector<float> progress;
    LogCapture log;
    module.LoadScene(
        "Levels/Nowhere",
        [&](const std::shared_ptr<ResourcesInfo>& info) {
            EXPECT_EQ(info, nullptr);
            ++done;
        },
        false, [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(world.RunUntil([&] { return done == 1; }));
    // The progress still ends with 1, before the callers hear of the failure.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    // The null record alone would look like a successful scene load; the error state tells them
    // apart.
    EXPECT_EQ(module.FindLoader("scene/levels/nowhere.scene.bundle")->state(), LoadState::State_Error);
    EXPECT_TRUE(log.Contains("Cant load AB : scene/levels/nowhere.scene.bundle"));
}

TEST_F(ResourcesModuleTest, ShutDownForgetsTheLoadersAndANewModuleStartsAfresh) {
    Received got;
    module.LoadAsset("Data/Config", got.Handler());
    ASSERT_TRUE(world.RunUntil([&] { return got.Count() == 1; }));
    const auto oldLoader = module.FindLoader("data/config.bundle");

    // A load in flight when the module goes ends without reaching it.
    Received inFlight;
    module.LoadPrefab("Prefabs/Ball", inFlight.Handler());
    // One step gets the prefab load under way, so the shutdown meets it in flight.
    h.Step();
    // The fixture's module reference must not be used from here on; the test goes on with the new
    // module further down.
    GameFrameEntry::ShutdownModule<ResourcesModule>();
    EXPECT_EQ(GameFrameEntry::HaveModule<ResourcesModule>(), nullptr);
    // The test still holds the old loader, which outlives its module. Its owner has to be cleared,
    // or it would point at a module that is gone.
    EXPECT_EQ(oldLoader->owner(), nullptr);
    // Extra frames, so that a second answer from the abandoned load would be counted.
    h.Step(3);
    EXPECT_EQ(inFlight.Count(), 1u);

    world.StartModule();
    ResourcesModule& fresh = world.Module();
    EXPECT_EQ(fresh.LoaderCount(), 0u);
    EXPECT_EQ(fresh.GetBundleInfo("data/config.bundle"), nullptr);
    Received again;
    fresh.LoadAsset("Data/Config", again.Handler());
    // The new module makes its own loader for the same name instead of finding the old one.
    EXPECT_NE(fresh.FindLoader("data/config.bundle"), oldLoader);
    ASSERT_TRUE(world.RunUntil([&] { return again.Count() == 1; }));
    ASSERT_TRUE(again.records[0]);
    EXPECT_EQ(fresh.GetBundleInfo("data/config.bundle"), again.records[0]);
}

TEST_F(ResourcesModuleTest, AShutDownAfterTheRoutineStepAnswersEveryWaitingLoadWithNothing) {
    Received inFlight;
    Received waiting;
    module.LoadPrefab("Prefabs/Ball", inFlight.Handler());
    h.Step();
    const auto read = AssetBundleManager::GetAssetBundleWWW("prefabs/ball.prefab.bundle");
    ASSERT_NE(read, nullptr);
    // Keeps the prefab's read from finishing, so that its load is still open when the shutdown
    // comes.
    read->Hold();
    // Asked after the step, so it is a frame behind the prefab and the shutdown meets two loads at
    // different stages.
    module.LoadAsset("Data/Config", waiting.Handler());
    // From LateUpdate, as the game's exit does it: the routines of this frame have run, and the
    // bundle manager's host, which runs them, goes at the end of the frame.
    engine::Loop::AddHook(engine::FrameStep::LateUpdate, [] {
        // The hook runs again in the later steps; the check keeps it from shutting things down a
        // second time.
        if (GameFrameEntry::HaveModule<ResourcesModule>() != nullptr) {
            GameFrameEntry::Shutdown();
            AssetBundleManager::Shutdown();
        }
    });
    h.Step();
    ASSERT_EQ(inFlight.Count(), 1u);
    EXPECT_EQ(inFlight.records[0], nullptr);
    ASSERT_EQ(waiting.Count(), 1u);
    EXPECT_EQ(waiting.records[0], nullptr);
    // Further frames must not bring a second answer to either handler.
    h.Step(3);
    EXPECT_EQ(inFlight.Count(), 1u);
    EXPECT_EQ(waiting.Count(), 1u);
}

TEST_F(ResourcesModuleTest, GroupsWaitForAllTheirLoads) {
    ResLoaderGroup group;
    int each = 0;
    group.OnCompleteOneCall([&] { ++each; });
    group.Add("Data/Config");
    // A path added twice makes one entry, so four Add calls leave three loads.
    group.Add("Data/Config");
    group.Add("Prefabs/Ball.prefab");
    group.Add("Prefabs/Missing.prefab");
    EXPECT_TRUE(group.Exist("Data/Config"));
    // The group keeps paths as they were given, case included, although the module would form the
    // same bundle name from both spellings.
    EXPECT_FALSE(group.Exist("data/config"));
    EXPECT_EQ(group.loadName_loaderProxyDic().size(), 3u);

    const engine::Task<> wait = group.SetUpWaitComplete();
    EXPECT_FALSE(wait.IsDone());
    int settledAt = -1;
    wait.ContinueWith([&](const engine::Task<>&) { settledAt = engine::Time::FrameCount(); });
    int lastLoadAt = -1;
    // Replaces the handler set above and does not join it. With both in place the three loads
    // would count 6 and not 3.
    group.OnCompleteOneCall([&] {
        ++each;
        lastLoadAt = engine::Time::FrameCount();
    });
    ASSERT_TRUE(world.RunUntil([&] { return wait.IsDone(); }));
    EXPECT_TRUE(wait.IsSucceeded());
    EXPECT_EQ(each, 3);
    // The task settles in the same frame as the last load, with no extra frame in between.
    EXPECT_EQ(settledAt, lastLoadAt);
    EXPECT_TRUE(group.isComplete());
    ASSERT_EQ(group.dicResources().size(), 3u);
    EXPECT_TRUE(group.dicResources().at("Prefabs/Ball.prefab"));
    // A failed load still has its entry, with a null record, and does not make the wait fail.
    EXPECT_EQ(group.dicResources().at("Prefabs/Missing.prefab"), nullptr);

    // A complete group settles at once.
    EXPECT_TRUE(group.SetUpWaitComplete().IsDone());
    // A group without loads has nothing to wait for and is settled from the start.
    EXPECT_TRUE(ResLoaderGroup().SetUpWaitComplete().IsDone());
}

TEST_F(ResourcesModuleTest, AGroupOverLoadsAlreadyCompleteWaitsForTheirRecords) {
    Received first;
    module.LoadAsset("Data/Config", first.Handler());
    ASSERT_TRUE(world.RunUntil([&] { return first.Count() == 1; }));

    ResLoaderGroup group;
    // The loader is already complete, but its record reaches the group through a later answer.
    // Were the wait to settle at once, dicResources would still be empty.
    group.Add("Data/Config");
    const engine::Task<> wait = group.SetUpWaitComplete();
    ASSERT_TRUE(world.RunUntil([&] { return wait.IsDone(); }));
    // Checked first because at() throws for a missing key.
    ASSERT_EQ(group.dicResources().count("Data/Config"), 1u);
    EXPECT_EQ(group.dicResources().at("Data/Config"), first.records[0]);
}

// A content folder of 101 text files, packed once for the run.
const PackedFixture& HundredAndOneBundles() {
    // Declared before the fixture, whose initializer writes into it. Function statics are
    // destroyed in reverse order, so the folder also outlives the fixture.
    static const testing_support::TempFolder content;
    static const PackedFixture packed = [] {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the folder is packed.
        std::ofstream(content.File("pack.json")) << R"({"game": "ManyGame"})";
        std::filesystem::create_directories(content.File("Data"));
        // The <= is deliberate: with a budget of 100 it runs from 0 to 100 and makes 101 files,
        // one more than can load at once.
        for (int i = 0; i <= ResourcesModule::kLoadBudget; ++i) {
            std::ofstream(content.File("Data/t" + std::to_string(i) + ".txt")) << i;
        }
        return PackedFixture::FromFolder(content.Path().string());
    }();
    return packed;
}

TEST(ResourcesBudgetTest, TheHundredAndFirstLoadWaitsForAFreeUnit) {
    testing_support::Harness h;
    // The game name has to match the one written to pack.json above.
    ResourcesWorld world(h, HundredAndOneBundles(), "ManyGame");
    ResourcesModule& module = world.Module();
    int done = 0;
    const auto handler = [&](const std::shared_ptr<ResourcesInfo>& info) {
        EXPECT_TRUE(info);
        ++done;
    };
    for (int i = 0; i <= ResourcesModule::kLoadBudget; ++i) {
        module.LoadAsset("Data/t" + std::to_string(i) + ".txt", handler);
    }
    // One step starts the 101 loaders, but 100 of them take the whole budget, so one is left
    // pending.
    h.Step();
    EXPECT_EQ(module.LoadBudget(), 0);
    EXPECT_EQ(module.RunningCount(), 101u);
    EXPECT_EQ(module.PendingCount(), 1u);
    const auto last = module.FindLoader("data/t100.txt.bundle");
    // The last loader counts as loading although it holds no unit yet; the missing read below
    // shows that its bundle has not been asked for.
    EXPECT_EQ(last->state(), LoadState::State_Loading);
    EXPECT_EQ(AssetBundleManager::GetAssetBundleWWW("data/t100.txt.bundle"), nullptr);

    // The first hundred complete in one frame; the last begins in the next update.
    ASSERT_TRUE(world.RunUntil([&] { return done == 100; }));
    EXPECT_EQ(last->result(), nullptr);
    EXPECT_EQ(module.PendingCount(), 1u);
    ASSERT_TRUE(world.RunUntil([&] { return done == 101; }));
    EXPECT_EQ(module.LoadBudget(), ResourcesModule::kLoadBudget);
    EXPECT_FALSE(module.IsBusy());

    // Answering completed loaders again gives no budget beyond the limit.
    for (int i = 0; i <= ResourcesModule::kLoadBudget; ++i) {
        module.LoadAsset("Data/t" + std::to_string(i) + ".txt", handler);
    }
    h.Step();
    // 101 answers from the first round and 101 from this one, which arrive in a single step
    // because nothing is loaded again.
    EXPECT_EQ(done, 202);
    EXPECT_EQ(module.LoadBudget(), ResourcesModule::kLoadBudget);
}

}  // namespace
