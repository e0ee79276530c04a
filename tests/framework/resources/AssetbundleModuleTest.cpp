/*
 * Runs AssetbundleModule against a packed fixture build whose bundle services are installed as the
 * bundle manager's source. A load returns a task, and frames pass when the harness is stepped, so
 * a test starts its loads, steps with Settle until a task is done, and then looks at the result,
 * the module's cache, the manager's reference counts or the captured log. The callback forms are
 * driven by a fixed number of steps instead. The two lifecycle tests build their own module,
 * because they call its start and shutdown directly; the others take an initialised one from
 * Ready().
 */
#include "framework/resources/AssetbundleModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AudioClip.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ShaderVariantCollection.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/AssetBundleManager.h"
#include "tests/framework/resources/BundleBuildForTests.h"
#include "tests/support/LogCapture.h"

using GameFramework::AppSetting;
using GameFramework::AssetBundleManager;
using GameFramework::AssetbundleModule;
using GameFramework::GameFrameEntry;
using resources_test::CopiedBuild;
using resources_test::InstalledServices;
using resources_test::Settle;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::LogCapture;
using testing_support::PackedFixture;

namespace {

// Opens the module's lifecycle to the tests.
class OpenModule : public AssetbundleModule {
public:
    using AssetbundleModule::OnInit;
    using AssetbundleModule::OnShutdown;
};

// Gives -1 for a bundle the manager has no record of, so that "not loaded" can be told apart from
// a loaded bundle whose count is zero.
int CountOf(const std::string& bundle) {
    const auto record = AssetBundleManager::GetLoadedAssetBundle(bundle);
    return record ? record->m_ReferencedCount : -1;
}

// Installs the shared packed build for each test. The protected constructor lets the default one
// look the build up once and hand the same object on to the services.
class ModuleTest : public ::testing::Test {
protected:
    ModuleTest() : ModuleTest(PackedFixture::Shared("bundles")) {}
    explicit ModuleTest(const PackedFixture& packed) : services_(packed) {
        // The game name is also the name of the manifest bundle in the build, so it must be set
        // before the module starts and looks for its manifest.
        AppSetting::SetMineGameName("FixtureGame");
    }

    // The module from the entry, initialised.
    AssetbundleModule& Ready() {
        // ReadyModule gives null when the start has not completed after 20 frames. The expectation
        // records that, while the returned reference comes from the entry, so a timeout fails the
        // test without dereferencing the null pointer.
        AssetbundleModule* module = resources_test::ReadyModule(h);
        EXPECT_NE(module, nullptr);
        return *GameFrameEntry::GetModule<AssetbundleModule>();
    }

    // Declared before the services, so it is built first and destroyed last: the services take
    // themselves out of the bundle manager while the harness still exists.
    testing_support::Harness h;
    InstalledServices services_;
};

// Follows one module through start, a repeated start, shutdown and a new start, counting the calls
// of InitializeOver at each stage.
TEST_F(ModuleTest, InitialisingLoadsTheManifestAndCompletesTwoFramesLater) {
    OpenModule module;
    int completions = 0;
    module.InitializeOver = [&completions] {
        ++completions;
    };
    LogCapture log;
    module.OnInit();
    EXPECT_EQ(AssetBundleManager::logMode, AssetBundleManager::LogMode::JustErrors);
    ASSERT_NE(AssetBundleManager::Instance(), nullptr);
    // The wait ends when IsInitialized turns true, and the two steps below count from there: no
    // completion after the first, one after the second. Setting the flag and calling
    // InitializeOver are thus separate moments, and code that polls the flag runs ahead of the
    // callback.
    EXPECT_TRUE(h.RunUntil([&module] { return module.IsInitialized; }, 10));
    EXPECT_NE(AssetBundleManager::AssetBundleManifestObject, nullptr);
    EXPECT_EQ(completions, 0);
    h.Step();
    EXPECT_EQ(completions, 0);
    h.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains("AssetbundleModule初始化完成"));
    EXPECT_FALSE(log.Contains("[AssetBundleManager]"));

    // Once initialised: at once.
    module.OnInit();
    // The count goes from 1 to 2 with no step in between, so the callback has run inside OnInit.
    EXPECT_EQ(completions, 2);

