#include "game/HamburgerScript.h"

#include "engine/Collider.h"
#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::HamburgerScript, type) {
    type.Base<engine::Component>()
        .Field("isSuperBigHamburger", &GameName::HamburgerScript::isSuperBigHamburger)
        .Field("EatenEffect", &GameName::HamburgerScript::EatenEffect)
        .Field("HBObject", &GameName::HamburgerScript::HBObject);
}

namespace GameName {

void HamburgerScript::Init() {
    GetObject()->SetTag("hb");
    if (auto* collider = GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(true);
    }
    if (EatenEffect) {
        EatenEffect->SetActive(false);
    }
    if (HBObject) {
        HBObject->SetActive(true);
    }
}

}  // namespace GameName
