#include "engine/ui/Graphic.h"

#include "engine/Material.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChange.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

std::shared_ptr<Material>& DefaultMaterialSlot() {
    static std::shared_ptr<Material> material;
    return material;
}

}  // namespace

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

void Graphic::SetRaycastTarget(bool target) {
    raycastTarget_ = target;
    UiChange::Note();
}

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

void Graphic::Awake() {
    RectTransform::Require(GetObject());
}

void Graphic::OnEnable() {
    UiChange::Note();
}

void Graphic::OnDisable() {
    UiChange::Note();
}

TOWER_REGISTER_RESET(
    EngineUiDefaultMaterial, [] { DefaultMaterialSlot().reset(); }, ResetRegistry::kEnginePhase)

struct GraphicFields {
    static void Describe(TypeBuilder<Graphic>& type) {
        type.Base<UIBehaviour>();
        ui_fields::Value(type, "color", &Graphic::color_);
        ui_fields::Value(type, "raycastTarget", &Graphic::raycastTarget_);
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
