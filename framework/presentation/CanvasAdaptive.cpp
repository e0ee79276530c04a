/*
 * Fits a canvas scaler and an aspect-ratio fitter to the screen's width-to-height ratio. Awake
 * finds the components, adding the fitter if needed, publishes the design orientation in
 * AppSetting and makes the first fit. Update fits again when the ratio differs from the one stored
 * by the last fit.
 */
#include "framework/presentation/CanvasAdaptive.h"

#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::CanvasAdaptive, type) {
    type.Base<engine::Component>()
        .Field("widthControlsHeightFactor", &CanvasAdaptive::widthControlsHeightFactor)
        .Field("heightControlsWidthFactor", &CanvasAdaptive::heightControlsWidthFactor)
        .Field("isHeightCtrWidthFixedWidth", &CanvasAdaptive::isHeightCtrWidthFixedWidth);
}

namespace {

float ScreenRatio() {
    return static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
}

}  // namespace

void CanvasAdaptive::Awake() {
    engine::SceneObject* object = GetObject();
    canvas = object->GetComponent<engine::CanvasScaler>();
    engine::AspectRatioFitter* fitter = object->GetComponent<engine::AspectRatioFitter>();
    aspect = fitter ? fitter : object->AddComponent<engine::AspectRatioFitter>();
    const engine::CanvasScaler* scaler = canvas.Get();
    // Without a scaler there is no reference resolution to compare with; canvas stays empty, so
    // Update does nothing either.
    if (!scaler) {
        return;
    }
    const engine::Vec2 reference = scaler->ReferenceResolution();
    whRatioConst = reference.x / reference.y;
    // Must precede adaptive, which reads this flag. A square reference counts as landscape.
    AppSetting::IsPortrait = reference.x < reference.y;
    AppSetting::isHeightCtrWidthFixedWidth = isHeightCtrWidthFixedWidth;
    adaptive();
}

void CanvasAdaptive::Update() {
    // Exact comparison works here because an unchanged screen size repeats the same division and
    // gives the same float.
    if (canvas && AspectWhRatio != ScreenRatio()) {
        adaptive();
    }
}

void CanvasAdaptive::adaptive() {
    const float whRatio = ScreenRatio();
    // With a 720 x 1280 reference (0.5625), a 1536 x 2048 screen (0.75) lets the height control,
    // while 1080 x 2400 (0.45) lets the width control. Landscape designs take the width branch at
    // any ratio.
    if (AppSetting::IsPortrait && whRatio > whRatioConst) {
        HeightControlsWidth(whRatio);
    } else {
        WidthControlsHeight(whRatio);
    }
    AspectWhRatio = whRatio;
}

void CanvasAdaptive::WidthControlsHeight(float whRatio) {
    if (engine::CanvasScaler* scaler = canvas.Get()) {
        scaler->SetMatchWidthOrHeight(widthControlsHeightFactor);
    }
    if (engine::AspectRatioFitter* fitter = aspect.Get()) {
        fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
        fitter->SetAspectRatio(whRatio);
    }
}

void CanvasAdaptive::HeightControlsWidth(float whRatio) {
    if (engine::CanvasScaler* scaler = canvas.Get()) {
        scaler->SetMatchWidthOrHeight(heightControlsWidthFactor);
    }
    if (engine::AspectRatioFitter* fitter = aspect.Get()) {
        fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
        fitter->SetAspectRatio(whRatio);
    }
}

}  // namespace GameFramework
