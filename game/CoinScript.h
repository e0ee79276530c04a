#pragma once

#include <cstdint>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"

namespace GameName {

// A coin above a panel slot. It remembers its template state when it wakes and returns to it
// with Init each time it is placed from the pool.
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

protected:
    void Awake() override;
};

}  // namespace GameName
