/*
 * Marks the owning object persistent on waking; a subclass that overrides Awake must still call
 * this one.
 */
#include "framework/resources/DownloadAgentHelperBase.h"

#include "engine/Destroy.h"
#include "engine/SceneObject.h"

namespace GameFramework {

void DownloadAgentHelperBase::Awake() {
    engine::MarkPersistent(GetObject());
}

}  // namespace GameFramework
