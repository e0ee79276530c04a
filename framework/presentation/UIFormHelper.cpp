#include "framework/presentation/UIFormHelper.h"

#include "framework/core/GlobalEngineAPI.h"

namespace GameFramework {

void UIFormHelper::ReleaseUIForm(engine::SceneObject* /*uiFormAsset*/, engine::SceneObject* uiFormInstance) {
    GlobalEngineAPI::Destroy(uiFormInstance);
}

}  // namespace GameFramework
