// UIModule's refresh of the language-bound components, beside the language that needs it.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/presentation/IUILang.h"
#include "framework/presentation/UIModule.h"

namespace GameFramework {

void UIModule::RefreshLang() {
    engine::SceneObject* uiCanvas = canvas.Get();
    if (uiCanvas == nullptr) {
        return;
    }
    std::vector<engine::Ref<engine::Component>> bound;
    for (engine::Component* component : uiCanvas->GetComponentsInChildren<engine::Component>()) {
        if (dynamic_cast<IUILang*>(component) != nullptr && component->IsActiveAndEnabled()) {
            bound.emplace_back(component);
        }
    }
    // A refresh may take others away; those gone are skipped.
    for (auto it = bound.rbegin(); it != bound.rend(); ++it) {
        if (engine::Component* component = it->Get()) {
            dynamic_cast<IUILang*>(component)->Refresh();
        }
    }
}

}  // namespace GameFramework
