/*
 * Forwards a panel contact to BlockPanel if that class has the operation, and answers zero coins
 * for an end present.
 */
#include "game/PlayerControlLinks.h"

#include "game/BlockPanel.h"

namespace GameName::PlayerControlLinks {
namespace {

template <class Panel>
void Approach(Panel& panel) {
    // Within a template a missing member makes this false; elsewhere it would not compile.
    if constexpr (requires { panel.OnPlayerApproachPanel(); }) {
        panel.OnPlayerApproachPanel();
    }
}

}  // namespace

void OnPlayerApproachPanel(BlockPanel* panel) {
    if (panel != nullptr) {
        Approach(*panel);
    }
}

std::int32_t EndingPresentGold(engine::SceneObject* /*present*/) {
    return 0;
}

}  // namespace GameName::PlayerControlLinks
