/*
 * Turns a left click into the onClick event, ignoring other mouse buttons and clicks while
 * inactive or not interactable.
 */
#include "engine/ui/Button.h"
#include "engine/TypeRegistry.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        !IsInteractable()) {
        return;
    }
    onClick_.Invoke();
}

TOWER_REGISTER_TYPE(engine::Button, type) {
    type.Base<Selectable>();
}

}  // namespace engine
