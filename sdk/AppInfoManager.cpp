/*
 * Answers questions about the installation and device by calling static methods on the platform's
 * GameActHelper class. Each public wrapper only names its method; BoolQuery and IntQuery do the
 * ignore check and the call, so a new wrapper should go through them.
 */
#include "sdk/AppInfoManager.h"

#include "engine/ResetRegistry.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"

namespace QRXSDK {
namespace {

engine::Ref<AppInfoManager>& InstanceRef() {
    static engine::Ref<AppInfoManager> instance;
    return instance;
}

// The check short-circuits, so an ignored SDK gives false with no platform call.
bool BoolQuery(std::string_view method) {
    return !QRXSDKManager::IsIgnoreSDK() && PlatformCalls::QueryBool(AndroidClass::GameActHelper, method);
}

// Callers cannot tell the 0 of an ignored SDK from a 0 the platform returned.
std::int32_t IntQuery(std::string_view method) {
    return QRXSDKManager::IsIgnoreSDK() ? 0 : PlatformCalls::QueryInt(AndroidClass::GameActHelper, method);
}

}  // namespace

// Clears the reference so that Instance gives null until a component wakes again.
TOWER_REGISTER_RESET(AppInfoManager, [] { InstanceRef() = nullptr; })

AppInfoManager* AppInfoManager::Instance() {
    return InstanceRef().Get();
}

void AppInfoManager::Awake() {
    InstanceRef() = this;
}

bool AppInfoManager::IsInstallVersion() {
    return BoolQuery("isInstallVersion");
}

bool AppInfoManager::IsFirstStartVer() {
    return BoolQuery("isFirstStartVer");
}

bool AppInfoManager::IsWifi() {
    return BoolQuery("isWifi");
}

bool AppInfoManager::IsRootSystem() {
    return BoolQuery("isRootSystem");
}

bool AppInfoManager::ShowMoreGameStatic() {
    return BoolQuery("showMoreGameStatic");
}

std::int32_t AppInfoManager::GetDesignModeStatic() {
    return IntQuery("getDesignModeStatic");
}

std::int32_t AppInfoManager::GetSystemLanguage() {
    return IntQuery("getSystemLanguage");
}

}  // namespace QRXSDK
