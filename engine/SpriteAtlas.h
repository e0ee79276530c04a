#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

// Sprites by name on the atlas's own textures. An atlas's tag is its name.
class SpriteAtlas final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::SpriteAtlas;

    SpriteAtlas(std::string name, std::vector<std::shared_ptr<Texture2D>> textures,
                std::vector<std::shared_ptr<Sprite>> sprites)
        : Asset(kKind, std::move(name)), textures_(std::move(textures)), sprites_(std::move(sprites)) {}

    const std::string& Tag() const { return Name(); }
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }
    // The sprite of that name (exact), or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
    const std::vector<std::shared_ptr<Texture2D>>& Textures() const { return textures_; }

    // {"textures": [{"name", texture...}], "sprites": [{"name", "texture", "rect", "pivot"}]}; a
    // sprite without "texture" lies on the first texture.
    nlohmann::json ContentToJson() const override;
    static std::shared_ptr<SpriteAtlas> FromJson(std::string name, const nlohmann::json& content,
                                                 std::string* error = nullptr);

private:
    void ReleaseContent() override;

    std::vector<std::shared_ptr<Texture2D>> textures_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
