/*
 * Checks the packer that turns the Resources/ folder of a content tree into a single store file,
 * and its border with the bundle packer, which takes the other content. The tests write small
 * trees into temporary folders, or use the repository's own content, then pack them and point
 * engine::BuiltInResources at the store to load resources back by path. References inside prefabs
 * are followed through both packers: one to an asset becomes a bundle dependency, one to a
 * built-in resource does not, and one to nothing makes the pack fail.
 */
#include "framework/resources/BuiltInResourcePacker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/AssetBundleManifest.h"
#include "engine/BuiltInResources.h"
#include "engine/Bundle.h"
#include "engine/Font.h"
#include "engine/Instantiate.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "framework/resources/BundlePacker.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

using GameFramework::BuiltInResourcePacker;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, since opening a stream does not create them. A file that exists
// is replaced and others are left alone, so a test can call this again to put broken versions over
// good ones.
void WriteFiles(const testing_support::TempFolder& folder, const std::map<std::string, std::string>& files) {
    for (const auto& [path, text] : files) {
        fs::create_directories(fs::path(folder.File(path)).parent_path());
        std::ofstream(folder.File(path), std::ios::binary) << text;
    }
}

// Doubled extensions go as a whole: "Textures/icon.png.texture" becomes "Textures/icon", not
// "Textures/icon.png". Folders and letter case stay as they are.
TEST(BuiltInResourcePackerTest, ResourcePathsDropTheExtensions) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"UI/ConfirmUI.prefab", "UI/ConfirmUI"},
        {"Font/SIMHEI.font", "Font/SIMHEI"},
        {"Config/GFLanguageConfig.json", "Config/GFLanguageConfig"},
        {"Textures/icon.png.texture", "Textures/icon"},
        {"Sounds/Click.wav.audioclip", "Sounds/Click"},
        {"Top.txt", "Top"},
    };
    for (const auto& [file, path] : cases) {
        EXPECT_EQ(BuiltInResourcePacker::ResourcePathOf(file), path) << file;
    }
}

// Sends one content tree through both packers and checks that each takes its own part: the ball
// becomes a bundle and is absent from the store, while the resources are in the store and in no
// bundle.
TEST(BuiltInResourcePackerTest, TheResourcesFolderGoesIntoTheStoreAndNotIntoBundles) {
    testing_support::TempFolder content;
    WriteFiles(content, {{"pack.json", R"({"game": "G"})"},
                         {"Prefabs/Ball.prefab", "{}"},
                         {"Resources/UI/ConfirmUI.prefab", R"({"children": [{"name": "content"}]})"},
                         {"Resources/Config/GFLanguageConfig.json", "[1]"},
                         {"Resources/Font/SIMHEI.font", R"({"file": "wqy-microhei.ttc"})"},
                         {"Resources/.hidden/x.txt", "x"}});
    testing_support::TempFolder out;
    // Nothing in the test creates the app folder, so the packer has to make it.
    const std::string store = out.File("app/BuiltInResources.store");
    const auto result = BuiltInResourcePacker::Pack(content.Path().string(), store);
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.errors);
    // The match is exact in content and order: paths come out sorted, and the file in the .hidden
    // folder is left out.
    EXPECT_THAT(result.paths, ElementsAre("Config/GFLanguageConfig", "Font/SIMHEI", "UI/ConfirmUI"));

    engine::BuiltInResources::SetStoreFile(store);
    const auto dialog = engine::BuiltInResources::Load<engine::Prefab>("UI/ConfirmUI");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Name(), "ConfirmUI");
    // Two nodes are the root and its "content" child. The root has no name in the JSON and takes
    // it from the file, ConfirmUI.
    EXPECT_EQ(dialog->Tree().Nodes().size(), 2u);
    EXPECT_EQ(engine::BuiltInResources::Load<engine::TextAsset>("Config/GFLanguageConfig")->Text(), "[1]");
    EXPECT_NE(engine::BuiltInResources::Load<engine::Font>("Font/SIMHEI"), nullptr);

    const auto packed = testing_support::PackedFixture::FromFolder(content.Path().string());
    EXPECT_TRUE(packed.List().ContainsByBundleName("prefabs/ball.prefab.bundle"));
    // Bundle names are in lower case, so this prefix is the one that files from Resources/ would
    // have.
    for (const auto& [bundle, info] : packed.List().DicPatchInfo()) {
        EXPECT_FALSE(bundle.starts_with("resources/")) << bundle;
    }
}

