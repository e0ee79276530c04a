/*
 * Checks how template fields that name an asset, as {"$resource": path} or {"$asset": path}, end
 * up as live shared assets in an instantiated object. The fixture writes two assets to a built-in
 * store and loads four bundles; Copy then turns a list of fields into a template, a prefab and a
 * live Holder for the tests to inspect. "$resource" is looked up in the store and "$asset" in the
 * loaded bundles, so both have to be in place before a copy is made. Failures are looked for in
 * two places: the problems list that parsing fills and the log captured around the copy.
 */
#include "engine/AssetReference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AudioClip.h"
#include "engine/BuiltInResources.h"
#include "engine/BuiltInStore.h"
#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/Font.h"
#include "engine/Instantiate.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

using engine::AssetReference;
using engine::SceneObject;
using ::testing::HasSubstr;

namespace {

// Has a field for each kind of asset under test, and a plain int that shows whether the other
// fields are still filled when a reference fails.
struct Holder : engine::Component {
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Font> font;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Texture2D> texture;
    std::shared_ptr<engine::AudioClip> clip;
    int count = 0;
};

// The full name and field names given here are the keys the templates below must use. Error lines
// are expected to join them, as in "AssetTest.Holder.font".
TOWER_REGISTER_TYPE(Holder, type) {
    type.FullName("AssetTest.Holder")
        .Base<engine::Component>()
        .Field("material", &Holder::material)
        .Field("font", &Holder::font)
        .Field("icon", &Holder::icon)
        .Field("texture", &Holder::texture)
        .Field("clip", &Holder::clip)
        .Field("count", &Holder::count);
}

// Built-in resources in a store of their own, and the "bundles" fixture's bundles loaded.
class AssetReferenceTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so it can use h and folder freely. The checks
    // are EXPECT and not ASSERT because a fatal gtest assertion returns from its function, which a
    // constructor does not allow.
    AssetReferenceTest() : packed(testing_support::PackedFixture::Shared("bundles")) {
        engine::BuiltInStoreWriter store;
        AddResource(store, "Materials/UIGray", engine::Material("UIGray", "UI/Gray"));
        AddResource(store, "Font/SIMHEI", engine::Font("SIMHEI", "wqy-microhei.ttc"));
        EXPECT_TRUE(store.WriteFile(folder.File("store")));
        engine::BuiltInResources::SetStoreFile(folder.File("store"));
        // The templates name content paths, while bundles go by the lower-cased path with
        // ".bundle" added: "Materials/Red.mat" lies in "materials/red.mat.bundle". No bundle for
        // "Materials/Blue.mat" is loaded, and a later test counts on that.
        for (const char* bundle : {"materials/red.mat.bundle", "uiatlas/game.spriteatlas.bundle",
                                   "textures/icon.png.bundle", "sounds/click.mp3.bundle"}) {
            EXPECT_NE(packed.Read(h, bundle), nullptr) << bundle;
        }
    }

    static void AddResource(engine::BuiltInStoreWriter& store, std::string path, const engine::Asset& asset) {
        engine::BundleWriter bundle(path);
        bundle.Add(asset);
        // This moves path away, so the bundle above has to take its name from it first.
        EXPECT_TRUE(store.Add(std::move(path), bundle));
    }

    // A copy of a template whose Holder has these fields.
    static Holder* Copy(const nlohmann::json& fields, std::vector<std::string>* problems = nullptr) {
        // The Holder sits on the child "Icon", one level below the root "Panel", so the lookup at
        // the end has to search the children. Error lines are still expected to name the template,
        // "Panel".
        nlohmann::json holder = {{"type", "AssetTest.Holder"}, {"fields", fields}};
        nlohmann::json icon = {{"name", "Icon"}, {"components", nlohmann::json::array({holder})}};
        nlohmann::json root = {{"name", "Panel"}, {"children", nlohmann::json::array({icon})}};
        // Takes the problems when the caller passes no list; they are then dropped on return.
        std::vector<std::string> found;
        const auto prefab = engine::Prefab::FromJson("Panel", {{"root", root}}, problems ? problems : &found);
        SceneObject* copy = prefab ? engine::Instantiate(prefab) : nullptr;
        // Null when the template gave no prefab or no copy came of it, so callers that read the
        // Holder assert on it first.
        return copy ? copy->GetComponentInChildren<Holder>() : nullptr;
    }

