#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

class BaseRaycaster;
class SceneObject;

// A pointer event as the UI event system hands it to raycasters: the screen position in pixels.
struct PointerEventData {
    Vec2 position;
};

// One UI element under the pointer, and the raycaster that found it.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<BaseRaycaster> module;
};

// A source of UI hits (a canvas's raycaster over its graphics). While it is enabled on an active
// object it takes part in EventSystem::RaycastAll. A subclass that overrides OnEnable or OnDisable
// calls the base first.
class BaseRaycaster : public Component {
public:
    // Appends the elements at the event's position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The current UI event system: the one set of raycasters that pointer input is tested against.
class EventSystem {
public:
    // Clears `results`, then asks every enabled raycaster in the order they were enabled.
    static void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // The enabled raycasters, in the order they were enabled.
    static std::vector<BaseRaycaster*> Raycasters();

private:
    friend class BaseRaycaster;
    static void Add(BaseRaycaster* raycaster);
    static void Remove(BaseRaycaster* raycaster);
};

}  // namespace engine
