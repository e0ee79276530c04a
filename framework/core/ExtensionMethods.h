#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace GameFramework {

// Visibility by scale and placement resets on engine objects. Windows show and hide this way, so
// hidden UI stays active at scale zero.
class ExtensionMethods {
public:
    // Activates the object if it is inactive, then sets its local scale to one or to zero.
    static void SetVisible(engine::SceneObject& object, bool visible);
    // Whether the local scale is not zero.
    static bool IsVisible(const engine::SceneObject& object);
    // World position zero, local rotation none, local scale one.
    static void ResetTransformation(engine::Transform& transform);
};

}  // namespace GameFramework
