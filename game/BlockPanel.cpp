#include "game/BlockPanel.h"

#include "engine/TypeRegistry.h"
#include "game/BlockBase.h"
#include "game/CoinScript.h"
#include "game/HamburgerScript.h"

TOWER_REGISTER_TYPE(GameName::BlockPanel, type) {
    using GameName::BlockPanel;
    type.Base<engine::Component>()
        .Field("isGenerated", &BlockPanel::isGenerated)
        .Field("checkDistance", &BlockPanel::checkDistance)
        .Field("blockBase_list", &BlockPanel::blockBase_list)
        .Field("Passed", &BlockPanel::Passed)
        .Field("IsNormalAndBarrierParent", &BlockPanel::IsNormalAndBarrierParent)
        .Field("playerApproach", &BlockPanel::playerApproach)
        .Field("regularPass", &BlockPanel::regularPass)
        .Field("panelIdx", &BlockPanel::panelIdx)
        .Field("coinScripts", &BlockPanel::coinScripts)
        .Field("hamburgerScripts", &BlockPanel::hamburgerScripts)
        .Field("tweenTransList", &BlockPanel::tweenTransList)
        .Field("tweenRot", &BlockPanel::tweenRot);
}

namespace GameName {

void BlockPanel::DoRotTween() {
    if (tweenTransList.empty()) {
        return;
    }
    for (const engine::Ref<engine::Transform>& block : tweenTransList) {
        startAngleList.push_back(block ? block->LocalEulerAngles() : engine::Vec3());
    }
}

}  // namespace GameName
