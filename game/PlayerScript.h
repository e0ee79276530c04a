#pragma once

#include <memory>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/SkinnedMeshRenderer.h"

namespace GameName {

// The component of the character's template "Player": it builds the visible body and turns
// every contact of the character into game events by the tag of the object touched. Blocks meet
// it as solid bodies, food and coins as triggers; both go through the same dispatch.
class PlayerScript final : public engine::Component {
public:
    // The child of the body that carries the power blend shapes.
    static constexpr std::string_view kBodyMeshName = "TarnekCustomCharacter";
    // The character stands this far above the end pad once it lands there.
    static constexpr float kEndPadStandHeight = 0.7f;

    std::shared_ptr<engine::Prefab> pangziPrefab;
    engine::Ref<engine::SceneObject> pangziGo;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> knife;
    engine::Ref<engine::SceneObject> SuperEffect;
    engine::Ref<engine::SceneObject> DropEffect;
    engine::Ref<engine::SceneObject> DropEffect2;

    // A new body from the template under the character, replacing the old one at once.
    void GeneratePangzi();
    // What touching `other` means for the character and the level.
    void OnContact(engine::SceneObject* other);

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace GameName
