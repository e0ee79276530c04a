#include "framework/resources/AssetBundleManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AssetBundleManifest.h"
#include "engine/Bundle.h"
#include "engine/BundleFormat.h"
#include "engine/Device.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "framework/core/AssetBundlesUtility.h"
#include "tests/framework/resources/BundleBuildForTests.h"
#include "tests/support/LogCapture.h"

using GameFramework::AssetBundleManager;
using GameFramework::LoadedAssetBundle;
using resources_test::CopiedBuild;
using resources_test::InstalledServices;
using resources_test::RunUntilDone;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::FixturePackOptions;
using testing_support::LogCapture;
using testing_support::PackedFixture;

namespace {

constexpr const char* kGame = "FixtureGame";
constexpr const char* kBall = "prefabs/ball.prefab.bundle";
constexpr const char* kRed = "materials/red.mat.bundle";
constexpr const char* kIconHd = "textures/icon.png.bundle.hd";
constexpr const char* kConfig = "data/config.bundle";
constexpr const char* kScene = "scene/levels/main.scene.bundle";

int CountOf(const std::string& bundle) {
    const auto record = AssetBundleManager::GetLoadedAssetBundle(bundle);
    return record ? record->m_ReferencedCount : -1;
}

class ManagerTest : public ::testing::Test {
protected:
    explicit ManagerTest(const PackedFixture& packed = PackedFixture::Shared("bundles"))
        : packed_(packed), services_(packed) {
        AssetBundleManager::Initialize();
    }

    void LoadManifest() {
        const auto manifest = AssetBundleManager::LoadManifest(kGame);
        ASSERT_TRUE(RunUntilDone(h, manifest));
        ASSERT_NE(AssetBundleManager::AssetBundleManifestObject, nullptr);
    }

    std::shared_ptr<GameFramework::AssetBundleLoadBundleOperation> LoadBundle(const std::string& name) {
        auto op = AssetBundleManager::LoadAssetBundleAsync(name);
        EXPECT_TRUE(RunUntilDone(h, op)) << name;
        return op;
    }

