// The entries of the character's states and the timed routines that follow them.
#include <algorithm>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "framework/presentation/UIAudioManager.h"
#include "game/AudioDefine.h"
#include "game/ConfigMgr.h"
#include "game/LevelControl.h"
#include "game/PlayerControl.h"
#include "game/PlayerScript.h"

namespace GameName {
namespace {

LevelControl& Level() {
    return *GameFramework::ControlBase<LevelControl>::I();
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) {
        live->SetActive(shown);
    }
}

void PlaySound(std::int32_t id) {
    GameFramework::UIAudioManager::Instance().Play(GameFramework::AudioCompositeType::Parallel, {id});
}

// Charge before a super or bonus move: the character hangs with its charge effect on.
constexpr float kChargeSeconds = 0.8f;
// Pause between the rise and the descent of a super or bonus move.
constexpr float kChangeSeconds = 0.15f;

}  // namespace

// Kills by target: tweens bound to the character's transform stop, but routines already waiting,
// such as SuperCharge, are not tweens and run on. An entry must call this before it starts its own
// tween, or the new one would be stopped too.
void PlayerControl::KillMovements() {
    if (engine::Transform* self = Host()) {
        engine::TweenManager::Kill(self);
    }
}

// The state is stored before its entry runs, so an entry that reads _playerState, as SetOverState
// does, sees the new value. Setting the same state again runs its entry again.
void PlayerControl::SetPlayerState(GameName::PlayerState state) {
    _playerState = state;
    switch (state) {
        case GameName::PlayerState::NormalState:
        case GameName::PlayerState::DropState:
            SetNormalState();
            break;
        case GameName::PlayerState::BounceState:
            // PlayerScript spares the character at a barrier while isSuper is set, so a bounce has
            // to clear it.
            isSuper = false;
            SetBounceState();
            break;
        case GameName::PlayerState::SuperState:
            SetSuperState();
            break;
        case GameName::PlayerState::PriceState:
            SetPriceState();
            break;
        case GameName::PlayerState::OverState:
            SetOverState();
            break;
        case GameName::PlayerState::DestinationState:
            SetDestinationState();
            break;
        case GameName::PlayerState::DeadState:
            SetDeadState();
            break;
        case GameName::PlayerState::IdelState:
            break;
    }
}

// Falling starts over at DropInitSpeed, so a call in mid-fall discards the current speed. Tweens
// are killed so that they cannot fight the fall over the height. The animation is left alone;
// SetDropState and BounceCallBack set it first.
void PlayerControl::SetNormalState() {
    if (Host() == nullptr) {
        return;
    }
    isNormalState = true;
    nowSpeed = DropInitSpeed;
    KillMovements();
}

void PlayerControl::SetDropState() {
    SetAni(PlayerAni::DropAni);
    SetNormalState();
}

// Three things start together: a 0.1 s dip and return, the OnGround lock on control, and the rise,
// whose 0.1 s delay lets the dip finish. The rise ends in BounceCallBack, which turns to falling.
void PlayerControl::SetBounceState() {
    engine::Transform* self = Host();
    if (self == nullptr) {
        return;
    }
    isNormalState = false;
    KillMovements();
    const float y0 = self->Position().y;
    CurrentPower(currentPower - DecreasePowerByJump);
    PlaySound(AudioDefine::BounceAudio);
    // With BlockBreakHeight 0.21 and y0 at 5, the dip goes down to 4.8 and back in two steps of
    // 0.05 s.
    const float squash = y0 - Level().BlockBreakHeight + 0.01f;
    engine::Sequence::Create()
        .Append(engine::Tween::MoveY(self, squash, 0.05f))
        .Append(engine::Tween::MoveY(self, y0, 0.05f))
        .SetTarget(self);
    engine::RoutineScheduler::Start(self, OnGround(weak_from_this()));
    const std::weak_ptr<PlayerControl> weak = weak_from_this();
    engine::Tween::MoveY(self, y0 + BounceHeight, BounceTime)
        .SetEase(engine::Ease::OutCubic)
        .SetDelay(0.1f)
        .OnComplete([weak] {
            if (const auto me = weak.lock()) {
                me->BounceCallBack();
            }
        });
    SetAni(PlayerAni::UpwardBounceAni);
}

