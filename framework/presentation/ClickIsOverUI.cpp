#include "framework/presentation/ClickIsOverUI.h"

#include <vector>

#include "engine/ui/EventSystem.h"

namespace GameFramework {

ClickIsOverUI& ClickIsOverUI::Instance() {
    static ClickIsOverUI instance;
    return instance;
}

bool ClickIsOverUI::IsPointerOverUIObject(float x, float y) const {
    const engine::PointerEventData eventData{{x, y}};
    std::vector<engine::RaycastResult> results;
    engine::EventSystem::RaycastAll(eventData, results);
    return !results.empty();
}

}  // namespace GameFramework
