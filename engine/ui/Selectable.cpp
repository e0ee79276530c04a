#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    UpdateState();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    if (EventSystem::CurrentSelectedGameObject() == GetObject() && !EventSystem::AlreadySelecting()) {
        EventSystem::SetSelectedGameObject(nullptr);
    }
    hasSelection_ = false;
    UpdateState();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable && EventSystem::CurrentSelectedGameObject() == GetObject() &&
        !EventSystem::AlreadySelecting()) {
        EventSystem::SetSelectedGameObject(nullptr);
    }
    UpdateState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(*GetObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    UpdateState();
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    UpdateState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    UpdateState();
}

void Selectable::Select() {
    if (!EventSystem::AlreadySelecting()) {
        EventSystem::SetSelectedGameObject(GetObject());
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    if (IsInteractable()) {
        const Ref<Selectable> self(this);
        Select();
        if (!self) {
            return;
        }
    }
    pointerDown_ = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    pointerDown_ = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    pointerInside_ = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    pointerInside_ = false;
    UpdateState();
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    hasSelection_ = true;
    UpdateState();
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    hasSelection_ = false;
    UpdateState();
}

void Selectable::UpdateState() {
    if (!IsInteractable()) {
        state_ = SelectionState::Disabled;
    } else if (pointerDown_) {
        state_ = SelectionState::Pressed;
    } else if (hasSelection_) {
        state_ = SelectionState::Selected;
    } else if (pointerInside_) {
        state_ = SelectionState::Highlighted;
    } else {
        state_ = SelectionState::Normal;
    }
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic || transition_ != Transition::ColorTint) {
        return;
    }
    Color tint = colors_.normalColor;
    switch (state_) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    const float m = colors_.colorMultiplier;
    graphic->SetTint({std::min(1.0f, tint.r * m), std::min(1.0f, tint.g * m), std::min(1.0f, tint.b * m),
                      std::min(1.0f, tint.a * m)});
}

}  // namespace engine
