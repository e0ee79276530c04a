#pragma once

#include "engine/Component.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

// Limits what is below its object, drawing and pointer hits alike, to its object's rectangle.
// Mask clips by its object's graphic (drawn or not, as ShowMaskGraphic says); RectMask2D clips by
// the rectangle alone and needs no graphic. For hits both clip to the rectangle.
class Mask final : public UIBehaviour {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct MaskFields;
    bool showMaskGraphic_ = true;
};

class RectMask2D final : public UIBehaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
