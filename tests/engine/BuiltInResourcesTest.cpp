/*
 * Exercises built-in resources from the store file up to loading by path. BuiltInStoreWriter packs
 * one bundle under each path, BuiltInStore reads those bytes back and finds entries, and
 * BuiltInResources loads assets by path and kind from the file it was pointed to. The fixture
 * writes a small store to a temporary folder and calls SetStoreFile before a test loads from it.
 * The last test needs no fixture, since it builds and damages stores as strings in memory.
 */
#include "engine/BuiltInResources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/BuiltInStore.h"
#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/Device.h"
#include "engine/Font.h"
#include "engine/Material.h"
#include "engine/ResetRegistry.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using engine::AssetKind;
using engine::BuiltInResources;
using engine::BuiltInStore;
using engine::BundleWriter;

namespace {

class BuiltInResourcesTest : public ::testing::Test {
protected:
    BuiltInResourcesTest() {
        engine::BuiltInStoreWriter store;
        Add(store, "Materials/UIGray", {std::make_shared<engine::Material>("UIGray", "UI/Gray")});
        Add(store, "Font/SIMHEI", {std::make_shared<engine::Font>("SIMHEI", "wqy-microhei.ttc")});
        auto texture = std::make_shared<engine::Texture2D>(4, 4, engine::Color::Red(), "Icon");
        // Two assets lie under this one path, and the sprite takes its texture's name, so only the
        // requested kind tells them apart.
        Add(store, "Textures/Icon",
            {texture, engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f})});
        Add(store, "Config/GFLanguageConfig",
            {std::make_shared<engine::TextAsset>("GFLanguageConfig", "[]")});
        EXPECT_TRUE(store.WriteFile(file_));
        BuiltInResources::SetStoreFile(file_);
    }

    static void Add(engine::BuiltInStoreWriter& store, std::string path,
                    std::vector<std::shared_ptr<engine::Asset>> assets) {
        // The bundle copies its name from path before the call to store.Add moves path away.
        BundleWriter bundle(path);
        for (const auto& asset : assets) {
            bundle.Add(*asset);
        }
        EXPECT_TRUE(store.Add(std::move(path), bundle));
    }

    testing_support::Harness h;
    testing_support::TempFolder folder;
    // Initialised from folder, so it must stay declared after it; members are built in the order
    // of their declaration.
    std::string file_ = folder.File("BuiltInResources.store");
};

TEST_F(BuiltInResourcesTest, PathsLoadTheirAssetsByKindAndNothingElse) {
    testing_support::LogCapture log;
    struct Case {
        std::string_view path;
        AssetKind kind;
        std::string_view name;  // empty: nothing loads
        // The kind of the asset that comes back, which says more than the requested kind when that
        // is Any.
        AssetKind loaded;
    };
    // Case is ignored, but the whole path is needed: "materials/uigray" loads and "UIGray" alone
    // does not. A path that exists with an asset of another kind is a miss too.
    const Case cases[] = {
        {"Materials/UIGray", AssetKind::Any, "UIGray", AssetKind::Material},
        {"materials/uigray", AssetKind::Material, "UIGray", AssetKind::Material},
        {"Font/SIMHEI", AssetKind::Font, "SIMHEI", AssetKind::Font},
        {"Textures/Icon", AssetKind::Any, "Icon", AssetKind::Texture2D},  // the file's main asset
        {"Textures/Icon", AssetKind::Sprite, "Icon", AssetKind::Sprite},
        {"Config/GFLanguageConfig", AssetKind::Text, "GFLanguageConfig", AssetKind::Text},
        {"Font/SIMHEI", AssetKind::Material, "", AssetKind::Any},
        {"Materials/UIMarkGray", AssetKind::Any, "", AssetKind::Any},
        {"UIGray", AssetKind::Any, "", AssetKind::Any},
        // Bundle names and content paths are not resource paths.
        {"materials/uigray.mat.bundle", AssetKind::Any, "", AssetKind::Any},
        {"Materials/UIGray.mat", AssetKind::Any, "", AssetKind::Any},
        {"", AssetKind::Any, "", AssetKind::Any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " as " + std::string(engine::ToString(c.kind)));
        const auto asset = BuiltInResources::Load(c.path, c.kind);
        if (c.name.empty()) {
            // A miss is a plain null. The log is checked after the loop, so neither an unknown
            // path nor a wrong kind may write a line.
            EXPECT_EQ(asset, nullptr);
            continue;
        }
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->Name(), c.name);
        EXPECT_EQ(asset->Kind(), c.loaded);
    }
    // The typed form needs no kind argument and returns a Font pointer, so File can be called
    // without a cast.
    EXPECT_EQ(BuiltInResources::Load<engine::Font>("Font/SIMHEI")->File(), "wqy-microhei.ttc");
    EXPECT_TRUE(log.Lines().empty());
    // The store's bundles stay apart from the loaded bundles.
    EXPECT_TRUE(engine::Bundle::AllLoaded().empty());
}

