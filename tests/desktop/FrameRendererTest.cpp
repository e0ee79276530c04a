/*
 * Checks what the renderer really paints, by reading pixels back from an off-screen frame. The
 * usual path is a Harness, a renderer that also sets the screen's size, a scene, one Step to let
 * the engine update and lay it out, then Render and Capture. The order matters: ToPixel and the
 * canvases work from the screen's size, so MakeRenderer comes before them. Points in the world are
 * turned into pixels through the camera, while UI points are worked out by hand from rectangles
 * measured from the bottom left. The test of the window's size checks the layout's numbers and
 * paints nothing.
 */
#include "desktop/FrameRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "desktop/SceneRenderer.h"
#include "desktop/WindowInput.h"
#include "engine/Font.h"
#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/gui/DrawList.h"
#include "engine/gui/Gui.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexHelper.h"
#include "tests/desktop/DesktopTestUtil.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"

using desktop_test::LooksLike;
using desktop_test::PixelAt;
using desktop_test::ToPixel;
using engine::Color;
using engine::Vec3;

namespace {

constexpr Color kBackground = desktop::SceneRenderer::kBackground;

// The middle of a slot at the given distance and height, by the same turn from +Z towards +X that
// MakeRing uses: slot 0 gives (0, y, radius), slot 6 at 90 degrees (radius, y, 0) and slot 12 (0,
// y, -radius).
Vec3 SlotPoint(int slot, float radius, float y) {
    const float radians = 15.0f * static_cast<float>(slot) * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::sin(radians), y, radius * std::cos(radians)};
}

engine::MeshRenderer* AddFood(Vec3 at) {
    engine::SceneObject* food = engine::SceneObject::Create("Hamburger");
    food->GetTransform()->SetPosition(at);
    food->GetTransform()->SetLocalScale({0.35f, 0.35f, 0.35f});
    auto* renderer = food->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh("Sphere");
    renderer->SetColor(desktop_test::kFood);
    return renderer;
}

class SceneDrawTest : public desktop_test::OffScreenTest {};

