#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!texture_ || !rect) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                    std::round(static_cast<float>(texture_->Width()) * uvRect_.width));
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                    std::round(static_cast<float>(texture_->Height()) * uvRect_.height));
}

}  // namespace engine
