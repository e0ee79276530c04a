#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/Vec2.h"

namespace engine {

// A rectangle of a texture in pixels, with a pivot given as a fraction of the rectangle (0,0 the
// bottom-left corner, 0.5,0.5 the centre).
class Sprite final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Sprite;

    // Null (error line) without a texture or for a rectangle that does not lie inside it. The
    // sprite takes `name`, or the texture's name when that is empty.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                          std::string name = {});

    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, std::string name)
        : Asset(kKind, std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    Rect GetRect() const { return rect_; }
    // The sprite's area on its texture (the same as its rectangle: sprites are not repacked).
    Rect TextureRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }

    // {"texture": texture name, "rect": [x, y, w, h], "pivot": [x, y]}.
    nlohmann::json ContentToJson() const override;
    // `texture` finds a texture by name (in the same bundle, or the same atlas).
    using TextureLookup = std::function<std::shared_ptr<Texture2D>(std::string_view name)>;
    static std::shared_ptr<Sprite> FromJson(std::string name, const nlohmann::json& content,
                                            const TextureLookup& texture, std::string* error = nullptr);

private:
    void ReleaseContent() override { texture_.reset(); }

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_;
};

}  // namespace engine
