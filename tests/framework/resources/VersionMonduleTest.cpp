/*
 * Starts the version module against bundle lists on disk and checks what it reads, caches, hands
 * to the resources module and reports when a list is bad. A test points the streaming folder and
 * game name at a packed build or a hand-written list, initialises the module, then steps frames,
 * since a read completes in a later frame. Services are cached per game and outlive a framework
 * shut-down, so what the cache holds beforehand decides whether a list is read at all.
 */
#include "framework/resources/VersionMondule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Device.h"
#include "framework/core/AppSetting.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/Utility.h"
#include "framework/core/XXTEAHelper.h"
#include "framework/resources/BundleServices.h"
#include "framework/resources/ResourcesModule.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

using GameFramework::AppSetting;
using GameFramework::BundleServices;
using GameFramework::GameFrameEntry;
using GameFramework::ResourcesModule;
using GameFramework::VersionMondule;
using testing_support::FixturePackOptions;
using testing_support::LogCapture;
using testing_support::PackedFixture;

namespace {

class VersionMonduleTest : public ::testing::Test {
protected:
    // Has to come before Initialize, which works from the folder and game name set here. The data
    // and persistent folders lie under the test's own temp folder.
    void UseStreaming(const std::string& streaming, const std::string& game = "FixtureGame") {
        engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), streaming);
        AppSetting::SetMineGameName(game);
    }

    // Initialises the module; the count of completions goes up with each report.
    VersionMondule& Initialize() {
        VersionMondule& module = *GameFrameEntry::GetModule<VersionMondule>();
        GameFrameEntry::Initialize(module, [this] { ++completions; });
        return module;
    }

    // The module logs a line with this prefix when it asks for a list, so the count tells a read
    // from a cache hit. Clearing the log restarts the count.
    int ListRequests(const LogCapture& log) const {
        int count = 0;
        for (const std::string& line : log.Texts()) {
            count += line.starts_with("StreamingABFiles") ? 1 : 0;
        }
        return count;
    }

    // A streaming folder whose list for `game` holds `bytes`.
    std::string StreamingWithList(const std::string& game, std::string_view bytes) {
        const std::string streaming = temp.File("streaming");
        // The stream below creates a file but no folders, so the path has to exist first.
        std::filesystem::create_directories(streaming + "/Android/" + game);
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete on return. Empty bytes still leave an empty file,
        // which is a different case from a missing one. A second call for the same game replaces
        // the list.
        std::ofstream(streaming + "/Android/" + game + "/ABFiles.txt", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return streaming;
    }

    testing_support::Harness h;
    testing_support::TempFolder temp;
    int completions = 0;
};

TEST_F(VersionMonduleTest, TheScreenDensityFallsBackTo96) {
    struct Case {
        float reported;
        float dpi;
    };
    for (const Case c : {Case{0.0f, 96.0f}, Case{-3.0f, 96.0f}, Case{160.0f, 160.0f}}) {
        engine::Screen::SetDpi(c.reported);
        // A ready module still sets the density on every initialise.
        VersionMondule& module = *GameFrameEntry::GetModule<VersionMondule>();
        // Being ready also makes the completion arrive inside Initialize, so three rounds give
        // three completions with no list and no frame stepped.
        module.IsInitialized = true;
        Initialize();
        EXPECT_EQ(GameFramework::Utility::Converter::ScreenDpi, c.dpi) << c.reported;
    }
    EXPECT_EQ(completions, 3);
}