TEST_F(SceneDrawTest, TheRingShowsItsBlocksInTheirColoursAndItsGapsEmpty) {
    testing_support::Harness h;
    desktop::FrameRenderer& frame = MakeRenderer(360, 640);
    const engine::Camera* camera = desktop_test::MakeCamera();
    desktop_test::MakeRing();
    // Slot 9 is a gap, so the food hangs over nothing and no block can lend the pixel its colour.
    AddFood(SlotPoint(9, 2.0f, 0.25f));
    h.Step();
    frame.Render();
    const auto shot = frame.Capture();
    ASSERT_NE(shot, nullptr);
    // 24 slots less the 6 gaps make 18 blocks, and the food is one more.
    EXPECT_EQ(frame.Scene().DrawnRenderers(), 18 + 1);

    struct Case {
        const char* what;
        Vec3 world;
        Color colour;
    };
    // Bodies are 0.3 high and reach from 1.5 to 2.5 units out, so y = 0.15 is a top face and a
    // radius of 2.0 or 2.2 falls on it. The line of sight to the ring's middle passes the near
    // block's front at y = 1.25, well above it, and is below the far blocks when it gets there.
    const Case cases[] = {
        {"the front of the near deadly block (slot 12)", {0, 0, -2.5f}, desktop_test::kDeadly},
        {"the top of the far ordinary block (slot 0)", {0, 0.15f, 2.0f}, desktop_test::kOrdinary},
        {"an ordinary block turned 60 degrees (slot 4)", SlotPoint(4, 2.0f, 0.15f), desktop_test::kOrdinary},
        {"a deadly block turned 300 degrees (slot 20)", SlotPoint(20, 2.2f, 0.15f), desktop_test::kDeadly},
        {"the food over the gap", SlotPoint(9, 2.0f, 0.25f), desktop_test::kFood},
        {"the gap (slot 7)", SlotPoint(7, 2.0f, 0.0f), kBackground},
        {"the ring's middle", {0, 0, 0}, kBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SDL_Point at = ToPixel(*camera, c.world);
        // PixelAt does not check its coordinates, so a point off the image must stop the test
        // before the read.
        ASSERT_TRUE(at.x >= 0 && at.x < 360 && at.y >= 0 && at.y < 640);
        const SDL_Color pixel = PixelAt(*shot, at.x, at.y);
        // The background is not lit, so it is compared channel by channel, with 2 steps of slack
        // for rounding. LooksLike would not do: it scales brightness away and turns down pixels
        // that are nearly black.
        if (c.colour == kBackground) {
            const SDL_Color back{static_cast<Uint8>(kBackground.r * 255),
                                 static_cast<Uint8>(kBackground.g * 255),
                                 static_cast<Uint8>(kBackground.b * 255), 255};
            EXPECT_NEAR(pixel.r, back.r, 2);
            EXPECT_NEAR(pixel.g, back.g, 2);
            EXPECT_NEAR(pixel.b, back.b, 2);
        } else {
            EXPECT_TRUE(LooksLike(pixel, c.colour));
        }
    }
}

TEST_F(SceneDrawTest, OnlyWhatTheMainCameraSeesIsDrawn) {
    testing_support::Harness h;
    desktop::FrameRenderer& frame = MakeRenderer(360, 640);
    engine::Camera* camera = desktop_test::MakeCamera();
    engine::SceneObject* ring = desktop_test::MakeRing();
    // Looks the body up by its path under the ring. Slots 6 to 11 have no block, so the slot must
    // be one of the others.
    auto blockOf = [&](int slot) {
        return ring->GetTransform()->Find("Slot" + std::to_string(slot) + "/Body")->GetObject();
    };
    // Three separate ways of not being drawn, one block each: the renderer is off, the object is
    // inactive, or its layer is missing from the camera's mask, in which bit 9 alone is cleared.
    blockOf(12)->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    blockOf(13)->SetActive(false);
    blockOf(14)->SetLayer(9);
    camera->SetCullingMask(~(1u << 9));
    h.Step();
    frame.Render();
    EXPECT_EQ(frame.Scene().DrawnRenderers(), 18 - 3);
    const auto shot = frame.Capture();
    // The front of slot 12, whose renderer was turned off: something else must show there now.
    const SDL_Point near = ToPixel(*camera, {0, 0, -2.5f});
    EXPECT_FALSE(LooksLike(PixelAt(*shot, near.x, near.y), desktop_test::kDeadly));

    // Without a main camera there is no scene to see.
    camera->GetObject()->SetTag("Untagged");
    // No Step is needed in between: Render looks for the main camera afresh. The count falls from
    // 15 to 0, so it tells of the last Render alone.
    frame.Render();
    EXPECT_EQ(frame.Scene().DrawnRenderers(), 0);
}

TEST_F(SceneDrawTest, ASkinnedBodyTakesItsBlendShapes) {
    testing_support::Harness h;
    desktop::FrameRenderer& frame = MakeRenderer(200, 200);
    auto* camera = desktop_test::MakeCamera({0, 0, -5}, 0.0f);
    // A cube whose shape 1 lifts its top by one unit at full weight.
    auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Cube());
    // One offset for each vertex, in the mesh's own order, with zero for those that stay where
    // they are.
    std::vector<Vec3> lift;
    for (const Vec3& v : mesh->Vertices()) {
        lift.push_back(v.y > 0.0f ? Vec3{0, 1, 0} : Vec3{});
    }
    // Takes index 0 without moving anything, so that the shape under test is number 1 and a mix-up
    // of indices would show.
    mesh->AddBlendShape("fat");
    mesh->AddBlendShape("tall", lift);
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    auto* skin = body->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->SetColor(desktop_test::kFood);
    h.Step();
    // The cube's top is at 0.5, and at 1.5 when lifted, so a point at 1.2 is covered only by the
    // lifted cube. Both points lie on the front face, at z = -0.5.
    const SDL_Point above = ToPixel(*camera, {0, 1.2f, -0.5f});
    const SDL_Point middle = ToPixel(*camera, {0, 0, -0.5f});
    struct Case {
        float weight;
        bool tall;
    };
    // Weights are in percent. At -40 the top could at most sink to 0.5 - 0.4 = 0.1, so the middle
    // stays covered and the upper point empty whether or not negative weights count.
    for (const Case c : {Case{0.0f, false}, Case{100.0f, true}, Case{-40.0f, false}}) {
        SCOPED_TRACE(c.weight);
        skin->SetBlendShapeWeight(1, c.weight);
        frame.Render();
        const auto shot = frame.Capture();
        EXPECT_TRUE(LooksLike(PixelAt(*shot, middle.x, middle.y), desktop_test::kFood));
        EXPECT_EQ(LooksLike(PixelAt(*shot, above.x, above.y), desktop_test::kFood), c.tall);
    }
}

