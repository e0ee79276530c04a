/*
 * Turns a rectangle, a colour and a material slot into something a canvas can draw. RebuildMesh
 * fills a mesh through OnPopulateMesh and passes it to the object's mesh effects, while material
 * requests go from GetMaterial to StencilMaterialFor, which swaps in a stencil-testing material
 * when masks lie above. The stencil depth is cached against the global transform and UI revisions,
 * so a change in the tree takes effect at the next material request.
 */
#include "engine/ui/Graphic.h"

#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChange.h"
#include "engine/ui/UiFieldJson.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {

std::shared_ptr<Material>& DefaultMaterialSlot() {
    static std::shared_ptr<Material> material;
    return material;
}

}  // namespace

// Made again on the first request after a reset. The reference is to the slot itself, so a caller
// that must keep the material across a reset copies the pointer.
const std::shared_ptr<Material>& Graphic::DefaultMaterial() {
    std::shared_ptr<Material>& slot = DefaultMaterialSlot();
    if (!slot) {
        slot = std::make_shared<Material>("Default UI Material", "UI/Default");
    }
    return slot;
}

std::shared_ptr<Material> Graphic::GetMaterial() const {
    return material_ ? material_ : DefaultMaterial();
}

// The note makes raycasters rebuild their cached target lists, which were filtered by the old
// flag.
void Graphic::SetRaycastTarget(bool target) {
    raycastTarget_ = target;
    UiChange::Note();
}

// The canvas and group alphas scale the alpha channel only: colour alpha 0.5, tint alpha 1, canvas
// alpha 0.5 and group alpha 0.5 give 0.125.
Color Graphic::DrawColor() const {
    const float groupAlpha = CanvasGroup::GroupAlpha(*GetObject());
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * canvasAlpha_ * groupAlpha};
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(GetObject());
}

bool Graphic::IsRaycastLocationValid(Vec2 /*screen*/, const Camera* /*camera*/) const {
    return true;
}

