#pragma once

#include "engine/Color.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace GameFramework {

// Splits every glyph quad of a text into five stacked bands at fixed heights (0.85, 0.5, 0.3, 0.1
// of the glyph up from its bottom), coloured top to bottom; the corners may keep the text colour.
class TextVerticalGradientThreeColor : public engine::BaseMeshEffect {
public:
    engine::Color colorTop = engine::Color::Red();
    engine::Color colorCenterTop = engine::Color::Red();
    engine::Color colorCenter = engine::Color::Blue();
    engine::Color colorBottomTop = engine::Color::Red();
    engine::Color colorBottom = engine::Color::Green();
    bool MultiplyTextColor = false;
    float centerPoint = 0.3f;

    void ModifyMesh(engine::VertexHelper& vh) override;

    // Per channel floor(a * b / 256).
    static engine::Color32 Multiply(engine::Color32 a, engine::Color32 b);
    engine::UIVertex TintVertex(const engine::UIVertex& vertex, engine::Color colour) const;
    engine::UIVertex LerpVertex(const engine::UIVertex& top, const engine::UIVertex& bottom, float t,
                                engine::Color colour) const;
    void BuildBands(engine::VertexHelper& vh) const;
};

}  // namespace GameFramework