    testing_support::Harness h;
    testing_support::TempFolder folder;
    // Refers to a fixture that Shared hands out, not to a copy owned by this test.
    const testing_support::PackedFixture& packed;
};

TEST_F(AssetReferenceTest, FieldsTakeTheAssetsTheirTemplateNames) {
    // Starts before the copy is made, so the check for an empty log covers parsing as well as
    // instantiation.
    testing_support::LogCapture log;
    Holder* holder = Copy(nlohmann::json::parse(R"({
        "material": {"$asset": "Materials/Red.mat"},
        "font": {"$resource": "Font/SIMHEI"},
        "icon": {"$asset": "UIAtlas/Game.spriteatlas", "sprite": "gem"},
        "texture": {"$asset": "Textures/icon.png"},
        "clip": {"$asset": "Sounds/click.mp3"},
        "count": 3})"));
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->material, nullptr);
    EXPECT_EQ(holder->material->Name(), "Red");
    ASSERT_NE(holder->font, nullptr);
    // Compares pointers: the field shares the very object that Load answers with, not a second
    // font with the same content.
    EXPECT_EQ(holder->font, engine::BuiltInResources::Load("Font/SIMHEI"));
    ASSERT_NE(holder->icon, nullptr);
    EXPECT_EQ(holder->icon->Name(), "gem");
    ASSERT_NE(holder->texture, nullptr);
    EXPECT_EQ(holder->texture->Width(), 2);
    ASSERT_NE(holder->clip, nullptr);
    EXPECT_EQ(holder->clip->Name(), "click");
    EXPECT_EQ(holder->count, 3);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());

    // Sprites by texture file: the file's own sprite, or one of its others by name.
    struct Case {
        nlohmann::json reference;
        std::string_view sprite;
    };
    // nlohmann::json takes a brace list made up of pairs that start with a string as an object, so
    // {{"$asset", "a"}, {"sprite", "b"}} is an object with two keys.
    const Case sprites[] = {
        {{{"$asset", "Textures/icon.png"}}, "icon"},
        {{{"$asset", "Textures/icon.png"}, {"sprite", "iconTop"}}, "iconTop"},
        {{{"$asset", "UIAtlas/Game.spriteatlas"}, {"sprite", "coin"}}, "coin"},
    };
    for (const Case& c : sprites) {
        SCOPED_TRACE(c.reference.dump());
        Holder* copy = Copy({{"icon", c.reference}});
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->icon, nullptr);
        EXPECT_EQ(copy->icon->Name(), c.sprite);
    }

    // A copy of the live object carries the same assets.
    SceneObject* again = engine::Instantiate(holder->GetObject());
    // Pointer equality again: cloning an object shares its assets and does not duplicate them.
    EXPECT_EQ(again->GetComponent<Holder>()->material, holder->material);
    EXPECT_EQ(again->GetComponent<Holder>()->icon, holder->icon);
}

