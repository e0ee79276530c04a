/*
 * Resizes a rectangle so that its width over its height matches a ratio. The setters and the
 * per-frame check all end in Fit, which writes the rectangle and then records the parent's size
 * and its own. Update compares the current sizes with those two records, so Fit runs again only
 * after one of them has moved.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

Vec2 ParentSize(const RectTransform& rect) {
    const RectTransform* parent = rect.ParentRect();
    return parent ? parent->Size() : Vec2{};
}

}  // namespace

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    mode_ = mode;
    Fit();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    ratio_ = ratio;
    Fit();
}

void AspectRatioFitter::Update() {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect && (!(ParentSize(*rect) == lastParentSize_) || !(rect->Size() == lastSize_))) {
        Fit();
    }
}

void AspectRatioFitter::Fit() {
    RectTransform* rect = RectTransform::Require(GetObject());
    if (!rect) {
        return;
    }
    const Vec2 parent = ParentSize(*rect);
    if (mode_ != AspectMode::None && std::isfinite(ratio_) && ratio_ > 0.0f) {
        switch (mode_) {
            case AspectMode::WidthControlsHeight:
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect->Size().x / ratio_);
                break;
            case AspectMode::HeightControlsWidth:
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect->Size().y * ratio_);
                break;
            case AspectMode::FitInParent:
            case AspectMode::EnvelopeParent: {
                // Starts from the parent's full height. In a 200x100 parent with ratio 1 this
                // gives 100x100, not too wide: FitInParent keeps it, while EnvelopeParent switches
                // to the full width and gets 200x200.
                Vec2 size{parent.y * ratio_, parent.y};
                const bool tooWide = size.x > parent.x;
                if (tooWide == (mode_ == AspectMode::FitInParent)) {
                    size = {parent.x, parent.x / ratio_};
                }
                // With the anchors on the parent's corners, the size delta is the difference from
                // the parent's size: 100x100 in 200x100 needs (-100, 0).
                rect->SetAnchorMin(Vec2::Zero());
                rect->SetAnchorMax(Vec2::One());
                rect->SetAnchoredPosition(Vec2::Zero());
                rect->SetSizeDelta(size - parent);
                break;
            }
            case AspectMode::None:
                break;
        }
    }
    // Recorded even when no mode applied, or Update would call Fit every frame. The own size is
    // read after the writes, so the fitter's own change does not count as a new one.
    lastParentSize_ = parent;
    lastSize_ = rect->Size();
}

struct AspectRatioFitterFields {
    static void Describe(TypeBuilder<AspectRatioFitter>& type) {
        type.Base<UIBehaviour>();
        ui_fields::Value(type, "aspectMode", &AspectRatioFitter::mode_);
        ui_fields::Value(type, "aspectRatio", &AspectRatioFitter::ratio_);
    }
};

TOWER_REGISTER_TYPE(engine::AspectRatioFitter, type) {
    AspectRatioFitterFields::Describe(type);
}

}  // namespace engine
