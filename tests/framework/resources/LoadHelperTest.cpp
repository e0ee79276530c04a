/*
 * Exercises LoadHelper's static loading calls against a shared set of packed test bundles,
 * stepping frames through a harness until the returned tasks settle. The fixture readies one
 * AssetbundleModule, and the tests look into its sprite and texture caches to see what a load left
 * there and under which key. Loads come as tasks to poll, or as calls that hand out an id at once
 * and a result by callback. The two id tests need no module and work on the static counter and on
 * plain strings. The last test follows atlas requests through an AtlasLoader component as it is
 * switched on and off.
 */
#include "framework/resources/LoadHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AudioClip.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteAtlasManager.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "framework/core/AppSetting.h"
#include "framework/resources/AtlasLoader.h"
#include "tests/framework/resources/BundleBuildForTests.h"
#include "tests/support/LogCapture.h"

using GameFramework::AppSetting;
using GameFramework::AssetBundleManager;
using GameFramework::AssetbundleModule;
using GameFramework::AtlasLoader;
using GameFramework::LoadHelper;
using resources_test::InstalledServices;
using resources_test::Settle;
using ::testing::ElementsAre;
using testing_support::LogCapture;
using testing_support::PackedFixture;

namespace {

class LoadHelperTest : public ::testing::Test {
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a module that did not come up
    // is caught by the null check that opens each test of this fixture.
    LoadHelperTest() : services_(PackedFixture::Shared("bundles")) {
        AppSetting::SetMineGameName("FixtureGame");
        module_ = resources_test::ReadyModule(h);
    }

    // Loads asked of the bundle manager so far.
    static int AskedOf(const std::string& bundle) {
        // A bundle without a record counts as 0, so this cannot tell "not loaded" from "loaded
        // with no references".
        const auto record = AssetBundleManager::GetLoadedAssetBundle(bundle);
        return record ? record->m_ReferencedCount : 0;
    }

    // Declared first, so it is built before services_ and destroyed after it; the constructor body
    // can already hand it to ReadyModule.
    testing_support::Harness h;
    InstalledServices services_;
    AssetbundleModule* module_ = nullptr;
};

// The counter is static and has to stand at 0 on entry for the first id to be 1. The highest id
// handed out is 2147483646; the next call gives 0, not 2147483647, so the counter does not
// overflow. After a wrap 0 is a real id, and callers cannot use it to mean "no id".
TEST(LoadHelperIdTest, IdsRunToTheLimitThenStartAgainAtZero) {
    EXPECT_EQ(LoadHelper::GetLoadID(), 1);
    EXPECT_EQ(LoadHelper::GetLoadID(), 2);
    // Sets the counter directly, one step below the limit, to reach the wrap without two billion
    // calls.
    LoadHelper::lastLoadID = 2147483645;
    EXPECT_EQ(LoadHelper::GetLoadID(), 2147483646);
    EXPECT_EQ(LoadHelper::GetLoadID(), 0);
    EXPECT_EQ(LoadHelper::GetLoadID(), 1);
}

TEST(LoadHelperIdTest, ShortNames) {
    EXPECT_EQ(LoadHelper::ShortName("Sounds/click.mp3"), "click");
    // Folders go first, leaving "c.d.e", and the cut is at the first dot of that rest, not the
    // last. Names that differ only after that dot therefore share a short name.
    EXPECT_EQ(LoadHelper::ShortName("a/b/c.d.e"), "c");
    EXPECT_EQ(LoadHelper::ShortName("plain"), "plain");
}

TEST_F(LoadHelperTest, SpritesAreMadeFromTexturesAndKeptByTheirLastName) {
    ASSERT_NE(module_, nullptr);
    const auto first = LoadHelper::LoadSprite("icon");
    ASSERT_TRUE(Settle(h, first));
    const std::shared_ptr<engine::Sprite> sprite = *first.Result();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "icon");
    // The sprite covers the whole texture, with its pivot at the rectangle's origin.
    EXPECT_EQ(sprite->GetRect(), engine::Rect(0, 0, sprite->Texture()->Width(), sprite->Texture()->Height()));
    EXPECT_EQ(sprite->Pivot(), engine::Vec2(0, 0));
    EXPECT_EQ(module_->GetSprite("icon"), sprite);
    // Taken after the first load has settled, so an unchanged count below proves that the repeated
    // calls asked the bundle manager for nothing.
    const int asked = AskedOf("textures/icon.png.bundle.hd");

    // Again, and with folders before the same last part: the kept sprite, at once.
    for (const char* name : {"icon", "ui/deep/icon"}) {
        // "ui/deep/icon" is reduced to the key "icon", so the folders play no part in the lookup.
        // Textures with the same last name in different folders would share one kept sprite.
        const auto again = LoadHelper::LoadSprite(name);
        ASSERT_TRUE(again.IsDone()) << name;
        EXPECT_EQ(*again.Result(), sprite) << name;
    }
    EXPECT_EQ(AskedOf("textures/icon.png.bundle.hd"), asked);