// The weak pointer is taken by value because the coroutine outlives the call that started it, and
// being weak it does not keep the character alive during the wait.
engine::Routine PlayerControl::OnGround(std::weak_ptr<PlayerControl> weak) {
    Level().CanControlMove = false;
    co_await engine::Seconds(0.1f);
    const auto self = weak.lock();
    // SetDeadState turns control off too; a death during the 0.1 s must not be undone here.
    if (self && self->_playerState != GameName::PlayerState::DeadState) {
        Level().CanControlMove = true;
    }
}

void PlayerControl::BounceCallBack() {
    if (Host() == nullptr) {
        return;
    }
    SetAni(PlayerAni::DropAni);
    // A character already in DropState keeps its current speed, as SetNormalState would reset it.
    if (_playerState != GameName::PlayerState::DropState) {
        _playerState = GameName::PlayerState::DropState;
        SetNormalState();
    }
}

// Starts the chain SuperCharge, rise, SuperChange: 0.8 s of charge, 0.65 s up and 0.15 s of pause,
// so the fast descent begins about 1.6 s after this call. isSuper is set from the first moment,
// startSuperMove only at the end.
void PlayerControl::SetSuperState() {
    engine::Transform* self = Host();
    if (self == nullptr) {
        return;
    }
    startSuperMove = false;
    isNormalState = false;
    isSuper = true;
    KillMovements();
    SetAni(PlayerAni::SuperAni);
    PlayerScript* script = playerScript.Get();
    if (script == nullptr) {
        return;
    }
    Show(script->SuperEffect, true);
    const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig;
    CanBreakPanelCount = setting ? setting->blockNumCanBeBrokenWhenSuperState : 0;
    engine::RoutineScheduler::Start(self, SuperCharge(weak_from_this()));
}