TEST_F(SceneDrawTest, SpritesShowTheirTexture) {
    testing_support::Harness h;
    desktop::FrameRenderer& frame = MakeRenderer(200, 200);
    auto* camera = desktop_test::MakeCamera({0, 0, -5}, 0.0f);
    // Left half green, right half blue, drawn 2 x 2 units at the origin.
    auto texture = std::make_shared<engine::Texture2D>(2, 1);
    texture->SetPixel(0, 0, engine::Color::Green());
    texture->SetPixel(1, 0, engine::Color::Blue());
    auto sprite = engine::Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f});
    engine::SceneObject* object = engine::SceneObject::Create("Sign");
    // The sprite is 2 x 1 texels at a hundredth of a unit each, so 0.02 x 100 and 0.01 x 200 give
    // the 2 x 2 units.
    object->GetTransform()->SetLocalScale({100, 200, 1});
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    h.Step();
    frame.Render();
    const auto shot = frame.Capture();
    // The middle of each half, far enough from the seam that blending between the two texels does
    // not matter.
    const SDL_Point left = ToPixel(*camera, {-0.5f, 0, 0});
    const SDL_Point right = ToPixel(*camera, {0.5f, 0, 0});
    EXPECT_TRUE(LooksLike(PixelAt(*shot, left.x, left.y), engine::Color::Green()));
    EXPECT_TRUE(LooksLike(PixelAt(*shot, right.x, right.y), engine::Color::Blue()));
}

// The UI over the scene, on a phone's canvas (720 x 1280 reference, matching the height) shown on
// a 360 x 640 screen: one canvas unit is half a pixel.
class CanvasDrawTest : public desktop_test::OffScreenTest {
protected:
    // A match of 1 scales by height alone: 640 / 1280 = 0.5 on the test's screen, which makes the
    // canvas 360 / 0.5 = 720 units wide. Of two such canvases the one with the higher order is in
    // front.
    engine::Canvas* MakePhoneCanvas(const std::string& name, int order = 0) {
        engine::Canvas* canvas = ui_test::MakeCanvas(name, order);
        auto* scaler = canvas->GetObject()->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1280});
        scaler->SetMatchWidthOrHeight(1.0f);
        return canvas;
    }
};