    // A texture that does not load fails the sprite, and nothing is kept.
    const auto missing = LoadHelper::LoadSprite("none");
    // Settle returns true for a failed task as well: it reports that the task is done, not that it
    // succeeded. Success or failure has to be read separately.
    ASSERT_TRUE(Settle(h, missing));
    EXPECT_TRUE(missing.IsFailed());
    EXPECT_EQ(module_->GetSprite("none"), nullptr);
}

TEST_F(LoadHelperTest, SpritesForAllUseTheNameAsItIs) {
    ASSERT_NE(module_, nullptr);
    const auto sprite = LoadHelper::LoadSpriteForAll("Textures/icon.png");
    ASSERT_TRUE(Settle(h, sprite));
    ASSERT_NE(*sprite.Result(), nullptr);
    // The full string is the cache key here, while LoadSprite keeps the same picture under "icon".
    // The two calls do not find each other's sprites.
    EXPECT_EQ(module_->GetSprite("Textures/icon.png"), *sprite.Result());
    EXPECT_EQ(module_->GetSprite("icon"), nullptr);

    // The only dot is in the folder "v1.0", so looking for a dot anywhere in the name would
    // wrongly find an extension. The task has failed before any frame is stepped.
    const auto noExtension = LoadHelper::LoadSpriteForAll("v1.0/icon");
    ASSERT_TRUE(noExtension.IsDone());
    EXPECT_TRUE(noExtension.IsFailed());
}

TEST_F(LoadHelperTest, TexturesAreCutOutOfAtlasSpritesAndKeptBySpriteName) {
    ASSERT_NE(module_, nullptr);
    const auto coin = LoadHelper::LoadTexture2DForAtlas("Game", "coin");
    ASSERT_TRUE(Settle(h, coin));
    const std::shared_ptr<engine::Texture2D> texture = *coin.Result();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 4);
    EXPECT_EQ(texture->GetPixel(1, 1).ToHtmlRGBA(), "336699FF");
    // The copied pixels must already be applied to the texture, with no upload left for the caller
    // to trigger.
    EXPECT_FALSE(texture->HasPendingChanges());

    // Kept under the sprite's name, whatever atlas is named.
    const auto again = LoadHelper::LoadTexture2DForAtlas("Other", "coin");
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(*again.Result(), texture);

    const auto noSprite = LoadHelper::LoadTexture2DForAtlas("Game", "nope");
    ASSERT_TRUE(Settle(h, noSprite));
    EXPECT_TRUE(noSprite.IsFailed());
    EXPECT_EQ(module_->GetTexture2D("nope"), nullptr);

    // A missing atlas ends differently from a missing sprite: the task succeeds and its result is
    // a null texture. Callers have to check the pointer as well as the task's state.
    const auto noAtlas = LoadHelper::LoadTexture2DForAtlas("Nowhere", "gem");
    ASSERT_TRUE(Settle(h, noAtlas));
    ASSERT_TRUE(noAtlas.IsSucceeded());
    EXPECT_EQ(*noAtlas.Result(), nullptr);
}

TEST_F(LoadHelperTest, TaskFormsFormTheFolderAndAssetNames) {
    ASSERT_NE(module_, nullptr);
    const auto texture = LoadHelper::LoadTexture("icon");
    const auto sound = LoadHelper::LoadSound("Sounds/click.mp3");
    const auto bytes = LoadHelper::LoadAsset<engine::TextAsset>("Data/LayerCollisionMatrix.bytes");
    // The two-argument form takes folder and asset name apart, while the call above derives the
    // asset name "LayerCollisionMatrix" from the path's last part.
    const auto named = LoadHelper::LoadAsset<engine::TextAsset>("Data/Config", "LevelConfig");
    const auto ball = LoadHelper::LoadPrefab("Ball");
    const auto model = LoadHelper::LoadModelPrefab("Ball");
    // All six loads are under way together. The condition waits for done rather than succeeded,
    // because the model load is expected to fail and would otherwise use up the whole limit.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            return texture.IsDone() && sound.IsDone() && bytes.IsDone() && named.IsDone() && ball.IsDone() &&
                   model.IsDone();
        },
        50));
    EXPECT_NE(*texture.Result(), nullptr);
    ASSERT_NE(*sound.Result(), nullptr);
    EXPECT_EQ((*sound.Result())->Name(), "click");
    ASSERT_NE(*bytes.Result(), nullptr);
    EXPECT_EQ((*bytes.Result())->Name(), "LayerCollisionMatrix");
    EXPECT_NE(*named.Result(), nullptr);
    ASSERT_NE(ball.Result()->Get(), nullptr);
    EXPECT_EQ(ball.Result()->Get()->Name(), "Ball");
    // The fixture has no Model/ folder.
    EXPECT_TRUE(model.IsFailed());
}

