/*
 * Polls the touches on each update and sends the first new one that lands on this object to
 * MouseDown, which decides whether onClick is raised.
 */
#include "framework/presentation/ModelClick.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Ray.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "framework/core/Utils.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::ModelClick, type) {
    type.Base<engine::Component>().Field("needCheck", &ModelClick::needCheck);
}

void ModelClick::MouseDown() {
    // NeedCheck is asked first, so with the check off the UI is not queried at all.
    if (NeedCheck() && Utils::IsClickOnUI()) {
        return;
    }
    onClick.Invoke();
}

void ModelClick::Update() {
    const engine::Camera* camera = engine::Camera::Main();
    // Only touches in their first phase count, so one that begins while there is no main camera is
    // lost, not delayed.
    if (camera == nullptr) {
        return;
    }
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase != engine::TouchPhase::Began) {
            continue;
        }
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), &hit) &&
            hit.transform != nullptr && hit.transform->GetObject() == GetObject()) {
            MouseDown();
            return;  // the event may have destroyed this component
        }
    }
}

}  // namespace GameFramework
