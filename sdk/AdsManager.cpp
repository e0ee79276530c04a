/*
 * Routes the game's ad requests to static methods on the platform's AdsManagerTemplate class and
 * keeps track of the woken component. Each platform call first asks QRXSDKManager::IsIgnoreSDK, so
 * an ignored SDK turns commands into no-ops and queries into false.
 */
#include "sdk/AdsManager.h"

#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKExtension.h"

namespace QRXSDK {
namespace {

engine::Ref<AdsManager>& InstanceRef() {
    static engine::Ref<AdsManager> instance;
    return instance;
}

}  // namespace

TOWER_REGISTER_RESET(AdsManager, [] {
    InstanceRef() = nullptr;
    AdsManager::IsOpenAdsRepory = false;
})

AdsManager* AdsManager::Instance() {
    return InstanceRef().Get();
}

// The latest component to wake becomes the one Instance returns.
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

// A version package answers true before the ignore check is reached, so it does so even with the
// SDK ignored.
bool AdsManager::IsCanShowVideo() {
    return GameFramework::AppSetting::IsVersionPackage || IsShowVideoStatic();
}

bool AdsManager::isVideoReady() {
    if (GameFramework::AppSetting::IsVersionPackage) {
        return true;
    }
    // The DesignMode switch is tested first; while it is off the platform is not asked at all.
    return SDKExtension::IsOpen(SDKOpenFunction::DesignMode, false) && IsVideoReadyStatic();
}

bool AdsManager::IsShowVideoStatic() {
    return !QRXSDKManager::IsIgnoreSDK() &&
           PlatformCalls::QueryBool(AndroidClass::AdsManagerTemplate, "isShowVideoStatic");
}

bool AdsManager::IsVideoReadyStatic() {
    return !QRXSDKManager::IsIgnoreSDK() &&
           PlatformCalls::QueryBool(AndroidClass::AdsManagerTemplate, "isVideoReadyStatic");
}

}  // namespace QRXSDK
