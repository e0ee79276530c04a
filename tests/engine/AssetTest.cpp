/*
 * Checks asset classes on their own: textures, sprites, the bundle manifest, the Base64 and UTF-8
 * helpers and the sprite atlas manager. Textures, manifests and texts are written with
 * ContentToJson, read back with FromJson and compared, which shows that their content survives the
 * trip. Refused input gives a null, false or empty result, with the reason in the log or in an
 * error string where the test looks for one. The atlas manager is used through static calls, so
 * what its test registers has to be removed again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AssetBundleManifest.h"
#include "engine/AssetJson.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteAtlasManager.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "tests/support/LogCapture.h"

using engine::Color;
using engine::Rect;
using engine::Texture2D;
using ::testing::ElementsAre;

namespace {

TEST(Texture2DTest, PixelsAreSetReadAndAppliedFromTheBottomLeft) {
    // Three wide and two high: x runs from 0 to 2 and y from 0 to 1, with row 0 at the bottom.
    Texture2D texture(3, 2, Color::Blue(), "board");
    EXPECT_TRUE(texture.IsFill());
    EXPECT_EQ(texture.GetPixel(2, 1), Color::Blue());
    EXPECT_FALSE(texture.HasPendingChanges());

    // A write leaves the texture with pending changes until Apply is called; Apply clears that
    // mark and keeps the pixels.
    texture.SetPixel(1, 0, Color::Red());
    texture.SetPixel(5, 5, Color::Green());  // outside: nothing
    EXPECT_FALSE(texture.IsFill());
    EXPECT_TRUE(texture.HasPendingChanges());
    texture.Apply();
    EXPECT_FALSE(texture.HasPendingChanges());
    EXPECT_EQ(texture.GetPixel(1, 0), Color::Red());
    EXPECT_EQ(texture.GetPixel(-4, 9), Color::Blue());  // clamped to the corner (0, 1)

    const std::vector<Color> block{Color::White(), Color::Black()};
    // The block starts at (1, 1) and is 2 x 1, so it covers (1, 1) and (2, 1). Row 1 then reads
    // blue, white, black from the left.
    ASSERT_TRUE(texture.SetPixels(1, 1, 2, 1, block));
    EXPECT_THAT(texture.GetPixels(0, 1, 3, 1), ElementsAre(Color::Blue(), Color::White(), Color::Black()));
    EXPECT_EQ(texture.GetPixels().size(), 6u);
    // Colours keep 8 bits a channel.
    texture.SetPixel(0, 0, Color(0.5f, 0, 0, 1));
    // 0.5 * 255 is 127.5, which is stored as 128, so the value read back is about 0.502 and not
    // the 0.5 that was set.
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 0).r, 128.0f / 255.0f);

    testing_support::LogCapture log;
    // Blocks are not clamped as single reads are: x 2 with width 2 would reach column 3, past the
    // last column, 2.
    EXPECT_TRUE(texture.GetPixels(2, 0, 2, 1).empty());
    // A 2 x 2 block fits the texture but needs four colours, and block holds two.
    EXPECT_FALSE(texture.SetPixels(0, 0, 2, 2, block));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);

    const auto again = Texture2D::FromJson("board", texture.ContentToJson());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPixels(), texture.GetPixels());
    std::string error;
    // Two by one needs two pixels and the list has one. The reason comes back through the error
    // pointer.
    EXPECT_EQ(Texture2D::FromJson("x", {{"width", 2}, {"height", 1}, {"pixels", {"FF0000"}}}, &error),
              nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("width x height"));
}

TEST(SpriteTest, ASpriteLiesInsideItsTexture) {
    auto texture = std::make_shared<Texture2D>(8, 4, Color::White(), "sheet");
    // The rectangle ends at 4 + 4 = 8, exactly the texture's width, which is still inside. No name
    // is given, so the sprite takes the texture's.
    const auto sprite = engine::Sprite::Create(texture, Rect(4, 0, 4, 4), {0.5f, 0.5f});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "sheet");
    EXPECT_EQ(sprite->TextureRect(), Rect(4, 0, 4, 4));
    testing_support::LogCapture log;
    // 6 + 4 = 10 reaches past the width of 8. This and the null texture below account for one
    // error line each.
    EXPECT_EQ(engine::Sprite::Create(texture, Rect(6, 0, 4, 4), {}), nullptr);
    EXPECT_EQ(engine::Sprite::Create(nullptr, Rect(0, 0, 1, 1), {}), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST(AssetBundleManifestTest, AllDependenciesFollowTheChainOnceEach) {
    engine::AssetBundleManifest manifest;
    // "a" and "b" depend on each other, so a walk that did not remember where it had been would
    // not end.
    manifest.AddBundle("a", {"b", "c"});
    manifest.AddBundle("b", {"d", "a"});
    manifest.AddBundle("c", {"d"});
    manifest.AddBundle("d", {});
    // The last argument marks the bundle as a variant, and this is the single bundle so marked.
    manifest.AddBundle("d.hd", {}, true);
    // Depth first from "a": "b" comes first, then its "d"; the "a" that "b" names is the start and
    // is left out; then "c", whose "d" is already listed.
    EXPECT_THAT(manifest.GetAllDependencies("a"), ElementsAre("b", "d", "c"));
    EXPECT_THAT(manifest.GetDirectDependencies("b"), ElementsAre("d", "a"));
    EXPECT_TRUE(manifest.GetAllDependencies("nowhere").empty());
    EXPECT_THAT(manifest.GetAllAssetBundlesWithVariant(), ElementsAre("d.hd"));
    const auto again = engine::AssetBundleManifest::FromJson("m", manifest.ContentToJson());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetAllAssetBundles(), manifest.GetAllAssetBundles());
    EXPECT_EQ(again->GetAllDependencies("a"), manifest.GetAllDependencies("a"));
}

TEST(AssetJsonTest, BytesTravelAsBase64AndTextsAsThemselves) {
    namespace aj = engine::asset_json;
    // Lengths 0 to 3 cover two, one and no "=" of padding. The last case holds a zero byte, so its
    // length is given explicitly; ff 00 10 splits into the 6-bit values 63, 48, 0 and 16, which
    // are "/wAQ".
    const struct {
        std::string bytes;
        std::string base64;
    } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\xff\x00\x10", 3), "/wAQ"}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(aj::EncodeBase64(bytes), c.base64);
        EXPECT_EQ(aj::DecodeBase64(c.base64), bytes);
    }
    // In order: a length that is no multiple of four, too much padding, a character after padding,
    // a character outside the alphabet, and padding at the start.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9"}) {
        EXPECT_FALSE(aj::DecodeBase64(bad)) << bad;
    }
    EXPECT_EQ(engine::TextAsset("t", "配置").ContentToJson(), nlohmann::json({{"text", "配置"}}));
    // ff and fe occur in no UTF-8 text, so the content goes out under "bytes" as Base64 and not
    // under "text". Reading it back must restore the same two bytes.
    const engine::TextAsset binary("b", std::string("\xff\xfe", 2));
    EXPECT_EQ(binary.ContentToJson(), nlohmann::json({{"bytes", "//4="}}));
    EXPECT_EQ(engine::TextAsset::FromJson("b", binary.ContentToJson())->Text(), binary.Text());
    // Both sequences have a proper lead byte and proper continuation bytes, so checking the bit
    // patterns alone would let them pass.
    EXPECT_FALSE(aj::IsValidUtf8("\xc0\x80"));      // an overlong form
    EXPECT_FALSE(aj::IsValidUtf8("\xed\xa0\x80"));  // a surrogate
}

class SpriteAtlasManagerTest : public ::testing::Test {
protected:
    // An atlas without textures or sprites is enough, since the test looks only at tags and at
    // which object is returned.
    static std::shared_ptr<engine::SpriteAtlas> MakeAtlas(const std::string& tag) {
        return std::make_shared<engine::SpriteAtlas>(tag, std::vector<std::shared_ptr<Texture2D>>{},
                                                     std::vector<std::shared_ptr<engine::Sprite>>{});
    }
};

TEST_F(SpriteAtlasManagerTest, ARequestAsksTheHandlersOnceAndAnswersEveryWaiter) {
    using engine::SpriteAtlasManager;
    std::vector<std::string> asked;
    std::vector<SpriteAtlasManager::Delivery> deliveries;
    // Stores each delivery instead of calling it, so the test decides when a request is answered.
    // It has a name because the same handler is passed again to be removed.
    const SpriteAtlasManager::RequestHandler handler = [&](const std::string& tag,
                                                           SpriteAtlasManager::Delivery deliver) {
        asked.push_back(tag);
        deliveries.push_back(std::move(deliver));
    };
    SpriteAtlasManager::AddAtlasRequested(handler);
    std::vector<std::string> answers;
    auto answer = [&answers](const char* who) {
        return [&answers, who](std::shared_ptr<engine::SpriteAtlas> atlas) {
            answers.push_back(std::string(who) + ":" + (atlas ? atlas->Tag() : "none"));
        };
    };

    SpriteAtlasManager::RequestAtlas("Game", answer("first"));
    // The request for "Game" is still open, so this one joins its waiters and the handler is not
    // asked a second time.
    SpriteAtlasManager::RequestAtlas("Game", answer("second"));
    EXPECT_THAT(asked, ElementsAre("Game"));
    EXPECT_TRUE(SpriteAtlasManager::IsRequestOpen("Game"));
    EXPECT_TRUE(answers.empty());

    const auto atlas = MakeAtlas("Game");
    deliveries[0](atlas);
    deliveries[0](MakeAtlas("Late"));  // the request is closed
    EXPECT_THAT(answers, ElementsAre("first:Game", "second:Game"));
    EXPECT_EQ(SpriteAtlasManager::FindLoaded("Game"), atlas);

    // A loaded atlas answers at once; once nothing keeps it, it is asked for again.
    SpriteAtlasManager::RequestAtlas("Game", answer("third"));
    EXPECT_EQ(answers.back(), "third:Game");
    EXPECT_EQ(asked.size(), 1u);
    // The test still holds this pointer, so it is Destroy, and not the loss of the last owner,
    // that makes the manager ask again.
    atlas->Destroy();
    SpriteAtlasManager::RequestAtlas("Game", answer("fourth"));
    EXPECT_EQ(asked.size(), 2u);
    // Delivering null closes the request too: the waiter is answered with no atlas instead of
    // being left waiting.
    deliveries[1](nullptr);
    EXPECT_EQ(answers.back(), "fourth:none");

    // The handler refers to local variables of this test, so it must not stay registered after
    // they are gone.
    SpriteAtlasManager::RemoveAtlasRequested(handler);
    EXPECT_EQ(SpriteAtlasManager::HandlerCount(), 0);
    testing_support::LogCapture log;
    // With no handler left, the request is answered with null at once, and the log says why.
    SpriteAtlasManager::RequestAtlas("Game", answer("fifth"));
    EXPECT_EQ(answers.back(), "fifth:none");
    EXPECT_TRUE(log.Contains("nothing answers the request for the atlas 'Game'"));
}

}  // namespace