TEST_F(BuiltInResourcesTest, APathAnswersOneAssetUntilItIsDestroyed) {
    const auto gray = BuiltInResources::Load<engine::Material>("Materials/UIGray");
    ASSERT_NE(gray, nullptr);
    // The same object is returned while it lives, so users of one path share one material.
    EXPECT_EQ(BuiltInResources::Load("Materials/UIGray"), gray);
    gray->Destroy();
    const auto again = BuiltInResources::Load<engine::Material>("Materials/UIGray");
    ASSERT_NE(again, nullptr);
    // gray still owns the destroyed material, so its address cannot be reused and the comparison
    // is reliable.
    EXPECT_NE(again, gray);
    EXPECT_FALSE(again->IsDestroyed());
    // The new object is read from the store again and so has its full content.
    EXPECT_EQ(again->Shader(), "UI/Gray");
}

TEST_F(BuiltInResourcesTest, AsynchronousLoadsFinishAtTheNextFrames) {
    const auto request = BuiltInResources::LoadAsync<engine::Font>("Font/SIMHEI");
    const auto missing = BuiltInResources::LoadAsync("UI/ConfirmUI");
    // Set before the first step. The other request keeps its default and is done after one frame.
    missing->SetFramesToTake(3);
    EXPECT_FALSE(request->IsDone());
    h.Step();
    ASSERT_TRUE(request->IsDone());
    ASSERT_NE(request->GetAsset<engine::Font>(), nullptr);
    // Both ways of loading answer with the same object.
    EXPECT_EQ(request->GetAsset(), BuiltInResources::Load("Font/SIMHEI"));
    EXPECT_FALSE(missing->IsDone());
    // One step and two more make the three frames asked for. A path that is not there still
    // completes its request, with a null asset, so waiting code is not left hanging.
    h.Step(2);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->GetAsset(), nullptr);
}

TEST_F(BuiltInResourcesTest, AMissingStoreIsOneErrorLineAndNoResources) {
    testing_support::LogCapture log;
    BuiltInResources::SetStoreFile(folder.File("nowhere.store"));
    EXPECT_EQ(BuiltInResources::Load("Font/SIMHEI"), nullptr);
    EXPECT_EQ(BuiltInResources::Load("Materials/UIGray"), nullptr);
    // Two loads failed but one error was logged: the failure to open the store is remembered and
    // not reported for each path.
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.Texts().front(), ::testing::HasSubstr("nowhere.store"));

    // By default the store lies in the data folder.
    engine::ResetRegistry::ResetAll();
    engine::Device::SetFolders(folder.Text(), "", "");
    EXPECT_EQ(BuiltInResources::StoreFile(), folder.File("BuiltInResources.store"));
    EXPECT_NE(BuiltInResources::Load("Font/SIMHEI"), nullptr);
}

TEST(BuiltInStoreTest, DamagedStoresAreRefused) {
    engine::BuiltInStoreWriter writer;
    BundleWriter bundle("A");
    bundle.Add(engine::TextAsset("A", "text"));
    ASSERT_TRUE(writer.Add("Config/A", bundle));
    std::string error;
    // Paths are compared without case, so "config/a" is the same entry as "Config/A" and is
    // refused with a reason.
    EXPECT_FALSE(writer.Add("config/a", bundle, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("clashes"));
    EXPECT_FALSE(writer.Add("", bundle));
    // An undamaged store must be accepted first; otherwise the refusals below would prove little.
    const std::string good = writer.ToBytes();
    ASSERT_NE(BuiltInStore::FromBytes(good, &error), nullptr);

    const std::string magic(engine::kBuiltInStoreMagic);
    struct Case {
        std::string bytes;
        std::string_view why;
    };
    // A store is the magic, one line of JSON that lists paths and sizes, and then the entries'
    // bytes. The cases break this in turn: no magic, no line break after the list, a list of the
    // wrong shape, an entry without a size, 99 bytes claimed where 5 follow, "A" and "a" as one
    // path twice, and bytes left over that belong to no entry.
    const Case cases[] = {
        {"", "store line"},
        {magic + R"({"entries": []})", "no end"},
        {magic + "[]\n", "list of entries"},
        {magic + R"({"entries": [{"path": "A"}]})" + "\n", "not {"},
        {magic + R"({"entries": [{"path": "A", "size": 99}]})" + "\nshort", "past the end"},
        {magic + R"({"entries": [{"path": "A", "size": 0}, {"path": "a", "size": 0}]})" + "\n", "twice"},
        {good + "more", "no entry lists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(BuiltInStore::FromBytes(c.bytes, &error), nullptr);
        EXPECT_THAT(error, ::testing::HasSubstr(c.why));
    }

    // An entry whose bytes are no bundle is one error line when it is used.
    testing_support::LogCapture log;
    // The listed size, 4, matches the four bytes of "nope", so the store itself is accepted. The
    // entry's content is judged only when BundleOf opens it, which is why Contains still answers
    // true, and for "a" as well as "A".
    auto store =
        BuiltInStore::FromBytes(magic + R"({"entries": [{"path": "A", "size": 4}]})" + "\nnope", &error);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Contains("a"));
    EXPECT_EQ(store->BundleOf("A"), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
