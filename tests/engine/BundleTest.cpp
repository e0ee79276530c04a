/*
 * Packs, damages, loads and unloads asset bundles and scenes and checks what comes back.
 * Well-formed bundles come from a shared packed fixture or the writer, while small byte builders
 * put together files with chosen damage. Reads, asset loads and scene loads are operations that
 * finish as the harness steps frames, so the tests start one, step, check IsDone and then look at
 * the result. Loaded bundles and open scenes are global state behind static calls, so a check such
 * as AllLoaded depends on what the test has read and unloaded before it.
 */
#include "engine/Bundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/AssetBundleManifest.h"
#include "engine/AudioClip.h"
#include "engine/BundleFormat.h"
#include "engine/BundleWriter.h"
#include "engine/Instantiate.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/ShaderVariantCollection.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

using engine::AssetKind;
using engine::Bundle;
using engine::Color;
using engine::LoadSceneMode;
using engine::SceneManager;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::FixturePackOptions;
using testing_support::PackedFixture;

namespace {

// Binary mode keeps the bytes as they are on disk. A path that cannot be opened gives an empty
// string, because the iterator meets the end at once.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An existing file is truncated, so nothing of an earlier, longer content remains. The temporary
// stream closes at the end of the statement, which puts the bytes on disk before the caller reads
// them.
void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes the low 32 bits with the lowest byte first and drops the rest. For example, 100 becomes
// the bytes 64 00 00 00 in hex.
std::string U32(std::uint64_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return out;
}

// The low half goes first, so the eight bytes together are little-endian as well: 5 becomes 05
// followed by seven zero bytes.
std::string U64(std::uint64_t value) {
    return U32(value & 0xFFFFFFFF) + U32(value >> 32);
}

// The length prefix counts bytes, not characters, and no terminator follows. "n" becomes 01 00 00
// 00 6E.
std::string Text(std::string_view text) {
    return U32(text.size()) + std::string(text);
}

// A bundle file from a hand-made table and data.
std::string MakeBundle(const std::string& table, const std::string& data) {
    // The data starts right behind the table, and the offsets in table entries count from there,
    // not from the start of the file. The data's own length is not written.
    return std::string(engine::kBundleMagic) + U32(table.size()) + table + data;
}

::testing::AssertionResult SameColor(Color actual, Color expected) {
    // The four channel differences share one tolerance. A single step of an 8-bit channel is
    // 1/255, about 0.0039, so a colour that is one step off already fails. A NaN channel fails
    // too, since the comparison is then false.
    const float d = std::abs(actual.r - expected.r) + std::abs(actual.g - expected.g) +
                    std::abs(actual.b - expected.b) + std::abs(actual.a - expected.a);
    if (d < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.ToHtmlRGBA() << " is not " << expected.ToHtmlRGBA();
}

// The "bundles" fixture packed both ways: plain, and with the 32-byte header before every bundle.
class PackedBundleTest : public ::testing::TestWithParam<bool> {
protected:
    // gtest sets the parameter before it constructs the test object, so GetParam can be used in
    // the initializer. The fixture is held by reference and must outlive the test.
    PackedBundleTest()
        : packed(PackedFixture::Shared("bundles", FixturePackOptions{.encipherBundles = GetParam()})) {}

    // ASSERT macros return void and cannot be used in a function with a result, so a failed read
    // is recorded here and the null still reaches the caller.
    std::shared_ptr<Bundle> Read(std::string_view name) {
        auto bundle = packed.Read(h, name);
        EXPECT_NE(bundle, nullptr) << name;
        return bundle;
    }

    testing_support::Harness h;
    const PackedFixture& packed;
};

// Runs each TEST_P of this fixture twice, and the lambda turns the bool into a readable ending of
// the test name.
INSTANTIATE_TEST_SUITE_P(Bundles, PackedBundleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithHeader" : "Plain"; });

// One long test on purpose of its last check: the bundles read along the way are not unloaded, so
// their number can be compared at the end.
TEST_P(PackedBundleTest, EveryAssetKindComesBackAsPacked) {
    const std::string source = PackedFixture::SourceFolder("bundles") + "/";

    auto config = Read("data/config.bundle");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Name(), "data/config.bundle");
    EXPECT_THAT(config->AssetNames(), ElementsAre("AudioConfig", "LevelConfig"));
    EXPECT_EQ(config->LoadAsset<engine::TextAsset>("LevelConfig")->Text(),
              ReadFile(source + "Data/Config/LevelConfig.json"));
    EXPECT_EQ(config->LoadAsset<engine::TextAsset>("AudioConfig")->Text(),
              ReadFile(source + "Data/Config/AudioConfig.txt"));

    auto matrix = Read("data/layercollisionmatrix.bytes.bundle");
    ASSERT_NE(matrix, nullptr);
    const auto bytes = matrix->LoadAsset<engine::TextAsset>("LayerCollisionMatrix")->Bytes();
    // The explicit length is needed because the text ends in a NUL, where a plain literal would be
    // cut. Eight characters plus FF and 00 make 10 bytes.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("8,9_8,10\xff\x00", 10));

    auto ballBundle = Read("prefabs/ball.prefab.bundle");
    ASSERT_NE(ballBundle, nullptr);
    auto ball = ballBundle->LoadAsset<engine::Prefab>("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Name(), "Ball");
    SceneObject* copy = engine::Instantiate(ball);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Ball");
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_EQ(copy->Layer(), 8);
    EXPECT_TRUE(engine_test::Near(copy->GetTransform()->Position(), {1, 2, 3}));
    EXPECT_TRUE(engine_test::Near(copy->GetTransform()->Rotation(), engine::Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(engine_test::Near(copy->GetTransform()->LocalScale(), {2, 2, 2}));
    ASSERT_EQ(copy->GetTransform()->ChildCount(), 2);
    // Shell is inactive, so Find has to reach inactive children, and the path Shell/Core below has
    // to lead through one.
    const SceneObject* shell = copy->GetTransform()->Find("Shell")->GetObject();
    EXPECT_FALSE(shell->ActiveSelf());
    EXPECT_EQ(copy->GetTransform()->Find("Shell/Core")->GetObject()->Tag(), "hb");
    EXPECT_EQ(copy->GetTransform()->GetChild(1)->Name(), "Light");

    auto icons = Read("textures/icon.png.bundle");
    ASSERT_NE(icons, nullptr);
    // Names need not be unique within a bundle: the texture and its whole-image sprite are both
    // called icon, and the type given to LoadAsset tells them apart.
    EXPECT_THAT(icons->AssetNames(), ElementsAre("icon", "icon", "iconTop"));
    auto texture = icons->LoadAsset<engine::Texture2D>("icon");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_TRUE(SameColor(texture->GetPixel(0, 0), Color::Red()));
    EXPECT_TRUE(SameColor(texture->GetPixel(1, 0), Color::Green()));
    EXPECT_TRUE(SameColor(texture->GetPixel(0, 1), Color::Blue()));
    // 128/255 is about 0.502. Writing 0.5 here would be off by about 0.002 and miss the tolerance
    // of SameColor.
    EXPECT_TRUE(SameColor(texture->GetPixel(1, 1), Color(1, 1, 1, 128.0f / 255.0f)));
    auto whole = icons->LoadAsset<engine::Sprite>("icon");
    auto top = icons->LoadAsset<engine::Sprite>("iconTop");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(top, nullptr);
    // Pointer equality: the sprite refers to the very texture object loaded above, not to a second
    // copy of it.
    EXPECT_EQ(whole->Texture(), texture);
    EXPECT_EQ(whole->GetRect(), engine::Rect(0, 0, 2, 2));
    EXPECT_EQ(whole->Pivot(), engine::Vec2(0, 0));
    // The rectangle is x, y, width, height, so this sprite covers the row y = 1, which holds the
    // blue and the half-transparent white pixel.
    EXPECT_EQ(top->GetRect(), engine::Rect(0, 1, 2, 1));
    EXPECT_EQ(top->Pivot(), engine::Vec2(0.5f, 0.5f));

    auto atlasBundle = Read("uiatlas/game.spriteatlas.bundle");
    ASSERT_NE(atlasBundle, nullptr);
    auto atlas = atlasBundle->LoadAsset<engine::SpriteAtlas>("Game");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Tag(), "Game");
    EXPECT_EQ(atlas->SpriteCount(), 2);
    ASSERT_NE(atlas->GetSprite("gem"), nullptr);
    EXPECT_EQ(atlas->GetSprite("gem")->GetRect(), engine::Rect(4, 0, 4, 4));
    // Pixels are addressed in the atlas texture, not in the sprite. The gem starts at x = 4 and is
    // 4 wide, so (5, 1) lies inside it.
    EXPECT_TRUE(SameColor(atlas->GetSprite("gem")->Texture()->GetPixel(5, 1), Color(0.2f, 0.4f, 0.6f, 1)));
    // Sprite names within an atlas are matched with case, unlike asset names within a bundle.
    EXPECT_EQ(atlas->GetSprite("Gem"), nullptr);

    auto red = Read("materials/red.mat.bundle")->LoadAsset<engine::Material>("Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Shader(), "Unlit/Color");
    EXPECT_TRUE(SameColor(red->MainColor(), Color::Red()));
    EXPECT_FLOAT_EQ(red->GetFloat("_Glossiness"), 0.25f);
    EXPECT_TRUE(SameColor(red->GetColor("_EmissionColor"), Color(0, 0, 0, 128.0f / 255.0f)));

    auto click = Read("sounds/click.mp3.bundle")->LoadAsset<engine::AudioClip>("click");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->Length(), 0.25f);

    auto warmup =
        Read("shaders/warmup.shadervariants.bundle")->LoadAsset<engine::ShaderVariantCollection>("Warmup");
    ASSERT_NE(warmup, nullptr);
    EXPECT_THAT(warmup->Shaders(), ElementsAre("Standard", "UI/Default"));
    // Loading the collection does not warm it up; that takes the explicit call.
    EXPECT_FALSE(warmup->IsWarmedUp());
    warmup->WarmUp();
    EXPECT_TRUE(warmup->IsWarmedUp());

    auto manifestBundle = Read("FixtureGame");
    ASSERT_NE(manifestBundle, nullptr);
    auto manifest = manifestBundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_NE(manifest, nullptr);
    // The manifest lists ten bundles, the variant among them, but not the bundle that carries the
    // manifest itself.
    EXPECT_THAT(manifest->GetAllAssetBundles(),
                ElementsAre("data/config.bundle", "data/layercollisionmatrix.bytes.bundle",
                            "materials/red.mat.bundle", "prefabs/ball.prefab.bundle",
                            "scene/levels/main.scene.bundle", "shaders/warmup.shadervariants.bundle",
                            "sounds/click.mp3.bundle", "textures/icon.png.bundle",
                            "textures/icon.png.bundle.hd", "uiatlas/game.spriteatlas.bundle"));
    EXPECT_THAT(manifest->GetAllDependencies("prefabs/ball.prefab.bundle"),
                ElementsAre("materials/red.mat.bundle", "textures/icon.png.bundle"));
    EXPECT_THAT(manifest->GetAllAssetBundlesWithVariant(), ElementsAre("textures/icon.png.bundle.hd"));
    auto hd = Read("textures/icon.png.bundle.hd");
    ASSERT_NE(hd, nullptr);
    // The variant holds an asset of the same name as the base bundle, but 4 pixels wide instead of
    // 2. Both bundles are loaded side by side here.
    EXPECT_EQ(hd->LoadAsset<engine::Texture2D>("icon")->Width(), 4);

    auto scenes = Read("scene/levels/main.scene.bundle");
    ASSERT_NE(scenes, nullptr);
    // Scenes are kept apart from assets, so a bundle with nothing but a scene has no asset names.
    EXPECT_TRUE(scenes->AssetNames().empty());
    EXPECT_THAT(scenes->SceneNames(), ElementsAre("Main"));
    // The ten bundles of the manifest plus the manifest's own. The material, sound and shader
    // bundles count although the test kept no pointer to them, so a bundle stays loaded without
    // one.
    EXPECT_THAT(Bundle::AllLoaded(), ::testing::SizeIs(11));
}

TEST_P(PackedBundleTest, ReadingFromTheWrongOffsetIsNotAValidBundle) {
    testing_support::LogCapture log;
    // Picks the offset that fits the other packing: a file with the header is read from 0 and so
    // begins with header bytes, and a plain file is read from past its beginning.
    const std::uint64_t wrong = GetParam() ? 0 : engine::kEncipheredBundleHeaderSize;
    const auto read = Bundle::LoadFromFileAsync(packed.BundlePath("data/config.bundle"), wrong);
    h.Step();
    ASSERT_TRUE(read->IsDone());
    EXPECT_EQ(read->GetBundle(), nullptr);
    // The failure is told twice, in the operation's error for the code that waits on it and in the
    // log.
    EXPECT_THAT(read->Error(), HasSubstr("is not a valid bundle"));
    EXPECT_TRUE(log.Contains("is not a valid bundle"));
}

// Uses the fixture with default options. Its bundles begin at the first byte of the file, so these
// tests can open them without an offset and cut or change their bytes directly.
class BundleTest : public ::testing::Test {
protected:
    testing_support::Harness h;
    const PackedFixture& packed = PackedFixture::Shared("bundles");
};

// However a file is damaged, the outcome has to be the same: the operation finishes, the bundle is
// null, the error says so and one error line is logged.
TEST_F(BundleTest, DamagedFilesAreNotValidBundles) {
    const std::string good = ReadFile(packed.BundlePath("data/config.bundle"));
    struct Case {
        std::string label;
        std::string bytes;
        // Stays 0 except in the last case, where an undamaged file is read from one byte past its
        // end.
        std::uint64_t offset = 0;
    };
    std::string badMagic = good;
    badMagic[0] = 'X';
    // An asset entry is name, kind, one form byte, offset and size. Form 0 marks a JSON document
    // and form 1 raw bytes. This entry claims one byte at offset 0, so it fits the data "x" and
    // overruns empty data.
    const std::string oneText = Text("a") + Text("text") + std::string(1, '\1') + U64(0) + U64(1);
    // A table is bundle name, asset count, asset entries, scene count, scene entries. The
    // hand-made cases keep the rest well-formed so that the named damage decides. In "a size that
    // wraps", offset 1 plus size 2^64 - 1 gives 0 in 64 bits, so a bounds check that adds the two
    // would pass; the size has to be compared with what is left after the offset. In "a count
    // beyond the table", a million entries are claimed with four bytes left.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut inside the bundle line", good.substr(0, 5)},
        {"empty", ""},
        {"bad magic", badMagic},
        {"the older JSON layout", "ENGINE-BUNDLE/1\n{\"assets\": []}"},
        {"no table size", MakeBundle("", "").substr(0, engine::kBundleMagic.size() + 2)},
        {"a table longer than the file", std::string(engine::kBundleMagic) + U32(100) + Text("n")},
        {"a count beyond the table", MakeBundle(Text("n") + U32(1000000) + U32(0), "")},
        {"an asset of an unknown kind", MakeBundle(Text("n") + U32(1) + Text("a") + Text("mesh") +
                                                       std::string(1, '\0') + U64(0) + U64(0) + U32(0),
                                                   "")},
        {"an unknown form", MakeBundle(Text("n") + U32(1) + Text("a") + Text("text") + std::string(1, '\7') +
                                           U64(0) + U64(0) + U32(0),
                                       "")},
        {"raw bytes of a prefab", MakeBundle(Text("n") + U32(1) + Text("a") + Text("prefab") +
                                                 std::string(1, '\1') + U64(0) + U64(0) + U32(0),
                                             "")},
        {"an asset beyond the data", MakeBundle(Text("n") + U32(1) + oneText + U32(0), "")},
        {"a size that wraps", MakeBundle(Text("n") + U32(1) + Text("a") + Text("text") +
                                             std::string(1, '\1') + U64(1) + U64(~std::uint64_t{0}) + U32(0),
                                         "xy")},
        {"a scene beyond the data",
         MakeBundle(Text("n") + U32(0) + U32(1) + Text("s") + U64(0) + U64(5), "x")},
        {"bytes after the last entry", MakeBundle(Text("n") + U32(1) + oneText + U32(0) + "z", "x")},
        {"offset beyond the end", good, good.size() + 1},
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh capture for each case, so that the count of one error line below does not add up
        // over the loop.
        testing_support::LogCapture log;
        const std::string path = folder.File("damaged");
        WriteFile(path, c.bytes);
        const auto read = Bundle::LoadFromFileAsync(path, c.offset);
        h.Step();
        ASSERT_TRUE(read->IsDone());
        EXPECT_EQ(read->GetBundle(), nullptr);
        EXPECT_THAT(read->Error(), HasSubstr("is not a valid bundle"));
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    }
    // A failed read leaves nothing behind in the list of loaded bundles.
    EXPECT_TRUE(Bundle::AllLoaded().empty());

    testing_support::LogCapture log;
    // A file that cannot be read at all has its own message, distinct from the one for a file with
    // bad content.
    const auto missing = Bundle::LoadFromFileAsync(folder.File("nowhere"));
    h.Step();
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->GetBundle(), nullptr);
    EXPECT_THAT(missing->Error(), HasSubstr("cannot read"));
    EXPECT_TRUE(log.Contains("cannot read"));

    // A folder opens as a stream on Linux and reports a size of 2^63 - 1.
    log.Clear();
    // The folder has to end as the same failure as the missing file, not in an attempt to make a
    // buffer of the reported size.
    const auto folderRead = Bundle::LoadFromFileAsync(folder.Path().string());
    h.Step();
    EXPECT_TRUE(folderRead->IsDone());
    EXPECT_EQ(folderRead->GetBundle(), nullptr);
    EXPECT_THAT(folderRead->Error(), HasSubstr("cannot read"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(BundleTest, AnAssetNestedTooDeeplyCannotBeReadAndLeavesTheOthers) {
    // Reading such a document is fine, but copying or writing out a value that deep recurses once
    // a level and runs out of stack.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    // The brackets balance, so the document is well-formed JSON and its depth of a million arrays
    // is the only thing wrong with it.
    const std::string prefab =
        R"({"root": {"name": "P", "components": [{"type": "TreeTest.Mover", "fields": {"speed": )" + deep +
        "}}]}}";
    const std::string scene =
        R"({"roots": [{"name": "R", "components": [{"type": "TreeTest.Mover", "fields": {"speed": )" + deep +
        "}}]}]}";
    // Two assets and one scene. The data holds the prefab at 0, the two bytes "ok" at
    // prefab.size() and the scene at prefab.size() + 2, so the readable asset lies between the two
    // deep ones.
    const std::string table = Text("deep") + U32(2) + Text("P") + Text("prefab") + std::string(1, '\0') +
                              U64(0) + U64(prefab.size()) + Text("ok") + Text("text") + std::string(1, '\1') +
                              U64(prefab.size()) + U64(2) + U32(1) + Text("S") + U64(prefab.size() + 2) +
                              U64(scene.size());
    testing_support::TempFolder folder;
    const std::string path = folder.File("deep");
    WriteFile(path, MakeBundle(table, prefab + "ok" + scene));
    testing_support::LogCapture log;
    const auto read = Bundle::LoadFromFileAsync(path);
    h.Step();
    ASSERT_TRUE(read->IsDone());
    const auto bundle = read->GetBundle();
    // The bundle itself opens. The depth comes to light when the one asset or scene is asked for,
    // which is why the log is still empty after the text is loaded.
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("ok")->Text(), "ok");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(bundle->LoadAsset("P"), nullptr);
    EXPECT_TRUE(log.Contains("the asset 'P' cannot be read: its document is nested deeper than 1000 levels"));
    log.Clear();
    // A scene that cannot be read gives no operation at all, so there is nothing to step or wait
    // for.
    EXPECT_EQ(bundle->LoadSceneAsync("S"), nullptr);
    EXPECT_TRUE(log.Contains("the scene 'S' cannot be read: its document is nested deeper than 1000 levels"));
}

TEST_F(BundleTest, AnAssetThatCannotBeReadIsAnErrorLineAndNull) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("odd");
    engine::BundleWriter writer("odd");
    // A texture of width 0 and, below, a scene without roots are valid JSON in a valid file, so
    // the bundle opens and the single load has to turn them down.
    writer.Add("t", AssetKind::Texture2D, {{"width", 0}});
    writer.Add(engine::TextAsset("ok", "x"));
    writer.AddScene("rootless", nlohmann::json::object());
    const std::string bytes = writer.ToBytes();
    // The last asset's document, cut short: only its load finds out.
    WriteFile(path, MakeBundle(Text("odd") + U32(1) + Text("p") + Text("prefab") + std::string(1, '\0') +
                                   U64(0) + U64(6) + U32(0),
                               "{\"root"));
    // The table claims 6 bytes and the data has exactly 6, so the bounds are right and the read
    // succeeds despite the broken document.
    auto read = Bundle::LoadFromFileAsync(path);
    h.Step();
    ASSERT_NE(read->GetBundle(), nullptr);
    testing_support::LogCapture log;
    EXPECT_EQ(read->GetBundle()->LoadAsset("p"), nullptr);
    EXPECT_TRUE(log.Contains("the asset 'p' cannot be read: its document is not JSON"));
    // The next file has the same path and the same bundle name, so this bundle is unloaded before
    // that one is read.
    read->GetBundle()->Unload(true);

    WriteFile(path, bytes);
    read = Bundle::LoadFromFileAsync(path);
    h.Step();
    ASSERT_NE(read->GetBundle(), nullptr);
    log.Clear();
    // The asset is stored as "ok". Matching ignores case, and its unreadable neighbours cause no
    // log line here.
    EXPECT_EQ(read->GetBundle()->LoadAsset<engine::TextAsset>("OK")->Text(), "x");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(read->GetBundle()->LoadAsset("t"), nullptr);
    EXPECT_TRUE(log.Contains("the asset 't' cannot be read"));
    log.Clear();
    EXPECT_EQ(read->GetBundle()->LoadSceneAsync("rootless"), nullptr);
    EXPECT_TRUE(log.Contains("the scene 'rootless' cannot be read"));
}

TEST_F(BundleTest, TextsAndBytesComeBackAsWritten) {
    // FF cannot occur in UTF-8, so these bytes must be stored raw and not as a JSON string. The
    // NUL is added separately because a string made from a literal stops at the first one.
    std::string bytes = "not \xff UTF-8";
    bytes.push_back('\0');
    engine::BundleWriter writer("texts");
    writer.Add(engine::TextAsset("bin", bytes));
    // An asset of zero bytes must come back as an empty text, not as a missing asset.
    writer.Add(engine::TextAsset("empty", ""));
    writer.Add(engine::TextAsset("zh", "回复 ok"));
    testing_support::TempFolder folder;
    ASSERT_TRUE(writer.WriteFile(folder.File("texts")));
    const auto read = Bundle::LoadFromFileAsync(folder.File("texts"));
    h.Step();
    ASSERT_NE(read->GetBundle(), nullptr);
    EXPECT_EQ(read->GetBundle()->Name(), "texts");
    EXPECT_THAT(read->GetBundle()->AssetNames(), ElementsAre("bin", "empty", "zh"));
    EXPECT_EQ(read->GetBundle()->LoadAsset<engine::TextAsset>("bin")->Text(), bytes);
    EXPECT_EQ(read->GetBundle()->LoadAsset<engine::TextAsset>("empty")->Text(), "");
    EXPECT_EQ(read->GetBundle()->LoadAsset<engine::TextAsset>("zh")->Text(), "回复 ok");
}

TEST_F(BundleTest, NamesMatchWithoutCaseAndKindsPickAmongEqualNames) {
    auto config = packed.Read(h, "data/config.bundle");
    auto icons = packed.Read(h, "textures/icon.png.bundle");
    ASSERT_NE(config, nullptr);
    ASSERT_NE(icons, nullptr);
    testing_support::LogCapture log;

    const auto levels = config->LoadAsset("LevelConfig");
    ASSERT_NE(levels, nullptr);
    // Loading again under another spelling gives the same object, not a second one.
    EXPECT_EQ(config->LoadAsset("levelconfig"), levels);
    EXPECT_EQ(config->LoadAsset("LEVELCONFIG", AssetKind::Text), levels);
    EXPECT_TRUE(config->Contains("levelCONFIG"));
    // The name exists but with another kind, so it counts as absent. Below, "Level" shows that the
    // beginning of a name is not enough either.
    EXPECT_FALSE(config->Contains("LevelConfig", AssetKind::Prefab));
    EXPECT_EQ(config->LoadAsset("LevelConfig", AssetKind::Prefab), nullptr);
    EXPECT_EQ(config->LoadAsset("Level"), nullptr);

    // Without a kind, the texture is the one chosen among the two assets called icon. The sprite
    // has to be asked for by kind.
    EXPECT_EQ(icons->LoadAsset("ICON")->Kind(), AssetKind::Texture2D);
    EXPECT_EQ(icons->LoadAsset("icon", AssetKind::Sprite)->Kind(), AssetKind::Sprite);
    EXPECT_EQ(icons->LoadAsset("icontop", AssetKind::Texture2D), nullptr);
    // Looking for what is not there is no error.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BundleTest, ReadsAndAssetLoadsAreOperationsThatTakeFramesAndCanBeHeld) {
    const std::string path = packed.BundlePath("data/config.bundle");
    const auto read = Bundle::LoadFromFileAsync(path);
    // An operation can be found by its key while it is under way. For a bundle read the key holds
    // the path as it was passed in.
    EXPECT_EQ(engine::AsyncOperation::FindInFlight("bundle:" + path), read);
    read->SetFramesToTake(3);
    h.Step();
    EXPECT_FALSE(read->IsDone());
    // One of three frames is done, hence a third. The bundle stays null until the last one.
    EXPECT_NEAR(read->Progress(), 1.0f / 3.0f, 1e-6);
    EXPECT_EQ(read->GetBundle(), nullptr);
    // The read needs two more frames, but ten steps do not finish it while it is held. After
    // Release, two steps are enough.
    read->Hold();
    h.Step(10);
    EXPECT_FALSE(read->IsDone());
    read->Release();
    h.Step(2);
    ASSERT_TRUE(read->IsDone());
    const auto bundle = read->GetBundle();
    ASSERT_NE(bundle, nullptr);

    const auto load = bundle->LoadAssetAsync<engine::TextAsset>("levelconfig");
    // The key joins the bundle's name and the asset name as the caller spelled it, here in lower
    // case, not as it is stored.
    EXPECT_EQ(engine::AsyncOperation::FindInFlight("asset:data/config.bundle/levelconfig"), load);
    EXPECT_FALSE(load->IsDone());
    load->Hold();
    h.Step(3);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->GetAsset(), nullptr);
    load->Release();
    h.Step();
    ASSERT_TRUE(load->IsDone());
    ASSERT_NE(load->GetAsset<engine::TextAsset>(), nullptr);
    EXPECT_EQ(load->GetAsset(), bundle->LoadAsset("LevelConfig"));
    // Asking for the loaded asset as another type gives null.
    EXPECT_EQ(load->GetAsset<engine::Prefab>(), nullptr);

    // A missing asset still gives an operation that finishes, with a null asset, whereas an
    // unreadable scene gives no operation.
    const auto none = bundle->LoadAssetAsync("Missing", AssetKind::Text);
    h.Step();
    EXPECT_TRUE(none->IsDone());
    EXPECT_EQ(none->GetAsset(), nullptr);
}

TEST_F(BundleTest, UnloadKeepsOrDestroysWhatWasLoaded) {
    auto config = packed.Read(h, "data/config.bundle");
    auto balls = packed.Read(h, "prefabs/ball.prefab.bundle");
    ASSERT_NE(config, nullptr);
    ASSERT_NE(balls, nullptr);
    const auto levels = config->LoadAsset<engine::TextAsset>("LevelConfig");
    const auto ball = balls->LoadAsset<engine::Prefab>("Ball");
    SceneObject* made = engine::Instantiate(ball);
    // Not stepped yet, so this load is still under way when its bundle is unloaded.
    const auto pending = config->LoadAssetAsync("AudioConfig");

    // With false, the bundle leaves the loaded list but the assets already handed out stay usable.
    config->Unload(false);
    EXPECT_TRUE(config->IsUnloaded());
    EXPECT_THAT(Bundle::AllLoaded(), ElementsAre(balls));
    EXPECT_FALSE(levels->IsDestroyed());
    EXPECT_FALSE(levels->Text().empty());
    testing_support::LogCapture log;
    EXPECT_EQ(config->LoadAsset("LevelConfig"), nullptr);
    EXPECT_TRUE(log.Contains("unloaded"));
    // The interrupted load must still finish, with a null asset, or code waiting on it would hang.
    h.Step();
    EXPECT_TRUE(pending->IsDone());
    EXPECT_EQ(pending->GetAsset(), nullptr);

    // With true, the loaded assets are destroyed as well. The test's pointer to the prefab stays
    // valid, but the prefab is marked destroyed and can no longer be instantiated.
    Bundle::UnloadAllAssetBundles(true);
    EXPECT_TRUE(Bundle::AllLoaded().empty());
    EXPECT_TRUE(ball->IsDestroyed());
    log.Clear();
    EXPECT_EQ(engine::Instantiate(ball), nullptr);
    EXPECT_TRUE(log.Contains("destroyed"));
    // Objects made from it stay.
    EXPECT_EQ(SceneObject::Find("Ball"), made);
}

// Starts with a scene built in code as the active one and the packed scene bundle loaded. If an
// ASSERT fails in SetUp, gtest skips the test body, so the tests can use the bundle without
// checking it again.
class BundleSceneTest : public BundleTest {
protected:
    void SetUp() override {
        SceneManager::Register("Menu", [] { SceneObject::Create("MenuRoot"); });
        SceneManager::LoadScene("Menu");
        h.Step();
        scenes = packed.Read(h, "scene/levels/main.scene.bundle");
        ASSERT_NE(scenes, nullptr);
    }

    std::shared_ptr<Bundle> scenes;
};

TEST_F(BundleSceneTest, ASingleLoadReplacesTheOpenScenes) {
    // Nothing registered Main by hand: loading the bundle is what makes its scene known to
    // SceneManager.
    EXPECT_TRUE(SceneManager::Has("Main"));
    const auto op = SceneManager::LoadSceneAsync("Main");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->Mode(), LoadSceneMode::Single);
    EXPECT_EQ(engine::AsyncOperation::FindInFlight("scene:Main"), op);
    h.Step();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(SceneObject::Find("MenuRoot"), nullptr);
    ASSERT_NE(SceneObject::Find("/World/Tower"), nullptr);
    EXPECT_TRUE(engine_test::Near(SceneObject::Find("Camera")->GetTransform()->Position(), {0, 5, -10}));
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 2);

