#pragma once

namespace engine {
class SceneObject;
}

namespace GameFramework {

// Creation and release of UI form instances for the framework's object pool.
class UIFormHelper {
public:
    // A copy of the asset through the framework's engine-object wrapper; null for none.
    static engine::SceneObject* InstantiateUIForm(const engine::SceneObject* uiFormAsset);
    // Destroys the instance (at the end of the frame) when there is one; the asset is not used.
    static void ReleaseUIForm(engine::SceneObject* uiFormAsset, engine::SceneObject* uiFormInstance);
};

}  // namespace GameFramework