    module.AddSprite("s", nullptr);
    module.AddCacheObject("k", std::make_shared<engine::TextAsset>("t", "x"));
    // The flag and the cache must be cleared by the time this returns. The manager's instance is
    // checked one step later, so its removal may take until the next frame.
    module.OnShutdown();
    EXPECT_FALSE(module.IsInitialized);
    EXPECT_EQ(module.GetCacheObject("k"), nullptr);
    h.Step();
    EXPECT_EQ(AssetBundleManager::Instance(), nullptr);

    // A new start begins from the beginning.
    module.OnInit();
    EXPECT_NE(AssetBundleManager::ManagerObject(), nullptr);
    // The third completion comes from the callback set at the top of the test, so a shutdown must
    // leave InitializeOver in place.
    EXPECT_TRUE(h.RunUntil([&completions] { return completions == 3; }, 10));
}

TEST_F(ModuleTest, AShutDownDuringTheManifestLoadLeavesTheStartUnfinished) {
    // Lives outside the block because the callback holds it by reference and the last steps run
    // after the module is destroyed.
    bool completed = false;
    {
        OpenModule module;
        module.InitializeOver = [&completed] {
            completed = true;
        };
        module.OnInit();
        // No frame has passed since OnInit, so the start is still pending. The five steps after
        // this would complete it if the shutdown did not cancel it.
        module.OnShutdown();
        h.Step(5);
        EXPECT_FALSE(module.IsInitialized);
        module.OnInit();
    }
    // The module is gone while its start runs; the start ends quietly.
    h.Step(5);
    EXPECT_FALSE(completed);
}

TEST_F(ModuleTest, WithoutAManifestTheStartStillCompletesAndLoadsEndWithNothing) {
    CopiedBuild build(PackedFixture::Shared("bundles"));
    // Takes the entry out of the copied list; the file itself stays in the folder. Without the
    // entry the manifest bundle cannot be found by name.
    build.Remove("FixtureGame");
    // Replaces the source that the fixture installed, and has to come before Ready(), which starts
    // the load of the manifest. Declared after the copied build, it is also destroyed before the
    // folder it reads from.
    InstalledServices services(build.Folder(), build.List());
    AssetbundleModule& module = Ready();
    EXPECT_EQ(AssetBundleManager::AssetBundleManifestObject, nullptr);
    LogCapture log;
    const auto text = module.LoadAsset<engine::TextAsset>("Data/Config", "LevelConfig");
    ASSERT_TRUE(Settle(h, text));
    // Result() points at the task's value, and that value is itself a pointer to the asset. A load
    // that finds nothing therefore ends as done, with a null asset inside.
    EXPECT_EQ(*text.Result(), nullptr);
    EXPECT_TRUE(log.Contains("加载资源失败:data/config.bundle  AssName:LevelConfig"));
}

