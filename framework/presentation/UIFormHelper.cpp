/*
 * Copies a UI form asset into a new instance and destroys instances again, both through
 * GlobalEngineAPI, with null in giving null out.
 */
#include "framework/presentation/UIFormHelper.h"

#include "framework/core/GlobalEngineAPI.h"

namespace GameFramework {

engine::SceneObject* UIFormHelper::InstantiateUIForm(const engine::SceneObject* uiFormAsset) {
    return uiFormAsset != nullptr ? GlobalEngineAPI::Instantiate(uiFormAsset) : nullptr;
}

void UIFormHelper::ReleaseUIForm(engine::SceneObject* /*uiFormAsset*/, engine::SceneObject* uiFormInstance) {
    GlobalEngineAPI::Destroy(uiFormInstance);
}

}  // namespace GameFramework
