#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/ObjectBase.h"

namespace GameFramework {

class UIFormHelper;

// A pooled engine object copied from a template: it parks, inactive, under the pool's root while
// idle and goes back under the parent it had when it was last put away.
class TemplateObject final : public ObjectBase {
public:
    // `uiFormHelper` may be null: the object is then destroyed directly when the pool lets it go.
    TemplateObject(std::string name, engine::SceneObject* target, engine::SceneObject* root,
                   const UIFormHelper* uiFormHelper = nullptr);

    engine::SceneObject* GameObject() const { return target_.Get(); }

    void OnSpawn() override;
    void OnUnspawn() override;
    void Release() override;

private:
    engine::Ref<engine::SceneObject> target_;
    engine::Ref<engine::SceneObject> root_;
    const UIFormHelper* uiFormHelper_;
    engine::Ref<engine::Transform> savedParent_;
};

}  // namespace GameFramework