TEST_F(VersionMonduleTest, ReadsTheListOfTheBuildAndHandsItToTheResourcesModule) {
    const PackedFixture& packed = PackedFixture::Shared("bundles");
    UseStreaming(packed.StreamingFolder());
    LogCapture log;
    VersionMondule& module = Initialize();
    // Asserted because the checks below dereference the services, which are there only after the
    // read.
    ASSERT_TRUE(h.RunUntil([&] { return completions == 1; }, 20));
    EXPECT_TRUE(module.IsInitialized);
    EXPECT_FALSE(module.HasLoadError());

    const std::string listUrl = packed.BundleFolder() + "ABFiles.txt";
    EXPECT_TRUE(log.Contains("StreamingABFiles" + listUrl));
    EXPECT_TRUE(log.Contains("初始化VersionMondule完成"));
    ASSERT_TRUE(module.bundleServices);
    // Pointer equality: the version module, the resources module and the cache share one object,
    // not copies of it.
    EXPECT_EQ(GameFrameEntry::GetModule<ResourcesModule>()->bundleServices, module.bundleServices);
    EXPECT_EQ(VersionMondule::CachedServices("FixtureGame"), module.bundleServices);
    // The bundle folder comes from the keyword table's word for the game.
    const auto info = module.bundleServices->GetAssetBundleInfo("data/config.bundle");
    EXPECT_EQ(info.LocalPath(), packed.BundlePath("data/config.bundle"));
    EXPECT_NE(info.LocalPath().find("/Android/fxwords/"), std::string::npos);
    EXPECT_FALSE(info.IsEncrypAB());

    // Ready: a second initialise completes at once.
    Initialize();
    EXPECT_EQ(completions, 2);
}

TEST_F(VersionMonduleTest, AReleaseBuildDeciphersItsList) {
    const PackedFixture& packed =
        PackedFixture::Shared("bundles", FixturePackOptions{.encipherBundles = true, .encipherList = true});
    UseStreaming(packed.StreamingFolder());
    // Set before Initialize, so that the enciphered list is deciphered when read. A plain list
    // under this flag is an error, as the last test shows.
    AppSetting::IsReleaseAB = true;
    VersionMondule& module = Initialize();
    ASSERT_TRUE(h.RunUntil([&] { return completions == 1; }, 20));
    const auto info = module.bundleServices->GetAssetBundleInfo("data/config.bundle");
    EXPECT_TRUE(info.IsEncrypAB());
    EXPECT_EQ(info.LocalPath(), packed.BundlePath("data/config.bundle"));
}

TEST_F(VersionMonduleTest, TheListIsReadOncePerGameAndProcess) {
    const PackedFixture& packed = PackedFixture::Shared("bundles");
    UseStreaming(packed.StreamingFolder());
    LogCapture log;
    Initialize();
    ASSERT_TRUE(h.RunUntil([&] { return completions == 1; }, 20));
    // Holding the services here keeps the object alive across the shut-downs, so the later
    // comparisons cannot match a new object at a reused address.
    const auto first = GameFrameEntry::GetModule<VersionMondule>()->bundleServices;

    // The framework shut down and started again: the cached services, no second read.
    GameFrameEntry::Shutdown();
    log.Clear();
    VersionMondule& again = Initialize();
    // A fresh module is not ready at once even when the cache has its services. Its completion
    // comes in a later frame, unlike that of a second initialise on a ready module.
    EXPECT_FALSE(again.IsInitialized);
    ASSERT_TRUE(h.RunUntil([&] { return completions == 2; }, 20));
    EXPECT_EQ(ListRequests(log), 0);
    EXPECT_EQ(again.bundleServices, first);
    EXPECT_EQ(GameFrameEntry::GetModule<ResourcesModule>()->bundleServices, first);
    EXPECT_TRUE(log.Contains("初始化VersionMondule完成"));

    // Another game reads its own list.
    GameFrameEntry::Shutdown();
    // A header line, then one row whose first field is the bundle name looked up below.
    const std::string other = StreamingWithList("Another", "1|other\nx.bundle|x|digest|1|1\n");
    UseStreaming(other, "Another");
    log.Clear();
    VersionMondule& third = Initialize();
    ASSERT_TRUE(h.RunUntil([&] { return completions == 3; }, 20));
    EXPECT_EQ(ListRequests(log), 1);
    EXPECT_NE(third.bundleServices, first);
    EXPECT_TRUE(third.bundleServices->CheckHaveLocalAsset("x.bundle"));
    // Reading the second game's list adds to the cache and leaves the first game's entry in place.
    EXPECT_EQ(VersionMondule::CachedServices("FixtureGame"), first);
}

