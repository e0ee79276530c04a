/*
 * Checks layout arithmetic against numbers worked by hand: rectangles from anchors, pivots and
 * offsets, their corners in world and screen space, canvas scale factors, and fitting to an aspect
 * ratio. The rectangle tests hang children under MakeParent's 400 x 300 parent; the canvas tests
 * set the screen size first and read the size the root takes from it. Values are read right after
 * they are set, so the layout has to be up to date at each read; the fitter test alone steps a
 * frame, after a change of size.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using ui_test::Near;

namespace {

// A parent rectangle of 400 x 300 around its pivot at the origin: (-200, -150) to (200, 150).
RectTransform* MakeParent() {
    auto* parent = RectTransform::Require(SceneObject::Create("parent"));
    parent->SetSizeDelta({400, 300});
    return parent;
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Relative to the object's own pivot, so a centred pivot gives a negative corner.
    engine::Rect rect;
    // localPosition is the pivot measured from the parent's pivot; the offsets run from the lower
    // anchor to the lower-left corner and from the upper anchor to the upper-right one.
    Vec2 localPosition, offsetMin, offsetMax;
};

// Size is the anchors' share of the parent plus sizeDelta, and the position is counted from the
// point between the anchors that the pivot picks. For "top bar" the width is 400 + 0 and the
// height 0 + 80; the anchor point is (0, 150), and -10 puts the pivot at (0, 140). The offsets in
// y are -10 - 80 = -90 at the bottom and -10 at the top.
TEST(RectTransformTest, AnchorsPivotsAndOffsetsFollowTheHandWorkedTable) {
    testing_support::Harness h;
    RectTransform* parent = MakeParent();
    const LayoutCase cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0},
         {-50, -25},
         {50, 25}},
        {"bottom-left",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {-190, -130},
         {10, 20},
         {110, 70}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {-190, -130, 380, 260},
         {0, 0},
         {10, 20},
         {-10, -20}},
        {"top-right inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {50, 50},
         {-50, -50, 50, 50},
         {195, 145},
         {-55, -55},
         {-5, -5}},
        {"top bar",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, -10},
         {0, 80},
         {-200, -80, 400, 80},
         {0, 140},
         {0, -90},
         {0, -10}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rect = RectTransform::Require(SceneObject::Create(c.what, parent->GetTransform()));
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);
        EXPECT_TRUE(Near(rect->GetRect(), c.rect));
        const Vec3 local = rect->GetTransform()->LocalPosition();
        EXPECT_TRUE(Near({local.x, local.y}, c.localPosition));
        EXPECT_TRUE(Near(rect->OffsetMin(), c.offsetMin));
        EXPECT_TRUE(Near(rect->OffsetMax(), c.offsetMax));

        // Setting the offsets back gives the same layout.
        auto* copy = RectTransform::Require(SceneObject::Create("copy", parent->GetTransform()));
        // Works the sums backwards: for the stretched case the size delta is (-10 - 10, -20 - 20)
        // = (-20, -40), and the anchored x is 10 - 20 x 0.5 = 0. Setting the upper offset has to
        // leave the lower corner where it was, or the second call would spoil the first.
        copy->SetAnchorMin(c.anchorMin);
        copy->SetAnchorMax(c.anchorMax);
        copy->SetPivot(c.pivot);
        copy->SetOffsetMin(c.offsetMin);
        copy->SetOffsetMax(c.offsetMax);
        EXPECT_TRUE(Near(copy->AnchoredPosition(), c.anchoredPosition));
        EXPECT_TRUE(Near(copy->SizeDelta(), c.sizeDelta));
    }
}

TEST(RectTransformTest, ChildrenFollowTheirParentsSizeAndTransformMovesAreKept) {
    testing_support::Harness h;
    RectTransform* parent = MakeParent();
    auto* child = RectTransform::Require(SceneObject::Create("child", parent->GetTransform()));
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetAnchoredPosition({-10, -10});
    // The parent's top-right corner moves from (200, 150) to (100, 50). The anchored position
    // stays (-10, -10), so the child goes to (90, 40).
    parent->SetSizeDelta({200, 100});
    EXPECT_TRUE(Near(child->AnchoredPosition(), {-10, -10}));
    const Vec3 local = child->GetTransform()->LocalPosition();
    EXPECT_TRUE(Near({local.x, local.y}, {90, 40}));

    // A move made through the Transform (a tween of the position) shows as the anchored position.
    child->GetTransform()->SetLocalPosition({50, 0, 3});
    // (50, 0) less the anchor at (100, 50) is (-50, -50); the depth of 3 is kept beside it.
    EXPECT_TRUE(Near(child->AnchoredPosition(), {-50, -50}));
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalPosition().z, 3.0f);

    // Sets the resulting size, not the size delta. With both anchors in one point the two are the
    // same, and the height keeps its 100.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 30);
    EXPECT_TRUE(Near(child->Size(), {30, 100}));
    auto* stretched = RectTransform::Require(SceneObject::Create("stretched", parent->GetTransform()));
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    // The anchors already give the parent's height of 100, so a height of 40 takes a delta of 40 -
    // 100 = -60; the horizontal delta of 100 is untouched.
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
    EXPECT_TRUE(Near(stretched->SizeDelta(), {100, -60}));
}

TEST(RectTransformTest, WorldAndScreenCornersGoThroughTheTransforms) {
    testing_support::Harness h;
    RectTransform* parent = MakeParent();
    parent->GetTransform()->SetPosition({1000, 500, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    auto* rect = RectTransform::Require(SceneObject::Create("r", parent->GetTransform()));
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({10, 20});
    rect->SetSizeDelta({100, 50});
    // Local (-190, -130) to (-90, -80), doubled and moved by (1000, 500).
    const auto world = rect->WorldCorners();
    // Corners go round from the bottom left: up, right, then down.
    EXPECT_TRUE(Near({world[0].x, world[0].y}, {620, 240}));
    EXPECT_TRUE(Near({world[1].x, world[1].y}, {620, 340}));
    EXPECT_TRUE(Near({world[2].x, world[2].y}, {820, 340}));
    EXPECT_TRUE(Near({world[3].x, world[3].y}, {820, 240}));
    const auto screen = rect->ScreenCorners(nullptr);
    EXPECT_TRUE(Near(screen[2], {820, 340}));

    Vec2 local;
    // The point is the rectangle's centre: (720 - 620) / 2 = 50 and (290 - 240) / 2 = 25, measured
    // from the pivot in its lower-left corner.
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({720, 290}, nullptr, local));
    EXPECT_TRUE(Near(local, {50, 25}));
    // The lower-left corner counts as inside, while the right edge at x = 820 does not.
    EXPECT_TRUE(rect->ContainsScreenPoint({620, 240}, nullptr));
    EXPECT_FALSE(rect->ContainsScreenPoint({820, 300}, nullptr));

    // Under a camera 100 units away with a 90 degree view of a 200 x 200 screen, one world unit at
    // the plane z = 0 is one pixel.
    engine::Screen::SetSize(200, 200);
    SceneObject* cameraObject = SceneObject::Create("camera");
    cameraObject->GetTransform()->SetPosition({1000, 500, -100});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(90);
    const auto viewed = rect->ScreenCorners(camera);
    // Corner (620, 240) is (-380, -260) from the camera's axis, and the axis is at pixel (100,
    // 100). Points off the screen are still valid results.
    EXPECT_TRUE(Near(viewed[0], {100 - 380, 100 - 260}, 1e-2f));
    // The pixel goes back to world (720, 265), so the local y is (265 - 240) / 2 = 12.5.
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({100 - 280, 100 - 235}, camera, local));
    EXPECT_TRUE(Near(local, {50, 12.5f}, 1e-2f));
}

TEST(RectTransformTest, DegenerateRectanglesGiveNoNaN) {
    testing_support::Harness h;
    RectTransform* parent = MakeParent();
    auto* rect = RectTransform::Require(SceneObject::Create("r", parent->GetTransform()));
    rect->SetSizeDelta({0, 0});
    EXPECT_TRUE(Near(rect->GetRect(), {0, 0, 0, 0}));
    EXPECT_FALSE(rect->ContainsScreenPoint({0, 0}, nullptr));

    rect->SetSizeDelta({10, 10});
    rect->GetTransform()->SetLocalScale({0, 0, 0});  // hidden by scale
    Vec2 local{7, 7};
    // A zero scale cannot be undone, so the conversion has to report failure instead of dividing
    // by zero.
    EXPECT_FALSE(rect->ScreenPointToLocalPoint({0, 0}, nullptr, local));
    EXPECT_FALSE(rect->ContainsScreenPoint({0, 0}, nullptr));
    for (const Vec2& corner : rect->ScreenCorners(nullptr)) {
        EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
    }

    // A rectangle seen edge-on from a camera is not met by any line of sight.
    rect->GetTransform()->SetLocalScale({1, 1, 1});
    // Turned a quarter about y, the rectangle's plane holds the camera as well, so a ray from the
    // camera has no single crossing point in front of it.
    rect->GetTransform()->SetEulerAngles({0, 90, 0});
    SceneObject* cameraObject = SceneObject::Create("camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    EXPECT_FALSE(rect->ScreenPointToLocalPoint({540, 960}, camera, local));
}

struct ScalerCase {
    const char* what;
    engine::CanvasScaler::ScaleMode mode;
    engine::CanvasScaler::ScreenMatchMode match;
    float matchValue;
    Vec2 reference;
    int width, height;
    float factor;
};

// Match value 0 takes the width ratio, 1 the height ratio, and 0.5 the root of their product,
// about 1.656. Expand takes the smaller ratio and Shrink the larger. A zero in the reference or
// the screen would give an infinite or zero factor, so 1 is expected there.
TEST(CanvasScalerTest, ScaleFactorsFollowTheHandWorkedTable) {
    testing_support::Harness h;
    using Mode = engine::CanvasScaler::ScaleMode;
    using Match = engine::CanvasScaler::ScreenMatchMode;
    // 1080 x 2340 against 720 x 1280: width ratio 1.5, height ratio 1.828125.
    const ScalerCase cases[] = {
        {"constant", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {720, 1280}, 1080, 2340, 2.0f},
        {"match width",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0,
         {720, 1280},
         1080,
         2340,
         1.5f},
        {"match height",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         1,
         {720, 1280},
         1080,
         2340,
         1.828125f},
        {"half way (geometric mean)",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.5f,
         {720, 1280},
         1080,
         2340,
         std::sqrt(1.5f * 1.828125f)},
        {"expand", Mode::ScaleWithScreenSize, Match::Expand, 0, {720, 1280}, 1080, 2340, 1.5f},
        {"shrink", Mode::ScaleWithScreenSize, Match::Shrink, 0, {720, 1280}, 1080, 2340, 1.828125f},
        {"zero reference",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0,
         {0, 1280},
         1080,
         2340,
         1.0f},
        {"empty screen", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {720, 1280}, 0, 0, 1.0f},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Screen::SetSize(c.width, c.height);
        SceneObject* object = SceneObject::Create(c.what);
        auto* canvas = object->AddComponent<engine::Canvas>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(c.mode);
        // Given to each scaler, but it must show in the constant mode alone; elsewhere the factor
        // comes from the screen.
        scaler->SetScaleFactor(2.0f);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchValue);
        scaler->SetReferenceResolution(c.reference);
        EXPECT_NEAR(scaler->ComputeScaleFactor(), c.factor, 1e-4f);
        // Matters for the empty screen, whose 0 x 0 must not turn the root's size into NaN or
        // infinity.
        const Vec2 size = object->GetComponent<RectTransform>()->Size();
        EXPECT_TRUE(std::isfinite(size.x) && std::isfinite(size.y));
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f);
    }
}

TEST(CanvasTest, OverlayRootFillsTheScreenInCanvasUnits) {
    testing_support::Harness h;
    engine::Screen::SetSize(1080, 2340);
    SceneObject* object = SceneObject::Create("canvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    auto* root = object->GetComponent<RectTransform>();
    EXPECT_TRUE(Near(root->Size(), {720, 1560}));
    // A 100-unit square in the top-left corner covers 150 pixels.
    auto* corner = RectTransform::Require(SceneObject::Create("corner", object->GetTransform()));
    corner->SetAnchorMin({0, 1});
    corner->SetAnchorMax({0, 1});
    corner->SetPivot({0, 1});
    const auto screen = corner->ScreenCorners(nullptr);
    // The square has the default size of 100, and 100 x 1.5 = 150 below the top edge is 2340 - 150
    // = 2190.
    EXPECT_TRUE(Near(screen[0], {0, 2190}));
    EXPECT_TRUE(Near(screen[2], {150, 2340}));

    // The screen turning is followed at the next read; the width still matches 720 units.
    engine::Screen::SetSize(2340, 1080);
    EXPECT_TRUE(Near(root->Size(), {720, 1080.0f / 3.25f}));

    EXPECT_TRUE(canvas->IsRootCanvas());
    canvas->SetScaleFactor(0.0f);  // refused
    scaler->SetEnabled(false);
    // With the scaler off the canvas keeps its last factor, 2340 / 720 = 3.25, and not the refused
    // zero. From here the canvas's own setter decides: a factor of 2 gives 1170 x 540.
    EXPECT_NEAR(canvas->ScaleFactor(), 2340.0f / 720.0f, 1e-4f);
    canvas->SetScaleFactor(2.0f);
    EXPECT_TRUE(Near(root->Size(), {1170, 540}));
}

TEST(CanvasTest, CameraCanvasFillsTheCameraViewAtItsPlane) {
    testing_support::Harness h;
    engine::Screen::SetSize(200, 100);
    SceneObject* cameraObject = SceneObject::Create("camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    SceneObject* object = SceneObject::Create("canvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(20);
    auto* root = object->GetComponent<RectTransform>();
    EXPECT_TRUE(Near(root->Size(), {200, 100}));
    // 10 world units over 100 pixels.
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 0.1f, 1e-5f);
    const auto corners = root->ScreenCorners(camera);
    EXPECT_TRUE(Near(corners[0], {0, 0}, 1e-2f));
    EXPECT_TRUE(Near(corners[2], {200, 100}, 1e-2f));
    EXPECT_NEAR(object->GetTransform()->Position().z, 10.0f, 1e-4f);
}

TEST(AspectRatioFitterTest, ModesFollowTheRatio) {
    testing_support::Harness h;
    RectTransform* parent = MakeParent();  // 400 x 300
    auto* object = SceneObject::Create("fitted", parent->GetTransform());
    auto* rect = RectTransform::Require(object);
    rect->SetSizeDelta({100, 10});
    auto* fitter = object->AddComponent<engine::AspectRatioFitter>();
    fitter->SetAspectRatio(2);
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
    EXPECT_TRUE(Near(rect->Size(), {100, 50}));
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
    EXPECT_TRUE(Near(rect->Size(), {100, 50}));
    rect->SetSizeDelta({10, 80});
    // A change of the rectangle itself is picked up by the frame step: the width becomes 80 x 2 =
    // 160. Setting a mode, in contrast, takes effect at once.
    h.Step();
    EXPECT_TRUE(Near(rect->Size(), {160, 80}));
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    // A height of 300 would need a width of 600, so the parent's width of 400 decides and the
    // height is 200. EnvelopeParent lets the other side decide and overflows to 600 x 300.
    EXPECT_TRUE(Near(rect->Size(), {400, 200}));
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::EnvelopeParent);
    EXPECT_TRUE(Near(rect->Size(), {600, 300}));
    fitter->SetAspectRatio(0);  // left alone
    EXPECT_TRUE(Near(rect->Size(), {600, 300}));
}

}  // namespace
