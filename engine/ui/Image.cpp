/*
 * Sizes an image to its sprite, decides pointer hits by the sprite's alpha and maps the mesh onto
 * the sprite's part of the texture. Hit test and mesh both start from the sprite's TextureRect:
 * one turns a screen point into a texture pixel, the other turns vertex coordinates into texture
 * fractions, so a change to one mapping needs the same change in the other. The fields are
 * registered by name at the end.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldJson.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN is tested first because std::clamp compares with less-than, which is false for NaN, and
    // would hand it back unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!sprite_ || !rect) {
        return;
    }
    const Vec2 size = sprite_->GetRect().Size();
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

bool Image::IsRaycastLocationValid(Vec2 screen, const Camera* camera) const {
    if (alphaHitThreshold_ <= 0.0f) {
        return true;
    }
    if (alphaHitThreshold_ > 1.0f) {
        return false;
    }
    // With no pixels to sample, the whole rectangle counts as hit.
    if (!sprite_ || !sprite_->Texture()) {
        return true;
    }
    const RectTransform* rect = GetRectTransform();
    Vec2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(screen, camera, local)) {
        return false;
    }
    const Rect area = rect->GetRect();
    // Guards the divisions below.
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return false;
    }
    // Position as a fraction of the rectangle: with area.x -50 and width 100, local x 0 gives u
    // 0.5, and a sprite at pixel 32 that is 64 wide is then sampled at x 64.
    const float u = std::clamp((local.x - area.x) / area.width, 0.0f, 1.0f);
    const float v = std::clamp((local.y - area.y) / area.height, 0.0f, 1.0f);
    const Rect pixels = sprite_->TextureRect();
    const int x = static_cast<int>(std::floor(pixels.x + u * pixels.width));
    const int y = static_cast<int>(std::floor(pixels.y + v * pixels.height));
    return sprite_->Texture()->GetPixel(x, y).a >= alphaHitThreshold_;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    Graphic::OnPopulateMesh(vh);
    const Texture2D* texture = sprite_ ? sprite_->Texture().get() : nullptr;
    // The remapping below fits a single quad only, so other vertex counts keep the base mesh as it
    // is.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0 || vh.CurrentVertCount() != 4) {
        return;
    }
    const Rect r = sprite_->TextureRect();
    const auto w = static_cast<float>(texture->Width());
    const auto h = static_cast<float>(texture->Height());
    for (int i = 0; i < 4; ++i) {
        UIVertex v;
        vh.PopulateUIVertex(v, i);
        // Squeezes 0..1 into the sprite's share: x 32 and width 64 in a texture 256 wide give
        // 0.125..0.375.
        v.uv0 = {(r.x + v.uv0.x * r.width) / w, (r.y + v.uv0.y * r.height) / h};
        vh.SetUIVertex(v, i);
    }
}

struct ImageFields {
    static void Describe(TypeBuilder<Image>& type) {
        type.Base<Graphic>();
        type.Field("sprite", &Image::sprite_);
        ui_fields::Value(type, "type", &Image::type_);
        ui_fields::Value(type, "fillMethod", &Image::fillMethod_);
        ui_fields::Value(type, "fillAmount", &Image::fillAmount_);
        ui_fields::Value(type, "fillOrigin", &Image::fillOrigin_);
        ui_fields::Value(type, "fillClockwise", &Image::fillClockwise_);
        ui_fields::Value(type, "fillCenter", &Image::fillCenter_);
        ui_fields::Value(type, "preserveAspect", &Image::preserveAspect_);
        ui_fields::Value(type, "alphaHitTestMinimumThreshold", &Image::alphaHitThreshold_);
    }
};

TOWER_REGISTER_TYPE(engine::Image, type) {
    ImageFields::Describe(type);
}

}  // namespace engine