    testing_support::Harness h;
    const PackedFixture& packed_;
    InstalledServices services_;
};

// Plain and enciphered builds: the same assets, the enciphered ones read from byte 32 on.
class ManagerBuildTest : public ManagerTest, public ::testing::WithParamInterface<bool> {
protected:
    ManagerBuildTest()
        : ManagerTest(PackedFixture::Shared("bundles", FixturePackOptions{.encipherBundles = GetParam()})) {}
};

INSTANTIATE_TEST_SUITE_P(Builds, ManagerBuildTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Enciphered" : "Plain"; });

TEST_P(ManagerBuildTest, LoadsAssetsScenesAndBundlesOfTheBuild) {
    AssetBundleManager::ActiveVariants = {"hd"};
    LoadManifest();
    EXPECT_EQ(AssetBundleManager::BundleReadOffset(), GetParam() ? engine::kEncipheredBundleHeaderSize : 0u);

    const auto ball = AssetBundleManager::LoadAssetAsync<engine::Prefab>(kBall, "Ball");
    const auto missing = AssetBundleManager::LoadAssetAsync<engine::Prefab>(kBall, "NoSuchAsset");
    const auto red = AssetBundleManager::LoadAssetAsync(kRed, "Red", engine::AssetKind::Material);
    ASSERT_TRUE(RunUntilDone(h, ball));
    ASSERT_TRUE(RunUntilDone(h, missing));
    ASSERT_TRUE(RunUntilDone(h, red));
    ASSERT_NE(ball->GetAsset<engine::Prefab>(), nullptr);
    EXPECT_EQ(ball->GetAsset<engine::Prefab>()->Name(), "Ball");
    EXPECT_EQ(missing->GetAsset(), nullptr);
    EXPECT_NE(red->GetAsset<engine::Material>(), nullptr);
    EXPECT_FLOAT_EQ(ball->Progress(), 1.0f);

    // The template's dependencies came with it, the texture as its active variant.
    EXPECT_THAT(AssetBundleManager::RecordedDependencies(kBall), ElementsAre(kRed, kIconHd));
    const auto hd = AssetBundleManager::GetLoadedAssetBundle(kIconHd);
    ASSERT_NE(hd, nullptr);
    EXPECT_EQ(hd->m_AssetBundle->LoadAsset<engine::Texture2D>("icon")->Width(), 4);

    const auto config = LoadBundle(kConfig);
    ASSERT_NE(config->GetAssetBundle(), nullptr);
    EXPECT_NE(config->GetAssetBundle()->m_AssetBundle->LoadAsset<engine::TextAsset>("LevelConfig"), nullptr);

    const auto scene = AssetBundleManager::LoadLevelAsync(kScene, "Main", false);
    ASSERT_TRUE(RunUntilDone(h, scene));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    EXPECT_NE(engine::SceneObject::Find("World/Tower"), nullptr);
}

TEST_F(ManagerTest, TheOperationsTakeOneFrameForTheReadAndOneForTheAsset) {
    LoadManifest();
    const auto bundle = AssetBundleManager::LoadAssetBundleAsync(kConfig);
    const auto asset = AssetBundleManager::LoadAssetAsync<engine::TextAsset>(kConfig, "LevelConfig");
    ASSERT_NE(AssetBundleManager::GetAssetBundleWWW(kConfig), nullptr);
    EXPECT_FALSE(bundle->IsDone());
    h.Step();
    EXPECT_TRUE(bundle->IsDone());
    EXPECT_FLOAT_EQ(bundle->Progress(), 1.0f);
    EXPECT_EQ(AssetBundleManager::GetAssetBundleWWW(kConfig), nullptr);
    EXPECT_FALSE(asset->IsDone());
    h.Step();
    EXPECT_TRUE(asset->IsDone());
    EXPECT_EQ(AssetBundleManager::RunningOperationCount(), 0);

    // Already loaded: no read, done after the next update with progress 1.
    const auto again = AssetBundleManager::LoadAssetBundleAsync(kConfig);
    EXPECT_EQ(AssetBundleManager::GetAssetBundleWWW(kConfig), nullptr);
    EXPECT_FALSE(again->IsDone());
    h.Step();
    EXPECT_TRUE(again->IsDone());
    EXPECT_FLOAT_EQ(again->Progress(), 1.0f);
    EXPECT_EQ(again->GetAssetBundle(), bundle->GetAssetBundle());
}

TEST_F(ManagerTest, CountsUsersAndTheDependenciesOfEachLoad) {
    LoadManifest();
    LoadBundle(kBall);
    EXPECT_EQ(CountOf(kBall), 1);
    EXPECT_EQ(CountOf(kRed), 1);
    EXPECT_EQ(CountOf(kIconHd), 1);

    // A second load after the read: the bundle and each recorded dependency gain a user, from the
    // table (a changed manifest is not asked again).
    auto other = std::make_shared<engine::AssetBundleManifest>();
    other->AddBundle(kBall, {kConfig});
    AssetBundleManager::AssetBundleManifestObject = other;
    LoadBundle(kBall);
    EXPECT_EQ(CountOf(kBall), 2);
    EXPECT_EQ(CountOf(kRed), 2);
    EXPECT_EQ(CountOf(kIconHd), 2);
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle(kConfig), nullptr);

    AssetBundleManager::UnloadAssetBundle(kBall);
    EXPECT_EQ(CountOf(kBall), 1);
    EXPECT_EQ(CountOf(kRed), 1);
    AssetBundleManager::UnloadAssetBundle(kBall);
    EXPECT_EQ(CountOf(kBall), 0);
    EXPECT_EQ(CountOf(kIconHd), 0);
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 3);
}

