/*
 * Sets its object's active state once, in Start, to the opposite of what GlobalData answers about
 * a release build.
 */
#include "framework/core/ReleaseVerSwitch.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "framework/core/GlobalData.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::ReleaseVerSwitch, type) {
    type.Base<engine::Component>();
}

void ReleaseVerSwitch::Start() {
    GetObject()->SetActive(!GlobalData::IsReleaseVersion());
}

}  // namespace GameFramework
