#pragma once

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace GameFramework {

// The framework's wrapper of the engine's object lifetime. A missing object does nothing.
class GlobalEngineAPI {
public:
    // At the end of this frame.
    static void Destroy(engine::SceneObject* object);
    static void Destroy(engine::Component* component);
    // After `delay` seconds of game time.
    static void Destroy(engine::SceneObject* object, float delay);
    static void Destroy(engine::Component* component, float delay);
};

}  // namespace GameFramework