TEST_F(ManagerTest, ADependencyOfADependencyIsCountedOncePerLoad) {
    LoadManifest();
    // The template needs the material, which needs the configuration bundle.
    auto chain = std::make_shared<engine::AssetBundleManifest>();
    chain->AddBundle(kConfig, {});
    chain->AddBundle(kRed, {kConfig});
    chain->AddBundle(kBall, {kRed});
    AssetBundleManager::AssetBundleManifestObject = chain;

    LoadBundle(kRed);
    LoadBundle(kBall);
    EXPECT_EQ(CountOf(kBall), 1);
    EXPECT_EQ(CountOf(kRed), 2);
    EXPECT_EQ(CountOf(kConfig), 2);

    // Each release gives back what its load took, so every bundle comes down to no user.
    AssetBundleManager::UnloadAssetBundle(kBall);
    AssetBundleManager::UnloadAssetBundle(kRed);
    EXPECT_EQ(CountOf(kBall), 0);
    EXPECT_EQ(CountOf(kRed), 0);
    EXPECT_EQ(CountOf(kConfig), 0);
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 3);
}

TEST_F(ManagerTest, ASecondLoadWhileTheReadRunsChangesNoCount) {
    LoadManifest();
    const auto first = AssetBundleManager::LoadAssetBundleAsync(kConfig);
    const auto read = AssetBundleManager::GetAssetBundleWWW(kConfig);
    ASSERT_NE(read, nullptr);
    read->Hold();
    h.Step(3);
    const auto second = AssetBundleManager::LoadAssetBundleAsync(kConfig);
    EXPECT_EQ(AssetBundleManager::GetAssetBundleWWW(kConfig), read);
    read->Release();
    ASSERT_TRUE(RunUntilDone(h, first));
    ASSERT_TRUE(RunUntilDone(h, second));
    EXPECT_EQ(CountOf(kConfig), 1);
    EXPECT_EQ(first->GetAssetBundle(), second->GetAssetBundle());
}

TEST_F(ManagerTest, AReleaseBelowZeroIsRefused) {
    LoadManifest();
    LoadBundle(kConfig);
    AssetBundleManager::UnloadAssetBundle(kConfig);
    ASSERT_EQ(CountOf(kConfig), 0);
    LogCapture log;
    AssetBundleManager::UnloadAssetBundle(kConfig);
    EXPECT_EQ(CountOf(kConfig), 0);
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 1);
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_THAT(
        log.Texts(engine::LogLevel::Error)[0],
        HasSubstr("[AssetBundleManager] data/config.bundle is released more often than it was loaded"));
    // A bundle that was never loaded is not touched.
    AssetBundleManager::UnloadAssetBundle("never/loaded.bundle");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(ManagerTest, AReleasedBundleUnloadsAfterSixtySecondsOfGameTime) {
    LoadManifest();
    const auto op = LoadBundle(kConfig);
    const std::shared_ptr<engine::Bundle> bundle = op->GetAssetBundle()->m_AssetBundle;
    const auto text = bundle->LoadAsset<engine::TextAsset>("LevelConfig");

    LogCapture log;
    AssetBundleManager::UnloadAssetBundle(kConfig);
    EXPECT_TRUE(log.Contains("data/config.bundle has ready unloaded:"));
    h.RunFor(59.5);
    EXPECT_FALSE(bundle->IsUnloaded());
    EXPECT_FALSE(log.Contains("has been unloaded successfully"));
    h.RunFor(1.0);
    EXPECT_TRUE(bundle->IsUnloaded());
    EXPECT_TRUE(log.Contains("data/config.bundle has been unloaded successfully"));
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle(kConfig), nullptr);
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 0);
    // Objects already loaded from it stay.
    EXPECT_FALSE(text->IsDestroyed());

    // The next load reads the file again.
    const auto again = AssetBundleManager::LoadAssetBundleAsync(kConfig);
    EXPECT_NE(AssetBundleManager::GetAssetBundleWWW(kConfig), nullptr);
    ASSERT_TRUE(RunUntilDone(h, again));
    EXPECT_EQ(CountOf(kConfig), 1);
}

