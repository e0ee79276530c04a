/*
 * Marks the helper's scene object persistent as soon as the component awakes.
 */
#include "framework/resources/WebRequestAgentHelperBase.h"

#include "engine/Destroy.h"
#include "engine/SceneObject.h"

namespace GameFramework {

void WebRequestAgentHelperBase::Awake() {
    engine::MarkPersistent(GetObject());
}

}  // namespace GameFramework
