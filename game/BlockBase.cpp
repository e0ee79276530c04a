#include "game/BlockBase.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "game/BlockPanel.h"

TOWER_REGISTER_TYPE(GameName::BlockBase, type) {
    type.Base<engine::Component>()
        .Field("exBoxCollider", &GameName::BlockBase::exBoxCollider)
        .Field("block_panel", &GameName::BlockBase::block_panel)
        .Field("m_rigidbody", &GameName::BlockBase::m_rigidbody)
        .Field("m_collider", &GameName::BlockBase::m_collider);
}
TOWER_REGISTER_TYPE(GameName::NormalBlockScript, type) {
    type.Base<GameName::BlockBase>();
}
TOWER_REGISTER_TYPE(GameName::BarrierBlockScript, type) {
    type.Base<GameName::BlockBase>();
}
TOWER_REGISTER_TYPE(GameName::PriceBlockScript, type) {
    type.Base<GameName::BlockBase>()
        .Field("point1", &GameName::PriceBlockScript::point1)
        .Field("point2", &GameName::PriceBlockScript::point2)
        .Field("point3", &GameName::PriceBlockScript::point3)
        .Field("CoinRewardNum", &GameName::PriceBlockScript::CoinRewardNum)
        .Field("numberGo", &GameName::PriceBlockScript::numberGo);
}

namespace GameName {

void BlockBase::Init() {
    if (m_rigidbody) {
        m_rigidbody->SetUseGravity(false);
        m_rigidbody->SetKinematic(true);
    }
    if (m_collider) {
        m_collider->SetEnabled(false);
    }
    if (exBoxCollider) {
        exBoxCollider->SetEnabled(false);
    }
    OnInit();
}

void NormalBlockScript::OnAwake() {
    m_animation = GetComponent<engine::Animation>();
}

void BarrierBlockScript::OnInit() {
    engine::Transform* transform = GetTransform();
    if (transform->ChildCount() == 0) {
        return;
    }
    engine::Transform* body = transform->GetChild(0);
    body->SetLocalScale(body->Name() == "small" ? engine::Vec3(1, 1, 1) : engine::Vec3(1.2f, 2, 1.2f));
}

void PriceBlockScript::OnAwake() {
    block_panel = GetComponentInParent<BlockPanel>(true);
}

}  // namespace GameName
