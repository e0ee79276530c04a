/*
 * Routes a click by the button's state: Active goes to the base button, ActiveNotClick raises the
 * separate event that Awake creates and OnDestroy clears, and Hide drops it.
 */
#include "sdk/QRXVideoBtn.h"

#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace QRXSDK {

TOWER_REGISTER_TYPE(QRXSDK::QRXVideoBtn, type) {
    type.Base<engine::Button>();
}

void QRXVideoBtn::Awake() {
    engine::Button::Awake();
    m_TSonClick = std::make_shared<ButtonClickedEvent>();
}

void QRXVideoBtn::OnDestroy() {
    engine::Button::OnDestroy();
    // The pointer may be null, since the setter takes any pointer. Listeners go before the reset
    // because another holder of the shared event would otherwise keep them.
    if (m_TSonClick) {
        m_TSonClick->RemoveAllListeners();
    }
    m_TSonClick.reset();
}

void QRXVideoBtn::OnPointerClick(engine::PointerEventData& eventData) {
    switch (state) {
        case BtnState::Active:
            engine::Button::OnPointerClick(eventData);
            break;
        case BtnState::ActiveNotClick:
            // A copy: a listener may drop the event or destroy the button.
            if (const std::shared_ptr<ButtonClickedEvent> event = m_TSonClick) {
                event->Invoke();
            }
            break;
        case BtnState::Hide:
            break;
    }
}

void QRXVideoBtn::OnSubmit(engine::BaseEventData& /*eventData*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick().Invoke();
    }
    engine::Log::Info("QRXVideoBtn+OnSubmit");
}

}  // namespace QRXSDK
