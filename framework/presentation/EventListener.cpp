/*
 * Finds the listener on an object, or adds one, so that all who bind callbacks through Get share
 * it.
 */
#include "framework/presentation/EventListener.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::EventListener, type) {
    type.Base<engine::Component>();
}

EventListener* EventListener::Get(engine::SceneObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* listener = object->GetComponent<EventListener>()) {
        return listener;
    }
    return object->AddComponent<EventListener>();
}

// Looks on the component's own object; null gives null.
EventListener* EventListener::Get(const engine::Component* component) {
    return component != nullptr ? Get(component->GetObject()) : nullptr;
}

}  // namespace GameFramework
