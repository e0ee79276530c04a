/*
 * Moves one pooled object between its place in use and its parking place. OnUnspawn notes the
 * parent, switches the object off and hangs it under the root; OnSpawn reverses this. Both do
 * nothing once the target is gone.
 */
#include "framework/presentation/TemplateObject.h"

#include "engine/Destroy.h"
#include "framework/presentation/UIFormHelper.h"

namespace GameFramework {

TemplateObject::TemplateObject(std::string name, engine::SceneObject* target, engine::SceneObject* root,
                               const UIFormHelper* uiFormHelper)
    : ObjectBase(std::move(name), target), target_(target), root_(root), uiFormHelper_(uiFormHelper) {}

void TemplateObject::OnSpawn() {
    engine::SceneObject* target = target_.Get();
    if (target == nullptr) {
        return;
    }
    // Empty before the first put-away or when that parent is gone: the object then stays where it
    // is.
    if (engine::Transform* parent = savedParent_.Get()) {
        target->GetTransform()->SetParent(parent, false);
    }
    target->SetActive(true);
}

void TemplateObject::OnUnspawn() {
    engine::SceneObject* target = target_.Get();
    if (target == nullptr) {
        return;
    }
    // Must come before the SetParent below, or the root would be noted as the parent to return to.
    savedParent_ = target->GetTransform()->Parent();
    target->SetActive(false);
    engine::SceneObject* root = root_.Get();
    target->GetTransform()->SetParent(root != nullptr ? root->GetTransform() : nullptr, false);
}

void TemplateObject::Release() {
    // Without a form service the object still has to go, or it would stay parked for ever.
    if (uiFormHelper_ != nullptr) {
        UIFormHelper::ReleaseUIForm(nullptr, target_.Get());
    } else {
        engine::Destroy(target_.Get());
    }
}

}  // namespace GameFramework