TEST_F(ManagerTest, ALoadWithinTheCountdownTakesTheBundleBackWithoutARead) {
    LoadManifest();
    const auto first = LoadBundle(kConfig);
    LogCapture log;
    AssetBundleManager::UnloadAssetBundle(kConfig);
    h.RunFor(30.0);
    const auto again = AssetBundleManager::LoadAssetBundleAsync(kConfig);
    EXPECT_EQ(AssetBundleManager::GetAssetBundleWWW(kConfig), nullptr);
    ASSERT_TRUE(RunUntilDone(h, again));
    EXPECT_EQ(again->GetAssetBundle(), first->GetAssetBundle());
    EXPECT_EQ(CountOf(kConfig), 1);
    EXPECT_EQ(again->GetAssetBundle()->m_UnloadCountdown, LoadedAssetBundle::kNoCountdown);
    h.RunFor(90.0);
    EXPECT_FALSE(log.Contains("has been unloaded successfully"));
    EXPECT_FALSE(first->GetAssetBundle()->m_AssetBundle->IsUnloaded());
}

TEST_F(ManagerTest, TheCountdownFollowsTheTimeScale) {
    LoadManifest();
    const auto op = LoadBundle(kConfig);
    AssetBundleManager::UnloadAssetBundle(kConfig);
    engine::Time::SetTimeScale(0.0f);
    h.RunFor(200.0);
    EXPECT_FALSE(op->GetAssetBundle()->m_AssetBundle->IsUnloaded());
    engine::Time::SetTimeScale(0.5f);
    h.RunFor(119.0);
    EXPECT_FALSE(op->GetAssetBundle()->m_AssetBundle->IsUnloaded());
    h.RunFor(2.0);
    EXPECT_TRUE(op->GetAssetBundle()->m_AssetBundle->IsUnloaded());
}

TEST_F(ManagerTest, VariantsAreChosenByTheActiveVariants) {
    auto manifest = std::make_shared<engine::AssetBundleManifest>();
    manifest->AddBundle("plain.bundle", {});
    manifest->AddBundle("ui/icon.png.bundle", {});
    manifest->AddBundle("ui/icon.png.bundle.hd", {}, true);
    manifest->AddBundle("ui/icon.png.bundle.sd", {}, true);
    manifest->AddBundle("ui/icon.png.bundle.extra.hd", {}, true);
    const struct {
        const char* name;
        std::vector<std::string> active;
        const char* expected;
        bool warns;
    } cases[] = {
        {"plain.bundle", {}, "plain.bundle", false},
        {"ui/icon.png.bundle", {"sd", "hd"}, "ui/icon.png.bundle.sd", false},
        {"ui/icon.png.bundle", {"hd", "sd"}, "ui/icon.png.bundle.hd", false},
        {"ui/icon.png.bundle", {"xl", "sd"}, "ui/icon.png.bundle.sd", false},
        // No active variant matches: the first candidate, with a warning.
        {"ui/icon.png.bundle", {}, "ui/icon.png.bundle.hd", true},
        // A variant name stands for its base.
        {"ui/icon.png.bundle.hd", {"sd"}, "ui/icon.png.bundle.sd", false},
        {"ui/icon.png.bundle.extra", {"hd"}, "ui/icon.png.bundle.extra.hd", false},
    };
    AssetBundleManager::AssetBundleManifestObject = manifest;
    for (const auto& c : cases) {
        AssetBundleManager::ActiveVariants = c.active;
        LogCapture log;
        EXPECT_EQ(AssetBundleManager::RemapVariantName(c.name), c.expected) << c.name;
        EXPECT_EQ(log.Contains("Ambigious asset bundle variant chosen because there was no matching active "
                               "variant: ui/icon.png.bundle.hd"),
                  c.warns)
            << c.name;
    }
    AssetBundleManager::AssetBundleManifestObject.reset();
    EXPECT_EQ(AssetBundleManager::RemapVariantName("ui/icon.png.bundle"), "ui/icon.png.bundle");
}

TEST_F(ManagerTest, InformationLinesOnlyInTheFullLogMode) {
    LogCapture log;
    AssetBundleManager::logMode = AssetBundleManager::LogMode::JustErrors;
    AssetBundleManager::LoadManifest(kGame);
    EXPECT_FALSE(log.Contains("[AssetBundleManager]"));
    AssetBundleManager::logMode = AssetBundleManager::LogMode::All;
    AssetBundleManager::LoadAssetBundleAsync(kConfig);
    EXPECT_TRUE(log.Contains("[AssetBundleManager] Loading data/config.bundle bundle"));
    EXPECT_TRUE(log.Contains("[AssetBundleManager] Loading Asset Bundle : data/config.bundle"));
}

