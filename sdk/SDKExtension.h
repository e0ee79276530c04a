#pragma once

#include <any>
#include <span>

#include "engine/ui/Button.h"
#include "sdk/QRXSDKManager.h"

namespace QRXSDK {

// The facade through which game and framework code asks for a platform feature state.
class SDKExtension {
public:
    // Whether the feature is on: the SDK manager's cached state, asked anew with `refresh`.
    static bool IsOpen(SDKOpenFunction feature, bool refresh = false);
    // Binds buttons, or one button, to the feature (QRXSDKManager::BindFunctionBtn).
    static void BindFunctionBtn(SDKOpenFunction feature, std::span<engine::Button* const> buttons);
    static void BindFunctionBtn(SDKOpenFunction feature, engine::Button* button,
                                std::span<const std::any> args = {});
};

}  // namespace QRXSDK
