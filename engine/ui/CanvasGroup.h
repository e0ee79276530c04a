#pragma once

#include "engine/Component.h"

namespace engine {

// Settings shared by everything at and below its object: an alpha that multiplies the graphics'
// own, whether controls there can be used, and whether graphics there can be hit. Groups above it
// count too, unless it ignores them.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    // What the enabled groups at and above `object` say together.
    static float GroupAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct CanvasGroupFields;
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
