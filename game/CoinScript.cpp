#include "game/CoinScript.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::CoinScript, type) {
    type.Base<engine::Component>()
        .Field("EatenEffect", &GameName::CoinScript::EatenEffect)
        .Field("JBObject", &GameName::CoinScript::JBObject);
}

namespace GameName {

void CoinScript::Awake() {
    boxCollider = GetComponent<engine::BoxCollider>();
    if (boxCollider) {
        boxCollider_center = boxCollider->Center();
    }
    if (JBObject) {
        JBObject_local_pos = JBObject->GetTransform()->LocalPosition();
    }
    if (EatenEffect) {
        EatenEffect_local_pos = EatenEffect->GetTransform()->LocalPosition();
    }
}

void CoinScript::Init() {
    Added = false;
    t = 0.0f;
    FlyToward = nullptr;
    if (boxCollider) {
        boxCollider->SetEnabled(true);
        boxCollider->SetCenter(boxCollider_center);
    }
    if (EatenEffect) {
        EatenEffect->SetActive(false);
        EatenEffect->GetTransform()->SetLocalPosition(EatenEffect_local_pos);
    }
    if (JBObject) {
        JBObject->SetActive(true);
        JBObject->GetTransform()->SetLocalPosition(JBObject_local_pos);
    }
}

}  // namespace GameName
