#pragma once

namespace engine {
class SceneObject;
}

namespace GameFramework {

// Release of UI form instances for the framework's object pool.
class UIFormHelper {
public:
    // Destroys the instance (at the end of the frame) when there is one; the asset is not used.
    static void ReleaseUIForm(engine::SceneObject* uiFormAsset, engine::SceneObject* uiFormInstance);
};

}  // namespace GameFramework
