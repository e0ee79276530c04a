#pragma once

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiEvent.h"
#include "sdk/IQRXVideoBtn.h"

namespace QRXSDK {

// A plain stateful video button for templates that place one: Active clicks as an ordinary
// button, ActiveNotClick raises TSonClick instead, Hide ignores clicks. Nothing drives its state
// but its owner.
class QRXVideoBtn : public engine::Button {
public:
    using ButtonClickedEvent = engine::UiEvent<>;

    BtnState state = BtnState::Active;

    // Made afresh when the button wakes; none after it is destroyed.
    const std::shared_ptr<ButtonClickedEvent>& TSonClick() const { return m_TSonClick; }
    void TSonClick(std::shared_ptr<ButtonClickedEvent> event) { m_TSonClick = std::move(event); }

    void SetButtonState(BtnState s) { state = s; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // A keyboard or pad submit: the ordinary click while active and interactable, then a log line.
    void OnSubmit(engine::BaseEventData& eventData);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ButtonClickedEvent> m_TSonClick;
};

}  // namespace QRXSDK