// Every way a bundle cannot be had ends each kind of load with nothing and an error line.
TEST_F(ManagerTest, LoadsOfABundleThatCannotBeHadEndWithNothing) {
    const struct {
        const char* what;
        std::function<void(CopiedBuild&)> damage;
        const char* bundle;
        const char* error;
    } cases[] = {
        {"not in the list", [](CopiedBuild& b) { b.Remove(kConfig); }, kConfig,
         "data/config.bundle has no file in the bundle list."},
        {"file name outside the folder",
         [](CopiedBuild& b) {
             b.Change(kConfig, [](auto& e) { e.ObfuscatorName = "../" + e.ObfuscatorName; });
         },
         kConfig, "data/config.bundle has no file in the bundle list."},
        {"truncated", [](CopiedBuild& b) { b.Write(kConfig, b.Read(kConfig).substr(0, 20)); }, kConfig,
         "data/config.bundle is not a valid asset bundle: its file has 20 bytes where the bundle list says"},
        {"size differs from the list",
         [](CopiedBuild& b) { b.Change(kConfig, [](auto& e) { e.Size += 1; }); }, kConfig,
         "is not a valid asset bundle: its file has"},
        {"bad magic",
         [](CopiedBuild& b) {
             std::string bytes = b.Read(kConfig);
             bytes[0] = 'X';
             b.Write(kConfig, bytes);
         },
         kConfig, "data/config.bundle is not a valid asset bundle."},
        {"bad table",
         [](CopiedBuild& b) {
             std::string bytes = b.Read(kConfig);
             const std::size_t table = bytes.find(engine::kBundleMagic) + engine::kBundleMagic.size();
             bytes.replace(table, 4, "\xff\xff\xff\x7f");
             b.Write(kConfig, bytes);
         },
         kConfig, "data/config.bundle is not a valid asset bundle."},
        {"missing file", [](CopiedBuild& b) { std::filesystem::remove(b.PathOf(kConfig)); }, kConfig,
         "data/config.bundle is not a valid asset bundle."},
        {"a dependency failed", [](CopiedBuild& b) { b.Write(kRed, std::string(b.Read(kRed).size(), 'x')); },
         kBall,
         "prefabs/ball.prefab.bundle cannot load: its dependency failed: materials/red.mat.bundle is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CopiedBuild build(packed_);
        c.damage(build);
        InstalledServices services(build.Folder(), build.List());
        LoadManifest();

        LogCapture log;
        const auto bundle = AssetBundleManager::LoadAssetBundleAsync(c.bundle);
        const auto asset = AssetBundleManager::LoadAssetAsync(c.bundle, "Ball", engine::AssetKind::Any);
        const auto level = AssetBundleManager::LoadLevelAsync(c.bundle, "Main", true);
        EXPECT_TRUE(RunUntilDone(h, bundle));
        EXPECT_TRUE(RunUntilDone(h, asset));
        EXPECT_TRUE(RunUntilDone(h, level));
        EXPECT_EQ(bundle->GetAssetBundle(), nullptr);
        EXPECT_EQ(asset->GetAsset(), nullptr);
        EXPECT_EQ(level->Request(), nullptr);
        EXPECT_THAT(log.Texts(engine::LogLevel::Error), ::testing::Contains(HasSubstr(c.error)));
        h.Step(2);
        EXPECT_EQ(AssetBundleManager::RunningOperationCount(), 0);

        // The failure stays: a later load fails the same way without reading again.
        const auto later = AssetBundleManager::LoadAssetBundleAsync(c.bundle);
        EXPECT_EQ(AssetBundleManager::GetAssetBundleWWW(c.bundle), nullptr);
        EXPECT_TRUE(RunUntilDone(h, later));
        EXPECT_EQ(later->GetAssetBundle(), nullptr);
        AssetBundleManager::Shutdown();
        AssetBundleManager::Initialize();
    }
}

TEST_F(ManagerTest, ALoadThatFailsOnADependencyGivesBackTheUsersItTook) {
    CopiedBuild build(packed_);
    build.Write(kRed, std::string(build.Read(kRed).size(), 'x'));
    InstalledServices services(build.Folder(), build.List());
    AssetBundleManager::ActiveVariants = {"hd"};
    LoadManifest();
    LogCapture log;
    EXPECT_EQ(LoadBundle(kBall)->GetAssetBundle(), nullptr);
    // The template and the dependency that did load count no user and go after the countdown.
    EXPECT_EQ(CountOf(kIconHd), 0);
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 2);
    h.RunFor(61.0);
    EXPECT_TRUE(log.Contains(std::string(kBall) + " has been unloaded successfully"));
    EXPECT_TRUE(log.Contains(std::string(kIconHd) + " has been unloaded successfully"));
    EXPECT_EQ(AssetBundleManager::PendingUnloadCount(), 0);
}

