/*
 * Keeps a running angle, read from the transform once in Start and written back whole on each
 * update.
 */
#include "framework/presentation/Rotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::Rotate, type) {
    type.Base<engine::Component>();
}

void Rotate::Start() {
    angle = GetTransform()->EulerAngles();
}

void Rotate::Update() {
    // A frame of 0.02 s adds 2 degrees.
    angle.y += engine::Time::DeltaTime() * 100.0f;
    GetTransform()->SetEulerAngles(angle);
}

}  // namespace GameFramework
