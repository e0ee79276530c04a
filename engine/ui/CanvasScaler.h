#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sets the scale factor of the canvas on its object from the screen size.
class CanvasScaler final : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        // Between matching the width (0) and the height (1), on a logarithmic scale.
        MatchWidthOrHeight,
        // The whole reference area stays visible.
        Expand,
        // The reference area fills the screen, cropped on one axis.
        Shrink,
    };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    // Used by ConstantPixelSize.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // Clamped to 0..1.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float pixels) { referencePixelsPerUnit_ = pixels; }

    // The factor for the screen as it is now. A reference resolution that is not positive on both
    // axes, or a screen without area, gives 1.
    float ComputeScaleFactor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct CanvasScalerFields;
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vec2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
