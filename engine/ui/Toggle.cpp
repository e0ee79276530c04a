/*
 * Keeps a set of toggles exclusive through calls that run both ways between toggle and group. A
 * state change enters through Set, which updates the graphic, has the group turn the others off
 * through their own Set, and raises the event last. The group knows only toggles that registered
 * while enabled. Since listeners may destroy objects mid-call, both classes recheck a Ref before
 * touching members again.
 */
#include "engine/ui/Toggle.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) {
        group->Register(this);
        // isOn_ may have changed while the toggle was disabled and out of the group, so
        // exclusivity is restored here. Passing false keeps enabling silent: the others go off
        // without raising their events.
        if (isOn_ && group->IsActiveAndEnabled()) {
            group->NotifyToggleOn(this, false);
        }
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) {
        group->Unregister(this);
    }
    Selectable::OnDisable();
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving the old group comes first, so one toggle is not held by two groups. Passing the same
    // group again moves the toggle to the end of its list.
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(this);
    }
    group_ = group;
    // A disabled toggle only stores the group; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (isOn_ && group->IsActiveAndEnabled()) {
            group->NotifyToggleOn(this, true);
        }
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        return;
    }
    ToggleGroup* group = group_.Get();
    // Group rules apply only while both sides are active and enabled; otherwise the toggle changes
    // freely, as if it had no group.
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (grouped && !on && !group->AllowSwitchOff()) {
        // The one that is on stays on until another takes its place.
        return;
    }
    // The state changes before anyone is told, so a listener reading IsOn sees the new value, and
    // setting the same value again returns early. With A on and B clicked, B becomes on, A goes
    // off and raises false, then B raises true.
    isOn_ = on;
    ShowGraphic();
    // Listeners of the other toggles run inside NotifyToggleOn and may destroy this one, hence the
    // check before the event.
    const Ref<Toggle> self(this);
    if (grouped && on) {
        group->NotifyToggleOn(this, notify);
    }
    if (notify && self) {
        onValueChanged_.Invoke(isOn_);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = graphic_.Get()) {
        graphic->SetCanvasAlpha(isOn_ ? 1.0f : 0.0f);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::LiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& ref : toggles_) {
        if (Toggle* toggle = ref.Get()) {
            out.push_back(toggle);
        }
    }
    return out;
}

void ToggleGroup::Register(Toggle* toggle) {
    const Ref<Toggle> ref(toggle);
    for (const Ref<Toggle>& known : toggles_) {
        if (known == ref) {
            return;
        }
    }
    toggles_.push_back(ref);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase(toggles_, Ref<Toggle>(toggle));
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Toggle* toggle : LiveToggles()) {
        if (toggle->IsOn()) {
            return true;
        }
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* toggle : LiveToggles()) {
        if (toggle->IsOn()) {
            out.push_back(toggle);
        }
    }
    return out;
}

// Works on a copy of the list, because listeners may register or unregister toggles during the
// loop.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    const Ref<ToggleGroup> self(this);
    const Ref<Toggle> keep(toggle);
    std::vector<Ref<Toggle>> others;
    for (const Ref<Toggle>& ref : toggles_) {
        if (!(ref == keep)) {
            others.push_back(ref);
        }
    }
    const bool allow = allowSwitchOff_;
    // Without this, Set(false) would refuse to turn the others off in a group that forbids
    // switching off. The previous value returns after the loop, if the group still exists.
    allowSwitchOff_ = true;
    for (const Ref<Toggle>& ref : others) {
        // A listener may have destroyed any of them, or this group.
        if (Toggle* other = ref.Get()) {
            other->Set(false, notify);
        }
    }
    if (self) {
        allowSwitchOff_ = allow;
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    const Ref<ToggleGroup> self(this);
    // Holds registered toggles only, so one that is disabled keeps its state.
    std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& ref : toggles) {
        if (Toggle* toggle = ref.Get()) {
            toggle->Set(false, notify);
        }
    }
    if (self) {
        allowSwitchOff_ = allow;
    }
}

struct ToggleFields {
    static void Describe(TypeBuilder<Toggle>& type) {
        type.Base<Selectable>();
        // Loading writes isOn_ directly, bypassing Set: no event is raised, and the graphic
        // follows at the next ShowGraphic, such as in OnEnable.
        ui_fields::Value(type, "isOn", &Toggle::isOn_);
        type.Field("graphic", &Toggle::graphic_);
        type.Field("group", &Toggle::group_);
    }
};

TOWER_REGISTER_TYPE(engine::Toggle, type) {
    ToggleFields::Describe(type);
}

struct ToggleGroupFields {
    static void Describe(TypeBuilder<ToggleGroup>& type) {
        type.Base<UIBehaviour>();
        ui_fields::Value(type, "allowSwitchOff", &ToggleGroup::allowSwitchOff_);
    }
};

TOWER_REGISTER_TYPE(engine::ToggleGroup, type) {
    ToggleGroupFields::Describe(type);
}

}  // namespace engine
