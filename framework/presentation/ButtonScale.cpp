/*
 * Runs scale tweens on tweenTarget in answer to pointer events and OnHold. Press and Hover derive
 * their target from baseScale, which SetUp records once, and pass it to TweenTo, which replaces
 * the tween in progress. isPressed suppresses hover changes while a press lasts, and holdReady
 * turns away a new pulse until the current one has completed.
 */
#include "framework/presentation/ButtonScale.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::ButtonScale, type) {
    type.Base<engine::Component>()
        .Field("tweenTarget", &ButtonScale::tweenTarget)
        .Field("showHover", &ButtonScale::showHover)
        .Field("hoverDuration", &ButtonScale::hoverDuration)
        .Field("showPressed", &ButtonScale::showPressed)
        .Field("pressedDuration", &ButtonScale::pressedDuration)
        .Field("IsRepeating", &ButtonScale::IsRepeating);
}

namespace {

engine::Vec3 Times(engine::Vec3 a, engine::Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace

void ButtonScale::SetUp() {
    // The base is read once, because a later reading could catch the target in mid-tween and make
    // that size the new base. Handlers call this too, so an event that comes before Start still
    // finds a base.
    if (isStarted) {
        return;
    }
    isStarted = true;
    if (!tweenTarget) {
        tweenTarget = GetTransform();
    }
    baseScale = tweenTarget->LocalScale();
}

void ButtonScale::TweenTo(engine::Vec3 target, float duration) {
    // Two running tweens would both write the same scale, so the old one ends first.
    current_.Kill();
    if (engine::Transform* transform = tweenTarget.Get()) {
        current_ = engine::Tween::Scale(transform, target, duration).SetEase(engine::Ease::InOutQuad);
    }
}

void ButtonScale::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    // The component's state at the moment of the press decides whether feedback is shown. The
    // configured showPressed lasts only on objects with neither component.
    if (const auto* button = GetObject()->GetComponent<engine::Button>()) {
        showPressed = button->Interactable();
    } else if (const auto* selectable = GetObject()->GetComponent<engine::Selectable>()) {
        showPressed = selectable->Interactable();
    }
    if (!IsRepeating) {
        Press(true);
    }
}

void ButtonScale::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!IsRepeating) {
        Press(false);
    }
}

void ButtonScale::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    Hover(true);
}

void ButtonScale::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    Hover(false);
}

void ButtonScale::Press(bool pressed) {
    // Recorded before the early return, so that hover stays suppressed and a release is noticed
    // even when no press feedback is shown.
    isPressed = pressed;
    if (!Enabled() || !showPressed) {
        return;
    }
    SetUp();
    engine::Vec3 target = baseScale;
    if (pressed) {
        // Scales each axis relative to the base: with the default 0.8, a base of 1.5 shrinks to
        // 1.2.
        target = Times(baseScale, pressedScale);
    } else if (engine::EventSystem::CurrentSelectedGameObject() == GetObject()) {
        target = Times(baseScale, hoverScale);
    }
    TweenTo(target, pressedDuration);
}

void ButtonScale::Hover(bool hovered) {
    if (!Enabled() || !showHover || isPressed) {
        return;
    }
    SetUp();
    TweenTo(hovered ? Times(baseScale, hoverScale) : baseScale, hoverDuration);
}

void ButtonScale::OnHold() {
    if (!IsRepeating || !holdReady) {
        return;
    }
    holdReady = false;
    SetUp();
    // The component may be destroyed during the pulse, so the callbacks go through a Ref and test
    // it before each use.
    const engine::Ref<ButtonScale> self = this;
    TweenTo(pressedScale, 0.05f);
    current_.OnComplete([self] {
        if (ButtonScale* live = self.Get()) {
            live->TweenTo(live->hoverScale, 0.05f);
            live->current_.OnComplete([self] {
                if (ButtonScale* again = self.Get()) {
                    again->holdReady = true;
                }
            });
        }
    });
}

}  // namespace GameFramework
