#pragma once

#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/ui/StencilMaterial.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class Transform;
class VertexHelper;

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

    // Fills `vh` with the graphic's mesh, then lets every mesh effect on its object rewrite it.
    void RebuildMesh(VertexHelper& vh);
    // Set by graphics that fill their mesh the old way; a renderer may take it as a hint.
    bool UseLegacyMeshGeneration() const { return useLegacyMeshGeneration_; }

    // Masks above a maskable graphic limit where it draws.
    bool Maskable() const { return maskable_; }
    void SetMaskable(bool maskable);
    // The material to draw with: the material as the graphic modifies it for the masks above it.
    std::shared_ptr<Material> MaterialForRendering() { return GetModifiedMaterial(GetMaterial()); }
    // The material actually drawn, given the base one. A maskable graphic inside masks draws where
    // the stencil equals the bits of the masks above it.
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base);
    // The stencil depth is worked out again at the next material request.
    void RecalculateMasking() { stencilDirty_ = true; }
    bool StencilDirty() const;
    // The depth found at the last material request (0 outside masks).
    int StoredStencilDepth() const { return stencilDepth_; }
    const std::shared_ptr<Material>& MaskMaterial() const { return maskMaterial_; }

    // Active masks on the objects above `transform`, up to and including `stopAfter`.
    static int GetStencilDepth(const Transform* transform, const Transform* stopAfter);
    // The object of the nearest canvas above `object` that overrides sorting, or of the root canvas.
    static const Transform* FindRootSortOverrideCanvas(const SceneObject* object);
    // An 8-bit stencil holds masks this deep at most.
    static constexpr int kMaxStencilDepth = 8;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The graphic's own mesh: by default one quad over its rectangle in its colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void SetUseLegacyMeshGeneration(bool legacy) { useLegacyMeshGeneration_ = legacy; }
    // Works the stencil depth out again when due and, inside masks without an active mask on the
    // object itself, holds and returns the cached material testing the masks' bits with `compare`
    // and writing none; otherwise gives `base` back. Masks deeper than the stencil holds are refused
    // with an error line.
    std::shared_ptr<Material> StencilMaterialFor(const std::shared_ptr<Material>& base,
                                                 CompareFunction compare);

private:
    friend struct GraphicFields;
    Color color_ = Color::White();
    Color tint_ = Color::White();
    float canvasAlpha_ = 1.0f;
    bool raycastTarget_ = true;
    bool maskable_ = true;
    bool useLegacyMeshGeneration_ = false;
    bool stencilDirty_ = true;
    std::uint64_t stencilRevision_[2] = {0, 0};
    int stencilDepth_ = 0;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Material> maskMaterial_;
};

}  // namespace engine
