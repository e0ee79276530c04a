/*
 * Works out which canvas is the root, which one sets the sorting and which camera serves events,
 * by walking up the transforms past disabled canvases. The walks run afresh on each query, so
 * enabling, disabling or reparenting leaves no stale answer here. Setters store an accepted value
 * and note a UI change; PlaceRoot turns the stored mode, camera and scale into the rectangle's
 * size and transform.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SortingLayer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChange.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

// Keeps sizes finite when a scaler answers a vanishing factor (a zero-sized screen).
constexpr float kMinScale = 1e-4f;

// An object may carry several canvases: the first enabled one counts.
Canvas* EnabledCanvasOn(const SceneObject& object) {
    for (Canvas* canvas : object.GetComponents<Canvas>()) {
        if (canvas->IsActiveAndEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

// Starts at the parent, so canvases on the object itself are not considered.
Canvas* EnabledCanvasAbove(const SceneObject& object) {
    for (const Transform* t = object.GetTransform()->Parent(); t; t = t->Parent()) {
        if (Canvas* canvas = EnabledCanvasOn(*t->GetObject())) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

void Canvas::Awake() {
    // PlaceRoot uses the object's RectTransform without a null test, so it depends on this call
    // having run first.
    RectTransform::Require(GetObject());
}

void Canvas::OnEnable() {
    // Enabling or disabling also changes what the upward walks answer for the canvases below this
    // one.
    UiChange::Note();
}

void Canvas::OnDisable() {
    UiChange::Note();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UiChange::Note();
}

Camera* Canvas::WorldCamera() const {
    return worldCamera_.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    UiChange::Note();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    UiChange::Note();
}

void Canvas::SetOverrideSorting(bool overrideSorting) {
    overrideSorting_ = overrideSorting;
    UiChange::Note();
}

void Canvas::SetSortingLayerID(int id) {
    // A refused id leaves the current layer in place and notes no change.
    if (!SortingLayer::IsValid(id)) {
        Log::Error("Canvas '" + Name() + "': no sorting layer has the id " + std::to_string(id));
        return;
    }
    sortingLayerId_ = id;
    UiChange::Note();
}

std::string Canvas::SortingLayerName() const {
    return SortingLayer::IdToName(sortingLayerId_);
}

void Canvas::SetSortingLayerName(const std::string& name) {
    const std::optional<int> id = SortingLayer::NameToId(name);
    if (!id) {
        Log::Error("Canvas '" + Name() + "': no sorting layer is named '" + name + "'");
        return;
    }
    sortingLayerId_ = *id;
    UiChange::Note();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    UiChange::Note();
}

void Canvas::SetScaleFactor(float factor) {
    // The finiteness test is needed for NaN, which would pass the comparison with zero.
    if (!std::isfinite(factor) || factor <= 0.0f) {
        Log::Error("Canvas '" + Name() + "': the scale factor must be a positive number");
        return;
    }
    scaleFactor_ = factor;
    UiChange::Note();
}

bool Canvas::IsRootCanvas() const {
    return EnabledCanvasAbove(*GetObject()) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    // Climbs from one enabled canvas to the next until none is above, so the result is the topmost
    // one, or this canvas itself.
    while (const Canvas* above = EnabledCanvasAbove(*root->GetObject())) {
        root = above;
    }
    return const_cast<Canvas*>(root);
}

const Canvas* Canvas::SortingCanvas() const {
    const Canvas* at = this;
    // Stops at the first canvas that overrides sorting. Under a parent that overrides with order
    // 5, a canvas that does not override draws with 5, whatever the root's order is.
    while (!at->overrideSorting_) {
        const Canvas* above = EnabledCanvasAbove(*at->GetObject());
        if (!above) {
            break;
        }
        at = above;
    }
    return at;
}

int Canvas::SortingLayerValue() const {
    return SortingLayer::LayerValue(SortingCanvas()->sortingLayerId_);
}

int Canvas::EffectiveSortingOrder() const {
    return SortingCanvas()->sortingOrder_;
}

Camera* Canvas::EventCamera() const {
    // Mode and camera come from the root; a nested canvas's own settings for them play no part
    // here.
    const Canvas* root = RootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.Get();
        case RenderMode::WorldSpace:
            return root->worldCamera_ ? root->worldCamera_.Get() : Camera::Main();
    }
    return nullptr;
}

Canvas* Canvas::Of(const SceneObject* object) {
    if (!object || !object->ActiveInHierarchy()) {
        return nullptr;
    }
    if (Canvas* canvas = EnabledCanvasOn(*object)) {
        return canvas;
    }
    return EnabledCanvasAbove(*object);
}

// A nested, disabled or world-space canvas keeps the rectangle it was given.
bool Canvas::DrivesItsRect() const {
    return IsActiveAndEnabled() && renderMode_ != RenderMode::WorldSpace && IsRootCanvas();
}

void Canvas::PlaceRoot() {
    if (!DrivesItsRect()) {
        return;
    }
    float scale = scaleFactor_;
    // An enabled scaler's answer replaces the stored factor, so ScaleFactor reports it afterwards;
    // the clamp below touches only the local copy.
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
        scale = scaler->ComputeScaleFactor();
        scaleFactor_ = scale;
    }
    // The size is divided by this value: zero becomes 0.0001 and a non-finite factor becomes 1.
    scale = std::isfinite(scale) ? std::max(scale, kMinScale) : 1.0f;

    // Stays null in camera mode without a live camera, which sends the rest down the overlay path.
    const Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    Rect pixels{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (camera) {
        pixels = camera->PixelRect();
    }
    // A 1920x1080 screen at scale 2 gives a rectangle of 960x540 units; the local scale of 2 set
    // below brings it back to 1920x1080 pixels.
    GetComponent<RectTransform>()->SetDriven(pixels.Size() / scale);

    Transform* t = GetTransform();
    if (camera) {
        // Two points one pixel apart on the canvas plane measure how many world units a pixel
        // covers at that distance. At 0.01 units per pixel and scale 2, the local scale becomes
        // 0.02, so the rectangle fills the view.
        const Vec2 centre = pixels.Center();
        const Vec3 origin = camera->ScreenToWorldPoint({centre.x, centre.y, planeDistance_});
        const Vec3 up = camera->ScreenToWorldPoint({centre.x, centre.y + 1.0f, planeDistance_});
        const float unitsPerPixel = Vec3::Distance(origin, up);
        t->SetPosition(origin);
        t->SetRotation(camera->GetTransform()->Rotation());
        t->SetLocalScale(Vec3::One() * (unitsPerPixel * scale));
    } else {
        // In an overlay one world unit is one pixel, so the middle of a 1920x1080 screen is (960,
        // 540).
        t->SetPosition({pixels.width * 0.5f, pixels.height * 0.5f, 0.0f});
        t->SetRotation(Quat::Identity());
        t->SetLocalScale(Vec3::One() * scale);
    }
}

struct CanvasFields {
    static void Describe(TypeBuilder<Canvas>& type) {
        type.Base<Component>();
        ui_fields::Value(type, "renderMode", &Canvas::renderMode_);
        type.Field("worldCamera", &Canvas::worldCamera_);
        ui_fields::Value(type, "planeDistance", &Canvas::planeDistance_);
        ui_fields::Value(type, "overrideSorting", &Canvas::overrideSorting_);
        // The layer is written and read by name, though the field holds its id. A value that is
        // not a string, or a name no layer has, answers false and leaves the current layer
        // unchanged.
        type.Field(
            "sortingLayer", typeid(std::string),
            [](const Canvas& c) -> nlohmann::json { return c.SortingLayerName(); },
            [](Canvas& c, const nlohmann::json& json) {
                const auto id =
                    json.is_string() ? SortingLayer::NameToId(json.get<std::string>()) : std::nullopt;
                if (id) {
                    c.sortingLayerId_ = *id;
                }
                return id.has_value();
            });
        ui_fields::Value(type, "sortingOrder", &Canvas::sortingOrder_);
        ui_fields::Value(type, "scaleFactor", &Canvas::scaleFactor_);
    }
};

TOWER_REGISTER_TYPE(engine::Canvas, type) {
    CanvasFields::Describe(type);
}

}  // namespace engine