TEST(ManagerEncipheredTest, AFileShorterThanItsHeaderIsNotAValidBundle) {
    testing_support::Harness h;
    CopiedBuild build(PackedFixture::Shared("bundles", FixturePackOptions{.encipherBundles = true}));
    build.Write(kConfig, std::string(10, '\0'));
    build.ListPresentSize(kConfig);
    InstalledServices services(build.Folder(), build.List());
    AssetBundleManager::Initialize();
    const auto manifest = AssetBundleManager::LoadManifest(kGame);
    ASSERT_TRUE(RunUntilDone(h, manifest));
    LogCapture log;
    const auto op = AssetBundleManager::LoadAssetBundleAsync(kConfig);
    ASSERT_TRUE(RunUntilDone(h, op));
    EXPECT_EQ(op->GetAssetBundle(), nullptr);
    EXPECT_TRUE(log.Contains("data/config.bundle is not a valid asset bundle."));
}

TEST_F(ManagerTest, LoadsAskedForBeforeTheManifestEndWithNothing) {
    LogCapture log;
    const auto bundle = AssetBundleManager::LoadAssetBundleAsync(kConfig);
    const auto asset = AssetBundleManager::LoadAssetAsync<engine::TextAsset>(kConfig, "LevelConfig");
    const auto level = AssetBundleManager::LoadLevelAsync(kScene, "Main", false);
    EXPECT_TRUE(
        log.Contains("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()"));
    EXPECT_EQ(AssetBundleManager::GetAssetBundleWWW(kConfig), nullptr);
    EXPECT_TRUE(RunUntilDone(h, bundle));
    EXPECT_TRUE(RunUntilDone(h, asset));
    EXPECT_TRUE(RunUntilDone(h, level));
    EXPECT_EQ(bundle->GetAssetBundle(), nullptr);
    EXPECT_EQ(asset->GetAsset(), nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "");

    // Nothing was recorded against the bundle: once the manifest is there it loads.
    LoadManifest();
    EXPECT_NE(LoadBundle(kConfig)->GetAssetBundle(), nullptr);
}

TEST_F(ManagerTest, AManifestTheListLacksEndsWithoutAManifest) {
    CopiedBuild build(packed_);
    build.Remove(kGame);
    InstalledServices services(build.Folder(), build.List());
    const auto manifest = AssetBundleManager::LoadManifest(kGame);
    EXPECT_TRUE(RunUntilDone(h, manifest));
    EXPECT_EQ(AssetBundleManager::AssetBundleManifestObject, nullptr);
}

TEST_F(ManagerTest, ASceneTheBundleLacksEndsTheLoad) {
    LoadManifest();
    const auto level = AssetBundleManager::LoadLevelAsync(kScene, "Elsewhere", false);
    EXPECT_TRUE(RunUntilDone(h, level));
    EXPECT_EQ(level->Request(), nullptr);
    EXPECT_THAT(level->DownloadingError(), HasSubstr("Elsewhere"));
}

