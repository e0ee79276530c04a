/*
 * Sizes a raw image to the selected part of its texture and registers its fields.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!texture_ || !rect) {
        return;
    }
    // Rounded to whole pixels: a texture 256 wide with a uv width of 0.3 gives 76.8, so 77. The
    // anchors stay, and only the size relative to them changes.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                    std::round(static_cast<float>(texture_->Width()) * uvRect_.width));
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                    std::round(static_cast<float>(texture_->Height()) * uvRect_.height));
}

struct RawImageFields {
    static void Describe(TypeBuilder<RawImage>& type) {
        type.Base<Graphic>();
        type.Field("texture", &RawImage::texture_);
        ui_fields::Value(type, "uvRect", &RawImage::uvRect_);
    }
};

TOWER_REGISTER_TYPE(engine::RawImage, type) {
    RawImageFields::Describe(type);
}

}  // namespace engine
