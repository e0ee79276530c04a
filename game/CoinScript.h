#pragma once

#include <cstdint>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"

namespace engine {
struct Collision;
}

namespace GameName {

// A coin above a panel slot. It remembers its template state when it wakes and returns to it
// with Init each time it is placed from the pool. Touched by the character it counts one coin
// for the level; a long super breaking its panel sends it flying to the character instead.
class CoinScript final : public engine::Component {
public:
    bool Added = false;
    float t = 0.0f;
    engine::Ref<engine::Transform> FlyToward;
    engine::Ref<engine::SceneObject> EatenEffect;
    engine::Ref<engine::SceneObject> JBObject;
    engine::Vec3 boxCollider_center;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Vec3 JBObject_local_pos;
    engine::Vec3 EatenEffect_local_pos;
    std::int32_t handerID = -1;

    void Init();
    // Counts the coin; with feedback it plays the sound and shows the pick-up before it hides.
    void OnAddGold(bool needFeedback);
    void SetFlyToward(engine::Transform* target);
    // One step of the flight; a per-frame handler while flying.
    void OnUpdate();

    // How long the pick-up shows before the coin hides; within this a flight counts on arrival.
    static constexpr float kHideSeconds = 0.5f;
    static constexpr float kArriveDistance = 1.0f;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine HideLater();
    void OnPlayerContact();
    void StopFlight();
};

}  // namespace GameName
