/*
 * Tells whether a screen position hits UI by casting a ray, through the event system or through a
 * single canvas's raycaster, and testing for any result. No state is kept between queries.
 */
#include "framework/presentation/ClickIsOverUI.h"

#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace GameFramework {

ClickIsOverUI& ClickIsOverUI::Instance() {
    static ClickIsOverUI instance;
    return instance;
}

bool ClickIsOverUI::IsPointerOverUIObject(engine::Vec2 screenPosition) const {
    const engine::PointerEventData eventData{screenPosition};
    std::vector<engine::RaycastResult> results;
    engine::EventSystem::RaycastAll(eventData, results);
    return !results.empty();
}

bool ClickIsOverUI::IsPointerOverUIObject(const engine::Canvas* canvas, engine::Vec2 screenPosition) const {
    auto* raycaster =
        canvas != nullptr ? canvas->GetObject()->GetComponent<engine::GraphicRaycaster>() : nullptr;
    // A null canvas, one without a raycaster and one whose raycaster is disabled or inactive all
    // count as not hit, so the caller needs no checks of its own.
    if (raycaster == nullptr || !raycaster->IsActiveAndEnabled()) {
        return false;
    }
    const engine::PointerEventData eventData{screenPosition};
    std::vector<engine::RaycastResult> results;
    raycaster->Raycast(eventData, results);
    return !results.empty();
}

}  // namespace GameFramework
