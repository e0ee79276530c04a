#pragma once

#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace GameFramework {

// Raises onLongPress once per press held still for longer than durationThreshold seconds of game
// time. A release that moved more than moveDisCancel pixels in its last frame, an exit or a click
// cancels the pending press.
class LongPressEventTrigger : public engine::UIBehaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerExitHandler,
                              public engine::IPointerClickHandler {
public:
    float durationThreshold = 0.7f;
    float moveDisCancel = 10.0f;
    engine::UiEvent<> onLongPress;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    bool IsPointerDown() const { return isPointerDown; }

protected:
    void Update() override;
    // A click that no long press came before.
    virtual void OnPlainClick() {}

    bool isPointerDown = false;
    bool longPressTriggered = false;
    float pressStartTime = 0.0f;
};

// The same, and a click without a long press raises onClick.
class LongPressOrClickEventTrigger final : public LongPressEventTrigger {
public:
    engine::UiEvent<> onClick;

protected:
    void OnPlainClick() override { onClick.Invoke(); }
};

}  // namespace GameFramework
