#pragma once

#include "sdk/QRXSDKManager.h"

namespace QRXSDK {

// The facade through which game and framework code asks for a platform feature state.
class SDKExtension {
public:
    // Whether the feature is on: the SDK manager's cached state, asked anew with `refresh`.
    static bool IsOpen(SDKOpenFunction feature, bool refresh = false);
};

}  // namespace QRXSDK
