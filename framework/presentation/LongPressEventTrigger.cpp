/*
 * Tells a long press from a click by timing the pointer. Pressing records the start time and
 * clears the last result, Update compares the elapsed time each frame, and exit or click ends the
 * press. The click handler reads longPressTriggered to decide whether the click counts as plain.
 */
#include "framework/presentation/LongPressEventTrigger.h"

#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::LongPressEventTrigger, type) {
    type.Base<engine::Component>()
        .Field("durationThreshold", &LongPressEventTrigger::durationThreshold)
        .Field("moveDisCancel", &LongPressEventTrigger::moveDisCancel);
}

TOWER_REGISTER_TYPE(GameFramework::LongPressOrClickEventTrigger, type) {
    type.Base<LongPressEventTrigger>()
        .Base<engine::Component>()
        .Field<float>("durationThreshold", &LongPressOrClickEventTrigger::durationThreshold)
        .Field<float>("moveDisCancel", &LongPressOrClickEventTrigger::moveDisCancel);
}

void LongPressEventTrigger::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    pressStartTime = engine::Time::TimeSinceStartup();
    isPointerDown = true;
    longPressTriggered = false;
}

void LongPressEventTrigger::OnPointerUp(engine::PointerEventData& eventData) {
    // delta holds only the latest movement, so a slow drag over a long way does not count as
    // moved.
    if (eventData.delta.Magnitude() > moveDisCancel) {
        isPointerDown = false;
    }
}

void LongPressEventTrigger::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    isPointerDown = false;
}

void LongPressEventTrigger::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    const bool plain = !longPressTriggered;
    isPointerDown = false;
    if (plain) {
        OnPlainClick();
    }
}

void LongPressEventTrigger::Update() {
    if (isPointerDown && !longPressTriggered &&
        engine::Time::TimeSinceStartup() - pressStartTime > durationThreshold) {
        // Set before the event is raised, so later frames of the same press do not raise it again.
        longPressTriggered = true;
        onLongPress.Invoke();
    }
}

}  // namespace GameFramework
