#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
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
    if (!sprite_ || !sprite_->Texture()) {
        return true;
    }
    const RectTransform* rect = GetRectTransform();
    Vec2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(screen, camera, local)) {
        return false;
    }
    const Rect area = rect->GetRect();
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return false;
    }
    const float u = std::clamp((local.x - area.x) / area.width, 0.0f, 1.0f);
    const float v = std::clamp((local.y - area.y) / area.height, 0.0f, 1.0f);
    const Rect pixels = sprite_->TextureRect();
    const int x = static_cast<int>(std::floor(pixels.x + u * pixels.width));
    const int y = static_cast<int>(std::floor(pixels.y + v * pixels.height));
    return sprite_->Texture()->GetPixel(x, y).a >= alphaHitThreshold_;
}

}  // namespace engine
