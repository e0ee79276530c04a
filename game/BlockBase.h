#pragma once

#include <cstdint>
#include <string>

#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"

namespace engine {
struct Collision;
}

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
    // The name of the template the block was copied from (its name when it woke).
    const std::string& TemplateName() const { return templateName_; }

protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    virtual void OnAwake() {}
    // The character touched the block.
    virtual void CollisionLogicBase(const engine::Collision& /*collision*/) {}
    virtual void OnInit() {}

    // The first collider of the block's object.
    engine::Collider* FirstCollider() const { return GetComponent<engine::Collider>(); }
    // Hides the block and shows a copy of the break effect template at `at` for 0.6 s.
    void BreakWithEffect(const char* effectTemplate, engine::Vec3 at);

private:
    std::string templateName_;
};

// An ordinary block (tag "normal"): it wobbles under a bounce and breaks under a super character.
class NormalBlockScript final : public BlockBase {
public:
    engine::Ref<engine::Animation> m_animation;
    // Where its break effect shows.
    engine::Vec3 location;

protected:
    void OnAwake() override;
    void CollisionLogicBase(const engine::Collision& collision) override;
};

// A deadly block (tag "barrier"). Its first child is its body; a child named "small" is the
// small variant. It swells when it stops the character and breaks under a super character.
class BarrierBlockScript final : public BlockBase {
public:
    engine::Vec3 location;

protected:
    void OnInit() override;
    void CollisionLogicBase(const engine::Collision& collision) override;
};

// A triangular piece of a bonus layer that pays CoinRewardNum coins when the character passes it
// inside its triangle.
class PriceBlockScript final : public BlockBase {
public:
    engine::Ref<engine::Transform> point1;
    engine::Ref<engine::Transform> point2;
    engine::Ref<engine::Transform> point3;
    std::int32_t CoinRewardNum = 0;
    engine::Ref<engine::SceneObject> numberGo;

    // Whether the character's ground point lies inside the block's triangle.
    bool IsInside() const;

protected:
    void OnAwake() override;
};

}  // namespace GameName
