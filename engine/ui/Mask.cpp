/*
 * Reports masks being switched on or off through UiChange::Note, so that users of
 * UiChange::Revision can notice that clipping has changed. It also registers both mask types,
 * along with Shadow and Outline, whose registration lives here too.
 */
#include "engine/ui/Mask.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiChange.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {

void Mask::OnEnable() {
    UiChange::Note();
}

void Mask::OnDisable() {
    UiChange::Note();
}

void RectMask2D::OnEnable() {
    UiChange::Note();
}

void RectMask2D::OnDisable() {
    UiChange::Note();
}

struct MaskFields {
    static void Describe(TypeBuilder<Mask>& type) {
        type.Base<UIBehaviour>();
        ui_fields::Value(type, "showMaskGraphic", &Mask::showMaskGraphic_);
    }
};

TOWER_REGISTER_TYPE(engine::Mask, type) {
    MaskFields::Describe(type);
}

// No fields of its own, so only the base is named; Outline below does the same with Shadow.
TOWER_REGISTER_TYPE(engine::RectMask2D, type) {
    type.Base<UIBehaviour>();
}

struct ShadowFields {
    static void Describe(TypeBuilder<Shadow>& type) {
        type.Base<UIBehaviour>();
        ui_fields::Value(type, "effectColor", &Shadow::effectColor_);
        ui_fields::Value(type, "effectDistance", &Shadow::effectDistance_);
        ui_fields::Value(type, "useGraphicAlpha", &Shadow::useGraphicAlpha_);
    }
};

TOWER_REGISTER_TYPE(engine::Shadow, type) {
    ShadowFields::Describe(type);
}

TOWER_REGISTER_TYPE(engine::Outline, type) {
    type.Base<Shadow>();
}

}  // namespace engine
