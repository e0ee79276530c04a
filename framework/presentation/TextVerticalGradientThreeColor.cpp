/*
 * Recolours text by cutting its glyph quads into bands. ModifyMesh hands the mesh of an active
 * effect to BuildBands, which reads it as a stream of triangles, empties it and writes thirty
 * vertices back for each quad. TintVertex colours the four corners and LerpVertex makes the eight
 * points between them; triangles are then laid over the new vertices in order.
 */
#include "framework/presentation/TextVerticalGradientThreeColor.h"

#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/ui/UiFieldJson.h"
#include "engine/ui/VertexHelper.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::TextVerticalGradientThreeColor, type) {
    using T = TextVerticalGradientThreeColor;
    type.Base<engine::Component>()
        .Field("MultiplyTextColor", &T::MultiplyTextColor)
        .Field("centerPoint", &T::centerPoint);
    engine::ui_fields::Value(type, "colorTop", &T::colorTop);
    engine::ui_fields::Value(type, "colorCenterTop", &T::colorCenterTop);
    engine::ui_fields::Value(type, "colorCenter", &T::colorCenter);
    engine::ui_fields::Value(type, "colorBottomTop", &T::colorBottomTop);
    engine::ui_fields::Value(type, "colorBottom", &T::colorBottom);
}

void TextVerticalGradientThreeColor::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) {
        return;
    }
    BuildBands(vh);
}

engine::Color32 TextVerticalGradientThreeColor::Multiply(engine::Color32 a, engine::Color32 b) {
    const auto product = [](std::uint8_t x, std::uint8_t y) {
        // The product is taken as int, so 255 * 255 = 65025 fits; the shift makes it 254, so even
        // white times white comes out slightly darker.
        return static_cast<std::uint8_t>((x * y) >> 8);
    };
    return {product(a.r, b.r), product(a.g, b.g), product(a.b, b.b), product(a.a, b.a)};
}

engine::UIVertex TextVerticalGradientThreeColor::TintVertex(const engine::UIVertex& vertex,
                                                            engine::Color colour) const {
    engine::UIVertex tinted = vertex;
    const engine::Color32 band = engine::Color32::From(colour);
    // BuildBands sends only the corners through here, so MultiplyTextColor has no effect on the
    // inner points, which LerpVertex gives the plain band colour.
    tinted.color = MultiplyTextColor ? Multiply(vertex.color, band) : band;
    return tinted;
}

engine::UIVertex TextVerticalGradientThreeColor::LerpVertex(const engine::UIVertex& top,
                                                            const engine::UIVertex& bottom, float t,
                                                            engine::Color colour) const {
    engine::UIVertex v;
    // t counts up from the bottom: with y from 10 to 20, t = 0.85 lies at 18.5.
    v.position = {top.position.x, bottom.position.y + (top.position.y - bottom.position.y) * t, 0.0f};
    v.uv0 = bottom.uv0 + (top.uv0 - bottom.uv0) * t;
    v.color = engine::Color32::From(colour);
    return v;
}

void TextVerticalGradientThreeColor::BuildBands(engine::VertexHelper& vh) const {
    std::vector<engine::UIVertex> stream;
    stream.reserve(static_cast<std::size_t>(vh.CurrentVertCount()));
    vh.GetUIVertexStream(stream);
    // The stream must be copied out first, since Clear empties the helper; the count used by the
    // triangle loop below then covers new vertices only.
    vh.Clear();
    // A trailing partial group is no whole glyph quad: it is dropped.
    for (std::size_t s = 0; s + 6 <= stream.size(); s += 6) {
        // Six vertices make a quad, as the triangles tl, tr, br and br, bl, tl; entries 2 and 5
        // repeat corners and are skipped.
        const engine::UIVertex& tl = stream[s];
        const engine::UIVertex& tr = stream[s + 1];
        const engine::UIVertex& br = stream[s + 3];
        const engine::UIVertex& bl = stream[s + 4];
        const engine::UIVertex cTL = TintVertex(tl, colorTop);
        const engine::UIVertex cTR = TintVertex(tr, colorTop);
        const engine::UIVertex cBR = TintVertex(br, colorBottom);
        const engine::UIVertex cBL = TintVertex(bl, colorBottom);
        // Same colour as the top corners, so without MultiplyTextColor the top band is flat and
        // the fades start below it.
        const engine::UIVertex l85 = LerpVertex(tl, bl, 0.85f, colorTop);
        const engine::UIVertex r85 = LerpVertex(tr, br, 0.85f, colorTop);
        const engine::UIVertex l50 = LerpVertex(tl, bl, 0.5f, colorCenterTop);
        const engine::UIVertex r50 = LerpVertex(tr, br, 0.5f, colorCenterTop);
        const engine::UIVertex l30 = LerpVertex(tl, bl, 0.3f, colorCenter);
        const engine::UIVertex r30 = LerpVertex(tr, br, 0.3f, colorCenter);
        const engine::UIVertex l10 = LerpVertex(tl, bl, 0.1f, colorBottomTop);
        const engine::UIVertex r10 = LerpVertex(tr, br, 0.1f, colorBottomTop);
        for (const engine::UIVertex* v : {&cTL, &cTR, &r85, &r85, &l85, &cTL,  //
                                          &l85, &r85, &r50, &r50, &l50, &l85,  //
                                          &l50, &r50, &r30, &r30, &l30, &l50,  //
                                          &l30, &r30, &r10, &r10, &l10, &l30,  //
                                          &l10, &r10, &cBR, &cBR, &cBL, &l10}) {
            vh.AddVert(*v);
        }
    }
    for (int k = 0; k < vh.CurrentVertCount(); k += 30) {
        // Ten triangles per quad, each with three vertices of its own: in the second quad (k = 30)
        // j = 2 gives 36, 37, 38.
        for (int j = 0; j < 10; ++j) {
            vh.AddTriangle(k + 3 * j, k + 3 * j + 1, k + 3 * j + 2);
        }
    }
}

}  // namespace GameFramework