// No frame passes between the two calls, so the second finds nothing cached and reads the list as
// well. Whichever read ends last meets a filled cache, which is what the warning reports, and both
// callers still get their completion.
TEST_F(VersionMonduleTest, TwoInitialisesInFlightBothCompleteAndTheSecondWarns) {
    UseStreaming(PackedFixture::Shared("bundles").StreamingFolder());
    LogCapture log;
    Initialize();
    Initialize();
    ASSERT_TRUE(h.RunUntil([&] { return completions == 2; }, 20));
    EXPECT_EQ(ListRequests(log), 2);
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning),
                ::testing::Contains("已经缓存了ABFile文件，又重新加载了一遍"));
}

TEST_F(VersionMonduleTest, AShutDownWhileTheListIsReadEndsTheRead) {
    UseStreaming(PackedFixture::Shared("bundles").StreamingFolder());
    Initialize();
    // One frame gets the read going without finishing it; had it finished, the completion count
    // below would be 1.
    h.Step();
    GameFrameEntry::Shutdown();
    h.Step(10);
    EXPECT_EQ(completions, 0);
    // HaveModule reports null where GetModule would create the module, so this also shows that no
    // late completion brought a resources module back.
    EXPECT_EQ(GameFrameEntry::HaveModule<ResourcesModule>(), nullptr);
}

// An empty list counts as a build without bundles, not as a failure: the services exist and answer
// false, and only the log tells of it.
TEST_F(VersionMonduleTest, AnEmptyListStillCompletes) {
    UseStreaming(StreamingWithList("FixtureGame", ""));
    LogCapture log;
    VersionMondule& module = Initialize();
    ASSERT_TRUE(h.RunUntil([&] { return completions == 1; }, 20));
    EXPECT_TRUE(log.Contains("清单文件为空"));
    EXPECT_FALSE(module.bundleServices->CheckHaveLocalAsset("data/config.bundle"));
}

// The failures share one outcome: no completion, a module that is not ready, and an error that is
// both stored and logged. This needs a cache without FixtureGame, since cached services would be
// used without reading the bad list.
TEST_F(VersionMonduleTest, AListThatCannotBeHadIsAnErrorTheHostSees) {
    struct Case {
        const char* what;
        // Called only when its case runs, because the hand-written lists go to the same path and
        // building them all up front would leave just the last one.
        std::function<std::string()> streaming;
        bool release;
        const char* reason;
    };
    const std::string plainList = PackedFixture::Shared("bundles").List().ToText();
    const Case cases[] = {
        {"missing", [this] { return temp.File("nowhere"); }, false, "加载ABFileStreaming错误："},
        {"malformed header", [this] { return StreamingWithList("FixtureGame", "x|y\n"); }, false,
         "does not parse"},
        {"not enciphered", [&] { return StreamingWithList("FixtureGame", plainList); }, true,
         "does not decipher"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a new module, so an error left by the previous case cannot pass for this
        // one's.
        GameFrameEntry::Shutdown();
        completions = 0;
        UseStreaming(c.streaming());
        AppSetting::IsReleaseAB = c.release;
        LogCapture log;
        VersionMondule& module = Initialize();
        // A fixed number of frames, as there is no completion to wait for.
        h.Step(10);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(module.IsInitialized);
        ASSERT_TRUE(module.HasLoadError());
        EXPECT_THAT(module.LoadError(), ::testing::StartsWith("加载ABFileStreaming错误："));
        EXPECT_THAT(module.LoadError(), ::testing::HasSubstr(c.reason));
        EXPECT_THAT(log.Texts(engine::LogLevel::Error), ::testing::Contains(module.LoadError()));
        // A failed read leaves nothing in the cache, so a later initialise cannot pick up
        // half-read services.
        EXPECT_EQ(VersionMondule::CachedServices("FixtureGame"), nullptr);
    }
}

}  // namespace
