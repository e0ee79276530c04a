#pragma once

#include <memory>

#include "engine/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

// A graphic that shows a whole texture, or the part of it that its texture-coordinate rectangle
// (fractions of the texture) selects.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect uv) { uvRect_ = uv; }

    // The selected part's size in texture pixels.
    void SetNativeSize() override;

private:
    friend struct RawImageFields;
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
