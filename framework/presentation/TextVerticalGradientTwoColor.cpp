/*
 * Lays one vertical gradient over a whole graphic rather than over each glyph. ModifyMesh copies
 * the vertices out, finds the lowest and highest y, turns each vertex's height into a fraction
 * from 0 to 1 and writes the vertex back with the colour ColorAt gives for it. The two JSON
 * helpers save and load the colours as arrays of four channels.
 */
#include "framework/presentation/TextVerticalGradientTwoColor.h"

#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/ui/VertexHelper.h"

namespace GameFramework {

namespace {

nlohmann::json ColorJson(engine::Color32 c) {
    return {c.r, c.g, c.b, c.a};
}

bool SetColor(engine::Color32& c, const nlohmann::json& json) {
    if (!json.is_array() || json.size() != 4) {
        return false;
    }
    // Channels are collected first, so a bad entry leaves c as it was: [255, 128, 0, 300] fails at
    // the last value and changes nothing.
    std::uint8_t channels[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!json[i].is_number_integer() || json[i].get<int>() < 0 || json[i].get<int>() > 255) {
            return false;
        }
        channels[i] = static_cast<std::uint8_t>(json[i].get<int>());
    }
    c = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::TextVerticalGradientTwoColor, type) {
    using T = TextVerticalGradientTwoColor;
    type.Base<engine::Component>()
        .Field(
            "topColor", typeid(engine::Color32), [](const T& g) { return ColorJson(g.topColor); },
            [](T& g, const nlohmann::json& v) { return SetColor(g.topColor, v); })
        .Field(
            "bottomColor", typeid(engine::Color32), [](const T& g) { return ColorJson(g.bottomColor); },
            [](T& g, const nlohmann::json& v) { return SetColor(g.bottomColor, v); })
        .Field("center", &T::center);
}

void TextVerticalGradientTwoColor::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) {
        return;
    }
    const int n = vh.CurrentVertCount();
    // Without a vertex, vertices[0] below would not exist.
    if (n == 0) {
        return;
    }
    std::vector<engine::UIVertex> vertices(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(vertices[static_cast<std::size_t>(i)], i);
    }
    float top = vertices[0].position.y;
    float bottom = top;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const float y = vertices[i].position.y;
        if (y > top) {
            top = y;
        } else if (y < bottom) {
            bottom = y;
        }
    }
    // A graphic without height has no fraction to speak of: all of it takes the bottom end.
    const float height = top - bottom;
    for (int i = 0; i < n; ++i) {
        engine::UIVertex& v = vertices[static_cast<std::size_t>(i)];
        // With y from 10 to 30, a vertex at 15 gets (15 - 10) / 20 = 0.25.
        const float t = height > 0.0f ? (v.position.y - bottom) / height : 0.0f;
        v.color = ColorAt(bottomColor, topColor, t);
        vh.SetUIVertex(v, i);
    }
}

engine::Color32 TextVerticalGradientTwoColor::ColorAt(engine::Color32 bottom, engine::Color32 top,
                                                      float t) const {
    if (center == 0.0f) {
        return bottom;
    }
    if (center == 1.0f) {
        return top;
    }
    const engine::Color32 mid = engine::Color32::Lerp(bottomColor, topColor, 0.5f);
    if (t < center) {
        // Below center the fraction is stretched so that mid is reached exactly there: t = 0.25
        // with center 0.5 gives 0.5, halfway from bottomColor to mid.
        return engine::Color32::Lerp(bottomColor, mid, t / center);
    }
    // With center 0.5, t = 0.75 gives 0.25 / 0.5 = 0.5, halfway from mid to topColor.
    return engine::Color32::Lerp(mid, topColor, (t - center) / (1.0f - center));
}

}  // namespace GameFramework
