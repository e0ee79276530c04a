#include "sdk/SDKToolManager.h"

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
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

bool BoolQuery(std::string_view method) {
    return !QRXSDKManager::IsIgnoreSDK() && PlatformCalls::QueryBool(AndroidClass::GameActHelper, method);
}

void Action(std::string_view method, std::initializer_list<PlatformArg> args = {}) {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(AndroidClass::GameActHelper, method, args);
    }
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

void SDKToolManager::ShowToast(const std::string& msg) {
    Action("showToast", {{"msg", msg}});
}

void SDKToolManager::ShowExitDialog() {
    Action("showExitDialog");
}

std::int32_t SDKToolManager::GetAppDebugStatic() {
    if (QRXSDKManager::IsIgnoreSDK()) {
        return 0;
    }
    return PlatformCalls::QueryInt(AndroidClass::BaseActivityHelper, "getAppDebugStatic");
}

void SDKToolManager::SetAppDebugStatic(std::int32_t debug) {
    if (!QRXSDKManager::IsIgnoreSDK()) {
        PlatformCalls::Command(AndroidClass::BaseActivityHelper, "setAppDebugStatic", {{"debug", debug}});
    }
}

bool SDKToolManager::IsShowPolicy() {
    return BoolQuery("isShowPolicy");
}

bool SDKToolManager::IsShowRealNameRegistration() {
    return BoolQuery("isShowRealNameRegistration");
}

bool SDKToolManager::IsShowContactInformation() {
    return BoolQuery("isShowContactInformation");
}

std::int32_t SDKToolManager::GetGameBanHaoType() {
    if (QRXSDKManager::IsIgnoreSDK()) {
        return 0;
    }
    return PlatformCalls::QueryInt(AndroidClass::GameActHelper, "getGameBanHaoType");
}

bool SDKToolManager::CanShowOppoGameCenterStatic() {
    const bool result = BoolQuery("canShowOppoGameCenterStatic");
    std::string line = "调用代理层canShowOppoGameCenterStatic: 结果为:[";
    GameFramework::AppendObjectText(line, result);
    GameFramework::CLog::LogCode(line + "]");
    return result;
}

void SDKToolManager::GotoPrivacyPolicyStatic() {
    Action("gotoPrivacyPolicyStatic");
}

void SDKToolManager::GotoTermsServiceStatic() {
    Action("gotoTermsServiceStatic");
}

void SDKToolManager::ShowGameBanHao() {
    Action("showGameBanHao");
}

void SDKToolManager::OpenOppoGameCenterStatic() {
    Action("openOppoGameCenterStatic");
}

void SDKToolManager::PreloadEffect(const std::string& path) {
    Action("preloadEffect", {{"path", path}});
}

std::int32_t SDKToolManager::PlayEffect(const std::string& path, bool isLoop, float pitch, float pan,
                                        float gain) {
    const std::int32_t soundId =
        QRXSDKManager::IsIgnoreSDK()
            ? 0
            : PlatformCalls::QueryInt(
                  AndroidClass::GameActHelper, "playEffect",
                  {{"path", path}, {"isLoop", isLoop}, {"pitch", pitch}, {"pan", pan}, {"gain", gain}});
    std::string line = "调用代理层playEffect:path[" + path + "]isLoop[";
    GameFramework::AppendObjectText(line, isLoop);
    line += "]pitch[";
    GameFramework::AppendObjectText(line, pitch);
    line += "]pan[";
    GameFramework::AppendObjectText(line, pan);
    line += "]gain[";
    GameFramework::AppendObjectText(line, gain);
    line += "] 结果为:[";
    GameFramework::AppendObjectText(line, soundId);
    GameFramework::CLog::LogCode(line + "]");
    return soundId;
}

void SDKToolManager::StopEffect(std::int32_t soundId) {
    Action("stopEffect", {{"soundId", soundId}});
}

void SDKToolManager::SetEffectsVolume(float volume) {
    Action("setEffectsVolume", {{"volume", volume}});
}

void SDKToolManager::End() {
    Action("end");
}

}  // namespace QRXSDK