// The references here are well formed but lead to nothing the field can hold. The copy must still
// be made, with the bad field null and "count" set, and the log must hold a single line that tells
// a reader which template, field and path to look at.
TEST_F(AssetReferenceTest, AnAssetThatCannotBeHadIsOneErrorLineAndAnEmptyField) {
    struct Case {
        const char* label;
        const char* field;
        nlohmann::json reference;
    };
    // Neither key falls back on the other. "materials/red.mat.bundle" is loaded yet fails as a
    // "$resource", and "Font/SIMHEI" is in the store yet fails as an "$asset".
    const Case cases[] = {
        {"no such resource", "font", {{"$resource", "Font/ARIAL"}}},
        {"a bundle name as a resource path", "material", {{"$resource", "materials/red.mat.bundle"}}},
        {"a resource path as a bundle asset", "font", {{"$asset", "Font/SIMHEI"}}},
        {"a bundle that is not loaded", "material", {{"$asset", "Materials/Blue.mat"}}},
        {"the wrong kind", "material", {{"$asset", "Sounds/click.mp3"}}},
        {"a sprite the atlas lacks", "icon", {{"$asset", "UIAtlas/Game.spriteatlas"}, {"sprite", "star"}}},
        {"a sprite name on a texture field",
         "texture",
         {{"$asset", "Textures/icon.png"}, {"sprite", "icon"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case, so the counts below cover this case alone.
        testing_support::LogCapture log;
        Holder* holder = Copy({{c.field, c.reference}, {"count", 2}});
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->count, 2);
        EXPECT_EQ(holder->material, nullptr);
        EXPECT_EQ(holder->font, nullptr);
        EXPECT_EQ(holder->icon, nullptr);
        EXPECT_EQ(holder->texture, nullptr);
        const auto errors = log.Texts(engine::LogLevel::Error);
        // Counting all lines as well as the errors rules out an extra warning beside the error.
        ASSERT_EQ(log.Lines().size(), 1u);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("the template 'Panel'"));
        EXPECT_THAT(errors[0], HasSubstr("AssetTest.Holder." + std::string(c.field)));
        // nlohmann::json keeps object keys sorted, and '$' sorts before 's', so the first value is
        // the path even when a "sprite" key is present.
        EXPECT_THAT(errors[0], HasSubstr(c.reference.begin().value().get<std::string>()));
    }
}

TEST_F(AssetReferenceTest, ReferencesAreReadCheckedAndWrittenBack) {
    struct Case {
        nlohmann::json value;
        bool valid;
    };
    // The refused values are an empty path, a path that is no string, both kinds at once, a sprite
    // name that is no string, an unknown key, a different "$" key and a bare string.
    const Case cases[] = {
        {{{"$resource", "Font/SIMHEI"}}, true},
        {{{"$asset", "UIAtlas/A.spriteatlas"}, {"sprite", "Default"}}, true},
        {{{"$asset", ""}}, false},
        {{{"$asset", 3}}, false},
        {{{"$resource", "A"}, {"$asset", "B"}}, false},
        {{{"$asset", "A"}, {"sprite", 1}}, false},
        {{{"$asset", "A"}, {"name", "B"}}, false},
        {{{"$ref", "Body"}}, false},
        {"Font/SIMHEI", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const auto reference = AssetReference::FromJson(c.value);
        ASSERT_EQ(reference.has_value(), c.valid);
        if (reference) {
            // An accepted reference writes back to the same JSON, without added or lost keys.
            EXPECT_EQ(reference->ToJson(), c.value);
        }
        std::vector<std::string> problems;
        Copy({{"font", c.value}}, &problems);
        // Parsing judges only the form of a reference. "UIAtlas/A.spriteatlas" is in no loaded
        // bundle and would not suit a font field, yet it counts as no problem here.
        EXPECT_EQ(problems.size(), c.valid ? 0u : 1u);
    }

    const nlohmann::json root = {
        {"name", "Panel"},
        {"components",
         {{{"type", "AssetTest.Holder"},
           {"fields", {{"font", {{"$resource", "Font/SIMHEI"}}}, {"material", nullptr}}}}}}};
    const auto prefab = engine::Prefab::FromJson("Panel", {{"root", root}}, nullptr);
    ASSERT_NE(prefab, nullptr);
    // Goes from the prefab's tree back to template JSON, so a field must come out as the reference
    // that named its asset. The explicit null has to survive the trip too.
    const nlohmann::json fields = prefab->Tree().ToTemplateJson()["components"][0]["fields"];
    EXPECT_EQ(fields["font"], root["components"][0]["fields"]["font"]);
    EXPECT_TRUE(fields["material"].is_null());

    // A renderer names its material and a sprite renderer its sprite the same way.
    const nlohmann::json renderers = {
        {"name", "Coin"},
        {"components",
         {{{"type", "engine.MeshRenderer"}, {"fields", {{"material", {{"$resource", "Materials/UIGray"}}}}}},
          {{"type", "engine.SpriteRenderer"},
           {"fields", {{"sprite", {{"$asset", "UIAtlas/Game.spriteatlas"}, {"sprite", "coin"}}}}}}}}};
    SceneObject* coin = engine::Instantiate(engine::Prefab::FromJson("Coin", {{"root", renderers}}, nullptr));
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->GetComponent<engine::MeshRenderer>()->SharedMaterial(), nullptr);
    // The shader was given to the material in the fixture's store, so this proves that the
    // renderer's reference was followed to that material.
    EXPECT_EQ(coin->GetComponent<engine::MeshRenderer>()->SharedMaterial()->Shader(), "UI/Gray");
    ASSERT_NE(coin->GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr);
    EXPECT_EQ(coin->GetComponent<engine::SpriteRenderer>()->GetSprite()->Name(), "coin");
}

}  // namespace
