/*
 * Tests the bundle packer from the naming of a single asset up to a whole streaming folder. Packed
 * content comes from PackedFixture, either shared between tests by fixture name and options or
 * built from a given folder, while the faulty cases write small content folders of their own and
 * call Pack directly. The list in ABFiles.txt ties the checks together: it is read back from disk,
 * and its entries lead to the bundle files whose names, sizes and hashes are then compared with
 * the real bytes. Refused content must give its reasons and leave no output folder behind.
 */
#include "framework/resources/BundlePacker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/BundleFormat.h"
#include "engine/ContentImporter.h"
#include "framework/core/FileManager.h"
#include "framework/core/KeywordEncryption.h"
#include "framework/core/MD5Utils.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

using GameFramework::BundlePacker;
using GameFramework::PatchElement;
using GameFramework::PatchManifest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::FixturePackOptions;
using testing_support::PackedFixture;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the hash and size comparisons need. A file that
// cannot be opened gives "" and no error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lists one level only, folders included, by name without the path. The set sorts the names, so
// ElementsAre can be used on the result whatever order the file system reports.
std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        out.insert(entry.path().filename().string());
    }
    return out;
}

// AssetPath and BundleNameOf are tested as a pair: between them the path is lower-cased, the
// importer's own extension is dropped and the suffix added. "Textures/icon.png.texture" loses
// ".texture" and becomes "textures/icon.png.bundle", while "Materials/Red.mat" keeps its extension
// and becomes "materials/red.mat.bundle".
TEST(BundlePackerTest, NamesFollowTheAssetPaths) {
    const struct {
        const char* contentPath;
        const char* bundle;
    } cases[] = {
        {"Prefabs/Ball.prefab", "prefabs/ball.prefab.bundle"},
        {"Model/Player.prefab", "model/player.prefab.bundle"},
        {"Textures/icon.png.texture", "textures/icon.png.bundle"},
        {"Sounds/click.MP3.AudioClip", "sounds/click.mp3.bundle"},
        {"Materials/Red.mat", "materials/red.mat.bundle"},
        {"UIAtlas/Game.spriteatlas", "uiatlas/game.spriteatlas.bundle"},
        {"data/LayerCollisionMatrix.bytes", "data/layercollisionmatrix.bytes.bundle"},
        {"LevelConfigs/level1.json", "levelconfigs/level1.json.bundle"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BundlePacker::BundleNameOf(engine::ContentImporter::AssetPath(c.contentPath)), c.bundle)
            << c.contentPath;
    }
    // A scene's bundle is "scene/" + its path + the scene extension + the suffix.
    EXPECT_EQ(
        BundlePacker::BundleNameOf("scene/Levels/Main.scene"),
        "scene/levels/main" + std::string(engine::kSceneExtension) + std::string(engine::kBundleSuffix));
    // A folder bundle is named by the same rule, from the folder's path, which has no extension to
    // keep.
    EXPECT_EQ(BundlePacker::BundleNameOf("Data/Config"), "data/config.bundle");
    EXPECT_EQ(engine::ContentImporter::AssetName("Textures/icon.png.texture"), "icon");
    EXPECT_EQ(engine::ContentImporter::AssetName("Data/Config/LevelConfig.json"), "LevelConfig");
    // Textures are loaded by their name up to its last dot, so they are packed under it; other
    // assets keep the name up to the first dot.
    EXPECT_EQ(engine::ContentImporter::AssetName("Textures/sky.night.png.texture"), "sky.night");
    // With ".texture" gone there is no dot left to cut at, so the whole of "Sky" stays. In
    // "sky.night.png" above, the cut at the last dot removes just ".png".
    EXPECT_EQ(engine::ContentImporter::AssetName("Textures/Sky.texture"), "Sky");
    // The cut at the first dot drops "v2" along with the extensions, so "click.v2.mp3" and
    // "click.mp3" give the same asset name.
    EXPECT_EQ(engine::ContentImporter::AssetName("Sounds/click.v2.mp3.audioclip"), "click");
    EXPECT_EQ(engine::ContentImporter::AssetName("Data/level.v2.json"), "level");

    // The file name on disk is 32 lower-case hex digits whatever the bundle is called, so the dots
    // and slashes of a name like this one cannot lead out of the bundle folder.
    const std::string file = BundlePacker::ObfuscatorNameOf("../../escape");
    EXPECT_EQ(file.size(), 32u);
    EXPECT_EQ(file.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// Checks the plain build from the outside in: the result's fields, the top folder, the keyword
// table, the list, and then each bundle the list names.
TEST(BundlePackerTest, WritesTheStreamingFolderOfABuild) {
    const PackedFixture& packed = PackedFixture::Shared("bundles");
    const GameFramework::BundlePackResult& result = packed.Result();
    const std::string source = PackedFixture::SourceFolder("bundles") + "/";
    EXPECT_EQ(result.gameName, "FixtureGame");
    // The folder is not named after the game but after the word the keyword table holds for it;
    // the lookup of "FixtureGame" below gives the same "fxwords".
    EXPECT_EQ(result.gameFolder, "fxwords");
    EXPECT_EQ(result.bundleFolder, packed.StreamingFolder() + "/Android/fxwords/");

    EXPECT_EQ(ReadFile(packed.StreamingFolder() + "/ProjectSetting.json"),
              ReadFile(source + "ProjectSetting.json"));
    // An exact match, so a stray file left by the packer fails the test as surely as a missing
    // one.
    EXPECT_THAT(FilesIn(packed.StreamingFolder()), ElementsAre("Android", "ProjectSetting.json"));
    EXPECT_THAT(FilesIn(packed.StreamingFolder() + "/Android"), ElementsAre("fxwords", "pvacbnnnvyxi"));
    const std::string table = ReadFile(packed.StreamingFolder() + "/Android/pvacbnnnvyxi");
    // The lookups below read the table loaded here, so the test stops if the file does not load.
    ASSERT_TRUE(GameFramework::KeywordEncryption::LoadTable(
        std::span(reinterpret_cast<const std::uint8_t*>(table.data()), table.size())));
    EXPECT_EQ(GameFramework::KeywordEncryption::GetValue("FixtureGame"), "fxwords");
    EXPECT_EQ(GameFramework::KeywordEncryption::GetValue("Other"), "elsewhere");

    const auto list = PatchManifest::Parse(ReadFile(result.bundleFolder + "ABFiles.txt"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ResourceVersion, 3);
    EXPECT_EQ(list->ResourceVersionData, "fixture");
    // This fixture is packed with the default options, which leave the bundles plain.
    EXPECT_FALSE(list->IsEncrypAB);
    // The list parsed from disk must hold the same entries as the one Pack returned in memory, so
    // nothing is lost in writing it out.
    EXPECT_EQ(list->DicPatchInfo(), result.list.DicPatchInfo());
    std::vector<std::string> names;
    // Starts with the list's own file, which has no entry in the list. Every entry then adds its
    // file, and the set is compared with the folder at the end.
    std::set<std::string> files{"ABFiles.txt"};
    for (const auto& [name, element] : list->DicPatchInfo()) {
        SCOPED_TRACE(name);
        names.push_back(name);
        files.insert(element.ObfuscatorName);
        // Filled in by MD5File, so the hash and the size checked below come from the same read of
        // the file.
        std::uint64_t size = 0;
        EXPECT_EQ(GameFramework::MD5Utils::MD5File(result.bundleFolder + element.ObfuscatorName, size),
                  element.MD5);
        EXPECT_EQ(size, element.Size);
        // Each entry carries the resource version of the list itself, 3 in this fixture.
        EXPECT_EQ(element.Version, 3);
        EXPECT_EQ(element.ObfuscatorName, BundlePacker::ObfuscatorNameOf(name));
        // In a plain build the magic stands at byte 0; an enciphered build puts a header in front
        // of it.
        EXPECT_TRUE(ReadFile(result.bundleFolder + element.ObfuscatorName).starts_with(engine::kBundleMagic));
    }
    // The entry without a suffix is the game's manifest bundle, named as the game is.
    // "data/config.bundle" stands for a whole folder, and the ".hd" texture has an entry of its
    // own beside the normal one.
    EXPECT_THAT(names,
                ElementsAre("FixtureGame", "data/config.bundle", "data/layercollisionmatrix.bytes.bundle",
                            "materials/red.mat.bundle", "prefabs/ball.prefab.bundle",
                            "scene/levels/main.scene.bundle", "shaders/warmup.shadervariants.bundle",
                            "sounds/click.mp3.bundle", "textures/icon.png.bundle",
                            "textures/icon.png.bundle.hd", "uiatlas/game.spriteatlas.bundle"));
    // Equality works both ways: each listed file exists, and the folder holds nothing the list
    // does not name.
    EXPECT_EQ(FilesIn(result.bundleFolder), files);
}

// Packs the same source twice with different options, so any difference between the two builds
// comes from the enciphering.
TEST(BundlePackerTest, AnEncipheredBuildPutsTheHeaderBeforeEachBundleAndCanEncipherTheList) {
    const PackedFixture& plain = PackedFixture::Shared("bundles");
    const PackedFixture& enciphered =
        PackedFixture::Shared("bundles", FixturePackOptions{.encipherBundles = true, .encipherList = true});

    // The list is enciphered too in this build, so its bytes must go through DecryptString before
    // Parse can read them.
    const std::string listBytes = ReadFile(enciphered.BundleFolder() + "ABFiles.txt");
    const auto listText = GameFramework::FileManager::DecryptString(
        std::span(reinterpret_cast<const std::uint8_t*>(listBytes.data()), listBytes.size()));
    ASSERT_TRUE(listText);
    const auto list = PatchManifest::Parse(*listText);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->IsEncrypAB);
    // Just the number of entries is compared, since the sizes differ between the two builds by the
    // added header.
    EXPECT_EQ(list->DicPatchInfo().size(), plain.List().DicPatchInfo().size());

    // EncryptAssetBundle changes a file in place, so it is run on a copy; the plain fixture is
    // shared with other tests and must stay as packed.
    testing_support::TempFolder scratch;
    for (const auto& [name, element] : list->DicPatchInfo()) {
        SCOPED_TRACE(name);
        // The file is exactly what the file manager's bundle encipher makes of the plain bundle.
        const std::string copy = scratch.File("plain");
        // Every round reuses the name "plain", so without overwrite_existing the copy would throw
        // from the second bundle on.
        fs::copy_file(plain.BundlePath(name), copy, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(GameFramework::FileManager::EncryptAssetBundle(copy));
        const std::string bytes = ReadFile(enciphered.BundlePath(name));
        EXPECT_EQ(bytes, ReadFile(copy));
        // Past the header the bytes equal the plain bundle, so an enciphered file is longer by
        // exactly kEncipheredBundleHeaderSize.
        EXPECT_EQ(bytes.substr(engine::kEncipheredBundleHeaderSize), ReadFile(plain.BundlePath(name)));
        // Size and MD5 describe the file as it lies on disk, header included, not the plain bundle
        // inside it.
        EXPECT_EQ(element.Size, bytes.size());
        EXPECT_EQ(element.MD5, GameFramework::MD5Utils::MD5ByteFile(std::span(
                                   reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    }
}

// Packs the repository's real content instead of a fixture, so a content change the packer refuses
// shows up here. Three bundles are looked up by name and the full list is left open, which lets
// the content grow without touching the test.
TEST(BundlePackerTest, TheRepositoryContentPacks) {
    const PackedFixture packed = PackedFixture::FromFolder(PackedFixture::SourceRoot() + "/content");
    EXPECT_EQ(packed.Result().gameName, "Proj_vhmqa");
    for (const char* bundle : {"Proj_vhmqa", "data/config.bundle", "scene/minegamemain.scene.bundle"}) {
        EXPECT_TRUE(packed.List().ContainsByBundleName(bundle)) << bundle;
    }
}

TEST(BundlePackerTest, FaultyContentIsRefusedWithItsReasonsAndNothingIsWritten) {
    // Settings for the case with two faults: they name a dependency on a material that the case
    // does not write.
    const std::string pack = R"({"game": "G", "folderBundles": ["Data/Config"],
                                 "dependencies": {"Prefabs/A.prefab": ["Materials/None.mat"]}})";
    // Each case is a small content folder and the reasons its refusal must give. Some faults
    // follow from the naming rule: "Textures/a.png" and "Textures/a.png.texture" both make
    // "textures/a.png.bundle", and a file "G" makes "g.bundle", which is the game's name in that
    // case. The nesting cases open 9000 brackets against a limit of 1000 levels.
    const struct {
        const char* label;
        // Maps a path within the content folder to the text written there.
        std::map<std::string, std::string> files;
        // Each is looked for as part of some error. A case with two reasons shows that Pack goes
        // on gathering errors after the first one.
        std::vector<const char*> reasons;
    } cases[] = {
        {"no settings", {{"a.txt", "x"}}, {"pack.json: missing"}},
        {"settings not JSON", {{"pack.json", "{"}}, {"pack.json: not JSON"}},
        {"unknown setting", {{"pack.json", R"({"game": "G", "gmae": 1})"}}, {"unknown setting \"gmae\""}},
        {"game with a separator", {{"pack.json", R"({"game": "../G"})"}}, {"must be plain names"}},
        {"folder word with a separator",
         {{"pack.json", R"({"game": "G", "keywords": {"G": "a/b"}})"}},
         {"must be plain names"}},
        {"scene outside scene/",
         {{"pack.json", R"({"game": "G"})"}, {"Levels/Main.scene", R"({"roots": []})"}},
         {"a scene lies in the folder \"scene/\""}},
        {"two files for one bundle",
         {{"pack.json", R"({"game": "G"})"},
          {"Textures/a.png", "x"},
          {"Textures/a.png.texture", R"({"width": 1, "height": 1})"}},
         {"makes the bundle 'textures/a.png.bundle' that"}},
        {"two tables of one name",
         {{"pack.json", R"({"game": "G", "folderBundles": ["Data/Config"]})"},
          {"Data/Config/T.json", "{}"},
          {"Data/Config/T.txt", ""}},
         {"already has a text asset named 'T'"}},
        {"a template with an unknown component and a dependency on nothing",
         {{"pack.json", pack}, {"Prefabs/A.prefab", R"({"components": [{"type": "No.Such"}]})"}},
         {"'No.Such' is not a registered component", "depends on 'Materials/None.mat'"}},
        {"a template named otherwise",
         {{"pack.json", R"({"game": "G"})"}, {"Prefabs/A.prefab", R"({"name": "B"})"}},
         {"takes its file's name 'A'"}},
        {"a broken texture",
         {{"pack.json", R"({"game": "G"})"}, {"T/x.texture", R"({"width": -1})"}},
         {"T/x.texture: a texture needs"}},
        {"a name the list cannot carry",
         {{"pack.json", R"({"game": "G"})"}, {"a|b.txt", "x"}},
         {"cannot carry a name with \"|\""}},
        {"a bundle named like the manifest",
         {{"pack.json", R"({"game": "g.bundle"})"}, {"G", "x"}},
         {"named like the game's manifest bundle"}},
        {"a folder bundle that names no folder",
         {{"pack.json", R"({"game": "G", "folderBundles": ["Data/Config", "Data/Gone"]})"},
          {"Data/Config/T.json", "{}"}},
         {"pack.json: the folder bundle 'Data/Gone' names no folder of the content"}},
        {"a file named like a folder bundle",
         {{"pack.json", R"({"game": "G", "folderBundles": ["Data/Config"]})"},
          {"Data/Config.texture", R"({"width": 1, "height": 1})"},
          {"Data/Config/T.json", "{}"}},
         {"makes the bundle 'data/config.bundle' that Data/Config.texture makes already"}},
        {"a folder bundle beside a file of its name",
         {{"pack.json", R"({"game": "G", "folderBundles": ["data/config"]})"},
          {"Data/Config", "x"},
          {"data/config/T.json", "{}"}},
         {"makes the bundle 'data/config.bundle' that Data/Config makes already"}},
        {"a template nested too deeply",
         {{"pack.json", R"({"game": "G"})"},
          {"Prefabs/A.prefab", "{\"name\": " + std::string(9000, '[') + std::string(9000, ']') + "}"}},
         {"Prefabs/A.prefab: nested deeper than 1000 levels"}},
        {"a texture nested too deeply",
         {{"pack.json", R"({"game": "G"})"},
          {"T/x.texture", "{\"width\": 1, \"height\": 1, \"pixels\": [" + std::string(9000, '[') +
                              std::string(9000, ']') + "]}"}},
         {"T/x.texture: nested deeper than 1000 levels"}},
        {"settings nested too deeply",
         {{"pack.json", "{\"game\": " + std::string(9000, '[') + std::string(9000, ']') + "}"}},
         {"pack.json: nested deeper than 1000 levels"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::TempFolder content;
        for (const auto& [path, text] : c.files) {
            // An output stream does not create folders, so the parents must exist before the file
            // is opened.
            fs::create_directories(fs::path(content.File(path)).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the text is on
            // disk before Pack reads it.
            std::ofstream(content.File(path), std::ios::binary) << text;
        }
        testing_support::TempFolder out;
        GameFramework::BundlePackOptions options;
        options.contentFolder = content.Path().string();
        // Names a folder that does not exist yet, which lets the last check tell whether Pack
        // created it.
        options.streamingFolder = out.File("streaming");
        const GameFramework::BundlePackResult result = BundlePacker::Pack(options);
        EXPECT_FALSE(result.ok);
        // Further errors beside the expected ones are allowed, since one fault may cause others.
        for (const char* reason : c.reasons) {
            EXPECT_THAT(result.errors, ::testing::Contains(HasSubstr(reason)));
        }
        // A refused pack must not leave even an empty streaming folder.
        EXPECT_FALSE(fs::exists(out.File("streaming")));
    }
}

}  // namespace