TEST_F(LoadHelperTest, CallbackFormsHandOutTheIdFirstAndTheResultLater) {
    ASSERT_NE(module_, nullptr);
    std::vector<std::string> events;
    // Builds the id callback for one load. It keeps only the pointer to the label, which stays
    // valid because string literals live as long as the program.
    auto taken = [&events](const char* what) {
        return [&events, what](int id) {
            events.push_back(std::string(what) + " id " + std::to_string(id));
        };
    };
    LoadHelper::LoadPrefab(
        "Ball",
        [&events](int id, engine::SceneObject* o) { events.push_back(o->Name() + " " + std::to_string(id)); },
        taken("prefab"));
    LoadHelper::LoadTexture(
        "icon",
        [&events](int id, auto texture) {
            events.push_back("texture " + std::to_string(id) + " " + (texture ? "yes" : "null"));
        },
        taken("texture"));
    // The asset name comes last, after both callbacks. The bundle loads but holds no "Missing", so
    // the result callback does run, with null.
    LoadHelper::LoadAsset<engine::TextAsset>(
        "Data/Config",
        [&events](int id, auto text) {
            events.push_back("text " + std::to_string(id) + " " + (text ? "yes" : "null"));
        },
        taken("text"), "Missing");
    LoadHelper::LoadModelPrefab(
        "Ball", [&events](int, engine::SceneObject*) { events.push_back("model"); }, taken("model"));
    // Checked before any frame is stepped: the ids arrive inside the calls themselves, in call
    // order, and no result has come yet.
    EXPECT_THAT(events, ElementsAre("prefab id 1", "texture id 2", "text id 3", "model id 4"));
    h.Step(6);
    // Compared as a set, because loads that run side by side may finish in any order.
    EXPECT_THAT(events, ::testing::IsSupersetOf({"Ball 1", "texture 2 yes", "text 3 null"}));
    // A load that fails in the module does not call back.
    EXPECT_THAT(events, ::testing::Not(::testing::Contains("model")));
}

TEST_F(LoadHelperTest, SceneLoadsWithAnIdCallBackAfterTheTwoLines) {
    ASSERT_NE(module_, nullptr);
    std::vector<std::string> events;
    LogCapture log;
    LoadHelper::LoadScene(
        "Levels/Main",
        [&](int id) {
            events.push_back("done " + std::to_string(id));
            // Checked inside the callback, to show that the log line is written before the caller
            // hears of the scene. "Main" is the last part of "Levels/Main".
            EXPECT_TRUE(log.Contains("当前场景 Main"));
        },
        [&](int id) { events.push_back("id " + std::to_string(id)); }, false,
        [&](float) {
            // Progress may be reported many times; only a report directly after the id is noted,
            // which keeps the list at three entries. Calling back() needs a non-empty list, so the
            // id must arrive before the first progress.
            if (events.back().starts_with("id")) {
                events.push_back("progress");
            }
        });
    h.Step(5);
    EXPECT_THAT(events, ElementsAre("id 1", "progress", "done 1"));
}

TEST_F(LoadHelperTest, TheAtlasLoaderAnswersAtlasRequestsWhileEnabled) {
    ASSERT_NE(module_, nullptr);
    engine::SceneObject* object = engine::SceneObject::Create("Atlases");
    AtlasLoader* loader = object->AddComponent<AtlasLoader>();
    EXPECT_EQ(engine::SpriteAtlasManager::HandlerCount(), 1);

    std::shared_ptr<engine::SpriteAtlas> delivered;
    bool answered = false;
    engine::SpriteAtlasManager::RequestAtlas("Game", [&](auto atlas) {
        answered = true;
        delivered = atlas;
    });
    // The request returns before the atlas is there; the answer comes in a later frame.
    EXPECT_FALSE(answered);
    ASSERT_TRUE(h.RunUntil([&answered] { return answered; }, 10));
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->Tag(), "Game");

    bool nothing = false;
    // The flag turns true only when the callback runs with null, so an unknown atlas is told apart
    // from a request left without an answer.
    engine::SpriteAtlasManager::RequestAtlas("Nowhere", [&](auto atlas) { nothing = atlas == nullptr; });
    EXPECT_TRUE(h.RunUntil([&nothing] { return nothing; }, 10));

    loader->SetEnabled(false);
    EXPECT_EQ(engine::SpriteAtlasManager::HandlerCount(), 0);
    LogCapture log;
    bool unanswered = false;
    // With no handler left, the null answer comes inside the call itself, without a frame being
    // stepped.
    engine::SpriteAtlasManager::RequestAtlas("Elsewhere", [&](auto atlas) { unanswered = atlas == nullptr; });
    EXPECT_TRUE(unanswered);
    EXPECT_TRUE(log.Contains("nothing answers the request"));

    loader->SetEnabled(true);
    // Enabling again adds one handler, not a second beside the first.
    EXPECT_EQ(engine::SpriteAtlasManager::HandlerCount(), 1);
}

}  // namespace