TEST_F(CanvasDrawTest, ImagesTextsBarsAndMasksAreDrawnOverTheScene) {
    testing_support::Harness h;
    desktop::FrameRenderer& frame = MakeRenderer(360, 640);
    engine::Canvas* canvas = MakePhoneCanvas("Canvas");
    // Units (60, 400, 600, 300): pixels x 30..330, y 290..440 from the top.
    engine::Image* panel = ui_test::MakeImage("Panel", canvas, {60, 400, 600, 300});
    panel->SetColor({0.1f, 0.6f, 0.2f});
    engine::RectTransform* tipsRect = ui_test::MakeRect("Tips", panel, {0, 0, 600, 300});
    auto* tips = tipsRect->GetObject()->AddComponent<engine::Text>();
    tips->SetFont(std::make_shared<engine::Font>("SIMHEI", "wqy-microhei.ttc"));
    tips->SetFontSize(48);
    tips->SetAlignment(engine::TextAnchor::MiddleCenter);
    tips->SetText("正在加载资源");
    // Half of a bar: pixels x 30..180 of 30..330, y 565..590.
    engine::Image* bar = ui_test::MakeImage("Bar", canvas, {60, 100, 600, 50});
    bar->SetColor({0.95f, 0.8f, 0.1f});
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    // A masked area, pixels x 30..130, y 190..240, over a wider red child.
    engine::RectTransform* area = ui_test::MakeRect("Area", canvas, {60, 800, 200, 100});
    area->GetObject()->AddComponent<engine::RectMask2D>();
    // The child's place is relative to the area: it starts at unit (0, 700) and covers pixels x
    // 0..360, y 140..290. The point (250, 215) checked below is thus on the child but outside the
    // mask.
    ui_test::MakeImage("Wide", area, {-60, -100, 720, 300})->SetColor(engine::Color::Red());
    // Two canvases over one spot: the higher order in front.
    engine::Canvas* front = MakePhoneCanvas("Front", 2);
    // Made after the front canvas, so that the order given, and not the order of creation, has to
    // decide.
    engine::Canvas* back = MakePhoneCanvas("Back", 1);
    ui_test::MakeImage("Blue", front, {500, 1100, 100, 100})->SetColor(engine::Color::Blue());
    ui_test::MakeImage("Yellow", back, {500, 1100, 100, 100})->SetColor(engine::Color::Yellow());
    h.Step();
    frame.Render();
    const auto shot = frame.Capture();
    ASSERT_NE(shot, nullptr);

    struct Case {
        const char* what;
        int x, y;
        Color colour;
    };
    const Case cases[] = {
        {"the panel's corner", 34, 436, panel->GetColor()},
        {"the bar's filled half", 60, 578, bar->GetColor()},
        {"inside the mask", 50, 215, engine::Color::Red()},
        {"the front canvas", 275, 65, engine::Color::Blue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(LooksLike(PixelAt(*shot, c.x, c.y), c.colour));
    }
    // The same colours at points where they must not appear. Both points would be painted if the
    // fill amount or the mask were ignored.
    const Case outside[] = {
        {"the bar's empty half", 300, 578, bar->GetColor()},
        {"outside the mask", 250, 215, engine::Color::Red()},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LooksLike(PixelAt(*shot, c.x, c.y), c.colour));
    }
    // The text: light pixels on the panel, all near its middle, in 24-pixel glyphs.
    int light = 0;
    int top = 640;
    int bottom = 0;
    for (int y = 290; y < 440; ++y) {
        for (int x = 30; x < 330; ++x) {
            const SDL_Color p = PixelAt(*shot, x, y);
            // The panel's strongest channel is 0.6, about 153 of 255, so the panel itself cannot
            // pass for text.
            if (p.r > 200 && p.g > 200 && p.b > 200) {
                ++light;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // This count also covers a missing text: with no light pixel, top stays 640 and bottom 0, and
    // both limits below would hold.
    EXPECT_GT(light, 200);
    // The panel's middle row is (290 + 440) / 2 = 365. One line of 24-pixel glyphs takes about
    // 353..377, which fits within 20 either way; a second line, or glyphs at twice the size, would
    // not.
    EXPECT_GE(top, 365 - 20);
    EXPECT_LE(bottom, 365 + 20);
}

TEST_F(CanvasDrawTest, CameraCanvasesDrawUnderOverlaysAndImagesShowTheirSprites) {
    testing_support::Harness h;
    desktop::FrameRenderer& frame = MakeRenderer(360, 640);
    // As the main scene's UI: a canvas on the plane of an orthographic UI camera.
    engine::SceneObject* eye = engine::SceneObject::Create("UICamera");
    eye->GetTransform()->SetPosition({0, 0, -100});
    auto* uiCamera = eye->AddComponent<engine::Camera>();
    uiCamera->SetOrthographic(true);
    // The orthographic size is half the height seen, so 640 shows 1280 units, the height of the
    // canvas's reference. This camera is not tagged as the main one: the canvas is drawn without a
    // main camera.
    uiCamera->SetOrthographicSize(640);
    uiCamera->SetDepth(10);
    engine::Canvas* onCamera = MakePhoneCanvas("GFUICanvas");
    onCamera->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    onCamera->SetWorldCamera(uiCamera);
    // Units (0, 0, 720, 400): pixels x 0..360, y 440..640 from the top.
    ui_test::MakeImage("Ground", onCamera, {0, 0, 720, 400})->SetColor(engine::Color::Red());
    auto texture = std::make_shared<engine::Texture2D>(2, 1);
    texture->SetPixel(0, 0, engine::Color::Green());
    texture->SetPixel(1, 0, engine::Color::Blue());
    // Units y 600..800 are pixels 240..340 from the top. The texture's halves meet at x = 180, so
    // x = 90 and x = 270 are the middles of green and blue.
    ui_test::MakeImage("Sign", onCamera, {0, 600, 720, 200})
        ->SetSprite(engine::Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}));
    // An overlay over part of the ground: pixels x 0..100, y 590..640.
    ui_test::MakeImage("Over", ui_test::MakeCanvas("Overlay"), {0, 0, 100, 50})
        ->SetColor(engine::Color::Yellow());
    h.Step();
    frame.Render();
    const auto shot = frame.Capture();
    EXPECT_TRUE(LooksLike(PixelAt(*shot, 200, 500), engine::Color::Red()));
    EXPECT_TRUE(LooksLike(PixelAt(*shot, 50, 620), engine::Color::Yellow()));
    EXPECT_TRUE(LooksLike(PixelAt(*shot, 90, 290), engine::Color::Green()));
    EXPECT_TRUE(LooksLike(PixelAt(*shot, 270, 290), engine::Color::Blue()));
}

// Mesh effects and graphics with a mesh of their own, as the framework's gradients and polygon
// hit areas are.
class TopRed final : public engine::BaseMeshEffect {
public:
    // Recolours the vertices above the rectangle's local origin, which for these images separates
    // the top corners from the bottom ones. Each vertex is read into v, changed and written back
    // with SetUIVertex; without that last call the mesh would keep its colour.
    void ModifyMesh(engine::VertexHelper& vh) override {
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            engine::UIVertex v;
            vh.PopulateUIVertex(v, i);
            if (v.position.y > 0.0f) {
                v.color = {255, 0, 0, 255};
                vh.SetUIVertex(v, i);
            }
        }
    }
};

