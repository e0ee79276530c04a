#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ResetRegistry.h"

namespace engine {
namespace {

std::vector<Ref<BaseRaycaster>>& Registered() {
    static std::vector<Ref<BaseRaycaster>> raycasters;
    return raycasters;
}

}  // namespace

void BaseRaycaster::OnEnable() {
    EventSystem::Add(this);
}

void BaseRaycaster::OnDisable() {
    EventSystem::Remove(this);
}

void EventSystem::Add(BaseRaycaster* raycaster) {
    auto& all = Registered();
    const Ref<BaseRaycaster> ref(raycaster);
    if (std::find(all.begin(), all.end(), ref) == all.end()) {
        all.push_back(ref);
    }
}

void EventSystem::Remove(BaseRaycaster* raycaster) {
    std::erase(Registered(), Ref<BaseRaycaster>(raycaster));
}

std::vector<BaseRaycaster*> EventSystem::Raycasters() {
    auto& all = Registered();
    // Raycasters that went without their hooks (a world reset) read null.
    std::erase_if(all, [](const Ref<BaseRaycaster>& ref) { return !ref; });
    std::vector<BaseRaycaster*> out;
    for (const Ref<BaseRaycaster>& ref : all) {
        if (ref->IsActiveAndEnabled()) {
            out.push_back(ref.Get());
        }
    }
    return out;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    for (BaseRaycaster* raycaster : Raycasters()) {
        raycaster->Raycast(eventData, results);
    }
}

TOWER_REGISTER_RESET(
    EngineUiEventSystem, [] { Registered().clear(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
