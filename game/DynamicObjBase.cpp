/*
 * Keeps a height-triggered object out of sight until the character comes near. Awake hides it and
 * hands it to PlayerControl; Validate then decides from the height difference, with isShow
 * remembering that the one showing has been used.
 */
#include "game/DynamicObjBase.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/PlayerControl.h"

TOWER_REGISTER_TYPE(GameName::DynamicObjBase, type) {
    type.Base<engine::Component>().Field("isShow", &GameName::DynamicObjBase::isShow);
}

namespace GameName {

void DynamicObjBase::Awake() {
    GetObject()->SetActive(false);
    PlayerControl::I()->RegisterDynamicObj(this);
}

void DynamicObjBase::Validate(float playerY) {
    // Positive when the object is above the character. At y -20 it stays hidden for a character at
    // 0 (-20), shows at -6 (-14) and hides at -31 (11).
    const float d = GetTransform()->Position().y - playerY;
    if (d <= -kShowBelow) {
        return;
    }
    if (!isShow) {
        isShow = true;
        GetObject()->SetActive(true);
    }
    if (d > kHideAbove) {
        GetObject()->SetActive(false);
    }
}

}  // namespace GameName
