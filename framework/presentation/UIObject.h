#pragma once

#include "engine/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace GameFramework {

// A piece of UI that code drives: one plain object holding one scene object made from a
// template. For now the part the UI module's closing needs: the wrapped object and its disposal.
class UIObject {
public:
    UIObject() = default;
    virtual ~UIObject() = default;
    UIObject(const UIObject&) = delete;
    UIObject& operator=(const UIObject&) = delete;

    // Marks the object disposed and drops the references to the wrapped object; destroys nothing.
    virtual void Dispose();

    engine::Ref<engine::SceneObject> gameObject;
    engine::Ref<engine::Transform> transform;
    bool m_isDispose = false;
};

}  // namespace GameFramework