TEST_F(ModuleTest, LoadsEveryAssetKindByFolderAndName) {
    AssetbundleModule& module = Ready();

    // Data/Config is one bundle with several assets, so the asset name picks the one wanted.
    // Textures/icon.png shows the other shape: the bundle name keeps the file's extension and the
    // asset name drops it.
    const auto config = module.LoadAsset<engine::TextAsset>("Data/Config", "LevelConfig");
    const auto texture = module.LoadAsset<engine::Texture2D>("Textures/icon.png", "icon");
    const auto sound = module.LoadAsset<engine::AudioClip>("Sounds/click.mp3", "click");
    const auto shaders =
        module.LoadAsset<engine::ShaderVariantCollection>("Shaders/Warmup.shadervariants", "Warmup");
    // Materials and atlases are asked for by asset name alone, and the module adds the folder and
    // extension: "Red" leads to materials/red.mat.bundle and "Game" to
    // uiatlas/game.spriteatlas.bundle. A prefab is given by path, and its last part, "Ball",
    // becomes the asset name.
    const auto material = module.LoadMaterial("Red");
    const auto atlas = module.LoadSpriteAtlas("Game");
    const auto ball = module.LoadPrefab("Prefabs/Ball");
    // Waits for the last of the seven loads; the loop below requires the six asked for earlier to
    // be finished by then.
    ASSERT_TRUE(Settle(h, ball));
    for (bool done : {config.IsDone(), texture.IsDone(), sound.IsDone(), shaders.IsDone(), material.IsDone(),
                      atlas.IsDone()}) {
        EXPECT_TRUE(done);
    }
    ASSERT_NE(*config.Result(), nullptr);
    EXPECT_THAT((*config.Result())->Text(), HasSubstr("loadLevel_A"));
    // The texture bundle has a variant, which stands in for it (no active variant is named).
    ASSERT_NE(*texture.Result(), nullptr);
    EXPECT_EQ((*texture.Result())->Width(), 4);
    ASSERT_NE(*sound.Result(), nullptr);
    EXPECT_FLOAT_EQ((*sound.Result())->Length(), 0.25f);
    ASSERT_NE(*shaders.Result(), nullptr);
    EXPECT_EQ((*shaders.Result())->ShaderCount(), 2);
    ASSERT_NE(*material.Result(), nullptr);
    EXPECT_EQ((*material.Result())->Shader(), "Unlit/Color");
    ASSERT_NE(*atlas.Result(), nullptr);
    EXPECT_NE((*atlas.Result())->GetSprite("coin"), nullptr);
    // The prefab task carries a scene object made from the template, not the template, which goes
    // into the cache.
    engine::SceneObject* instance = ball.Result()->Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Name(), "Ball");
    EXPECT_EQ(instance->Tag(), "Player");

    // Each kept under bundle name + asset name.
    EXPECT_EQ(module.GetCacheObject("data/config.bundleLevelConfig"), *config.Result());
    // The key joins the two names with nothing between them. The bundle part is in lower case and
    // the asset part keeps its case, so "Red" gives "materials/red.mat.bundle" followed by "Red".
    EXPECT_EQ(module.GetCacheObject("materials/red.mat.bundleRed"), *material.Result());
    EXPECT_EQ(module.GetCacheObject("uiatlas/game.spriteatlas.bundleGame"), *atlas.Result());
    EXPECT_NE(module.GetCacheObject("prefabs/ball.prefab.bundleBall"), nullptr);
}

// An asset that is missing still reaches its callback, as null, which is why the two text
// callbacks test the pointer before they read the name.
TEST_F(ModuleTest, TheCallbackFormsDeliverTheSameResults) {
    AssetbundleModule& module = Ready();
    std::vector<std::string> got;
    module.SynLoadAsset<engine::TextAsset>(
        "Data/Config", "AudioConfig", [&got](auto text) { got.push_back(text ? text->Name() : "null"); });
    module.SynLoadAsset<engine::TextAsset>(
        "Data/Config", "Missing", [&got](auto text) { got.push_back(text ? text->Name() : "null"); });
    module.SynLoadMaterial("Red", [&got](auto material) { got.push_back(material->Name()); });
    module.SynLoadSpriteAtlas("Game", [&got](auto atlas) { got.push_back(atlas->Name()); });
    module.SynLoadPrefab("Prefabs/Ball",
                         [&got](engine::SceneObject* object) { got.push_back(object->Name()); });
    // An empty callback is accepted: this load adds nothing to the list, which stays at five
    // entries.
    module.SynLoadAsset<engine::TextAsset>("Data/Config", "AudioConfig", nullptr);
    h.Step(5);
    // The loads run at the same time, so the order in which they finish is left open.
    EXPECT_THAT(got, ::testing::UnorderedElementsAre("AudioConfig", "null", "Red", "Game", "Ball"));

    // A cached asset is handed over at once.
    got.clear();
    module.SynLoadMaterial("Red", [&got](auto material) { got.push_back(material->Name()); });
    EXPECT_THAT(got, ElementsAre("Red"));
}

TEST_F(ModuleTest, ATemplateLoadsOnceAndEveryLoadMakesANewInstance) {
    AssetbundleModule& module = Ready();
    const auto first = module.LoadPrefab("Prefabs/Ball");
    ASSERT_TRUE(Settle(h, first));
    // Naming the asset gives the same cache key as leaving it to the last part of the path, so
    // this load finds the template that the first one stored.
    const auto second = module.LoadPrefab("Prefabs/Ball", "Ball");
    // From the cache: at once, without the bundle manager.
    ASSERT_TRUE(second.IsDone());
    // A second request to the bundle manager for this template would show up here as a higher
    // count.
    EXPECT_EQ(CountOf("prefabs/ball.prefab.bundle"), 1);
    ASSERT_NE(first.Result()->Get(), nullptr);
    ASSERT_NE(second.Result()->Get(), nullptr);
    EXPECT_NE(first.Result()->Get(), second.Result()->Get());
    EXPECT_EQ(second.Result()->Get()->Name(), "Ball");
}

