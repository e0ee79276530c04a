/*
 * Tests a record that wraps one loaded bundle and hands out what is in it. The fixture builds
 * ready records over bundles packed for the run, without going through a loader. The kind of main
 * object decides which requests succeed: a template gives clones, a texture a sprite, an atlas a
 * texture, and data bundles are read by asset name. Wrong kinds answer with null, while a
 * destroyed template or a mistyped argument raises an exception. Unloading empties the record and
 * reports it.
 */
#include "framework/resources/ResourcesInfo.h"

#include <gtest/gtest.h>

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"

using GameFramework::GameFrameworkException;
using GameFramework::ResArgs;
using GameFramework::ResourcesInfo;
using testing_support::PackedFixture;

namespace {

class ResourcesInfoTest : public ::testing::Test {
protected:
    // A ready record over a bundle of the packed "bundles" fixture.
    std::shared_ptr<ResourcesInfo> Record(std::string_view bundleName) {
        auto info = std::make_shared<ResourcesInfo>();
        info->SetAssetBundle(PackedFixture::Shared("bundles").Read(h, bundleName));
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(info->MyAssetBundle()) << bundleName;
        info->bundleName = std::string(bundleName);
        info->SetReady(true);
        return info;
    }

    testing_support::Harness h;
};

TEST_F(ResourcesInfoTest, TemplatesCloneUnderTheirOwnNameWithTheActiveFlagAsked) {
    auto info = Record("prefabs/ball.prefab.bundle");
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(info->mainObject());
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->Name(), "Ball");

    // The flag is set on the template and not just on the clone, which is why the template itself
    // reads inactive afterwards. The later call with true switches it back, and the clone made
    // without a flag then comes out active.
    engine::SceneObject* hidden = info->Instantiate(false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->Name(), "Ball");
    EXPECT_FALSE(hidden->ActiveSelf());
    // The template keeps the flag, as the next plain clone shows.
    EXPECT_FALSE(prefab->ActiveSelf());

    engine::SceneObject* placed = info->Instantiate({4, 5, 6}, engine::Quat::Identity(), true);
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->ActiveSelf());
    EXPECT_EQ(placed->GetTransform()->Position().x, 4.0f);
    EXPECT_TRUE(info->Instantiate()->ActiveSelf());

    // Other kinds of main object give no clone, and no sprite or atlas texture.
    auto texture = Record("textures/icon.png.bundle");
    EXPECT_EQ(texture->Instantiate(), nullptr);
    // This record's main object is the ball template, neither a texture nor an atlas, so both
    // requests find nothing.
    EXPECT_EQ(info->LoadSprite(0.5f, 0.5f), nullptr);
    EXPECT_EQ(info->LoadTextureForAtlas("coin"), nullptr);
}

TEST_F(ResourcesInfoTest, ADestroyedTemplateRaisesTheCloneError) {
    auto info = Record("prefabs/ball.prefab.bundle");
    // The record still refers to the template, but the object behind it is destroyed. That raises
    // the exception, unlike a main object of the wrong kind, which quietly gives null.
    info->mainObject()->Destroy();
    testing_support::LogCapture log;
    try {
        info->Instantiate();
        // Reached only if the line above did not throw; FAIL then marks the test as failed.
        FAIL() << "no exception";
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Please set the user!");
    }
}