class NoMesh final : public engine::Image {
protected:
    // Leaves the mesh empty in place of the image's usual rectangle, so the graphic keeps its area
    // but paints nothing.
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

TEST_F(CanvasDrawTest, GraphicsDrawTheMeshTheyAndTheirEffectsBuild) {
    testing_support::Harness h;
    desktop::FrameRenderer& frame = MakeRenderer(360, 640);
    engine::Canvas* canvas = ui_test::MakeCanvas("Canvas");
    // Pixels x 0..100, y 440..640 from the top: blue below, red above.
    engine::Image* shaded = ui_test::MakeImage("Gradient", canvas, {0, 0, 100, 200});
    shaded->SetColor(engine::Color::Blue());
    shaded->GetObject()->AddComponent<TopRed>();
    // Pixels x 200..300, the same rows: nothing to draw.
    ui_test::MakeRect("Hit area", canvas, {200, 0, 100, 200})->GetObject()->AddComponent<NoMesh>();
    h.Step();
    frame.Render();
    const auto shot = frame.Capture();
    // Four pixels in from the bottom and from the top the colour is still close to a pure one.
    // Halfway, at 540, red and blue mix about equally, so the pixel no longer reads as blue: the
    // effect's colours are blended across the face.
    EXPECT_TRUE(LooksLike(PixelAt(*shot, 50, 636), engine::Color::Blue()));
    EXPECT_TRUE(LooksLike(PixelAt(*shot, 50, 444), engine::Color::Red()));
    EXPECT_FALSE(LooksLike(PixelAt(*shot, 50, 540), engine::Color::Blue()));
    // The middle of the empty graphic, where the bare background must show through.
    const SDL_Color empty = PixelAt(*shot, 250, 540);
    EXPECT_NEAR(empty.b, kBackground.b * 255, 2);
    EXPECT_NEAR(empty.r, kBackground.r * 255, 2);
}

TEST_F(CanvasDrawTest, TheCanvasFollowsTheWindowsSize) {
    testing_support::Harness h;
    desktop::WindowInput input;
    // Called for the screen's size it sets; the frame it returns is not needed here.
    MakeRenderer(360, 640);
    input.Resize(360, 640);
    engine::Canvas* canvas = MakePhoneCanvas("Canvas");
    h.Step();
    auto* rect = canvas->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(ui_test::Near(rect->Size(), {720, 1280}));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // The phone is 1080 pixels wide at 440 dpi: a window a third as wide counts a third the dots
    // per inch, so that a drag across it moves as far as one across the phone.
    EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 440.0f / 3.0f);