engine::Routine PlayerControl::SuperCharge(std::weak_ptr<PlayerControl> weak) {
    co_await engine::Seconds(kChargeSeconds);
    const auto self = weak.lock();
    // The character may have gone during the wait, so its transform is looked up anew and not
    // carried over.
    engine::Transform* host = self ? self->Host() : nullptr;
    if (host == nullptr) {
        co_return;
    }
    if (PlayerScript* script = self->playerScript.Get()) {
        Show(script->SuperEffect, false);
        Show(script->DropEffect, true);
        Show(script->DropEffect2, false);
    }
    engine::Tween::MoveY(host, host->Position().y + 1.3f, 0.65f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([weak] {
            const auto me = weak.lock();
            if (engine::Transform* at = me ? me->Host() : nullptr) {
                engine::RoutineScheduler::Start(at, SuperChange(weak));
            }
        });
}

engine::Routine PlayerControl::SuperChange(std::weak_ptr<PlayerControl> weak) {
    co_await engine::Seconds(kChangeSeconds);
    const auto self = weak.lock();
    if (!self || self->Host() == nullptr) {
        co_return;
    }
    self->startSuperMove = true;
    self->nowSpeed = self->DropSuperSpeed;
}

// Goes back to plain falling. In NormalState already, SetNormalState is skipped so the current
// speed is kept, but both super flags are still cleared.
void PlayerControl::SuperEnd() {
    if (Host() == nullptr || _playerState == GameName::PlayerState::OverState) {
        return;
    }
    HideDropEffect();
    if (_playerState != GameName::PlayerState::NormalState) {
        _playerState = GameName::PlayerState::NormalState;
        SetNormalState();
    }
    startSuperMove = false;
    isSuper = false;
}

void PlayerControl::HideDropEffect() {
    if (Host() == nullptr) {
        return;
    }
    if (PlayerScript* script = playerScript.Get()) {
        Show(script->DropEffect, false);
        Show(script->DropEffect2, false);
    }
}

// Turns power into layers of the bonus tower, from 1 to kPriceLayerCount. With minPower 20 and
// cost 10, power 45 gives 25 / 10 = 2 by integer division if the tower has that many, and power 25
// gives 0, raised to 1. A cost of zero is handled first because it cannot be divided by.
std::int32_t PlayerControl::PriceLayerCount(std::int32_t power, std::int32_t minPower, std::int32_t cost) {
    if (cost <= 0) {
        return power > minPower ? kPriceLayerCount : 1;
    }
    return std::clamp((power - minPower) / cost, 1, kPriceLayerCount);
}

void PlayerControl::SetPriceState() {
    engine::Transform* self = Host();
    // A repeated entry returns before KillMovements, so it does not stop a bonus move that is
    // already running.
    if (self == nullptr || hasPriced) {
        return;
    }
    isNormalState = false;
    startSuperMove = false;
    KillMovements();
    hasPriced = true;
    engine::RoutineScheduler::Start(self, PriceCharge(weak_from_this()));
}

// The bonus chain: 0.8 s of charge, a 0.35 s rise and a 0.15 s pause, then the descent after about
// 1.3 s. Without a PlayerScript the charge is skipped and the rise starts at once.
engine::Routine PlayerControl::PriceCharge(std::weak_ptr<PlayerControl> weak) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    if (self->playerScript) {
        self->isSuper = true;
        self->SetAni(PlayerAni::SuperAni);
        Show(self->playerScript->SuperEffect, true);
        // The strong pointer is dropped before the wait, or the suspended coroutine would keep the
        // character alive through it; it is locked again afterwards.
        self.reset();
        co_await engine::Seconds(kChargeSeconds);
        self = weak.lock();
        if (!self || self->Host() == nullptr) {
            co_return;
        }
        if (PlayerScript* script = self->playerScript.Get()) {
            Show(script->SuperEffect, false);
            Show(script->DropEffect, true);
            Show(script->DropEffect2, false);
        }
    }
    engine::Transform* host = self->Host();
    if (host == nullptr) {
        co_return;
    }
    engine::Tween::MoveY(host, host->Position().y + 1.2f, 0.35f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([weak] {
            const auto me = weak.lock();
            if (engine::Transform* at = me ? me->Host() : nullptr) {
                engine::RoutineScheduler::Start(at, PriceChange(weak));
            }
        });
}

engine::Routine PlayerControl::PriceChange(std::weak_ptr<PlayerControl> weak) {
    auto self = weak.lock();
    if (!self || self->Host() == nullptr) {
        co_return;
    }
    // Fixed before the pause, so power spent later does not change the layer aimed at.
    // PriceCallBack reads the stored copy.
    const std::int32_t n =
        PriceLayerCount(self->currentPower, self->MinPowerCanBreakBlock, self->PowerCostBreakBlock);
    self->EndBreaklayerCount = n;
    self.reset();
    co_await engine::Seconds(kChangeSeconds);
    self = weak.lock();
    engine::Transform* host = self ? self->Host() : nullptr;
    if (host == nullptr) {
        co_return;
    }
    // n is at least 1, so the index starts at 0, and PricePosArray must hold at least n heights.
    // For n = 3 the entry at index 2 is used.
    const float layer = Level().PricePosArray[static_cast<std::size_t>(n - 1)];
    // Only the last layer is approached at its listed height; for a smaller n the target is
    // kPriceStopAbove less.
    const float target = n == kPriceLayerCount ? layer : layer - kPriceStopAbove;
    engine::Tween::MoveY(host, target, self->DropPriceSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([weak] {
            if (const auto me = weak.lock()) {
                me->PriceCallBack();
            }
        });
}

// End of the descent. hasGetOutPriceState makes PlayerScript ignore further "price" contacts. With
// fewer layers than the tower has, the character stops and the level is won here; with all of them
// it falls on, and touching "end" finishes the level.
void PlayerControl::PriceCallBack() {
    if (Host() == nullptr) {
        return;
    }
    hasGetOutPriceState = true;
    if (EndBreaklayerCount < kPriceLayerCount) {
        if (_playerState != GameName::PlayerState::DestinationState) {
            _playerState = GameName::PlayerState::DestinationState;
            SetDestinationState();
        }
        Level().LevelSuccess();
    } else if (_playerState != GameName::PlayerState::DropState) {
        _playerState = GameName::PlayerState::DropState;
        SetNormalState();
    }
    HideDropEffect();
}

void PlayerControl::SetOverState() {
    if (Host() == nullptr) {
        return;
    }
    Level().CanControlMove = false;
    KillMovements();
    isNormalState = false;
    SetAni(PlayerAni::DropAni);
    if (PlayerScript* script = playerScript.Get()) {
        Show(script->DropEffect, false);
        Show(script->DropEffect2, false);
        Show(script->SuperEffect, false);
    }
    // Entered through SetPlayerState, the stored state is still OverState here, so the character
    // passes straight on to NormalState: isNormalState becomes true again and the speed is reset,
    // while control stays off.
    if (_playerState == GameName::PlayerState::OverState) {
        SetPlayerState(GameName::PlayerState::NormalState);
    }
}

void PlayerControl::SetDestinationState() {
    if (Host() == nullptr) {
        return;
    }
    Level().CanControlMove = false;
    KillMovements();
    isNormalState = false;
    // PriceCharge sets this flag and the bonus descent does not clear it, so it has to be dropped
    // here.
    isSuper = false;
    startSuperMove = false;
    SetAni(PlayerAni::IdleAni);
    if (PlayerScript* script = playerScript.Get()) {
        Show(script->DropEffect, false);
        Show(script->DropEffect2, false);
        Show(script->SuperEffect, false);
    }
}

// The death chain: a hop of 1.5 up in 0.15 s, IdelCallBack's 0.7 s shake of the body, then
// IdelCallBack2 after 0.05 s more. The kill comes before the hop so that it stops only older
// movements.
void PlayerControl::SetDeadState() {
    engine::Transform* self = Host();
    if (self == nullptr) {
        return;
    }
    Level().CanControlMove = false;
    KillMovements();
    if (auto* box = self->GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
    }
    isNormalState = false;
    startSuperMove = false;
    if (PlayerScript* script = playerScript.Get()) {
        Show(script->DropEffect, false);
        Show(script->DropEffect2, false);
        Show(script->SuperEffect, false);
    }
    const float y0 = self->Position().y;
    if (engine::Animator* body = animator.Get()) {
        body->SetEnabled(false);
    }
    const std::weak_ptr<PlayerControl> weak = weak_from_this();
    engine::Tween::MoveY(self, y0 + 1.5f, 0.15f).SetEase(engine::Ease::OutCubic).OnComplete([weak] {
        if (const auto me = weak.lock()) {
            me->IdelCallBack();
        }
    });
    PlaySound(AudioDefine::DeadAudio);
}

void PlayerControl::IdelCallBack() {
    engine::Transform* self = Host();
    if (self == nullptr) {
        return;
    }
    // Gravity is set for the whole physics world, not just the character; IdelCallBack2 sets it to
    // kGravityY after the shake.
    engine::Physics::SetGravity(engine::Vec3::Zero());
    const std::weak_ptr<PlayerControl> weak = weak_from_this();
    // Shared by both ways out: with a body it follows the shake, without one it is called at once,
    // so the chain goes on either way.
    const auto done = [weak] {
        const auto me = weak.lock();
        if (engine::Transform* at = me ? me->Host() : nullptr) {
            engine::RoutineScheduler::Start(at, IdelCallBack2(weak));
        }
    };
    PlayerScript* script = playerScript.Get();
    engine::SceneObject* body = script != nullptr ? script->pangziGo.Get() : nullptr;
    if (body == nullptr) {
        done();
        return;
    }
    engine::Tween::ShakePosition(body->GetTransform(), 0.7f, 0.2f, 70, 10.0f, false, true).OnComplete(done);
}

engine::Routine PlayerControl::IdelCallBack2(std::weak_ptr<PlayerControl> weak) {
    co_await engine::RealSeconds(0.05f);
    const auto self = weak.lock();
    engine::Transform* host = self ? self->Host() : nullptr;
    if (host == nullptr) {
        co_return;
    }
    engine::Physics::SetGravity({0.0f, kGravityY, 0.0f});
    if (auto* box = host->GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
    }
    if (auto* body = host->GetComponent<engine::Rigidbody>()) {
        body->SetKinematic(true);
        body->SetUseGravity(true);
    }
}

}  // namespace GameName
