/*
 * Shows and hides objects through their local scale, so the scale SetVisible writes is what
 * IsVisible later measures.
 */
#include "framework/core/ExtensionMethods.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace GameFramework {

void ExtensionMethods::SetVisible(engine::SceneObject& object, bool visible) {
    if (!object.ActiveSelf()) {
        object.SetActive(true);
    }
    // A custom scale is not remembered: an object at 0.5 comes back at 1 after being hidden and
    // shown.
    object.GetTransform()->SetLocalScale(visible ? engine::Vec3::One() : engine::Vec3::Zero());
}

bool ExtensionMethods::IsVisible(const engine::SceneObject& object) {
    // The engine's vector equality: nearer than 1e-5 counts as equal.
    return object.GetTransform()->LocalScale().SqrMagnitude() >= 1e-10f;
}

void ExtensionMethods::ResetTransformation(engine::Transform& transform) {
    // Position is set in world space but rotation and scale are local, so a parent's rotation and
    // scale still apply.
    transform.SetPosition(engine::Vec3::Zero());
    transform.SetLocalRotation(engine::Quat::Identity());
    transform.SetLocalScale(engine::Vec3::One());
}

}  // namespace GameFramework
