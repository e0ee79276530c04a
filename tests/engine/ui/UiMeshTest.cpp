/*
 * Checks how UI graphics become vertices and how masks choose their material. Colours and the
 * vertex buffer are tested alone first; the fixture tests then place images or text on a canvas,
 * call RebuildMesh into a VertexHelper and compare the result. The stencil tests nest masks and
 * ask each graphic for its rendering material, and that request is what brings its stored depth up
 * to date. The stencil materials are shared between graphics, so their count is compared before
 * and after, not against a fixed number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Font.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Mask.h"
#include "engine/ui/StencilMaterial.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Color32;
using engine::UIVertex;
using engine::VertexHelper;

UIVertex At(float x, float y) {
    UIVertex v;
    v.position = {x, y, 0.0f};
    return v;
}

TEST(Color32Test, ConvertsAndInterpolatesByTruncation) {
    // Channels are clamped to 0..1, multiplied by 255 and cut: 0.5 gives 127.5 and so 127, 1.5
    // gives 255 and -1 gives 0.
    EXPECT_EQ(Color32::From({0.5f, 1.5f, -1.0f, 1.0f}), (Color32{127, 255, 0, 255}));
    EXPECT_EQ(Color32::From({std::nanf(""), 0.0f, 0.0f, 1.0f}).r, 0);
    const Color32 black{0, 0, 0, 255};
    const Color32 white{255, 255, 255, 255};
    EXPECT_EQ(Color32::Lerp(black, white, 0.5f), (Color32{127, 127, 127, 255}));
    EXPECT_EQ(Color32::Lerp(white, black, 0.5f), (Color32{127, 127, 127, 255}));
    EXPECT_EQ(Color32::Lerp(black, white, 2.0f), white);
    EXPECT_EQ(Color32::Lerp(black, white, -1.0f), black);
    EXPECT_EQ(Color32::Lerp(black, white, std::nanf("")), black);
}

TEST(VertexHelperTest, ReadsWritesAndStreamsTrianglesInOrder) {
    VertexHelper vh;
    // The corners run clockwise from the top-left. The quad is cut into triangles 0-1-2 and 2-3-0,
    // so four vertices need six indices.
    const UIVertex quad[4] = {At(0, 1), At(1, 1), At(1, 0), At(0, 0)};
    vh.AddUIVertexQuad(quad);
    EXPECT_EQ(vh.CurrentVertCount(), 4);
    EXPECT_EQ(vh.CurrentIndexCount(), 6);

    UIVertex v;
    ASSERT_TRUE(vh.PopulateUIVertex(v, 2));
    EXPECT_EQ(v.position, (engine::Vec3{1, 0, 0}));
    EXPECT_FALSE(vh.PopulateUIVertex(v, 4));
    v.color = {1, 2, 3, 4};
    vh.SetUIVertex(v, 2);
    vh.SetUIVertex(v, 9);  // ignored

    // The leftover vertex shows that the call replaces the contents: appending would leave 7
    // entries, not 6.
    std::vector<UIVertex> stream{At(9, 9)};
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    // Top-left, top-right, bottom-right twice, bottom-left, top-left.
    EXPECT_EQ(stream[0].position, quad[0].position);
    EXPECT_EQ(stream[1].position, quad[1].position);
    EXPECT_EQ(stream[2].color, (Color32{1, 2, 3, 4}));
    EXPECT_EQ(stream[3].color, (Color32{1, 2, 3, 4}));
    EXPECT_EQ(stream[4].position, quad[3].position);
    EXPECT_EQ(stream[5].position, quad[0].position);

    testing_support::LogCapture log;
    // Index 7 has no vertex among the four, so the whole triangle is dropped, valid corners
    // included, and one error is logged.
    vh.AddTriangle(0, 1, 7);
    EXPECT_EQ(vh.CurrentIndexCount(), 6);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);

    vh.Clear();
    EXPECT_EQ(vh.CurrentVertCount(), 0);
    EXPECT_EQ(vh.CurrentIndexCount(), 0);
}

// Records what it was handed and paints every vertex.
class PaintEffect : public engine::BaseMeshEffect {
public:
    int seen = -1;
    void ModifyMesh(VertexHelper& vh) override {
        // Stored before the active check, so even a call that paints nothing leaves its count.
        seen = vh.CurrentVertCount();
        if (!IsActive()) {
            return;
        }
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.color = {9, 9, 9, 9};
            vh.SetUIVertex(v, i);
        }
    }
};

class UiMeshTest : public ::testing::Test {
protected:
    testing_support::Harness h;
    engine::Canvas* canvas = ui_test::MakeCanvas("canvas");
};

TEST_F(UiMeshTest, AnImageIsOneQuadOverItsRectangleThenItsEffectsRunOnIt) {
    engine::Image* image = ui_test::MakeImage("image", canvas, {10, 20, 100, 50});
    image->SetColor({1, 0, 0, 1});
    VertexHelper vh;
    image->RebuildMesh(vh);
    ASSERT_EQ(vh.CurrentVertCount(), 4);
    // Positions are local: the offset (10, 20) does not appear, and with the pivot in the corner
    // the quad spans (0, 0) to (100, 50). Vertex 0 is the bottom-left corner here and vertex 2 the
    // top-right.
    EXPECT_EQ(vh.Vertices()[0].position, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(vh.Vertices()[2].position, (engine::Vec3{100, 50, 0}));
    EXPECT_EQ(vh.Vertices()[0].color, (Color32{255, 0, 0, 255}));

    auto* effect = image->GetObject()->AddComponent<PaintEffect>();
    // The helper is reused without a Clear, yet the effect sees 4 vertices and not 8, so a rebuild
    // must empty it first.
    image->RebuildMesh(vh);
    EXPECT_EQ(effect->seen, 4);
    EXPECT_EQ(vh.Vertices()[3].color, (Color32{9, 9, 9, 9}));

    effect->SetEnabled(false);
    image->RebuildMesh(vh);
    EXPECT_EQ(vh.Vertices()[3].color, (Color32{255, 0, 0, 255}));

    // A sprite maps the quad onto its part of the texture.
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    // Texture coordinates are the sprite's rectangle over the 8 by 8 texture: 2/8 and 4/8 for the
    // lower corner, (2 + 4)/8 and (4 + 4)/8 for the upper.
    image->SetSprite(
        std::make_shared<engine::Sprite>(texture, engine::Rect{2, 4, 4, 4}, engine::Vec2{0, 0}, "s"));
    image->RebuildMesh(vh);
    EXPECT_EQ(vh.Vertices()[0].uv0, (engine::Vec2{0.25f, 0.5f}));
    EXPECT_EQ(vh.Vertices()[2].uv0, (engine::Vec2{0.75f, 1.0f}));
}

TEST_F(UiMeshTest, ATextIsOneQuadPerShownGlyphFromTheFontMetrics) {
    engine::RectTransform* rect = ui_test::MakeRect("text", canvas, {0, 0, 100, 100});
    auto* text = rect->GetObject()->AddComponent<engine::Text>();
    text->SetFont(std::make_shared<engine::Font>("f", "f.ttf"));
    text->SetFontSize(20);
    text->SetText("ab c\n<b>d</b>");
    VertexHelper vh;
    text->RebuildMesh(vh);
    // a, b, c and d: spaces, breaks and tags draw nothing.
    ASSERT_EQ(vh.CurrentVertCount(), 16);
    EXPECT_EQ(vh.CurrentIndexCount(), 24);
    // Upper-left: the first glyph's box starts at the left edge, centred in a 24-unit line.
    const auto& v = vh.Vertices();
    // At size 20 a glyph advances 10 units and its box is 20 high. That leaves 2 units above it in
    // the line, so its top is 100 - 2 = 98 and its bottom 78.
    EXPECT_FLOAT_EQ(v[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(v[0].position.y, 98.0f);
    EXPECT_FLOAT_EQ(v[1].position.x, 10.0f);
    EXPECT_FLOAT_EQ(v[3].position.y, 78.0f);
    // c follows the space; d opens the second line.
    EXPECT_FLOAT_EQ(v[8].position.x, 30.0f);
    // Each glyph owns four vertices, so 12 is the first of d. Its top lies one line lower, at 98 -
    // 24 = 74.
    EXPECT_FLOAT_EQ(v[12].position.x, 0.0f);
    EXPECT_FLOAT_EQ(v[12].position.y, 74.0f);
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 40.0f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 48.0f);

    // The helper still holds 16 vertices here; a rebuild without a font has to clear them, or the
    // old text would stay.
    text->SetFont(nullptr);
    text->RebuildMesh(vh);
    EXPECT_EQ(vh.CurrentVertCount(), 0);
}

TEST_F(UiMeshTest, WrappedTextBreaksItsQuadsAsItMeasures) {
    engine::RectTransform* rect = ui_test::MakeRect("text", canvas, {0, 0, 50, 100});
    auto* text = rect->GetObject()->AddComponent<engine::Text>();
    text->SetFont(std::make_shared<engine::Font>("f", "f.ttf"));
    text->SetFontSize(20);
    text->SetText("aa bbb");  // 60 wide: "bbb" moves down
    text->SetAlignment(engine::TextAnchor::UpperRight);
    VertexHelper vh;
    // The space that ends the first line still counts for alignment: without it "aa" would start
    // at 50 - 20 = 30 instead of 20. It draws nothing, so five glyphs give 20 vertices.
    text->RebuildMesh(vh);
    ASSERT_EQ(vh.CurrentVertCount(), 20);
    // "aa " is 30 wide, right-aligned in 50; "bbb" is 30 wide on the next line.
    EXPECT_FLOAT_EQ(vh.Vertices()[0].position.x, 20.0f);
    EXPECT_FLOAT_EQ(vh.Vertices()[8].position.x, 20.0f);
    EXPECT_FLOAT_EQ(vh.Vertices()[8].position.y, 74.0f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 48.0f);
}

// A masked level has a rectangle and a Mask but no graphic, so the depths below come from the mask
// components alone.
engine::RectTransform* Masked(const std::string& name, engine::Component* parent, bool mask) {
    engine::RectTransform* rect = ui_test::MakeRect(name, parent, {0, 0, 10, 10});
    if (mask) {
        rect->GetObject()->AddComponent<engine::Mask>();
    }
    return rect;
}

TEST_F(UiMeshTest, StencilDepthCountsActiveMasksUpToTheSortingCanvas) {
    // canvas > m1 (mask) > plain > m2 (mask) > sub (canvas overriding sorting) > m3 (mask) > leaf
    engine::RectTransform* m1 = Masked("m1", canvas, true);
    engine::RectTransform* plain = Masked("plain", m1, false);
    engine::RectTransform* m2 = Masked("m2", plain, true);
    engine::Image* underM2 = ui_test::MakeImage("g2", m2, {0, 0, 5, 5});
    engine::Image* underM1 = ui_test::MakeImage("g1", plain, {0, 0, 5, 5});
    engine::Image* outside = ui_test::MakeImage("g0", canvas, {0, 0, 5, 5});
    engine::RectTransform* sub = Masked("sub", m2, false);
    // Overriding sorting makes this canvas the end of the upward walk. For g3 only m3 counts,
    // which gives depth 1 where all three masks would give 3.
    sub->GetObject()->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
    engine::RectTransform* m3 = Masked("m3", sub, true);
    engine::Image* inSub = ui_test::MakeImage("g3", m3, {0, 0, 5, 5});
    const auto base = engine::Graphic::DefaultMaterial();

    struct Case {
        engine::Graphic* graphic;
        int depth;
    };
    for (const Case& c : {Case{outside, 0}, Case{underM1, 1}, Case{underM2, 2}, Case{inSub, 1}}) {
        SCOPED_TRACE(c.graphic->GetObject()->Name());
        const auto material = c.graphic->MaterialForRendering();
        EXPECT_EQ(c.graphic->StoredStencilDepth(), c.depth);
        if (c.depth == 0) {
            EXPECT_EQ(material, base);
            continue;
        }
        const auto state = engine::StencilMaterial::StateOf(material.get());
        ASSERT_TRUE(state);
        // Each mask level takes one stencil bit, and a graphic has to match the bits of all levels
        // above it: depth 2 gives (1 << 2) - 1 = 3 for reference and read mask. A write mask of 0
        // leaves the stencil buffer unchanged.
        EXPECT_EQ(state->reference, (1 << c.depth) - 1);
        EXPECT_EQ(state->readMask, (1 << c.depth) - 1);
        EXPECT_EQ(state->writeMask, 0);
        EXPECT_EQ(state->compare, engine::CompareFunction::Equal);
        EXPECT_EQ(material->GetFloat("_Stencil"), static_cast<float>((1 << c.depth) - 1));
    }

    // Disabling a mask is seen at the next request; a graphic that is not maskable ignores masks.
    m1->GetObject()->GetComponent<engine::Mask>()->SetEnabled(false);
    underM2->MaterialForRendering();
    EXPECT_EQ(underM2->StoredStencilDepth(), 1);
    underM2->SetMaskable(false);
    EXPECT_EQ(underM2->MaterialForRendering(), base);
    EXPECT_EQ(underM2->StoredStencilDepth(), 0);
}

TEST_F(UiMeshTest, TheCacheSharesOneMaterialPerBaseAndStateAndMasksDeeperThanEightAreRefused) {
    engine::Component* parent = canvas;
    std::vector<engine::Image*> levels;
    for (int i = 0; i < 9; ++i) {
        parent = Masked("m" + std::to_string(i), parent, true);
        // Image i lies under i + 1 masks, so levels[7] has eight above it and levels[8] has nine.
        levels.push_back(ui_test::MakeImage("g" + std::to_string(i), parent, {0, 0, 5, 5}));
    }
    testing_support::LogCapture log;
    const auto eight = levels[7]->MaterialForRendering();
    EXPECT_EQ(engine::StencilMaterial::StateOf(eight.get())->reference, 255);
    // Eight levels already use all bits up to 255. The ninth falls back to the unmasked default
    // material, and two requests together log one error.
    EXPECT_EQ(levels[8]->MaterialForRendering(), engine::Graphic::DefaultMaterial());
    EXPECT_EQ(levels[8]->MaterialForRendering(), engine::Graphic::DefaultMaterial());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);

    // The twin hangs under m0 beside levels[0]. Same base material and same depth must yield the
    // same pointer, not just an equal material.
    engine::Image* twin = ui_test::MakeImage(
        "twin", levels[0]->GetTransform()->Parent()->GetObject()->GetComponent<engine::RectTransform>(),
        {0, 0, 5, 5});
    const auto first = levels[0]->MaterialForRendering();
    // Read after the request above, which may itself add the entry for depth 1; from here the
    // count must not move.
    const int before = engine::StencilMaterial::Count();
    EXPECT_EQ(twin->MaterialForRendering(), first);
    EXPECT_EQ(levels[0]->MaterialForRendering(), first);
    EXPECT_EQ(engine::StencilMaterial::Count(), before);
    // Asking again does not pile up holders; disabling both lets the entry go.
    twin->GetObject()->SetActive(false);
    levels[0]->GetObject()->SetActive(false);
    EXPECT_EQ(engine::StencilMaterial::Count(), before - 1);
}

}  // namespace