TEST_F(ManagerTest, AdditiveScenesOpenBesideTheActiveOne) {
    LoadManifest();
    engine::SceneManager::Register("Home", [] { engine::SceneObject::Create("HomeRoot"); });
    engine::SceneManager::LoadScene("Home");
    h.Step();
    const auto level = AssetBundleManager::LoadLevelAsync(kScene, "Main", true);
    ASSERT_TRUE(RunUntilDone(h, level));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
    EXPECT_NE(engine::SceneObject::Find("HomeRoot"), nullptr);
    EXPECT_NE(engine::SceneObject::Find("World/Tower"), nullptr);
}

TEST_F(ManagerTest, ShutdownUnloadsEverythingAndEndsTheWaitingLoads) {
    LoadManifest();
    const auto config = LoadBundle(kConfig);
    const auto text = config->GetAssetBundle()->m_AssetBundle->LoadAsset<engine::TextAsset>("LevelConfig");
    const auto waiting = AssetBundleManager::LoadAssetBundleAsync(kBall);
    AssetBundleManager::GetAssetBundleWWW(kBall)->Hold();
    h.Step();

    AssetBundleManager::Shutdown();
    EXPECT_TRUE(text->IsDestroyed());
    EXPECT_TRUE(engine::Bundle::AllLoaded().empty());
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle(kConfig), nullptr);
    EXPECT_TRUE(waiting->IsDone());
    EXPECT_EQ(waiting->GetAssetBundle(), nullptr);
    // The manifest stays; the host goes at the end of the frame.
    EXPECT_NE(AssetBundleManager::AssetBundleManifestObject, nullptr);
    h.Step();
    EXPECT_EQ(engine::SceneObject::Find("AssetBundleManager"), nullptr);
    EXPECT_EQ(AssetBundleManager::Instance(), nullptr);

    // The manifest went with its bundle: it counts as none until it is loaded again.
    AssetBundleManager::Initialize();
    LogCapture log;
    EXPECT_EQ(LoadBundle(kConfig)->GetAssetBundle(), nullptr);
    EXPECT_TRUE(
        log.Contains("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()"));
    LoadManifest();
    EXPECT_NE(LoadBundle(kBall)->GetAssetBundle(), nullptr);
    EXPECT_EQ(AssetBundleManager::RecordedDependencies(kBall).size(), 2u);
}

TEST_F(ManagerTest, TheHostSurvivesSceneLoadsAndIsMadeOnce) {
    engine::SceneObject* host = AssetBundleManager::ManagerObject();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Name(), "AssetBundleManager");
    AssetBundleManager::Initialize();
    EXPECT_EQ(AssetBundleManager::ManagerObject(), host);
    engine::SceneManager::Register("Other", [] {});
    engine::SceneManager::LoadScene("Other");
    h.Step(2);
    EXPECT_EQ(AssetBundleManager::ManagerObject(), host);
    ASSERT_NE(AssetBundleManager::Instance(), nullptr);
}

TEST(ManagerOperationTest, SimulatedLoadsAreDoneAtOnce) {
    const auto text = std::make_shared<engine::TextAsset>("t", "x");
    const auto asset = std::make_shared<GameFramework::AssetBundleLoadAssetOperationSimulation>(text);
    const auto bundle = std::make_shared<GameFramework::AssetBundleLoadOperationSimulation>(text);
    EXPECT_TRUE(asset->IsDone());
    EXPECT_FALSE(asset->MoveNext());
    EXPECT_FALSE(asset->Update());
    EXPECT_EQ(asset->GetAsset<engine::TextAsset>(), text);
    EXPECT_FLOAT_EQ(bundle->Progress(), 1.0f);
    EXPECT_EQ(bundle->GetAssetBundle(), nullptr);
    EXPECT_EQ(bundle->SimulatedObject(), text);
}

TEST(AssetBundlesUtilityTest, PlatformNames) {
    const struct {
        engine::PlatformKind platform;
        const char* name;
    } cases[] = {
        {engine::PlatformKind::Android, "Android"},
        {engine::PlatformKind::Editor, "Android"},
        {engine::PlatformKind::IPhone, "iOS"},
        {engine::PlatformKind::Desktop, ""},
    };
    for (const auto& c : cases) {
        engine::Device::SetPlatform(c.platform);
        EXPECT_EQ(GameFramework::AssetBundles::Utility::GetPlatformName(), c.name);
    }
}

}  // namespace