void Graphic::RebuildMesh(VertexHelper& vh) {
    // Cleared first so that vertices of the last build do not pile up. Each effect then sees the
    // mesh as the one before it left it.
    vh.Clear();
    OnPopulateMesh(vh);
    for (BaseMeshEffect* effect : GetObject()->GetComponents<BaseMeshEffect>()) {
        effect->ModifyMesh(vh);
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rect = GetRectTransform();
    if (!rect) {
        return;
    }
    const Rect r = rect->GetRect();
    UIVertex quad[4];
    // Goes round from the minimum corner by way of maximum y, so uv0 below comes out as (0,0),
    // (0,1), (1,1), (1,0).
    const Vec2 corners[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = {corners[i].x, corners[i].y, 0.0f};
        quad[i].color = Color32::From(color_);
        quad[i].uv0 = {i >= 2 ? 1.0f : 0.0f, i == 1 || i == 2 ? 1.0f : 0.0f};
    }
    vh.AddUIVertexQuad(quad);
}

void Graphic::SetMaskable(bool maskable) {
    if (maskable_ != maskable) {
        maskable_ = maskable;
        stencilDirty_ = true;
    }
}

bool Graphic::StencilDirty() const {
    return stencilDirty_ || stencilRevision_[0] != Transform::Revision() ||
           stencilRevision_[1] != UiChange::Revision();
}

std::shared_ptr<Material> Graphic::GetModifiedMaterial(const std::shared_ptr<Material>& base) {
    return StencilMaterialFor(base, CompareFunction::Equal);
}

std::shared_ptr<Material> Graphic::StencilMaterialFor(const std::shared_ptr<Material>& base,
                                                      CompareFunction compare) {
    // Kept before the flag is cleared, because the error below is logged only by a call that
    // worked the depth out again.
    const bool recalculated = StencilDirty();
    if (recalculated) {
        const Transform* stop = FindRootSortOverrideCanvas(GetObject());
        stencilDepth_ = maskable_ ? GetStencilDepth(GetTransform(), stop) : 0;
        stencilRevision_[0] = Transform::Revision();
        stencilRevision_[1] = UiChange::Revision();
        stencilDirty_ = false;
    }
    const Mask* ownMask = GetComponent<Mask>();
    if (stencilDepth_ < 1 || (ownMask && ownMask->IsActiveAndEnabled())) {
        return base;
    }
    if (stencilDepth_ > kMaxStencilDepth) {
        // Once per change of the tree, not at every draw.
        if (recalculated) {
            Log::Error("Graphic " + GetObject()->Name() + ": masks " + std::to_string(stencilDepth_) +
                       " deep do not fit the 8-bit stencil");
        }
        StencilMaterial::Remove(maskMaterial_);
        maskMaterial_.reset();
        return base;
    }
    // One bit for each mask level: depth 3 gives 7, and the deepest allowed, 8, gives 255, which
    // still fits the byte.
    const auto id = static_cast<std::uint8_t>((1 << stencilDepth_) - 1);
    StencilState state;
    state.reference = id;
    state.operation = StencilOp::Keep;
    state.compare = compare;
    state.colorWriteMask = kColorWriteAll;
    state.readMask = id;
    state.writeMask = 0;
    // The new material is taken before the old one is given up, so that when both are the same
    // cached one it is not let go in between.
    std::shared_ptr<Material> masked = StencilMaterial::Add(base, state);
    StencilMaterial::Remove(maskMaterial_);
    maskMaterial_ = masked;
    return maskMaterial_;
}

// The walk starts at the parent, so a mask on the object itself does not count, while one on
// `stopAfter` does. A null `stopAfter`, as for a graphic outside every canvas, gives 0.
int Graphic::GetStencilDepth(const Transform* transform, const Transform* stopAfter) {
    int depth = 0;
    if (!transform || !stopAfter) {
        return depth;
    }
    for (const Transform* t = transform->Parent(); t; t = t->Parent()) {
        const Mask* mask = t->GetObject()->GetComponent<Mask>();
        if (mask && mask->IsActiveAndEnabled()) {
            ++depth;
        }
        if (t == stopAfter) {
            break;
        }
    }
    return depth;
}

const Transform* Graphic::FindRootSortOverrideCanvas(const SceneObject* object) {
    const Canvas* canvas = Canvas::Of(object);
    const Canvas* sorting = canvas ? canvas->SortingCanvas() : nullptr;
    return sorting ? sorting->GetTransform() : nullptr;
}

void Graphic::Awake() {
    RectTransform::Require(GetObject());
}

void Graphic::OnEnable() {
    stencilDirty_ = true;
    UiChange::Note();
}

// Gives up the stencil material held for this graphic. The dirty flag makes the next material
// request work the depth out afresh.
void Graphic::OnDisable() {
    StencilMaterial::Remove(maskMaterial_);
    maskMaterial_.reset();
    stencilDirty_ = true;
    UiChange::Note();
}

// Empties the slot at a reset; graphics that hold no material of their own pick up the new default
// by themselves, since GetMaterial asks each time.
TOWER_REGISTER_RESET(
    EngineUiDefaultMaterial, [] { DefaultMaterialSlot().reset(); }, ResetRegistry::kEnginePhase)

struct GraphicFields {
    static void Describe(TypeBuilder<Graphic>& type) {
        type.Base<UIBehaviour>();
        ui_fields::Value(type, "color", &Graphic::color_);
        ui_fields::Value(type, "raycastTarget", &Graphic::raycastTarget_);
        ui_fields::Value(type, "maskable", &Graphic::maskable_);
        type.Field("material", &Graphic::material_);
    }
};

TOWER_REGISTER_TYPE(engine::UIBehaviour, type) {
    type.Base<Component>();
}

TOWER_REGISTER_TYPE(engine::Graphic, type) {
    GraphicFields::Describe(type);
}

}  // namespace engine
