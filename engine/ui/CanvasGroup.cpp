/*
 * Combines the alpha, interaction and raycast settings of the enabled canvas groups on an object
 * and its ancestors. The three static queries walk the transform chain upwards through one shared
 * helper: alphas multiply, while the two flags need every visited group to agree. Nothing is
 * cached, so a query reflects the hierarchy as it is at the call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UiChange.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

// Visits the enabled groups from `object` upwards until one ignores its parents; `visit` returns
// false to stop early.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        // Acted on only after all groups of this object, so several on one object count even when
        // the first ignores its parents. A disabled group is skipped, its ignore flag included.
        bool stop = false;
        for (const CanvasGroup* group : t->GetObject()->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // clamp would let a NaN through, so the finiteness test comes first; NaN and both infinities
    // give 1.
    alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
}

void CanvasGroup::SetInteractable(bool interactable) {
    interactable_ = interactable;
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    blocksRaycasts_ = blocks;
    UiChange::Note();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    ignoreParentGroups_ = ignore;
    UiChange::Note();
}

void CanvasGroup::OnEnable() {
    UiChange::Note();
}

void CanvasGroup::OnDisable() {
    UiChange::Note();
}

float CanvasGroup::GroupAlpha(const SceneObject& object) {
    // With 0.5 on the object and 0.5 on its parent the result is 0.25; without an enabled group it
    // stays 1.
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) {
        // The answer is also the visitor's return value, so the first group that refuses ends the
        // walk and its false remains.
        allowed = group.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

struct CanvasGroupFields {
    static void Describe(TypeBuilder<CanvasGroup>& type) {
        type.Base<Component>();
        ui_fields::Value(type, "alpha", &CanvasGroup::alpha_);
        ui_fields::Value(type, "interactable", &CanvasGroup::interactable_);
        ui_fields::Value(type, "blocksRaycasts", &CanvasGroup::blocksRaycasts_);
        ui_fields::Value(type, "ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    }
};

TOWER_REGISTER_TYPE(engine::CanvasGroup, type) {
    CanvasGroupFields::Describe(type);
}

}  // namespace engine
