/*
 * Runs the blocks from waking and placing to breaking. A touch by the object tagged Player goes
 * from OnCollisionEnter to the kind's CollisionLogicBase, which decides by the shared
 * PlayerControl state. Without isSuper the block only reacts; with it the block lets the character
 * through, and with isLongSuper as well it hides itself and leaves a break effect. When that break
 * uses up the last panel of a super move, the character also goes into the bounce state and the
 * whole panel is passed.
 */
#include "game/BlockBase.h"

#include <memory>

#include "engine/Collision.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/Quat.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/core/CLog.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesInfo.h"
#include "game/BlockPanel.h"
#include "game/PlayerControl.h"
#include "game/TriangleHelp.h"

TOWER_REGISTER_TYPE(GameName::BlockBase, type) {
    type.Base<engine::Component>()
        .Field("exBoxCollider", &GameName::BlockBase::exBoxCollider)
        .Field("block_panel", &GameName::BlockBase::block_panel)
        .Field("m_rigidbody", &GameName::BlockBase::m_rigidbody)
        .Field("m_collider", &GameName::BlockBase::m_collider);
}
TOWER_REGISTER_TYPE(GameName::NormalBlockScript, type) {
    type.Base<GameName::BlockBase>();
}
TOWER_REGISTER_TYPE(GameName::BarrierBlockScript, type) {
    type.Base<GameName::BlockBase>();
}
TOWER_REGISTER_TYPE(GameName::PriceBlockScript, type) {
    type.Base<GameName::BlockBase>()
        .Field("point1", &GameName::PriceBlockScript::point1)
        .Field("point2", &GameName::PriceBlockScript::point2)
        .Field("point3", &GameName::PriceBlockScript::point3)
        .Field("CoinRewardNum", &GameName::PriceBlockScript::CoinRewardNum)
        .Field("numberGo", &GameName::PriceBlockScript::numberGo);
}

namespace GameName {

namespace {

// How long a break effect's copy stays.
constexpr float kBreakEffectSeconds = 0.6f;
// The swollen body of a deadly block that stopped the character, and how fast it swells.
constexpr engine::Vec3 kSwollenScale{1.5f, 2.5f, 1.5f};
constexpr float kSwellSeconds = 0.2f;

// A super break that used up the super state's last panel turns the character into a bounce and
// breaks the whole panel.
void BounceOnLastBreak(PlayerControl& player, BlockPanel* panel) {
    player.HideDropEffect();
    if (panel) {
        // blingbling picks each flash by the block's tag, and passing a panel sets its blocks to
        // "Untagged", so the flash has to come first.
        panel->blingbling();
    }
    // Both callers test for a count of 1 before they come here, so this spends the last panel.
    player.CanBreakPanelCount -= 1;
    if (panel) {
        panel->PassPanel();
    }
}

}  // namespace

void BlockBase::Awake() {
    // Taken at wake time, so that renaming the object later does not change what TemplateName
    // returns.
    templateName_ = Name();
    OnAwake();
}

void BlockBase::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.object && collision.object->CompareTag("Player")) {
        CollisionLogicBase(collision);
    }
}

void BlockBase::Init() {
    if (m_rigidbody) {
        m_rigidbody->SetUseGravity(false);
        // A kinematic body is not moved by forces, which holds the block in place until its panel
        // throws it.
        m_rigidbody->SetKinematic(true);
    }
    if (m_collider) {
        m_collider->SetEnabled(false);
    }
    if (exBoxCollider) {
        exBoxCollider->SetEnabled(false);
    }
    OnInit();
}

void BlockBase::BreakWithEffect(const char* effectTemplate, engine::Vec3 at) {
    // Hidden at once rather than when the effect arrives, because the load answers through a
    // callback.
    GetObject()->SetActive(false);
    // The copy lives on its own: the block may be back in its pool before the effect is done.
    GameFramework::ResLoadHelper::LoadModelPrefab(
        effectTemplate, [at](const std::shared_ptr<GameFramework::ResourcesInfo>& info) {
            // The callback holds only a copy of the position and nothing of the block. A failed
            // load, or an asset that is not a prefab, shows no effect.
            std::shared_ptr<engine::Asset> main = info ? info->mainObject() : nullptr;
            auto prefab = std::dynamic_pointer_cast<engine::Prefab>(main);
            if (!prefab) {
                return;
            }
            engine::SceneObject* copy = engine::Instantiate(prefab, at, engine::Quat::Identity());
            engine::Destroy(copy, kBreakEffectSeconds);
        });
}

