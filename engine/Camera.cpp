/*
 * Converts points between world, viewport and screen for a camera, and keeps the shared list of
 * enabled cameras. The conversions meet in the viewport: world points are turned into the camera's
 * own axes and divided by the view's half extents, while screen points are a rescaling by the
 * pixel rectangle. OnEnable and OnDisable maintain the list and raise the shared revision; readers
 * of the list filter it again for active objects.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/AssetJson.h"
#include "engine/Device.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {
namespace {

// Held away from zero in divisions, keeping its sign.
constexpr float kTiny = 1e-6f;

// NaN and infinities come out as kTiny too, so the callers may divide by the result. For example,
// -1e-9 becomes -1e-6.
float AwayFromZero(float value) {
    if (!std::isfinite(value)) {
        return kTiny;
    }
    if (std::fabs(value) < kTiny) {
        return value < 0.0f ? -kTiny : kTiny;
    }
    return value;
}

std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : AllCameras()) {
        if (camera->GetObject()->CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    auto& all = EnabledCameras();
    // Refs that no longer hold a camera must go first, as the loop below dereferences each one.
    std::erase_if(all, [](const Ref<Camera>& ref) { return !ref; });
    std::vector<Camera*> out;
    for (const Ref<Camera>& ref : all) {
        if (ref->IsActiveAndEnabled()) {
            out.push_back(ref.Get());
        }
    }
    return out;
}

void Camera::OnEnable() {
    auto& all = EnabledCameras();
    const Ref<Camera> ref(this);
    // A camera already listed keeps its place, since the order decides which tagged camera Main
    // returns.
    if (std::find(all.begin(), all.end(), ref) == all.end()) {
        all.push_back(ref);
    }
    ++revision_;
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), Ref<Camera>(this));
    ++revision_;
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return 1.0f;
    }
    return pixels.width / pixels.height;
}

// A field of view of 60 degrees gives tan 30 = 0.577, so at depth 10 the half height is 5.77 and,
// at an aspect of 2, the half width 11.5. An orthographic view ignores the depth.
Vec2 Camera::HalfExtentsAt(float depth) const {
    float halfHeight = 0.0f;
    if (orthographic_) {
        halfHeight = orthographicSize_;
    } else {
        const float radians = fieldOfView_ * std::numbers::pi_v<float> / 180.0f;
        halfHeight = depth * std::tan(radians * 0.5f);
    }
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform* t = GetTransform();
    // Only position and rotation take part, so scaling the camera's object does not change what it
    // sees.
    const Vec3 local = t->Rotation().Inverse() * (world - t->Position());
    // The perspective divide by depth: a point on the camera's own plane is held just in front.
    const float depth = orthographic_ ? 1.0f : local.z;
    // The extents at depth 1 are multiplied by the depth afterwards. Behind a perspective camera
    // the depth is negative, so x and y come out mirrored about the centre; the returned z stays
    // negative and tells such points apart.
    const Vec2 half = HalfExtentsAt(1.0f);
    const float hx = AwayFromZero(half.x * depth);
    const float hy = AwayFromZero(half.y * depth);
    // Maps -hx..hx to 0..1: a point on the axis gives 0.5.
    return {(local.x / hx + 1.0f) * 0.5f, (local.y / hy + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform* t = GetTransform();
    // The reverse of WorldToViewportPoint. For a perspective camera z = 0 has no extent, so each
    // such point lands on the camera's position.
    const Vec2 half = HalfExtentsAt(viewport.z);
    const Vec3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
    return t->Position() + t->Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Rect pixels = PixelRect();
    return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect pixels = PixelRect();
    const float w = AwayFromZero(pixels.width);
    const float h = AwayFromZero(pixels.height);
    return ViewportToWorldPoint({(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Orthographic rays are parallel and differ only in this origin.
    const Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane_});
    if (orthographic_) {
        return {nearPoint, GetTransform()->Rotation() * Vec3::Forward()};
    }
    // Two points under the same pixel, one unit of depth apart, lie on one line through the
    // camera, so their difference gives the direction.
    const Vec3 farther = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane_ + 1.0f});
    const Vec3 direction = (farther - nearPoint).Normalized();
    // Should the difference normalise to zero, the forward axis keeps the ray usable.
    return {nearPoint, direction == Vec3::Zero() ? GetTransform()->Rotation() * Vec3::Forward() : direction};
}

TOWER_REGISTER_RESET(
    EngineCameras, [] { EnabledCameras().clear(); }, ResetRegistry::kEnginePhase)

struct CameraFields {
    // Sits in a struct that Camera befriends, which lets it take pointers to the private fields.
    static void Describe(TypeBuilder<Camera>& type) {
        type.Base<Component>()
            .Field("orthographic", &Camera::orthographic_)
            .Field("fieldOfView", &Camera::fieldOfView_)
            .Field("orthographicSize", &Camera::orthographicSize_)
            .Field("nearClipPlane", &Camera::nearClipPlane_)
            .Field("farClipPlane", &Camera::farClipPlane_)
            .Field(
                "viewport", typeid(Rect), [](const Camera& c) { return asset_json::FromRect(c.viewport_); },
                [](Camera& c, const nlohmann::json& json) {
                    // A value that is no rectangle leaves the viewport as it was and reports
                    // failure.
                    const auto rect = asset_json::ToRect(json);
                    if (rect) {
                        c.viewport_ = *rect;
                    }
                    return rect.has_value();
                })
            .Field("depth", &Camera::depth_)
            .Field("cullingMask", &Camera::cullingMask_);
    }
};

TOWER_REGISTER_TYPE(engine::Camera, type) {
    CameraFields::Describe(type);
}

}  // namespace engine
