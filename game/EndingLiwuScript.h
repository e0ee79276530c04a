#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/DynamicObjBase.h"

namespace GameName {

// The present on the end pad. Hit by the character it bursts (RushEffect shown, body hidden);
// the coins it adds and their sound come from the character's own contact.
class EndingLiwuScript final : public DynamicObjBase {
public:
    engine::Ref<engine::SceneObject> RushEffect;
    engine::Ref<engine::SceneObject> Present;
    std::int32_t AddGold = 0;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void OnPlayerHit();
};

}  // namespace GameName
