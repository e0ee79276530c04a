#include "sdk/SDKToolManager.h"

#include "engine/ResetRegistry.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"

namespace QRXSDK {
namespace {

struct ToolState {
    engine::Ref<SDKToolManager> instance;
    bool isDebugVer = false;
};

ToolState& State() {
    static ToolState state;
    return state;
}

}  // namespace

TOWER_REGISTER_RESET(SDKToolManager, [] { State() = {}; })

SDKToolManager* SDKToolManager::Instance() {
    return State().instance.Get();
}

void SDKToolManager::Awake() {
    State().instance = this;
    State().isDebugVer = IsDebugVersion();
}

bool SDKToolManager::IsDebugVer() {
    return State().isDebugVer;
}

bool SDKToolManager::IsGameHomeSameEngine() {
    return GetGameHomePageEngineStatic() == 1;
}

std::int32_t SDKToolManager::GetGameHomePageEngineStatic() {
    if (QRXSDKManager::IsIgnoreSDK()) {
        return 0;
    }
    return PlatformCalls::QueryInt(AndroidClass::GameActHelper, "getGameHomePageEngineStatic");
}

void SDKToolManager::GoUnionGameHomeStatic() {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(AndroidClass::GameActHelper, "goUnionGameHomeStatic");
    }
}

void SDKToolManager::ShowUnionGameStatic(std::int32_t gameType, const std::string& gameName) {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(AndroidClass::GameActHelper, "showUnionGameStatic",
                               {{"gameType", gameType}, {"gameName", gameName}});
    }
}

std::int32_t SDKToolManager::GetDaysByFirstLaunch() {
    if (QRXSDKManager::IsIgnoreSDK()) {
        return 0;
    }
    return PlatformCalls::QueryInt(AndroidClass::GameActHelper, "getDaysByFirstLaunch");
}

bool SDKToolManager::IsDebugVersion() {
    if (QRXSDKManager::IsIgnoreSDK()) {
        return false;
    }
    return PlatformCalls::QueryBool(AndroidClass::GameActHelper, "isDebugVersion");
}

}  // namespace QRXSDK
