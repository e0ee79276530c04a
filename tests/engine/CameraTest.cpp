/*
 * Checks how a camera maps world points to the screen and back, which rays it sends through screen
 * points, and which camera counts as the main one. Expected values are worked out by hand from the
 * screen size, the camera's pose and its lens settings. The screen size is global state that
 * enters the aspect, so the tests set it before they project.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"

using engine::Camera;
using engine::SceneObject;
using engine::Vec3;
using engine_test::Near;

namespace {

// Angles are in degrees. The returned component belongs to its scene object, which has to be
// destroyed to get rid of the camera.
Camera* MakeCamera(Vec3 at, Vec3 euler = {}) {
    SceneObject* object = SceneObject::Create("camera");
    object->GetTransform()->SetPosition(at);
    object->GetTransform()->SetEulerAngles(euler);
    return object->AddComponent<Camera>();
}

// Hand-worked: a 1000 x 500 screen (aspect 2), the camera 10 units behind the origin looking along
// +z. With a 60 degree field of view the half height at depth 10 is 10 tan 30 = 5.7735 and the half
// width twice that; an orthographic size of 5 gives half extents 10 x 5 at any depth.
struct ProjectionCase {
    const char* what;
    bool orthographic;
    // Given as fractions of the screen: x, y, width, height.
    engine::Rect viewport;
    Vec3 euler;
    Vec3 world;
    // x and y are pixels and z is the depth in front of the camera, not the world z.
    Vec3 screen;
};

TEST(CameraTest, WorldToScreenAndBackFollowTheHandWorkedTable) {
    testing_support::Harness h;
    engine::Screen::SetSize(1000, 500);
    // Half of the 60 degree field of view, in radians. The test does not set that angle, so the
    // numbers rest on the camera's default.
    const float halfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    // "Half way left" has depth 20, where the half width is 23.09; x = -11.55 is half of that, so
    // 250 pixels left of the centre at 500. The right half viewport is 500 x 500 pixels, so the
    // half width is 5 and x = 5 lands on its right edge, 1000.
    const ProjectionCase cases[] = {
        {"centre", false, {0, 0, 1, 1}, {}, {0, 0, 0}, {500, 250, 10}},
        {"top right corner", false, {0, 0, 1, 1}, {}, {2 * halfHeight, halfHeight, 0}, {1000, 500, 10}},
        {"half way left, further away", false, {0, 0, 1, 1}, {}, {-2 * halfHeight, 0, 10}, {250, 250, 20}},
        {"orthographic corner", true, {0, 0, 1, 1}, {}, {10, 5, 0}, {1000, 500, 10}},
        {"orthographic ignores depth", true, {0, 0, 1, 1}, {}, {-10, -5, 30}, {0, 0, 40}},
        {"right half viewport (aspect 1)", true, {0.5f, 0, 0.5f, 1}, {}, {5, 0, 0}, {1000, 250, 10}},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* camera = MakeCamera({0, 0, -10}, c.euler);
        camera->SetOrthographic(c.orthographic);
        camera->SetViewportRect(c.viewport);
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f));
        // The way back needs the depth in z, since x and y alone fix just a line in space.
        EXPECT_TRUE(Near(camera->ScreenToWorldPoint(c.screen), c.world, 1e-2f));
        engine::DestroyImmediate(camera->GetObject());
    }
}

TEST(CameraTest, TurnedCameraAndRays) {
    testing_support::Harness h;
    engine::Screen::SetSize(1000, 500);
    // Yaw 90 turns forward into +x.
    Camera* turned = MakeCamera({0, 0, 0}, {0, 90, 0});
    EXPECT_TRUE(Near(turned->WorldToScreenPoint({10, 0, 0}), {500, 250, 10}, 1e-3f));

    Camera* camera = MakeCamera({0, 0, -10});
    const engine::Ray centre = camera->ScreenPointToRay({500, 250});
    // The ray starts 0.3 in front of the camera, not at the camera itself: -10 + 0.3 = -9.7.
    EXPECT_TRUE(Near(centre.origin, {0, 0, -9.7f}));
    EXPECT_TRUE(Near(centre.direction, {0, 0, 1}));
    // Through the top-right corner the ray reaches the corner point at depth 10.
    const engine::Ray corner = camera->ScreenPointToRay({1000, 500});
    const Vec3 expected = camera->ScreenToWorldPoint({1000, 500, 10});
    // Walks the ray as far as the corner is away from its origin, which ends on the corner only if
    // the direction points there and has length 1.
    const Vec3 along = corner.origin + corner.direction * Vec3::Distance(corner.origin, expected);
    EXPECT_TRUE(Near(along, expected, 1e-3f));

    camera->SetOrthographic(true);
    const engine::Ray ortho = camera->ScreenPointToRay({1000, 500});
    // In orthographic mode the origin moves sideways by the half extents, 10 and 5, and the
    // direction stays parallel to the view.
    EXPECT_TRUE(Near(ortho.origin, {10, 5, -9.7f}));
    EXPECT_TRUE(Near(ortho.direction, {0, 0, 1}));
}

TEST(CameraTest, DegenerateSettingsGiveFiniteAnswers) {
    testing_support::Harness h;
    Camera* camera = MakeCamera({0, 0, 0});
    const auto finite = [](Vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    EXPECT_TRUE(finite(camera->WorldToScreenPoint({1, 1, 0})));  // on the camera's own plane
    // A zero angle, and the zero orthographic size below, give a view without extent, so a plain
    // division by it would yield infinity or NaN.
    camera->SetFieldOfView(0);
    EXPECT_TRUE(finite(camera->WorldToScreenPoint({1, 1, 5})));
    EXPECT_TRUE(finite(camera->ScreenPointToRay({3, 4}).direction));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0);
    EXPECT_TRUE(finite(camera->WorldToScreenPoint({1, 1, 5})));
    engine::Screen::SetSize(0, 0);
    camera->SetViewportRect({0, 0, 0, 0});
    // With no screen and no viewport the ratio would be 0/0; the camera falls back to 1.
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    EXPECT_TRUE(finite(camera->ScreenToWorldPoint({3, 4, 5})));
}

TEST(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    testing_support::Harness h;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = MakeCamera({});
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = MakeCamera({});
    a->GetObject()->SetTag(Camera::kMainCameraTag);
    Camera* b = MakeCamera({});
    b->GetObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), a);
    // Disabling the component and, below, deactivating its object both take a camera out of the
    // choice. The untagged camera does not step in.
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), b);
    b->GetObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{untagged});
    EXPECT_TRUE(untagged->SeesLayer(5));
    untagged->SetCullingMask(1u << 3);
    EXPECT_TRUE(untagged->SeesLayer(3));
    EXPECT_FALSE(untagged->SeesLayer(5));
    // Layer 40 has no bit in a 32-bit mask, and shifting by 40 would be undefined, so the answer
    // has to be no.
    EXPECT_FALSE(untagged->SeesLayer(40));
}

}  // namespace
