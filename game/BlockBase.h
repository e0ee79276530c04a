#pragma once

#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"

namespace GameName {

class BlockPanel;

// A block of a tower ring or a bonus layer. Blocks come from pools and are reset with Init each
// time they are placed, with their colliders off until their panel is next.
class BlockBase : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> exBoxCollider;
    engine::Ref<BlockPanel> block_panel;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<engine::Collider> m_collider;

    // Gravity off, kinematic, colliders off, then the kind's own reset.
    void Init();

protected:
    void Awake() override { OnAwake(); }
    virtual void OnAwake() {}
    virtual void OnInit() {}
};

// An ordinary block (tag "normal").
class NormalBlockScript final : public BlockBase {
public:
    engine::Ref<engine::Animation> m_animation;
    // Where its break effect shows.
    engine::Vec3 location;

protected:
    void OnAwake() override;
};

// A deadly block (tag "barrier"). Its first child is its body; a child named "small" is the
// small variant.
class BarrierBlockScript final : public BlockBase {
public:
    engine::Vec3 location;

protected:
    void OnInit() override;
};

// A triangular piece of a bonus layer that pays CoinRewardNum coins.
class PriceBlockScript final : public BlockBase {
public:
    engine::Ref<engine::Transform> point1;
    engine::Ref<engine::Transform> point2;
    engine::Ref<engine::Transform> point3;
    std::int32_t CoinRewardNum = 0;
    engine::Ref<engine::SceneObject> numberGo;

protected:
    void OnAwake() override;
};

}  // namespace GameName
