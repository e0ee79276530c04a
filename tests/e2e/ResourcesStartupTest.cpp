// The road of one load: the framework starts from the build's streaming folder and the
// configuration bundle loads through the facade.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "framework/core/AppSetting.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/ResLoadHelper.h"
#include "tests/support/Harness.h"
#include "tests/support/LoadingModulesBoot.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

using GameFramework::AppSetting;
using GameFramework::GameFrameEntry;
using GameFramework::ResLoadHelper;
using GameFramework::ResourcesInfo;
using GameFramework::VersionMondule;
using testing_support::FixturePackOptions;
using testing_support::LoadingModulesBoot;
using testing_support::PackedFixture;

namespace {

// Reads an unpacked source file of the fixture as the expected value for an asset loaded from a
// bundle. Binary mode keeps line endings as they are, so the comparison is byte for byte. A file
// that can't be opened gives an empty string, not an error.
std::string SourceText(const std::string& relative) {
    std::ifstream in(PackedFixture::SourceFolder("bundles") + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parameter tells whether the fixture's build is enciphered, so each TEST_P body runs once for
// either kind of build.
class ResourcesStartupTest : public ::testing::TestWithParam<bool> {
protected:
    // Starts the loading modules against the given streaming folder, with fresh data and
    // persistent folders below temp. The folders and the game name are set before Begin so that
    // they are in place when the start-up runs. The returned boot belongs to its scene object,
    // which is marked persistent.
    LoadingModulesBoot& Boot(const std::string& streaming) {
        engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), streaming);
        AppSetting::SetMineGameName("FixtureGame");
        auto* object = engine::SceneObject::Create("LoadingModulesBoot");
        engine::MarkPersistent(object);
        LoadingModulesBoot* boot = object->AddComponent<LoadingModulesBoot>();
        boot->Begin();
        return *boot;
    }

    testing_support::Harness h;
    testing_support::TempFolder temp;
};

INSTANTIATE_TEST_SUITE_P(Builds, ResourcesStartupTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Enciphered" : "Plain";
                         });

TEST_P(ResourcesStartupTest, TheConfigurationBundleLoadsThroughTheFacade) {
    const bool enciphered = GetParam();
    const PackedFixture packed("bundles",
                               FixturePackOptions{.encipherBundles = enciphered, .encipherList = enciphered});
    // Has to agree with the options the fixture was packed with, and is set before Boot begins the
    // start-up. It is static, so it holds beyond this one object.
    AppSetting::IsReleaseAB = enciphered;
    LoadingModulesBoot& boot = Boot(packed.StreamingFolder());

    std::shared_ptr<ResourcesInfo> config;
    bool answered = false;
    // Assigned after Begin has already run, so the test relies on readiness coming in a later
    // step. Both lambdas capture locals by reference; the wait below keeps those alive until the
    // answer is in.
    boot.onReady = [&] {
        ResLoadHelper::LoadAsset("data/config", [&](const std::shared_ptr<ResourcesInfo>& info) {
            config = info;
            answered = true;
        });
    };
    ASSERT_TRUE(h.RunUntil([&] { return answered; }, 100));
    // A separate check from answered: a load that answers with null ends the wait at once and
    // fails here, while a load that never answers fails above after 100 steps.
    ASSERT_TRUE(config);
    EXPECT_EQ(config->bundleName, "data/config.bundle");
    const auto level = config->LoadAsset<engine::TextAsset>(nullptr, "LevelConfig");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Text(), SourceText("Data/Config/LevelConfig.json"));
    const auto audio = config->LoadAsset<engine::TextAsset>(nullptr, "AudioConfig");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->Text(), SourceText("Data/Config/AudioConfig.txt"));

    // An enciphered build's bundles are read past their header.
    EXPECT_EQ(GameFramework::AssetBundleManager::BundleReadOffset(), enciphered ? 32u : 0u);

    // The three loading modules, highest priority first.
    const auto modules = GameFrameEntry::GetAllModule();
    EXPECT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules.front(), GameFrameEntry::HaveModule<VersionMondule>());
}

// Nothing is put into the streaming folder, so the start finds no bundle list. After 30 steps the
// boot isn't ready, the version module reports the load error, and the resources module exists but
// has not been initialised.
TEST(ResourcesStartupFailureTest, AMissingBundleListStopsTheStartVisibly) {
    testing_support::Harness h;
    testing_support::TempFolder temp;
    engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), temp.File("streaming"));
    AppSetting::SetMineGameName("FixtureGame");
    auto* boot = engine::SceneObject::Create("LoadingModulesBoot")->AddComponent<LoadingModulesBoot>();
    boot->Begin();
    h.Step(30);
    EXPECT_FALSE(boot->IsReady());
    const VersionMondule* version = GameFrameEntry::HaveModule<VersionMondule>();
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->HasLoadError());
    EXPECT_FALSE(GameFrameEntry::HaveModule<GameFramework::ResourcesModule>()->IsInitialized);
}

}  // namespace
