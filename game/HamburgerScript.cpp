/*
 * Runs one food item from placement to pick-up. Init puts it in its fresh state; a contact with
 * the "Player" tag, by trigger or collision, leads to OnEaten, which swaps body for effect and
 * starts the timed hide. Init must run again before a reused item can be eaten, since eating
 * leaves its collider off.
 */
#include "game/HamburgerScript.h"

#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/TypeRegistry.h"
#include "game/GameObjFinder.h"

TOWER_REGISTER_TYPE(GameName::HamburgerScript, type) {
    type.Base<engine::Component>()
        .Field("isSuperBigHamburger", &GameName::HamburgerScript::isSuperBigHamburger)
        .Field("EatenEffect", &GameName::HamburgerScript::EatenEffect)
        .Field("HBObject", &GameName::HamburgerScript::HBObject);
}

namespace GameName {

void HamburgerScript::Init() {
    // A pick-up of the last placement must not hide this one.
    StopAllRoutines();
    GetObject()->SetTag("hb");
    if (auto* collider = GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(true);
    }
    if (EatenEffect) {
        EatenEffect->SetActive(false);
    }
    if (HBObject) {
        HBObject->SetActive(true);
    }
}

void HamburgerScript::OnTriggerEnter(engine::Collider* other) {
    if (other && other->GetObject()->CompareTag("Player")) {
        OnEaten();
    }
}

void HamburgerScript::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.object && collision.object->CompareTag("Player")) {
        OnEaten();
    }
}

void HamburgerScript::OnEaten() {
    // The collider goes off, so the food is eaten once.
    if (auto* collider = GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(false);
    }
    // The sound player belongs to the scene's finder; without either one the food is eaten
    // silently.
    if (GameObjFinder* finder = GameObjFinder::instance(); finder && finder->HamburgerSoundMixing) {
        finder->HamburgerSoundMixing->PlaySound();
    }
    if (EatenEffect) {
        EatenEffect->SetActive(true);
    }
    if (HBObject) {
        HBObject->SetActive(false);
    }
    // The whole object hides later because the effect needs the half second to be seen.
    StartRoutine(HideLater());
}

engine::Routine HamburgerScript::HideLater() {
    // Runs as a routine of this component, which is what lets StopAllRoutines in Init cancel it.
    co_await engine::Seconds(kHideSeconds);
    GetObject()->SetActive(false);
}

}  // namespace GameName
