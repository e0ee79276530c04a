#pragma once

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace GameFramework {

// Colours the whole graphic from its lowest vertex (bottomColor) through the halfway colour at
// `center` to its highest (topColor), replacing the vertices' own colours.
class TextVerticalGradientTwoColor : public engine::BaseMeshEffect {
public:
    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};
    float center = 0.5f;

    void ModifyMesh(engine::VertexHelper& vh) override;
    engine::Color32 ColorAt(engine::Color32 bottom, engine::Color32 top, float t) const;
};

}  // namespace GameFramework
