#pragma once

#include "engine/Animator.h"

namespace GameName {

// On the body animator's state that may roll: entering it sets the trigger "fangun" when the
// tuning value OpenRoll is 1.
class ShiftBehaviour final : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace GameName