TEST_F(ResourcesInfoTest, SpritesAndAtlasTexturesAreMadeOnce) {
    auto texture = Record("textures/icon.png.bundle");
    auto sprite = texture->LoadSprite(0.25f, 1.0f);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "icon");
    EXPECT_EQ(sprite->GetRect(), engine::Rect(0, 0, 2, 2));
    EXPECT_FLOAT_EQ(sprite->Pivot().x, 0.25f);
    // The second request asks for another pivot but gets the sprite made first, whose pivot stays
    // at 0.25. Arguments count only on the call that makes the sprite.
    EXPECT_EQ(texture->LoadSprite(0, 0), sprite);

    auto atlas = Record("uiatlas/game.spriteatlas.bundle");
    // A miss is not remembered, so the request for "coin" right after it still succeeds.
    EXPECT_EQ(atlas->LoadTextureForAtlas("nothing"), nullptr);
    auto coin = atlas->LoadTextureForAtlas("coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Name(), "coin");
    EXPECT_EQ(coin->Width(), 4);
    EXPECT_EQ(coin->Height(), 4);
    EXPECT_EQ(coin->GetPixel(1, 1).ToHtmlRGBA(), "336699FF");
    EXPECT_FALSE(coin->HasPendingChanges());
    // Once a texture has been made, the record returns it whatever name is asked: "gem" gives the
    // coin.
    EXPECT_EQ(atlas->LoadTextureForAtlas("gem"), coin);
}

TEST_F(ResourcesInfoTest, DataBundlesLoadTheirAssetsByName) {
    auto config = Record("data/config.bundle");
    auto level = config->LoadAsset<engine::TextAsset>(nullptr, "LevelConfig");
    ASSERT_TRUE(level);
    EXPECT_NE(level->Text().find("loadLevel_A"), std::string::npos);
    EXPECT_EQ(config->LoadAsset<engine::TextAsset>(nullptr, "Missing"), nullptr);

    // A record without a bundle answers everything with nothing.
    ResourcesInfo empty;
    // Marked ready so that the empty answers below come from the lack of a bundle and not from a
    // record that is still loading.
    empty.SetReady(true);
    EXPECT_EQ(empty.mainObject(), nullptr);
    EXPECT_EQ(empty.Instantiate(), nullptr);
    EXPECT_EQ(empty.LoadSprite(0, 0), nullptr);
    EXPECT_EQ(empty.LoadTextureForAtlas("a"), nullptr);
    EXPECT_EQ(empty.LoadAsset<engine::TextAsset>(nullptr, "LevelConfig"), nullptr);
}

TEST_F(ResourcesInfoTest, ArgsAreFoundByTypeOrByPlace) {
    ResourcesInfo info;
    EXPECT_EQ(info.GetArg<int>(0), std::nullopt);
    // Place 0 holds an int, place 1 a string and place 2 an empty value. Without a place the first
    // argument of the wanted type is searched for.
    info.args = ResArgs{7, std::string("seven"), std::any()};
    EXPECT_EQ(info.GetArg<std::string>(), "seven");
    EXPECT_EQ(info.GetArg<int>(), 7);
    EXPECT_EQ(info.GetArg<double>(), std::nullopt);
    EXPECT_EQ(info.GetArg<std::string>(1), "seven");
    // An empty value and a place past the end both answer with nothing, but a filled place of
    // another type throws, as the string at place 1 does when asked for an int.
    EXPECT_EQ(info.GetArg<int>(2), std::nullopt);
    EXPECT_EQ(info.GetArg<int>(3), std::nullopt);
    EXPECT_THROW(info.GetArg<int>(1), GameFrameworkException);
}

TEST_F(ResourcesInfoTest, UnloadDropsTheBundleAndReportsOnce) {
    auto info = Record("prefabs/ball.prefab.bundle");
    info->args = ResArgs{1};
    // Fetches the main object before unloading, so the null read afterwards shows that the record
    // let go of it.
    ASSERT_TRUE(info->mainObject());
    int reports = 0;
    // The record is captured by reference, so the handler stored in it holds no owning pointer
    // back to it.
    info->onUnloaded = [&](ResourcesInfo& record) {
        ++reports;
        EXPECT_EQ(&record, info.get());
    };
    info->Unload();
    EXPECT_TRUE(info->IsReleased());
    EXPECT_FALSE(info->MyAssetBundle());
    EXPECT_TRUE(info->args.empty());
    EXPECT_EQ(info->mainObject(), nullptr);
    // Unloading a released record again must not call the handler a second time, so the count
    // stays at 1.
    info->Unload();
    EXPECT_EQ(reports, 1);
}

}  // namespace
