#include "game/ShiftBehaviour.h"

#include "engine/TypeRegistry.h"
#include "game/ConfigMgr.h"

TOWER_REGISTER_TYPE(GameName::ShiftBehaviour, type) {
    type.Base<engine::StateMachineBehaviour>();
}

namespace GameName {

void ShiftBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig;
    if (setting && setting->OpenRoll == 1) {
        animator.SetTrigger("fangun");
    }
}

}  // namespace GameName