    // Twice the pixels in each direction. The canvas keeps its 720 x 1280 units while its scale
    // goes from 640 / 1280 = 0.5 to 1280 / 1280 = 1, and the dots per inch double from about 146.7
    // to 293.3. The Step that follows lets the scaler take up the new size.
    input.Resize(720, 1280);
    h.Step();
    EXPECT_EQ(engine::Screen::Width(), 720);
    EXPECT_EQ(engine::Screen::Height(), 1280);
    EXPECT_TRUE(ui_test::Near(rect->Size(), {720, 1280}));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 440.0f * 720.0f / 1080.0f);
}

}  // namespace

namespace {

class GuiDrawer final : public engine::Component {
protected:
    // The rectangle is measured from the top left in pixels: x 20..220, y 20..80, the area
    // searched for glyphs below. The button's answer is dropped, as only its drawing matters.
    void OnGUI() override { engine::gui::Gui::Button(engine::Rect{20, 20, 200, 60}, "控制台"); }
};

class GuiDrawTest : public desktop_test::OffScreenTest {};

TEST_F(GuiDrawTest, TheImmediateModeGuiIsDrawnOverTheUi) {
    testing_support::Harness h;
    desktop::FrameRenderer& frame = MakeRenderer(360, 640);
    engine::Canvas* canvas = ui_test::MakeCanvas("Canvas");
    ui_test::MakeImage("Under", canvas, {0, 0, 360, 640})->SetColor(engine::Color::Blue());
    engine::SceneObject::Create("Console")->AddComponent<GuiDrawer>();
    h.Step();
    frame.Render();
    const auto shot = frame.Capture();
    const engine::gui::DrawList& draws = engine::gui::Gui::Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_GT(frame.ImmediateGui().DrawnCommands(), 0);
    // The first filled rectangle in the frame's draw list is the button's background. Its place
    // and colour are taken from the list, so the test does not depend on the look of the style.
    const auto fill = std::find_if(draws.begin(), draws.end(), [](const engine::gui::DrawCommand& c) {
        return c.kind == engine::gui::DrawCommand::Kind::FilledRect;
    });
    ASSERT_NE(fill, draws.end());
    // Two pixels in from the corner, clear of the edge and of the label in the middle.
    const SDL_Point corner{static_cast<int>(fill->rect.x) + 2, static_cast<int>(fill->rect.y) + 2};
    EXPECT_TRUE(LooksLike(PixelAt(*shot, corner.x, corner.y), fill->color));
    // The label's glyphs: pixels far from the button's own inside it.
    const SDL_Color button = PixelAt(*shot, corner.x, corner.y);
    int glyphs = 0;
    for (int y = 20; y < 80; ++y) {
        for (int x = 20; x < 220; ++x) {
            const SDL_Color p = PixelAt(*shot, x, y);
            // The differences of the three channels are added up, so the label is found whether it
            // is lighter or darker than the button, while slight shading stays under 120.
            if (std::abs(p.r - button.r) + std::abs(p.g - button.g) + std::abs(p.b - button.b) > 120) {
                ++glyphs;
            }
        }
    }
    EXPECT_GT(glyphs, 50);
    // Well outside the button, the image beneath must be untouched.
    EXPECT_TRUE(LooksLike(PixelAt(*shot, 300, 300), engine::Color::Blue()));
}

}  // namespace
