/*
 * Counts a coin for the level once, either on contact with the character or at the end of a flight
 * towards it. Both ways meet in OnAddGold, and `Added` is the shared flag that keeps the second
 * from counting again. A flight is a registered per-frame handler whose id sits in `handerID`,
 * with -1 meaning none. Init has to undo what a pick-up or flight changed before the coin is used
 * again.
 */
#include "game/CoinScript.h"

#include <algorithm>

#include "engine/Collision.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/UpdateManager.h"
#include "game/GameObjFinder.h"
#include "game/LevelControl.h"

TOWER_REGISTER_TYPE(GameName::CoinScript, type) {
    type.Base<engine::Component>()
        .Field("EatenEffect", &GameName::CoinScript::EatenEffect)
        .Field("JBObject", &GameName::CoinScript::JBObject);
}

namespace GameName {

namespace {

void PlayCoinSound() {
    if (GameObjFinder* finder = GameObjFinder::instance(); finder && finder->jinbiSoundMixing) {
        finder->jinbiSoundMixing->PlaySound();
    }
}

}  // namespace

// Records the offsets that SetFlyToward later overwrites; Init puts them back from these copies.
void CoinScript::Awake() {
    boxCollider = GetComponent<engine::BoxCollider>();
    if (boxCollider) {
        boxCollider_center = boxCollider->Center();
    }
    if (JBObject) {
        JBObject_local_pos = JBObject->GetTransform()->LocalPosition();
    }
    if (EatenEffect) {
        EatenEffect_local_pos = EatenEffect->GetTransform()->LocalPosition();
    }
}

void CoinScript::OnDestroy() {
    // The registered handler points at this object, so it must not outlive it.
    StopFlight();
}

void CoinScript::Init() {
    // A coin back from the pool drops what its last placement left running: the hide after a
    // pick-up and a flight would otherwise act on this placement.
    StopAllRoutines();
    StopFlight();
    // Clearing the flag lets the coin count again, and `t` at 0 makes the next flight start
    // slowly.
    Added = false;
    t = 0.0f;
    FlyToward = nullptr;
    if (boxCollider) {
        boxCollider->SetEnabled(true);
        boxCollider->SetCenter(boxCollider_center);
    }
    if (EatenEffect) {
        EatenEffect->SetActive(false);
        EatenEffect->GetTransform()->SetLocalPosition(EatenEffect_local_pos);
    }
    if (JBObject) {
        JBObject->SetActive(true);
        JBObject->GetTransform()->SetLocalPosition(JBObject_local_pos);
    }
}

void CoinScript::OnTriggerEnter(engine::Collider* other) {
    if (other && other->GetObject()->CompareTag("Player")) {
        OnPlayerContact();
    }
}

void CoinScript::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.object && collision.object->CompareTag("Player")) {
        OnPlayerContact();
    }
}

void CoinScript::OnPlayerContact() {
    // The collider stays on while the pick-up shows, so the contact can begin again: count once.
    if (Added) {
        return;
    }
    OnAddGold(true);
}

// Does not test `Added` itself; the contact and flight paths do so before calling. Without
// feedback the coin hides at once.
void CoinScript::OnAddGold(bool needFeedback) {
    Added = true;
    LevelControl::I()->currentCoin += 1;
    if (!needFeedback) {
        GetObject()->SetActive(false);
        return;
    }
    PlayCoinSound();
    if (EatenEffect) {
        EatenEffect->SetActive(true);
    }
    if (JBObject) {
        JBObject->SetActive(false);
    }
    StartRoutine(HideLater());
}

engine::Routine CoinScript::HideLater() {
    co_await engine::Seconds(kHideSeconds);
    GetObject()->SetActive(false);
}

void CoinScript::SetFlyToward(engine::Transform* target) {
    // A coin already counted stays where it is while its pick-up shows.
    if (Added) {
        return;
    }
    FlyToward = target;
    if (boxCollider) {
        const engine::Vec3 c = boxCollider->Center();
        boxCollider->SetCenter({c.x, c.y, 0.0f});
        // With the collider off, contact during the flight cannot count the coin ahead of its
        // arrival.
        boxCollider->SetEnabled(false);
    }
    if (JBObject) {
        // The coin must take over this position before the local offset is zeroed, because zeroing
        // it changes the position being read.
        GetTransform()->SetPosition(JBObject->GetTransform()->Position());
        JBObject->GetTransform()->SetLocalPosition(engine::Vec3::Zero());
    }
    if (EatenEffect) {
        EatenEffect->GetTransform()->SetLocalPosition(engine::Vec3::Zero());
    }
    // A call during a flight only changes the target; a second registration would move the coin
    // twice per frame.
    if (handerID < 0) {
        handerID =
            GameFramework::UpdateManager::AddHandle(GameFramework::UpdateHandle(this, &CoinScript::OnUpdate));
    }
}

void CoinScript::OnUpdate() {
    // A removed handler may still run before its removal applies, and this keeps it from counting
    // twice.
    if (!FlyToward || Added) {
        return;
    }
    engine::Transform* transform = GetTransform();
    const engine::Vec3 target = FlyToward->Position();
    // Each step covers a share `t` of the distance still left, so the coin speeds up. With frames
    // of 0.02 s the shares are 0, 0.02, 0.04 and so on; once `t` reaches 1 the coin lands on the
    // target, however it moves.
    transform->SetPosition(engine::Vec3::Lerp(transform->Position(), target, std::clamp(t, 0.0f, 1.0f)));
    t += engine::Time::DeltaTime();
    if (engine::Vec3::Distance(transform->Position(), target) < kArriveDistance) {
        OnAddGold(false);
        PlayCoinSound();
        StopFlight();
    }
}

void CoinScript::StopFlight() {
    if (handerID >= 0) {
        // By id: a flight started again before the removal applies keeps its own registration.
        GameFramework::UpdateManager::RemoveHandleById(handerID);
        handerID = -1;
    }
}

}  // namespace GameName
