/*
 * Bursts the present once when an object tagged "Player" reaches it, by collision or by trigger.
 * Both callbacks end in OnPlayerHit, which swaps the body for the effect; AddGold is registered
 * here but not read.
 */
#include "game/EndingLiwuScript.h"

#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::EndingLiwuScript, type) {
    using GameName::EndingLiwuScript;
    type.Base<GameName::DynamicObjBase>()
        .Field("RushEffect", &EndingLiwuScript::RushEffect)
        .Field("Present", &EndingLiwuScript::Present)
        .Field("AddGold", &EndingLiwuScript::AddGold);
}

namespace GameName {

void EndingLiwuScript::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.object && collision.object->CompareTag("Player")) {
        OnPlayerHit();
    }
}

void EndingLiwuScript::OnTriggerEnter(engine::Collider* other) {
    if (other && other->GetObject()->CompareTag("Player")) {
        OnPlayerHit();
    }
}

void EndingLiwuScript::OnPlayerHit() {
    // Without an effect the hit changes nothing: the collider stays on and the present stays
    // visible.
    if (!RushEffect) {
        return;
    }
    RushEffect->SetActive(true);
    // With the box off, later contacts cannot start the burst again.
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
    }
    if (Present) {
        Present->SetActive(false);
    }
}

}  // namespace GameName
