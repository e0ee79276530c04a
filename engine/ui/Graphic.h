#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;

// Something a canvas draws in its object's rectangle: a colour, one material slot and whether
// the pointer can hit it. It belongs to the nearest enabled canvas above it (or on its object);
// outside every canvas it is neither drawn nor hit.
class Graphic : public UIBehaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Only raycast targets take pointer events.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target);

    // The material set on it, or the default UI material when none is.
    std::shared_ptr<Material> GetMaterial() const;
    // Null gives back the default.
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    bool HasOwnMaterial() const { return material_ != nullptr; }
    // The one material every graphic without its own shares.
    static const std::shared_ptr<Material>& DefaultMaterial();

    // A tint over the colour that selectable controls set to show their state.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // An alpha the canvas draws it with apart from its colour (a toggle's checkmark fading out);
    // hits do not depend on it.
    float CanvasAlpha() const { return canvasAlpha_; }
    void SetCanvasAlpha(float alpha) { canvasAlpha_ = alpha; }
    // Colour times tint, times the canvas alpha and the alpha of the canvas groups above it.
    Color DrawColor() const;

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Whether a screen point that lies in the rectangle really hits (an image's alpha test).
    virtual bool IsRaycastLocationValid(Vec2 screen, const Camera* camera) const;
    // Sizes the rectangle to the graphic's content, where it has a natural size.
    virtual void SetNativeSize() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct GraphicFields;
    Color color_ = Color::White();
    Color tint_ = Color::White();
    float canvasAlpha_ = 1.0f;
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
