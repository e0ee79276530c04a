#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace GameName {

// A food item above a panel slot, reset with Init each time it is placed from the pool. Touched
// by the character it shows its pick-up and hides; the power it gives comes from the character's
// own contact.
class HamburgerScript final : public engine::Component {
public:
    // The one big food of a level, which gives a long super state.
    bool isSuperBigHamburger = false;
    engine::Ref<engine::SceneObject> EatenEffect;
    engine::Ref<engine::SceneObject> HBObject;

    // Tag "hb", collider on, pick-up effect hidden, body shown.
    void Init();

    static constexpr float kHideSeconds = 0.5f;

protected:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void OnEaten();
    engine::Routine HideLater();
};

}  // namespace GameName
