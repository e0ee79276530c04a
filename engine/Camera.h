#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

// A view into the scene, looking along its object's forward axis (z), y up. Screen points are in
// pixels from the bottom-left corner of the screen, with z the distance in world units in front of
// the camera. The viewport is a fraction of the screen (0..1 on both axes).
//
// Degenerate settings (a zero field of view or size, an empty viewport, a point on the camera's own
// plane) give finite answers: such values are held at a small minimum in the arithmetic.
class Camera : public Component {
public:
    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* Main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> AllCameras();
    // Grows whenever a camera's projection or viewport changes (its placement is its Transform's).
    static std::uint64_t Revision() { return revision_; }

    static constexpr const char* kMainCameraTag = "MainCamera";

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { Change(orthographic_, orthographic); }
    // Vertical field of view in degrees, for a perspective camera.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { Change(fieldOfView_, degrees); }
    // Half the visible height in world units, for an orthographic camera.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { Change(orthographicSize_, size); }
    float NearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { Change(nearClipPlane_, distance); }
    float FarClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { Change(farClipPlane_, distance); }
    // The viewport as a fraction of the screen.
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect viewport) { Change(viewport_, viewport); }
    // The viewport in screen pixels.
    Rect PixelRect() const;
    // Width over height of the pixel rectangle; 1 for an empty one.
    float Aspect() const;
    // Cameras with a larger depth draw later, over those with a smaller one.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { Change(depth_, depth); }
    // Bit n set: objects on layer n are drawn. All layers by default.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer & 1u) != 0; }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    // `screen.z` is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vec2 screen) const;
    // Viewport points: 0..1 across the viewport, z as for screen points.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct CameraFields;
    template <class V>
    void Change(V& field, V value) {
        if (!(field == value)) {
            field = value;
            ++revision_;
        }
    }
    // Half extents of the view at `depth` in front of the camera.
    Vec2 HalfExtentsAt(float depth) const;

    static inline std::uint64_t revision_ = 0;

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    Rect viewport_{0, 0, 1, 1};
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace engine
