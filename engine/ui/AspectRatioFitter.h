#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Keeps its object's rectangle at a width-to-height ratio.
class AspectRatioFitter final : public UIBehaviour {
public:
    enum class AspectMode {
        None,
        // The height follows the width.
        WidthControlsHeight,
        // The width follows the height.
        HeightControlsWidth,
        // As large as fits inside the parent, centred on the pivot.
        FitInParent,
        // As small as covers the parent.
        EnvelopeParent,
    };

    AspectMode GetAspectMode() const { return mode_; }
    void SetAspectMode(AspectMode mode);
    // Width over height; a ratio that is not a positive number leaves the rectangle alone.
    float AspectRatio() const { return ratio_; }
    void SetAspectRatio(float ratio);

    // Applies the mode now; the fitter also applies it when enabled and each frame the parent's
    // size or its own has changed.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override;

private:
    friend struct AspectRatioFitterFields;
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1.0f;
    Vec2 lastParentSize_;
    Vec2 lastSize_;
};

}  // namespace engine
