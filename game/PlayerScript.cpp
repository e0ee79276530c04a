/*
 * Builds the character's body and turns contacts into game events. Collision and trigger callbacks
 * both end in OnContact, which picks a branch by the tag of the touched object and passes the
 * result to the shared PlayerControl and LevelControl, or to the block's panel through
 * PlayerControlLinks. Both controllers must exist before the first contact. GeneratePangzi works
 * apart from this and fills the body references, which the character's states use for the death
 * shake.
 */
#include "game/PlayerScript.h"

#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "game/BlockPanel.h"
#include "game/GameObjFinder.h"
#include "game/HamburgerScript.h"
#include "game/LevelControl.h"
#include "game/PlayerControl.h"
#include "game/PlayerControlLinks.h"

TOWER_REGISTER_TYPE(GameName::PlayerScript, type) {
    type.Base<engine::Component>()
        .Field("pangziPrefab", &GameName::PlayerScript::pangziPrefab)
        .Field("pangziGo", &GameName::PlayerScript::pangziGo)
        .Field("skinnedMeshRenderer", &GameName::PlayerScript::skinnedMeshRenderer)
        .Field("animator", &GameName::PlayerScript::animator)
        .Field("knife", &GameName::PlayerScript::knife)
        .Field("SuperEffect", &GameName::PlayerScript::SuperEffect)
        .Field("DropEffect", &GameName::PlayerScript::DropEffect)
        .Field("DropEffect2", &GameName::PlayerScript::DropEffect2);
}

namespace GameName {
namespace {

// Blocks are expected directly under their panel; a block without a parent, or under something
// else, gives null, which PlayerControlLinks skips.
BlockPanel* ParentPanel(engine::SceneObject* block) {
    engine::Transform* parent = block->GetTransform()->Parent();
    return parent != nullptr ? parent->GetComponent<BlockPanel>() : nullptr;
}

}  // namespace

void PlayerScript::GeneratePangzi() {
    if (engine::SceneObject* old = pangziGo.Get()) {
        engine::DestroyImmediate(old);
    }
    // Cleared before the early returns, so a missing template or a failed build leaves no
    // reference to the destroyed body.
    pangziGo = nullptr;
    skinnedMeshRenderer = nullptr;
    animator = nullptr;
    if (!pangziPrefab) {
        return;
    }
    engine::SceneObject* body = engine::Instantiate(pangziPrefab, GetTransform());
    if (body == nullptr) {
        return;
    }
    pangziGo = body;
    // Without a child of this name skinnedMeshRenderer stays null, while the body is still kept.
    if (engine::Transform* mesh = body->GetTransform()->Find(kBodyMeshName)) {
        skinnedMeshRenderer = mesh->GetComponent<engine::SkinnedMeshRenderer>();
    }
    animator = body->GetComponent<engine::Animator>();
}

void PlayerScript::OnCollisionEnter(const engine::Collision& collision) {
    OnContact(collision.object);
}

void PlayerScript::OnTriggerEnter(engine::Collider* other) {
    OnContact(other != nullptr ? other->GetObject() : nullptr);
}

void PlayerScript::OnContact(engine::SceneObject* other) {
    if (other == nullptr) {
        return;
    }
    const auto& player = GameFramework::ControlBase<PlayerControl>::I();
    const auto& level = GameFramework::ControlBase<LevelControl>::I();
    // Handlers below may clear the level; read what is needed of `other` first.
    const engine::Ref<engine::SceneObject> touched(other);
    if (other->CompareTag("barrier")) {
        BlockPanel* panel = ParentPanel(other);
        // If LevelFailure destroys the panel, this reference yields null where the plain pointer
        // would dangle.
        const engine::Ref<BlockPanel> panelRef(panel);
        if (!player->isSuper && player->PlayerState() != PlayerState::SuperState) {
            level->LevelFailure();
        }
        PlayerControlLinks::OnPlayerApproachPanel(panelRef.Get());
    } else if (other->CompareTag("normal")) {
        PlayerControlLinks::OnPlayerApproachPanel(ParentPanel(other));
        // A super character goes on without bouncing, and a dead one must not be brought back into
        // motion by a late contact.
        if (player->PlayerState() != PlayerState::DeadState && !player->isSuper) {
            player->PlayerState(PlayerState::BounceState);
            level->PassedPanelCount = 0;
        }
    } else if (other->CompareTag("price")) {
        // Several layers may be touched in one descent: the state is entered once, while PriceCost
        // runs at each contact until PriceCallBack sets the flag.
        if (!player->hasGetOutPriceState) {
            if (player->PlayerState() != PlayerState::PriceState) {
                player->PlayerState(PlayerState::PriceState);
            }
            player->PriceCost();
        }
    } else if (other->CompareTag("hb")) {
        const auto* food = other->GetComponent<HamburgerScript>();
        const engine::Vec3 at = other->GetTransform()->Position();
        if (food != nullptr && food->isSuperBigHamburger) {
            player->EatBigFood(at);
        } else {
            player->EatFood(at);
        }
    } else if (other->CompareTag("end")) {
        player->PlayerState(PlayerState::DestinationState);
        engine::Transform* self = GetTransform();
        const engine::Vec3 at = self->Position();
        // Only the height is corrected: with EndPosY at -40 the character stands at -39.3.
        self->SetPosition({at.x, level->EndPosY() + kEndPadStandHeight, at.z});
        // A level already marked as won is not won a second time.
        if (!level->success) {
            level->LevelSuccess();
        }
    } else if (other->CompareTag("endingPresent")) {
        level->currentCoin += PlayerControlLinks::EndingPresentGold(touched.Get());
        if (GameObjFinder* finder = GameObjFinder::instance()) {
            if (SoundMixing* coins = finder->jinbiSoundMixing.Get()) {
                coins->PlaySound();
            }
        }
    }
}

}  // namespace GameName
