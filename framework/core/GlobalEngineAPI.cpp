#include "framework/core/GlobalEngineAPI.h"

#include "engine/Destroy.h"

namespace GameFramework {

void GlobalEngineAPI::Destroy(engine::SceneObject* object) {
    engine::Destroy(object);
}

void GlobalEngineAPI::Destroy(engine::Component* component) {
    engine::Destroy(component);
}

void GlobalEngineAPI::Destroy(engine::SceneObject* object, float delay) {
    engine::Destroy(object, delay);
}

void GlobalEngineAPI::Destroy(engine::Component* component, float delay) {
    engine::Destroy(component, delay);
}

}  // namespace GameFramework
