#pragma once

#include "engine/Ref.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIBehaviour.h"

namespace GameFramework {

// On the UI canvas: publishes whether the UI is designed in portrait and keeps the scaler's match
// and an aspect-ratio fitter in step with the screen's aspect, also when it changes while running.
class CanvasAdaptive : public engine::UIBehaviour {
public:
    engine::Ref<engine::CanvasScaler> canvas;
    engine::Ref<engine::AspectRatioFitter> aspect;
    float AspectWhRatio = 0.0f;
    float whRatioConst = 0.0f;
    float widthControlsHeightFactor = 0.0f;
    float heightControlsWidthFactor = 1.0f;
    bool isHeightCtrWidthFixedWidth = true;

protected:
    void Awake() override;
    void Update() override;

private:
    void adaptive();
    void WidthControlsHeight(float whRatio);
    void HeightControlsWidth(float whRatio);
};

}  // namespace GameFramework