TEST_F(ModuleTest, LoadsAskedForWhileOneIsUnderWayWaitForIt) {
    AssetbundleModule& module = Ready();
    const auto first = module.LoadPrefab("Prefabs/Ball");
    const auto second = module.LoadPrefab("Prefabs/Ball");
    const auto text = module.LoadAsset<engine::TextAsset>("Data/Config", "LevelConfig");
    const auto again = module.LoadAsset<engine::TextAsset>("Data/Config", "LevelConfig");
    EXPECT_FALSE(second.IsDone());
    // Settling on the later ask is enough, since it waits for the earlier one; the first task is
    // then checked to be done without more steps.
    ASSERT_TRUE(Settle(h, second));
    ASSERT_TRUE(Settle(h, again));
    // One load from the bundle manager each, one instance for every ask.
    EXPECT_EQ(CountOf("prefabs/ball.prefab.bundle"), 1);
    EXPECT_EQ(CountOf("data/config.bundle"), 1);
    ASSERT_TRUE(first.IsDone());
    ASSERT_NE(first.Result()->Get(), nullptr);
    ASSERT_NE(second.Result()->Get(), nullptr);
    EXPECT_NE(first.Result()->Get(), second.Result()->Get());
    ASSERT_NE(*again.Result(), nullptr);
    // Plain assets are shared between asks, so both tasks hold the same pointer, unlike the two
    // prefab instances above.
    EXPECT_EQ(*again.Result(), *text.Result());

    // A load that ends with nothing is shared too, and the next ask tries again.
    LogCapture log;
    const auto missing = module.LoadAsset<engine::TextAsset>("Data/Config", "Nope");
    const auto missingToo = module.LoadAsset<engine::TextAsset>("Data/Config", "Nope");
    ASSERT_TRUE(Settle(h, missingToo));
    ASSERT_TRUE(missing.IsDone());
    EXPECT_EQ(*missing.Result(), nullptr);
    // Two asks but one error line, because the second waited for the first load instead of
    // starting its own. The ask below comes after that load has ended, starts a new one and brings
    // the count to two.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    const auto later = module.LoadAsset<engine::TextAsset>("Data/Config", "Nope");
    EXPECT_FALSE(later.IsDone());
    ASSERT_TRUE(Settle(h, later));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(ModuleTest, AMissingAssetIsNothingAndIsTriedAgain) {
    AssetbundleModule& module = Ready();
    LogCapture log;
    const auto first = module.LoadAsset<engine::TextAsset>("Data/Config", "Nope");
    ASSERT_TRUE(Settle(h, first));
    EXPECT_EQ(*first.Result(), nullptr);
    const auto second = module.LoadAsset<engine::TextAsset>("Data/Config", "Nope");
    // A failed load leaves nothing in the cache, so the same ask has to begin again and cannot be
    // done yet.
    EXPECT_FALSE(second.IsDone());
    ASSERT_TRUE(Settle(h, second));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>(2, "加载资源失败:data/config.bundle  AssName:Nope"));

    // A cached asset of another type answers nothing and stays.
    const auto text = module.LoadAsset<engine::TextAsset>("Data/Config", "LevelConfig");
    ASSERT_TRUE(Settle(h, text));
    // The cache key holds no type, so this ask finds the text asset stored under the same names.
    // It ends at once with null, and no new load is begun to look for a material.
    const auto wrong = module.LoadAsset<engine::Material>("Data/Config", "LevelConfig");
    ASSERT_TRUE(wrong.IsDone());
    EXPECT_EQ(*wrong.Result(), nullptr);
    EXPECT_EQ(module.GetCacheObject("data/config.bundleLevelConfig"), *text.Result());
}

TEST_F(ModuleTest, ATemplateThatDoesNotLoadFailsTheLoad) {
    AssetbundleModule& module = Ready();
    LogCapture log;
    const auto task = module.LoadPrefab("Prefabs/Nothing");
    ASSERT_TRUE(Settle(h, task));
    // This differs from LoadAsset, where a missing asset is a finished task holding null: with no
    // template there is nothing to instantiate, so the task itself fails. In the callback form the
    // callback is then never called, and a caller must not count on it to learn of the failure.
    EXPECT_TRUE(task.IsFailed());
    bool called = false;
    module.SynLoadPrefab("Prefabs/Nothing", [&called](engine::SceneObject*) { called = true; });
    h.Step(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("The Object you want to instantiate is null."));
}

