#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// A copy of its object's graphic drawn behind it, offset and in another colour. The renderer
// reads these settings; disabling the component removes the effect.
class Shadow : public UIBehaviour {
public:
    Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color color) { effectColor_ = color; }
    // In canvas units; y up.
    Vec2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vec2 distance) { effectDistance_ = distance; }
    // The copy's alpha is multiplied by the graphic's own.
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool use) { useGraphicAlpha_ = use; }

private:
    friend struct ShadowFields;
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

// Four shadow copies, one to each diagonal, which outline the graphic.
class Outline final : public Shadow {};

}  // namespace engine
