#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; without switch-off allowed, the one that is on cannot be
// turned off by itself.
class ToggleGroup final : public UIBehaviour {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Every toggle off (also when switch-off is not allowed).
    void SetAllTogglesOff(bool notify = true);

private:
    friend struct ToggleGroupFields;
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool notify);
    std::vector<Toggle*> LiveToggles() const;

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
