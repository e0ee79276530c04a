/*
 * Forwards feature-state queries and button binding to the one QRXSDKManager instance, keeping no
 * state here.
 */
#include "sdk/SDKExtension.h"

namespace QRXSDK {

bool SDKExtension::IsOpen(SDKOpenFunction feature, bool refresh) {
    return QRXSDKManager::Instance()->GetSDKOpenFunctionState(feature, refresh);
}

void SDKExtension::BindFunctionBtn(SDKOpenFunction feature, std::span<engine::Button* const> buttons) {
    QRXSDKManager::Instance()->BindFunctionBtn(feature, buttons);
}

void SDKExtension::BindFunctionBtn(SDKOpenFunction feature, engine::Button* button,
                                   std::span<const std::any> args) {
    // The manager takes a span, so the single button is wrapped in a one-element array that lives
    // until the call returns.
    engine::Button* const one[] = {button};
    QRXSDKManager::Instance()->BindFunctionBtn(feature, one, args);
}

}  // namespace QRXSDK
