/*
 * Tests two mesh effects that colour text from top to bottom by rewriting its vertices. The
 * two-colour effect keeps the vertices and only replaces their colours, according to height
 * between the lowest and highest vertex of the whole mesh. The three-colour effect rebuilds each
 * glyph from its six triangle vertices as five horizontal bands, which yields 30 vertices per
 * glyph. Most tests feed ModifyMesh a hand-made VertexHelper; the last one lets a graphic rebuild
 * call the effect. Colour arithmetic truncates, which explains expected values such as 127 and 63.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/VertexHelper.h"
#include "framework/presentation/TextVerticalGradientThreeColor.h"
#include "framework/presentation/TextVerticalGradientTwoColor.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"

namespace {

using engine::Color32;
using engine::UIVertex;
using engine::VertexHelper;
using GameFramework::TextVerticalGradientThreeColor;
using GameFramework::TextVerticalGradientTwoColor;

// Every attribute gets a recognisable value, so a lost one shows. uv0 equals the position, which
// lets a test read an interpolated uv0 as a height.
UIVertex Vertex(float x, float y, Color32 color = {10, 20, 30, 128}) {
    UIVertex v;
    v.position = {x, y, 0.0f};
    v.normal = {0, 0, -1};
    v.tangent = {1, 0, 0, -1};
    v.color = color;
    v.uv0 = {x, y};
    v.uv1 = {1, 1};
    return v;
}

// k glyph quads side by side, 10 wide and 20 tall, drawn as two triangles each.
VertexHelper Glyphs(int k, Color32 color = {10, 20, 30, 128}) {
    VertexHelper vh;
    for (int i = 0; i < k; ++i) {
        const auto x = static_cast<float>(10 * i);
        // The corners run top-left, top-right, bottom-right, bottom-left. Each quad adds 4
        // vertices and 6 indices, and the band test relies on this order.
        const UIVertex quad[4] = {Vertex(x, 20, color), Vertex(x + 10, 20, color), Vertex(x + 10, 0, color),
                                  Vertex(x, 0, color)};
        vh.AddUIVertexQuad(quad);
    }
    return vh;
}

class TextGradientTest : public ::testing::Test {
protected:
    // Puts the effect on an image's object, since it needs a graphic beside it. The tests still
    // pass in their own mesh.
    template <class T>
    T* Make() {
        engine::Image* image = ui_test::MakeImage("text", canvas, {0, 0, 100, 20});
        return image->GetObject()->AddComponent<T>();
    }

    testing_support::Harness h;
    // Initialised after the harness because members are set up in order of declaration, and the
    // canvas needs a running engine.
    engine::Canvas* canvas = ui_test::MakeCanvas("canvas");
};

TEST_F(TextGradientTest, TwoColoursGradeFromTheLowestToTheHighestVertex) {
    auto* gradient = Make<TextVerticalGradientTwoColor>();
    VertexHelper vh;
    // The heights are deliberately unsorted: the effect has to search for the lowest and highest
    // vertex instead of trusting the first and last.
    for (const float y : {0.0f, 10.0f, 20.0f, 5.0f}) {
        vh.AddVert(Vertex(0, y));
    }
    gradient->ModifyMesh(vh);
    const auto& v = vh.Vertices();
    EXPECT_EQ(v[0].color, (Color32{0, 0, 0, 255}));
    // Height 10 of 20 is the middle, where black and white average to 127.5, cut to 127.
    EXPECT_EQ(v[1].color, (Color32{127, 127, 127, 255}));
    EXPECT_EQ(v[2].color, (Color32{255, 255, 255, 255}));
    // A quarter up: halfway from black to the middle grey, truncated.
    EXPECT_EQ(v[3].color, (Color32{63, 63, 63, 255}));
    // Only the colour changes; the graphic's half alpha is gone.
    EXPECT_EQ(v[3].uv0, (engine::Vec2{0, 5}));
    EXPECT_EQ(v[3].tangent, (std::array<float, 4>{1, 0, 0, -1}));

    struct Case {
        float center;
        Color32 low, high;
    };
    const Color32 red{255, 0, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    gradient->bottomColor = red;
    gradient->topColor = blue;
    // Centre 2: the top is only halfway to the middle colour (191 = 255 - 128 / 2, truncated).
    for (const Case& c :
         {Case{0.0f, red, red}, Case{1.0f, blue, blue}, Case{2.0f, red, Color32{191, 0, 63, 255}}}) {
        SCOPED_TRACE(c.center);
        gradient->center = c.center;
        // The same mesh can be used again because colours are replaced, not multiplied, and
        // positions stay as they were.
        gradient->ModifyMesh(vh);
        EXPECT_EQ(vh.Vertices()[0].color, c.low);
        EXPECT_EQ(vh.Vertices()[2].color, c.high);
    }
}

TEST_F(TextGradientTest, TwoColoursOnAFlatOrEmptyGraphicOrWhenInactive) {
    auto* gradient = Make<TextVerticalGradientTwoColor>();
    VertexHelper empty;
    // With no vertices there is no lowest or highest one to read, so the effect has to leave
    // early.
    gradient->ModifyMesh(empty);
    EXPECT_EQ(empty.CurrentVertCount(), 0);

    // No height: every vertex takes the bottom end, never a colour made from 0 / 0.
    VertexHelper flat;
    flat.AddVert(Vertex(0, 5));
    flat.AddVert(Vertex(9, 5));
    gradient->ModifyMesh(flat);
    EXPECT_EQ(flat.Vertices()[0].color, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(flat.Vertices()[1].color, (Color32{0, 0, 0, 255}));

    VertexHelper vh = Glyphs(1);
    const std::vector<UIVertex> before = vh.Vertices();
    gradient->SetEnabled(false);
    gradient->ModifyMesh(vh);
    // A disabled effect must leave the whole vertex as it is, including the half alpha that an
    // active one would overwrite.
    EXPECT_EQ(vh.Vertices(), before);
}

TEST_F(TextGradientTest, ThreeColoursMakeFiveBandsPerGlyph) {
    auto* bands = Make<TextVerticalGradientThreeColor>();
    for (const int k : {0, 1, 7}) {
        SCOPED_TRACE(k);
        VertexHelper vh = Glyphs(k);
        ASSERT_EQ(vh.CurrentIndexCount(), 6 * k);
        bands->ModifyMesh(vh);
        // Five bands of two triangles with three vertices each make 30, and no vertex is shared
        // between triangles.
        EXPECT_EQ(vh.CurrentVertCount(), 30 * k);
        EXPECT_EQ(vh.CurrentIndexCount(), 3 * 10 * k);
    }

    VertexHelper vh = Glyphs(1);
    bands->ModifyMesh(vh);
    const auto& v = vh.Vertices();
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    // Band by band: the y of its upper and lower line and their colours.
    struct Band {
        float top, bottom;
        Color32 upper, lower;
    };
    // On a glyph 20 tall the bands are 3, 7, 4, 4 and 2 high, so the lines fall at 17, 10, 6 and
    // 2. Neighbouring bands may differ in colour on the same line, as at y = 2 between the last
    // two.
    const Band expected[5] = {
        {20, 17, red, red}, {17, 10, red, red}, {10, 6, red, blue}, {6, 2, blue, red}, {2, 0, red, green}};
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(b);
        // Each band takes six vertices in a row: two on the upper line, then lower ones, and the
        // sixth closes the second triangle where the first began.
        const auto at = static_cast<std::size_t>(6 * b);
        EXPECT_NEAR(v[at].position.y, expected[b].top, 1e-4f);
        EXPECT_NEAR(v[at + 2].position.y, expected[b].bottom, 1e-4f);
        EXPECT_EQ(v[at].color, expected[b].upper);
        EXPECT_EQ(v[at + 1].color, expected[b].upper);
        EXPECT_EQ(v[at + 2].color, expected[b].lower);
        EXPECT_EQ(v[at + 4].color, expected[b].lower);
        EXPECT_EQ(v[at + 5].position, v[at].position);
    }
    // The corners keep everything but the colour; band-line vertices are new, uv0 interpolated.
    EXPECT_EQ(v[0].uv1, (engine::Vec2{1, 1}));
    EXPECT_EQ(v[0].normal, (engine::Vec3{0, 0, -1}));
    // A vertex on a band line starts out blank: attributes other than position, colour and uv0 are
    // not carried over from the corners.
    EXPECT_EQ(v[2].uv1, (engine::Vec2{0, 0}));
    EXPECT_EQ(v[2].normal, (engine::Vec3{0, 0, 0}));
    EXPECT_NEAR(v[2].uv0.y, 17.0f, 1e-4f);
    // Indices simply count up, so the last of the 30 is 29.
    EXPECT_EQ(vh.Indices()[29], 29);
}

TEST_F(TextGradientTest, ThreeColoursMultiplyOnlyTheCornersAndDropATrailingPartialGroup) {
    // The results fit a product divided by 256 and truncated: 255 * 255 gives 254 and 255 * 128
    // gives 127, so even white times white loses one step.
    EXPECT_EQ(TextVerticalGradientThreeColor::Multiply({255, 255, 255, 255}, {255, 128, 0, 255}),
              (Color32{254, 127, 0, 254}));
    auto* bands = Make<TextVerticalGradientThreeColor>();
    bands->MultiplyTextColor = true;
    // White text with alpha 0 makes it visible which vertices took the text colour: those become
    // transparent, the others stay opaque.
    VertexHelper vh = Glyphs(1, {255, 255, 255, 0});
    bands->ModifyMesh(vh);
    const auto& v = vh.Vertices();
    EXPECT_EQ(v[0].color, (Color32{254, 0, 0, 0}));    // top-left corner, text alpha 0
    EXPECT_EQ(v[2].color, (Color32{255, 0, 0, 255}));  // a band line: plain
    // The last band starts at 24, and its third vertex is the lower right one, an original corner
    // of the glyph.
    EXPECT_EQ(v[26].color, (Color32{0, 254, 0, 0}));   // bottom-right corner

    bands->MultiplyTextColor = false;
    VertexHelper partial = Glyphs(2);
    partial.AddVert(Vertex(50, 20));
    partial.AddVert(Vertex(60, 20));
    partial.AddVert(Vertex(60, 0));
    partial.AddTriangle(8, 9, 10);  // three stray stream vertices after two glyphs
    bands->ModifyMesh(partial);
    // 15 indices hold two full groups of six; the remaining three are dropped, which leaves 2 * 30
    // vertices.
    EXPECT_EQ(partial.CurrentVertCount(), 60);
    EXPECT_EQ(partial.CurrentIndexCount(), 60);
    EXPECT_EQ(partial.Vertices()[0].color, (Color32{255, 0, 0, 255}));
}

TEST_F(TextGradientTest, AGraphicRebuildRunsTheEffect) {
    engine::Image* image = ui_test::MakeImage("image", canvas, {0, 0, 10, 20});
    image->GetObject()->AddComponent<TextVerticalGradientTwoColor>();
    VertexHelper vh;
    // The effect is not called directly here: the rebuild has to find it on the same object and
    // pass it the mesh.
    image->RebuildMesh(vh);
    ASSERT_EQ(vh.CurrentVertCount(), 4);
    EXPECT_EQ(vh.Vertices()[0].color, (Color32{0, 0, 0, 255}));
    // An image's own quad begins at the bottom and goes up, unlike the glyph quads above, so
    // vertex 1 carries the top colour.
    EXPECT_EQ(vh.Vertices()[1].color, (Color32{255, 255, 255, 255}));
}

}  // namespace
