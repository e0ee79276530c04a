#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode {
    // Over everything, in screen pixels: one canvas unit is one pixel times the scale factor.
    ScreenSpaceOverlay,
    // On a plane in front of a camera (`PlaneDistance`), filling its view; without a camera it
    // behaves as an overlay.
    ScreenSpaceCamera,
    // A rectangle in the world like any other; its events go through its camera or the main one.
    WorldSpace,
};

// The root of a tree of UI. A root canvas in a screen-space mode places and sizes its own
// rectangle to the screen (the camera's viewport) divided by its scale factor. A canvas below
// another draws as part of it unless it overrides sorting, in which case its own sorting layer
// and order place it among the others.
class Canvas final : public Component {
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);

    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool overrideSorting);
    // The sorting layer by id ("Default" is 0) or name. An unknown name or id is refused with an
    // error line.
    int SortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Canvas units per screen pixel's worth of size; a canvas scaler on the object sets it. A value
    // that is not a positive number is refused with an error line.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The canvas whose sorting layer and order this one draws with: itself when it is a root or
    // overrides sorting, else the one above it.
    const Canvas* SortingCanvas() const;
    // The sorting layer's comparison value and the order of SortingCanvas.
    int SortingLayerValue() const;
    int EffectiveSortingOrder() const;
    // The camera that turns screen points into this canvas's space: null for an overlay (and for
    // a camera canvas without its camera), the main camera for a world canvas without one.
    Camera* EventCamera() const;

    // The nearest enabled canvas on this object or above it (inactive objects count as nothing).
    static Canvas* Of(const SceneObject* object);

    // Places and sizes a root screen-space canvas's rectangle for the screen as it is now.
    void PlaceRoot();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct CanvasFields;
    friend class RectTransform;
    bool DrivesItsRect() const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    bool overrideSorting_ = false;
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
