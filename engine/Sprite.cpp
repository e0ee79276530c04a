/*
 * Builds sprites from a texture and a rectangle, either directly through Create or from JSON
 * through FromJson, and writes them back as JSON. Both ways pass the same FitsTexture check before
 * a sprite is made; the public constructor does not check. The JSON names the texture instead of
 * holding it, so reading needs a lookup that turns the name into a texture.
 */
#include "engine/Sprite.h"

#include "engine/AssetJson.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Touching the far edge is allowed: on a texture 64 wide an XMax of 64 fits and 65 does not. Empty
// rectangles are refused, and so is a NaN in any of the four values, because comparisons with NaN
// are false.
bool FitsTexture(const Texture2D& texture, Rect rect) {
    return rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
           rect.XMax() <= static_cast<float>(texture.Width()) &&
           rect.YMax() <= static_cast<float>(texture.Height());
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                       std::string name) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture");
        return nullptr;
    }
    if (!FitsTexture(*texture, rect)) {
        Log::Error("Sprite.Create: the rectangle does not lie inside the texture '" + texture->Name() + "'");
        return nullptr;
    }
    if (name.empty()) {
        name = texture->Name();
    }
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, std::move(name));
}

nlohmann::json Sprite::ContentToJson() const {
    // The texture is gone once ReleaseContent has run; an empty name is written then.
    return {{"texture", texture_ ? texture_->Name() : std::string()},
            {"rect", asset_json::FromRect(rect_)},
            {"pivot", asset_json::FromVec2(pivot_)}};
}

std::shared_ptr<Sprite> Sprite::FromJson(std::string name, const nlohmann::json& content,
                                         const TextureLookup& texture, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    const nlohmann::json* textureName = asset_json::Member(content, "texture");
    const nlohmann::json* rectJson = asset_json::Member(content, "rect");
    if (!textureName || !textureName->is_string()) {
        return fail("a sprite needs the \"texture\" it lies on");
    }
    // Calling an empty std::function throws, so a missing lookup is treated like a texture that
    // was not found.
    std::shared_ptr<Texture2D> source =
        texture ? texture(textureName->get_ref<const std::string&>()) : nullptr;
    if (!source) {
        return fail("the sprite's texture '" + textureName->get<std::string>() + "' is not there");
    }
    // A missing rect means the whole texture, (0, 0, 64, 32) for one of 64 x 32. A rect that is
    // present but malformed gives an empty optional and fails below.
    const auto rect = rectJson ? asset_json::ToRect(*rectJson)
                               : std::optional<Rect>(Rect(0, 0, static_cast<float>(source->Width()),
                                                          static_cast<float>(source->Height())));
    if (!rect || !FitsTexture(*source, *rect)) {
        return fail("the sprite's \"rect\" [x, y, width, height] must lie inside its texture");
    }
    Vec2 pivot(0.5f, 0.5f);
    // The centre is used just when no pivot is given; a malformed one fails the sprite.
    if (const nlohmann::json* pivotJson = asset_json::Member(content, "pivot")) {
        const auto parsed = asset_json::ToVec2(*pivotJson);
        if (!parsed) {
            return fail("the sprite's \"pivot\" must be [x, y]");
        }
        pivot = *parsed;
    }
    return std::make_shared<Sprite>(std::move(source), *rect, pivot, std::move(name));
}

}  // namespace engine
