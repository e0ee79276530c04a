/*
 * Checks two UI graphics on a 400 by 400 screen. ReverseMark gets a stencil material that draws
 * where the masks above it do not all cover, and UIPolygonImage draws nothing but accepts raycasts
 * inside a PolygonCollider2D. Tapped sends a touch through the harness and reads the outcome from
 * `clicks`, so it needs a button listener that counts. The camera test calls the hit check
 * directly to cover the conversion from screen to world.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/PolygonCollider2D.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/StencilMaterial.h"
#include "engine/ui/VertexHelper.h"
#include "framework/presentation/ReverseMark.h"
#include "framework/presentation/UIPolygonImage.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vec2;
using GameFramework::ReverseMark;

class MaskAndPolygonTest : public ::testing::Test {
protected:
    // The screen size is set before the canvas is made, so the canvas never sees another size.
    void SetUp() override {
        engine::Screen::SetSize(400, 400);
        canvas = ui_test::MakeCanvas("canvas");
    }
    engine::RectTransform* Under(engine::Component* parent, const std::string& name, bool mask) {
        engine::RectTransform* rect = ui_test::MakeRect(name, parent, {0, 0, 200, 200});
        if (mask) {
            rect->GetObject()->AddComponent<engine::Mask>();
        }
        return rect;
    }
    ReverseMark* Reverse(engine::Component* parent) {
        return ui_test::MakeRect("reverse", parent, {0, 0, 50, 50})->GetObject()->AddComponent<ReverseMark>();
    }
    // A tap at `at` through the real raycast; whether the polygon's button took it.
    bool Tapped(Vec2 at) {
        // Each tap is counted alone, and a result of exactly one also rejects a doubled click.
        clicks = 0;
        h.TouchBegin(0, at);
        // The press gets a frame of its own, so that press and release do not fall into the same
        // one.
        h.Step();
        h.TouchEnd(0, at);
        h.Step(2);
        return clicks == 1;
    }

    testing_support::Harness h;
    engine::Canvas* canvas = nullptr;
    int clicks = 0;
};

TEST_F(MaskAndPolygonTest, AReverseMarkDrawsWhereTheMasksBitsAreNotAllSet) {
    const auto base = engine::Graphic::DefaultMaterial();
    EXPECT_EQ(Reverse(canvas)->MaterialForRendering(), base);

    engine::RectTransform* outer = Under(canvas, "outer", true);
    engine::RectTransform* inner = Under(outer, "inner", true);
    struct Case {
        engine::Component* parent;
        int id;
    };
    // Each mask level adds one stencil bit, so one mask gives 1 and two nested masks give 1 + 2 =
    // 3. With NotEqual and 3 as both reference and read mask, a pixel inside the outer mask only
    // holds 1 and is drawn, while one inside both holds 3 and is skipped.
    for (const Case& c : {Case{outer, 1}, Case{inner, 3}}) {
        SCOPED_TRACE(c.id);
        const auto material = Reverse(c.parent)->MaterialForRendering();
        const auto state = engine::StencilMaterial::StateOf(material.get());
        ASSERT_TRUE(state);
        EXPECT_EQ(state->reference, c.id);
        EXPECT_EQ(state->readMask, c.id);
        // A zero write mask and Keep leave the stencil as it was, so graphics drawn later still
        // see the masks' bits.
        EXPECT_EQ(state->writeMask, 0);
        EXPECT_EQ(state->compare, engine::CompareFunction::NotEqual);
        EXPECT_EQ(state->operation, engine::StencilOp::Keep);
        EXPECT_EQ(state->colorWriteMask, engine::kColorWriteAll);
    }

    // Its own active mask, or not being maskable, keeps the base material.
    ReverseMark* masking = Reverse(inner);
    auto* own = masking->GetObject()->AddComponent<engine::Mask>();
    EXPECT_EQ(masking->MaterialForRendering(), base);
    // A disabled mask no longer counts, so the stencil material returns. It also leaves the
    // maskable flag as the only cause of the base material checked next.
    own->SetEnabled(false);
    EXPECT_NE(masking->MaterialForRendering(), base);
    masking->SetMaskable(false);
    EXPECT_EQ(masking->MaterialForRendering(), base);
    EXPECT_EQ(masking->StoredStencilDepth(), 0);
}

TEST_F(MaskAndPolygonTest, APolygonImageDrawsNothingAndIsHitOnlyInsideItsPolygon) {
    engine::RectTransform* rect = ui_test::MakeRect("poly", canvas, {0, 0, 200, 200});
    engine::SceneObject* object = rect->GetObject();
    auto* image = object->AddComponent<UIPolygonImage>();
    // The image has a sprite, so the missing vertices below are not due to having nothing to draw.
    image->SetSprite(std::make_shared<engine::Sprite>(nullptr, engine::Rect{0, 0, 4, 4}, Vec2{0, 0}, "s"));
    EXPECT_TRUE(image->UseLegacyMeshGeneration());
    engine::VertexHelper vh;
    image->RebuildMesh(vh);
    EXPECT_EQ(vh.CurrentVertCount(), 0);

    object->AddComponent<engine::Button>()->OnClick().AddListener([this] { ++clicks; });
    auto* triangle = object->AddComponent<engine::PolygonCollider2D>();
    // A right triangle with legs of 200, so a point is inside while x + y is at most 200: (50, 50)
    // sums to 100 and hits, (150, 150) sums to 300 and misses although it lies within the image's
    // rectangle.
    triangle->SetPoints({{0, 0}, {200, 0}, {0, 200}});
    // An overlay canvas has no camera: the screen point is the world point.
    EXPECT_TRUE(Tapped({50, 50}));
    EXPECT_FALSE(Tapped({150, 150}));
    // The test never assigns areaPolygon: the image looked for a collider on its own object and
    // kept it.
    EXPECT_EQ(image->areaPolygon.Get(), triangle);

    // A new collider after the old one is gone is found and remembered.
    engine::DestroyImmediate(triangle);
    auto* square = object->AddComponent<engine::PolygonCollider2D>();
    // Covers 100 to 200 on both axes, so the two taps swap their results compared with the
    // triangle.
    square->SetPoints({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    EXPECT_TRUE(Tapped({150, 150}));
    EXPECT_FALSE(Tapped({50, 50}));
    EXPECT_EQ(image->areaPolygon.Get(), square);

    // Without a collider nothing is hit, with one warning.
    engine::DestroyImmediate(square);
    // Capturing starts only here, so the single warning counted below belongs to the two taps
    // without a collider.
    testing_support::LogCapture log;
    EXPECT_FALSE(Tapped({150, 150}));
    EXPECT_FALSE(Tapped({50, 50}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(MaskAndPolygonTest, WithACameraThePolygonIsTestedAtTheWorldPoint) {
    engine::SceneObject* eye = engine::SceneObject::Create("Eye");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The size is half the visible height, so 5 shows 10 units on 400 pixels, or 40 pixels per
    // unit, with the world origin at the screen point (200, 200).
    camera->SetOrthographicSize(5.0f);

    engine::RectTransform* rect = ui_test::MakeRect("poly", canvas, {0, 0, 10, 10});
    auto* image = rect->GetObject()->AddComponent<UIPolygonImage>();
    // Moves the object to the world origin, so the collider's points, given relative to it, span
    // -1 to 1 in the world.
    rect->GetTransform()->SetPosition({0, 0, 0});
    rect->GetObject()->AddComponent<engine::PolygonCollider2D>()->SetPoints(
        {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    // 400 pixels span 10 world units.
    EXPECT_TRUE(image->IsRaycastLocationValid({200, 200}, camera));
    // 30 pixels off the centre on each axis is 0.75 units, which is inside the square.
    EXPECT_TRUE(image->IsRaycastLocationValid({230, 170}, camera));
    // 100 pixels to the right is 2.5 units, beyond the edge at 1.
    EXPECT_FALSE(image->IsRaycastLocationValid({300, 200}, camera));
    // Without a camera the screen point is taken as the world point, and (200, 200) is far outside
    // a square that ends at 1.
    EXPECT_FALSE(image->IsRaycastLocationValid({200, 200}, nullptr));
}

}  // namespace
