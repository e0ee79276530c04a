/*
 * Stores a set of textures and the sprites cut from them, finds sprites by name, and converts the
 * whole to and from JSON. FromJson reads the textures first, because each sprite entry is then
 * resolved by name against that list. The first failing entry abandons the whole atlas, with an
 * error text that names the entry where it has a name.
 */
#include "engine/SpriteAtlas.h"

#include "engine/AssetJson.h"

namespace engine {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    // A linear search; FromJson does not reject repeated names, and the first sprite of a name
    // wins.
    for (const auto& sprite : sprites_) {
        if (sprite->Name() == name) {
            return sprite;
        }
    }
    return nullptr;
}

void SpriteAtlas::ReleaseContent() {
    // This drops the atlas's own references. A sprite still held elsewhere lives on and keeps its
    // texture through its own pointer.
    textures_.clear();
    sprites_.clear();
}

nlohmann::json SpriteAtlas::ContentToJson() const {
    nlohmann::json textures = nlohmann::json::array();
    for (const auto& texture : textures_) {
        nlohmann::json entry = texture->ContentToJson();
        // The content of a texture or sprite does not include its name, so it is added here for
        // FromJson to read back.
        entry["name"] = texture->Name();
        textures.push_back(std::move(entry));
    }
    nlohmann::json sprites = nlohmann::json::array();
    for (const auto& sprite : sprites_) {
        nlohmann::json entry = sprite->ContentToJson();
        entry["name"] = sprite->Name();
        sprites.push_back(std::move(entry));
    }
    return {{"textures", std::move(textures)}, {"sprites", std::move(sprites)}};
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string name, const nlohmann::json& content,
                                                   std::string* error) {
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    const nlohmann::json* texturesJson = asset_json::Member(content, "textures");
    const nlohmann::json* spritesJson = asset_json::Member(content, "sprites");
    // At least one texture is required because sprites without a "texture" fall back to
    // textures.front() below. An empty "sprites" array is accepted.
    if (!texturesJson || !texturesJson->is_array() || texturesJson->empty()) {
        return fail("an atlas needs at least one texture in \"textures\"");
    }
    if (!spritesJson || !spritesJson->is_array()) {
        return fail("an atlas needs its \"sprites\"");
    }
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (const nlohmann::json& entry : *texturesJson) {
        const nlohmann::json* textureName = asset_json::Member(entry, "name");
        if (!textureName || !textureName->is_string()) {
            return fail("every texture of an atlas needs a \"name\"");
        }
        std::string why;
        auto texture = Texture2D::FromJson(textureName->get<std::string>(), entry, &why);
        if (!texture) {
            return fail("atlas texture '" + textureName->get<std::string>() + "': " + why);
        }
        textures.push_back(std::move(texture));
    }
    // The lookup refers to the local vector, so it may be used only until textures is moved into
    // the atlas at the end. With two textures of one name, the first is found.
    const Sprite::TextureLookup lookup = [&textures](std::string_view wanted) -> std::shared_ptr<Texture2D> {
        for (const auto& texture : textures) {
            if (texture->Name() == wanted) {
                return texture;
            }
        }
        return nullptr;
    };
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const nlohmann::json& entry : *spritesJson) {
        const nlohmann::json* spriteName = asset_json::Member(entry, "name");
        if (!spriteName || !spriteName->is_string()) {
            return fail("every sprite of an atlas needs a \"name\"");
        }
        // The entry is const, so the default texture name goes into a copy. An entry with
        // "texture": null counts as having the member; it gets no default and is refused by
        // Sprite::FromJson.
        nlohmann::json withTexture = entry;
        if (!withTexture.contains("texture")) {
            withTexture["texture"] = textures.front()->Name();
        }
        std::string why;
        auto sprite = Sprite::FromJson(spriteName->get<std::string>(), withTexture, lookup, &why);
        if (!sprite) {
            return fail("atlas sprite '" + spriteName->get<std::string>() + "': " + why);
        }
        sprites.push_back(std::move(sprite));
    }
    return std::make_shared<SpriteAtlas>(std::move(name), std::move(textures), std::move(sprites));
}

}  // namespace engine
