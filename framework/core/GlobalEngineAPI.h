#pragma once

#include <concepts>
#include <memory>

#include "engine/Component.h"
#include "engine/Quat.h"
#include "engine/SceneObject.h"
#include "engine/Vec3.h"

namespace engine {
class Prefab;
}  // namespace engine

namespace GameFramework {

// The framework's wrapper of the engine's object lifetime. A missing object does nothing (and
// copies nothing).
class GlobalEngineAPI {
public:
    // A copy of a live object or of a template (see engine::Instantiate).
    static engine::SceneObject* Instantiate(const engine::SceneObject* original);
    static engine::SceneObject* Instantiate(const std::shared_ptr<engine::Prefab>& original);
    // A copy of a component's whole object; the copy's component that stands for the original.
    template <class T>
    requires std::derived_from<T, engine::Component>
    static T* Instantiate(const T* original) {
        return original != nullptr ? CounterpartIn(*original, Instantiate(original->GetObject())) : nullptr;
    }
    // The copy placed at the world position and rotation.
    static engine::SceneObject* Instantiate(const engine::SceneObject* original, engine::Vec3 position,
                                            engine::Quat rotation);
    static engine::SceneObject* Instantiate(const std::shared_ptr<engine::Prefab>& original,
                                            engine::Vec3 position, engine::Quat rotation);
    template <class T>
    requires std::derived_from<T, engine::Component>
    static T* Instantiate(const T* original, engine::Vec3 position, engine::Quat rotation) {
        return original != nullptr
                   ? CounterpartIn(*original, Instantiate(original->GetObject(), position, rotation))
                   : nullptr;
    }

    // At the end of this frame.
    static void Destroy(engine::SceneObject* object);
    static void Destroy(engine::Component* component);
    // After `delay` seconds of game time.
    static void Destroy(engine::SceneObject* object, float delay);
    static void Destroy(engine::Component* component, float delay);

private:
    template <class T>
    static T* CounterpartIn(const T& original, engine::SceneObject* copy) {
        return dynamic_cast<T*>(Counterpart(original, copy));
    }
    // The component of the same type and rank among its type on the copy (only registered
    // component types are copied, so places may shift).
    static engine::Component* Counterpart(const engine::Component& original, engine::SceneObject* copy);
};

}  // namespace GameFramework
