/*
 * Computes a canvas scale factor from the current screen size, or returns the fixed factor in
 * constant pixel mode. The setters here store a value and note a UI change; the factor itself is
 * worked out afresh at each ComputeScaleFactor call, so nothing is stored that a resized screen
 * would make stale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UiChange.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {

void CanvasScaler::OnEnable() {
    UiChange::Note();
}

void CanvasScaler::OnDisable() {
    UiChange::Note();
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    UiChange::Note();
}

void CanvasScaler::SetScaleFactor(float factor) {
    scaleFactor_ = factor;
    UiChange::Note();
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    referenceResolution_ = resolution;
    UiChange::Note();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    UiChange::Note();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    // clamp would pass a NaN on into the blend, so a value that is not finite becomes 0, which
    // matches the width alone.
    match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    UiChange::Note();
}

float CanvasScaler::ComputeScaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) {
        return scaleFactor_;
    }
    const float screenWidth = static_cast<float>(Screen::Width());
    const float screenHeight = static_cast<float>(Screen::Height());
    const Vec2 reference = referenceResolution_;
    // Written as a negated test so that a NaN in the reference also gives 1. It keeps zero out of
    // the divisions below as well.
    if (!(reference.x > 0.0f && reference.y > 0.0f && screenWidth > 0.0f && screenHeight > 0.0f)) {
        return 1.0f;
    }
    const float widthRatio = screenWidth / reference.x;
    const float heightRatio = screenHeight / reference.y;
    switch (matchMode_) {
        // A 1600x600 screen on an 800x600 reference has ratios 2 and 1: Expand gives 1, Shrink
        // gives 2, and a match of 0.5 gives 2 to the power 0.5, about 1.41.
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // A blend of the two in log space, so that matching halfway between a screen twice as wide and
    // one twice as tall gives 1.
    const float logBlend = std::log2(widthRatio) * (1.0f - match_) + std::log2(heightRatio) * match_;
    return std::exp2(logBlend);
}

struct CanvasScalerFields {
    static void Describe(TypeBuilder<CanvasScaler>& type) {
        type.Base<UIBehaviour>();
        ui_fields::Value(type, "uiScaleMode", &CanvasScaler::scaleMode_);
        ui_fields::Value(type, "scaleFactor", &CanvasScaler::scaleFactor_);
        ui_fields::Value(type, "referenceResolution", &CanvasScaler::referenceResolution_);
        ui_fields::Value(type, "screenMatchMode", &CanvasScaler::matchMode_);
        ui_fields::Value(type, "matchWidthOrHeight", &CanvasScaler::match_);
        ui_fields::Value(type, "referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_);
    }
};

TOWER_REGISTER_TYPE(engine::CanvasScaler, type) {
    CanvasScalerFields::Describe(type);
}

}  // namespace engine