void NormalBlockScript::OnAwake() {
    m_animation = GetComponent<engine::Animation>();
}

void NormalBlockScript::CollisionLogicBase(const engine::Collision& /*collision*/) {
    PlayerControl& player = *PlayerControl::I();
    // For a character that is not super the block keeps its colliders and its panel stays; the
    // wobble is optional.
    if (!player.isSuper) {
        if (m_animation) {
            m_animation->Play();
        }
        return;
    }
    if (block_panel) {
        // OnPass reads this flag: once it is false, the pass counts for the combo only in the long
        // super state, and OnSuperPassPanel gets true as its second argument.
        block_panel->regularPass = false;
    }
    if (engine::Collider* first = FirstCollider()) {
        first->SetEnabled(false);
    }
    // The template must carry the extra collider; one that lacks it breaks from its own place.
    if (exBoxCollider) {
        exBoxCollider->SetEnabled(false);
    } else {
        GameFramework::CLog::Error("NormalBlockScript: the template " + TemplateName() +
                                   " has no exBoxCollider");
    }
    // Super without isLongSuper ends here: the colliders are off, but the block stays visible.
    if (!player.isLongSuper) {
        return;
    }
    location = exBoxCollider ? exBoxCollider->GetTransform()->Position() : GetTransform()->Position();
    // Held through a Ref because the break and the state change run before the panel is used; if
    // it is destroyed meanwhile, BounceOnLastBreak gets null and skips it.
    engine::Ref<BlockPanel> panel = block_panel;
    BreakWithEffect("Effect/NormalBlockBreak", location);
    if (player.CanBreakPanelCount == 1 && player.startSuperMove) {
        // The state is set only on a change, so a character that already bounces does not enter it
        // a second time.
        if (player._playerState != PlayerState::BounceState) {
            player.SetPlayerState(PlayerState::BounceState);
        }
        BounceOnLastBreak(player, panel.Get());
    }
}

void BarrierBlockScript::OnInit() {
    engine::Transform* transform = GetTransform();
    if (transform->ChildCount() == 0) {
        return;
    }
    engine::Transform* body = transform->GetChild(0);
    // Setting the scale at each placement also undoes the swelling a reused block may still have
    // from stopping the character.
    body->SetLocalScale(body->Name() == "small" ? engine::Vec3(1, 1, 1) : engine::Vec3(1.2f, 2, 1.2f));
}

void BarrierBlockScript::CollisionLogicBase(const engine::Collision& /*collision*/) {
    engine::Collider* first = FirstCollider();
    if (first) {
        // Switched off in either case, unlike a normal block, which keeps its collider when the
        // character is not super.
        first->SetEnabled(false);
    }
    PlayerControl& player = *PlayerControl::I();
    if (!player.isSuper) {
        if (GetTransform()->ChildCount() > 0) {
            engine::Tween::Scale(GetTransform()->GetChild(0), kSwollenScale, kSwellSeconds);
        }
        player.dead_barrierBlockScript = this;
        return;
    }
    if (!player.isLongSuper) {
        return;
    }
    location = first ? first->GetBounds().center : GetTransform()->Position();
    engine::Ref<BlockPanel> panel = block_panel;
    BreakWithEffect("Effect/BarrierBlockBreak", location);
    if (player.CanBreakPanelCount == 1 && player.startSuperMove) {
        if (player._playerState != PlayerState::BounceState) {
            player.SetPlayerState(PlayerState::BounceState);
        }
        BounceOnLastBreak(player, panel.Get());
    }
}

void PriceBlockScript::OnAwake() {
    // Waking replaces whatever panel the registered field held with the one found among the
    // parents.
    block_panel = GetComponentInParent<BlockPanel>(true);
}

bool PriceBlockScript::IsInside() const {
    const engine::SceneObject* character = PlayerControl::I()->player.Get();
    // A missing corner or character counts as outside, so the block pays nothing.
    if (!character || !point1 || !point2 || !point3) {
        return false;
    }
    // Height is dropped and only x and z are compared: (1, 7, 2) becomes (1, 2).
    auto ground = [](engine::Vec3 p) {
        return engine::Vec2(p.x, p.z);
    };
    return TriangleHelp::IsInside(ground(character->GetTransform()->Position()), ground(point1->Position()),
                                  ground(point2->Position()), ground(point3->Position()));
}

}  // namespace GameName
