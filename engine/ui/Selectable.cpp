/*
 * Reduces the pointer, selection and interactable flags of a control to one state and tints a
 * graphic to match. The event handlers and setters change their own field and then call
 * UpdateState, the one place where state_ and the tint are worked out. Selection takes a detour:
 * Select only asks the EventSystem, and hasSelection_ follows when OnSelect or OnDeselect arrives.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {

// Fills in the object's own graphic only when none was assigned.
void Selectable::Awake() {
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    UpdateState();
}

void Selectable::OnDisable() {
    // A disabled control may not get the matching up or exit event, so a press or hover must not
    // survive until it is enabled again.
    pointerDown_ = false;
    pointerInside_ = false;
    // Gives up the selection if this object holds it, unless a selection change is already
    // running, which must not be nested.
    if (EventSystem::CurrentSelectedGameObject() == GetObject() && !EventSystem::AlreadySelecting()) {
        EventSystem::SetSelectedGameObject(nullptr);
    }
    // Cleared directly as well, since the branch above may have been skipped. With all three flags
    // down, UpdateState can only give Normal or Disabled.
    hasSelection_ = false;
    UpdateState();
}

void Selectable::SetInteractable(bool interactable) {
    // Set before the deselection, so an OnDeselect it triggers already sees the new value. The
    // pointer flags stay, so a control made interactable again under the pointer can highlight at
    // once.
    interactable_ = interactable;
    if (!interactable && EventSystem::CurrentSelectedGameObject() == GetObject() &&
        !EventSystem::AlreadySelecting()) {
        EventSystem::SetSelectedGameObject(nullptr);
    }
    UpdateState();
}

// Asks the canvas groups afresh at each call, whereas state_ holds what the last UpdateState
// found.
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
        // Selecting runs handlers that may destroy this control. The Ref then tests false, and no
        // member may be touched after that.
        const Ref<Selectable> self(this);
        Select();
        if (!self) {
            return;
        }
    }
    // Recorded even when not interactable: UpdateState shows Disabled first, but the press counts
    // if the control becomes interactable while still held.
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

// Leaves pointerDown_ alone, so a control pressed and then left still shows Pressed until the
// button is released.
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

// The order of the tests is the priority. A hovered control that is pressed shows Pressed, then
// Selected on release because the press selected it, and Highlighted only once the selection goes
// elsewhere.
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
    // state_ is already set by now, so it stays correct without a graphic or with another
    // transition.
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
    // The multiplier scales alpha too, and each channel is capped at 1: with 2, a channel of 0.3
    // becomes 0.6 and one of 0.7 becomes 1.
    const float m = colors_.colorMultiplier;
    graphic->SetTint({std::min(1.0f, tint.r * m), std::min(1.0f, tint.g * m), std::min(1.0f, tint.b * m),
                      std::min(1.0f, tint.a * m)});
}

struct SelectableFields {
    static void Describe(TypeBuilder<Selectable>& type) {
        type.Base<UIBehaviour>();
        ui_fields::Value(type, "interactable", &Selectable::interactable_);
        type.Field("targetGraphic", &Selectable::targetGraphic_);
        ui_fields::Value(type, "transition", &Selectable::transition_);
        type.Field(
            "colors", typeid(ColorBlock),
            [](const Selectable& s) -> nlohmann::json {
                const ColorBlock& c = s.colors_;
                return {{"normalColor", ui_fields::ToJson(c.normalColor)},
                        {"highlightedColor", ui_fields::ToJson(c.highlightedColor)},
                        {"pressedColor", ui_fields::ToJson(c.pressedColor)},
                        {"selectedColor", ui_fields::ToJson(c.selectedColor)},
                        {"disabledColor", ui_fields::ToJson(c.disabledColor)},
                        {"colorMultiplier", c.colorMultiplier}};
            },
            [](Selectable& s, const nlohmann::json& json) {
                if (!json.is_object()) {
                    return false;
                }
                // Works on a copy, so a malformed member rejects the whole object and leaves the
                // colours as they were. Starting from the current values lets absent members keep
                // theirs.
                ColorBlock c = s.colors_;
                const std::pair<const char*, Color*> colors[] = {{"normalColor", &c.normalColor},
                                                                 {"highlightedColor", &c.highlightedColor},
                                                                 {"pressedColor", &c.pressedColor},
                                                                 {"selectedColor", &c.selectedColor},
                                                                 {"disabledColor", &c.disabledColor}};
                for (const auto& [name, color] : colors) {
                    const nlohmann::json* value = asset_json::Member(json, name);
                    if (value && !ui_fields::FromJson(*value, *color)) {
                        return false;
                    }
                }
                const nlohmann::json* multiplier = asset_json::Member(json, "colorMultiplier");
                if (multiplier && !ui_fields::FromJson(*multiplier, c.colorMultiplier)) {
                    return false;
                }
                // Stores the colours without touching the graphic; the tint follows at the next
                // UpdateState, such as the one in OnEnable.
                s.colors_ = c;
                return true;
            });
    }
};

TOWER_REGISTER_TYPE(engine::Selectable, type) {
    SelectableFields::Describe(type);
}

}  // namespace engine
