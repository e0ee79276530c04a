#include "sdk/AdsManager.h"

#include "engine/ResetRegistry.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"

namespace QRXSDK {
namespace {

engine::Ref<AdsManager>& InstanceRef() {
    static engine::Ref<AdsManager> instance;
    return instance;
}

}  // namespace

TOWER_REGISTER_RESET(AdsManager, [] { InstanceRef() = nullptr; })

AdsManager* AdsManager::Instance() {
    return InstanceRef().Get();
}

void AdsManager::Awake() {
    InstanceRef() = this;
}

void AdsManager::HideBanner() {
    HideBannerStatic();
}

void AdsManager::HideBannerStatic() {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(AndroidClass::AdsManagerTemplate, "hideBannerStatic");
    }
}

}  // namespace QRXSDK