// Packs the real content instead of a made-up tree, so a faulty resource in the repository fails
// here. Any error in Resources/ is printed through the assertion message.
TEST(BuiltInResourcePackerTest, TheRepositoryResourcesPack) {
    testing_support::TempFolder out;
    const auto result = BuiltInResourcePacker::Pack(testing_support::PackedFixture::SourceRoot() + "/content",
                                                    out.File("s.store"));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.errors);
    engine::BuiltInResources::SetStoreFile(out.File("s.store"));
    for (const char* path :
         {"Materials/UIGray", "Materials/UIMarkGray", "Materials/UILight", "Materials/UIFlash"}) {
        EXPECT_NE(engine::BuiltInResources::Load<engine::Material>(path), nullptr) << path;
    }
    EXPECT_TRUE(engine::BuiltInResources::Load<engine::Material>("Materials/UILight")->HasFloat("_Bright"));
    EXPECT_NE(engine::BuiltInResources::Load<engine::Font>("Font/SIMHEI"), nullptr);
}

// Works in two rounds on one content folder: first every reference leads somewhere and both
// packers succeed, then three prefabs are overwritten with references to nothing and both must
// refuse.
TEST(BuiltInResourcePackerTest, TemplatesNameAssetsThatTheContentMakesAndTheirBundlesBecomeDependencies) {
    testing_support::Harness h;
    testing_support::TempFolder content;
    const std::string coin =
        R"({"components": [{"type": "engine.MeshRenderer", "fields": {"material": %s}}]})";
    // Fills the two characters "%s" with a reference, working on a copy so that the pattern can be
    // used again for each prefab.
    auto withMaterial = [&coin](const std::string& reference) {
        std::string text = coin;
        return text.replace(text.find("%s"), 2, reference);
    };
    WriteFiles(content, {{"pack.json", R"({"game": "G"})"},
                         {"Materials/Gold.mat", R"({"color": "FFD700"})"},
                         {"Prefabs/Coin.prefab", withMaterial(R"({"$asset": "Materials/Gold.mat"})")},
                         {"Prefabs/Grey.prefab", withMaterial(R"({"$resource": "Materials/UIGray"})")},
                         {"Resources/Materials/UIGray.mat", "{}"},
                         {"Resources/UI/Dim.prefab", withMaterial(R"({"$resource": "materials/uigray"})")}});
    const auto packed = testing_support::PackedFixture::FromFolder(content.Path().string());
    // The manifest bundle carries the game name given in pack.json, here "G".
    const auto manifestBundle = packed.Read(h, "G");
    ASSERT_NE(manifestBundle, nullptr);
    const auto manifest = manifestBundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_NE(manifest, nullptr);
    EXPECT_THAT(manifest->GetDirectDependencies("prefabs/coin.prefab.bundle"),
                ElementsAre("materials/gold.mat.bundle"));
    // The grey prefab refers to a built-in resource, which is found in the store and not in a
    // bundle, so there is nothing for the bundle manager to load first.
    EXPECT_TRUE(manifest->GetDirectDependencies("prefabs/grey.prefab.bundle").empty());
    testing_support::TempFolder out;
    // The dim prefab writes "materials/uigray" although the file is UIGray.mat. The pack succeeds,
    // so references to built-in resources are matched without regard to case.
    EXPECT_TRUE(BuiltInResourcePacker::Pack(content.Path().string(), out.File("s.store")).ok);

    // With the dependency loaded first, a copy finds its material.
    testing_support::LogCapture log;
    ASSERT_NE(packed.Read(h, "materials/gold.mat.bundle"), nullptr);
    const auto coinBundle = packed.Read(h, "prefabs/coin.prefab.bundle");
    ASSERT_NE(coinBundle, nullptr);
    engine::SceneObject* copy = engine::Instantiate(coinBundle->LoadAsset<engine::Prefab>("Coin"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetComponent<engine::MeshRenderer>()->SharedMaterial(), nullptr);
    EXPECT_EQ(copy->GetComponent<engine::MeshRenderer>()->SharedMaterial()->Name(), "Gold");
    // An empty log shows that the copy was made without any complaint about its material.
    EXPECT_TRUE(log.Lines().empty());

    // References to nothing stop both packers.
    WriteFiles(content, {{"Prefabs/Coin.prefab", withMaterial(R"({"$asset": "Materials/Silver.mat"})")},
                         {"Prefabs/Grey.prefab", withMaterial(R"({"$resource": "Materials/UIBlue"})")},
                         {"Resources/UI/Dim.prefab", withMaterial(R"({"$resource": "Materials/UIDim"})")}});
    // The two material files are still in the content, so the new errors come from the prefabs'
    // references alone.
    GameFramework::BundlePackOptions options;
    options.contentFolder = content.Path().string();
    options.streamingFolder = out.File("streaming");
    const auto refused = GameFramework::BundlePacker::Pack(options);
    EXPECT_FALSE(refused.ok);
    // The bundle packer checks both kinds of reference, an asset against the bundles that the
    // content makes and a built-in resource against Resources/. The message names the file, the
    // object and the field.
    EXPECT_THAT(refused.errors, ::testing::Contains(HasSubstr(
                                    "Prefabs/Coin.prefab: 'Coin', engine.MeshRenderer.material names the "
                                    "asset 'Materials/Silver.mat', whose bundle")));
    EXPECT_THAT(refused.errors,
                ::testing::Contains(HasSubstr("'Materials/UIBlue', which is not in Resources/")));
    const auto builtIn = BuiltInResourcePacker::Pack(content.Path().string(), out.File("t.store"));
    EXPECT_FALSE(builtIn.ok);
    // Exactly one error is expected: the built-in packer looks at the prefab under Resources/ and
    // does not report the two broken ones under Prefabs/, which belong to the bundle packer.
    EXPECT_THAT(builtIn.errors,
                ElementsAre(HasSubstr("Resources/UI/Dim.prefab: 'Dim', engine.MeshRenderer.material "
                                      "names the built-in resource 'Materials/UIDim'")));
}

// In the first case the files differ in extension and in letter case, yet both claim one path:
// A.json takes "Config/A", and a.txt is then refused for "Config/a". Two such names cannot live
// side by side in the store.
TEST(BuiltInResourcePackerTest, FaultyResourcesAreRefusedAndNothingIsWritten) {
    const struct {
        const char* label;
        std::map<std::string, std::string> files;
        const char* reason;
    } cases[] = {
        {"two files for one path",
         {{"Resources/Config/A.json", "{}"}, {"Resources/Config/a.txt", ""}},
         "makes the built-in resource 'Config/a' that Resources/Config/A.json makes already"},
        {"a scene", {{"Resources/Main.scene", R"({"roots": []})"}}, "a scene is not a built-in resource"},
        {"a broken font", {{"Resources/Font/F.font", "{}"}}, "Resources/Font/F.font: a font needs"},
        {"an unknown component",
         {{"Resources/UI/A.prefab", R"({"components": [{"type": "No.Such"}]})"}},
         "'No.Such' is not a registered component"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets fresh folders, so neither a faulty file nor a store from one case can
        // affect the next.
        testing_support::TempFolder content;
        WriteFiles(content, c.files);
        testing_support::TempFolder out;
        const auto result = BuiltInResourcePacker::Pack(content.Path().string(), out.File("s.store"));
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.errors, ::testing::Contains(HasSubstr(c.reason)));
        EXPECT_TRUE(result.paths.empty());
        // A refused pack must leave no store behind, not even a partial one, so the presence of
        // the file can be taken as the mark of a pack that succeeded.
        EXPECT_FALSE(fs::exists(out.File("s.store")));
    }
}

}  // namespace