TEST_F(ModuleTest, SceneLoadsReportProgressThenOneThenTheirTwoLines) {
    AssetbundleModule& module = Ready();
    std::vector<float> progress;
    LogCapture log;
    // The check inside the callback runs at every report, so it proves that the final 1.0 comes
    // before the "Finished loading scene" line.
    const auto task = module.LoadScene("Levels/Main", false, [&](float p) {
        progress.push_back(p);
        EXPECT_FALSE(log.Contains("Finished loading scene"));
    });
    ASSERT_TRUE(Settle(h, task));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    // Equal neighbours are allowed: progress may stand still for a frame but must not fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    const std::vector<std::string> info = log.Texts(engine::LogLevel::Info);
    ASSERT_GE(info.size(), 2u);
    EXPECT_THAT(info[info.size() - 2],
                ::testing::MatchesRegex("Finished loading scene Main in [0-9.]+ seconds"));
    EXPECT_EQ(info.back(), "当前场景 Main");

    // Again with the bundle loaded, by the callback form without callbacks, logging still off.
    GameFramework::CLog::SetIsShowLog(false);
    // Drops the lines of the first load, which would otherwise satisfy the checks below. Both
    // lines must appear although CLog is switched off, so they may not depend on that switch.
    log.Clear();
    module.SynLoadScene("Levels/Main", true, nullptr);
    h.Step(5);
    EXPECT_TRUE(log.Contains("Finished loading scene Main in "));
    EXPECT_TRUE(log.Contains("当前场景 Main"));

    std::string completed;
    module.SynLoadScene("Levels/Main", false, [&completed](const std::string& name) { completed = name; });
    h.Step(5);
    // The callback receives the scene's own name, the last part of "Levels/Main", and not the path
    // that was asked for.
    EXPECT_EQ(completed, "Main");
}

// A final report of 1 means that the load has ended, not that the scene is there. Whoever waits
// for 1 is released in both cases.
TEST_F(ModuleTest, ASceneThatCannotLoadStillEndsWithOne) {
    AssetbundleModule& module = Ready();
    std::vector<float> progress;
    const auto task = module.LoadScene("Levels/Nowhere", true, [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(Settle(h, task));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
}

// Scene bundles differ from others by the "scene/" in front and the ".scene.bundle" at the end.
// LastPart keeps the case, since asset names are case-sensitive in the cache keys, and gives back
// a name without a slash whole.
TEST_F(ModuleTest, NamesKeepFoldersInLowerCase) {
    EXPECT_EQ(AssetbundleModule::BundleNameOf("Data/Config"), "data/config.bundle");
    EXPECT_EQ(AssetbundleModule::SceneBundleNameOf("World/Levels/Main"),
              "scene/world/levels/main.scene.bundle");
    EXPECT_EQ(AssetbundleModule::LastPart("World/Levels/Main"), "Main");
    EXPECT_EQ(AssetbundleModule::LastPart("Main"), "Main");

    AssetbundleModule& module = Ready();
    LogCapture log;
    // No such bundle exists in the build, and the error line is used to read the names the module
    // derived: every folder level is kept.
    const auto deep = module.LoadPrefab("Prefabs/Deep/Er/Ball");
    ASSERT_TRUE(Settle(h, deep));
    EXPECT_TRUE(log.Contains("加载资源失败:prefabs/deep/er/ball.prefab.bundle  AssName:Ball"));
    EXPECT_EQ(module.GetSprite("never"), nullptr);
    EXPECT_EQ(module.GetTexture2D("never"), nullptr);
}

TEST_F(ModuleTest, NothingThisPathLoadsIsReleased) {
    AssetbundleModule& module = Ready();
    const auto text = module.LoadAsset<engine::TextAsset>("Data/Config", "LevelConfig");
    const auto other = module.LoadAsset<engine::TextAsset>("Data/Config", "AudioConfig");
    ASSERT_TRUE(Settle(h, text));
    ASSERT_TRUE(Settle(h, other));
    // Two minutes of harness time give a delayed unload the chance to happen. CountOf would give
    // -1 for an unloaded bundle, so the check below covers that as well as a count that fell to
    // zero.
    h.RunFor(120.0);
    EXPECT_GE(CountOf("data/config.bundle"), 1);
    EXPECT_FALSE((*text.Result())->IsDestroyed());
}

}  // namespace
