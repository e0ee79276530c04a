#include "sdk/SDKExtension.h"

namespace QRXSDK {

bool SDKExtension::IsOpen(SDKOpenFunction feature, bool refresh) {
    return QRXSDKManager::Instance()->GetSDKOpenFunctionState(feature, refresh);
}

}  // namespace QRXSDK