    // The same through the bundle itself, after it left SceneManager's reach.
    scenes->Unload(false);
    EXPECT_FALSE(SceneManager::Has("Main"));
    testing_support::LogCapture log;
    EXPECT_EQ(scenes->LoadSceneAsync("Main"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Main"), nullptr);
    // One error line from each of the two refused loads, through the bundle and through
    // SceneManager.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(BundleSceneTest, AnAdditiveLoadOpensBesideTheActiveSceneUntilTheNextSingleLoad) {
    const auto op = scenes->LoadSceneAsync("Main", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    h.Step();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    ASSERT_EQ(SceneManager::LoadedScenes().size(), 2u);
    // The active scene comes first in the list and the added one after it.
    EXPECT_EQ(SceneManager::LoadedScenes()[1]->Name(), "Main");
    SceneObject* tower = SceneObject::Find("World/Tower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->GetScene()->Name(), "Main");
    EXPECT_NE(SceneObject::Find("MenuRoot"), nullptr);
    // Objects made while it is open still go to the active scene.
    EXPECT_EQ(SceneObject::Create("Later")->GetScene(), &SceneManager::ActiveScene());

    // A single load of the scene that is already active. It closes the added scene and builds Menu
    // anew, so MenuRoot is found again below.
    SceneManager::LoadScene("Menu");
    h.Step();
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(SceneObject::Find("World"), nullptr);
    EXPECT_NE(SceneObject::Find("MenuRoot"), nullptr);
}

TEST_F(BundleSceneTest, ActivationWaitsAtNinetyPercentUntilAllowed) {
    const auto op = SceneManager::LoadSceneAsync("Main");
    ASSERT_NE(op, nullptr);
    op->SetFramesToTake(4);
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        h.Step();
        progress.push_back(op->Progress());
    }
    // Four frames give steps of a quarter. The fourth would reach 1, but while activation is
    // withheld progress stops at 0.9 and stays there, however many frames pass.
    EXPECT_THAT(progress, ElementsAre(0.25f, 0.5f, 0.75f, 0.9f, 0.9f, 0.9f));
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    op->SetAllowSceneActivation(true);
    // The loading was already done, so one step after the permission is enough to activate the
    // scene.
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

}  // namespace
