#include "sdk/AppInfoManager.h"

#include <utility>

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKToolManager.h"
#include "sdk/Util.h"

namespace QRXSDK {
namespace {

struct InfoState {
    engine::Ref<AppInfoManager> instance;
    AppInfoManager::CountryCallback countryCallback;
};

InfoState& State() {
    static InfoState state;
    return state;
}

bool Ignored() {
    return QRXSDKManager::IsIgnoreSDK();
}

bool BoolQuery(std::string_view method) {
    return !Ignored() && PlatformCalls::QueryBool(AndroidClass::GameActHelper, method);
}

std::int32_t IntQuery(std::string_view method) {
    return Ignored() ? 0 : PlatformCalls::QueryInt(AndroidClass::GameActHelper, method);
}

std::int64_t LongQuery(std::string_view method) {
    return Ignored() ? 0 : PlatformCalls::QueryLong(AndroidClass::GameActHelper, method);
}

AppInfoManager::Text TextQuery(std::string_view method) {
    if (Ignored()) {
        return std::nullopt;
    }
    return PlatformCalls::QueryText(AndroidClass::GameActHelper, method);
}

AppInfoManager::Text SecretQuery(std::string_view method) {
    if (Ignored()) {
        return std::nullopt;
    }
    return PlatformCalls::QuerySecretText(AndroidClass::GameActHelper, method);
}

// The manager's own line for an identifier, written while the SDK is ignored too.
AppInfoManager::Text LoggedSecret(std::string_view method) {
    AppInfoManager::Text result = SecretQuery(method);
    GameFramework::CLog::LogCode("调用代理层" + std::string(method) + ": 结果为:[" +
                                 PlatformCalls::Masked(result) + "]");
    return result;
}

void Action(std::string_view method, std::initializer_list<PlatformArg> args = {}) {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::GameActHelper, method, args);
    }
}

AppInfoManager::Text OnlineParam(std::string_view method, const std::string& param) {
    if (Ignored()) {
        return std::nullopt;
    }
    return PlatformCalls::QueryText(AndroidClass::BaseActivityHelper, method, {{"param", param}});
}

}  // namespace

TOWER_REGISTER_RESET(AppInfoManager, [] { State() = {}; })

AppInfoManager* AppInfoManager::Instance() {
    return State().instance.Get();
}

void AppInfoManager::Awake() {
    State().instance = this;
}

AppInfoManager::Text AppInfoManager::GetPackageName() {
    return TextQuery("getPackageName");
}

AppInfoManager::Text AppInfoManager::GetVersionName() {
    return TextQuery("getVersionName");
}

AppInfoManager::Text AppInfoManager::GetInstallVersion() {
    return TextQuery("getInstallVersion");
}

bool AppInfoManager::IsInstallVersion() {
    return BoolQuery("isInstallVersion");
}

AppInfoManager::Text AppInfoManager::GetAppChannel() {
    return TextQuery("getAppChannel");
}

std::int32_t AppInfoManager::GetAppChannelId() {
    return IntQuery("getAppChannelId");
}

void AppInfoManager::SetAppChannelId(std::int32_t channelId) {
    Action("setAppChannelId", {{"channelId", channelId}});
}

bool AppInfoManager::IsFirstStartVer() {
    return BoolQuery("isFirstStartVer");
}

std::int32_t AppInfoManager::GetStartNum() {
    return IntQuery("getStartNum");
}

std::int64_t AppInfoManager::GetFirstInstallTime() {
    return LongQuery("getFirstInstallTime");
}

std::int32_t AppInfoManager::GetScreenWidth() {
    return IntQuery("getScreenWidth");
}

std::int32_t AppInfoManager::GetScreenHeight() {
    return IntQuery("getScreenHeight");
}

std::int32_t AppInfoManager::GetSystemLanguage() {
    return IntQuery("getSystemLanguage");
}

AppInfoManager::Text AppInfoManager::GetDeviceId() {
    return SecretQuery("getDeviceId");
}

AppInfoManager::Text AppInfoManager::GetUUID() {
    return SecretQuery("getUUID");
}

bool AppInfoManager::IsWifi() {
    return BoolQuery("isWifi");
}

bool AppInfoManager::IsRootSystem() {
    return BoolQuery("isRootSystem");
}

AppInfoManager::Text AppInfoManager::GetOsCountryCode() {
    return TextQuery("getOsCountryCode");
}

std::int32_t AppInfoManager::GetPublishCountryCode() {
    return IntQuery("getPublishCountryCode");
}

AppInfoManager::Text AppInfoManager::GetPhoneInfo() {
    return TextQuery("getPhoneInfo");
}

AppInfoManager::Text AppInfoManager::GetLocalMacAddress() {
    return SecretQuery("getLocalMacAddress");
}

AppInfoManager::Text AppInfoManager::GetAndroidId() {
    return LoggedSecret("getAndroidId");
}

AppInfoManager::Text AppInfoManager::GetIMEI() {
    return LoggedSecret("getIMEI");
}

AppInfoManager::Text AppInfoManager::GetIMSI() {
    return LoggedSecret("getIMSI");
}

std::int64_t AppInfoManager::GetAppBuildTime() {
    return LongQuery("getAppBuildTime");
}

void AppInfoManager::ShowPreferences() {
    Action("showPreferences");
}

std::int32_t AppInfoManager::GetSDAvailableSizeStatic() {
    return IntQuery("getSDAvailableSizeStatic");
}

std::int32_t AppInfoManager::GetDesignModeStatic() {
    return IntQuery("getDesignModeStatic");
}

bool AppInfoManager::ShowMoreGameStatic() {
    return BoolQuery("showMoreGameStatic");
}

std::int32_t AppInfoManager::GetDeviceLocalStatic() {
    return IntQuery("getDeviceLocalStatic");
}

void AppInfoManager::JumpToAppSetting() {
    Action("jumpToAppSetting");
}

AppInfoManager::Text AppInfoManager::GetIDFA() {
    GameFramework::CLog::LogCode("调用代理层getIDFA: 结果为:[]");
    return std::nullopt;
}

std::int32_t AppInfoManager::GetATTrackStateStatic() {
    GameFramework::CLog::LogCode("调用代理层getATTrackStateStatic: 结果为:[0]");
    return 0;
}

void AppInfoManager::ShowAllowedUserATTrackStatic() {
    GameFramework::CLog::LogCode("调用代理层showAllowedUserATTrackStatic:");
}

void AppInfoManager::GetOnlineOsCountryCode() {
    Action("getOnlineOsCountryCode");
}

void AppInfoManager::GetOnlineOsCountryCode_Override(CountryCallback callback) {
    State().countryCallback = std::move(callback);
    GetOnlineOsCountryCode();
}

AppInfoManager::Text AppInfoManager::GetOnlineConfigParams(const std::string& param) {
    return OnlineParam("getOnlineConfigParams", param);
}

AppInfoManager::Text AppInfoManager::GetOnlineConfigParamsByAppVer(const std::string& param) {
    return OnlineParam("getOnlineConfigParamsByAppVer", param);
}

void AppInfoManager::SetGameId(std::int32_t gameId) {
    if (gameId < 3000 || gameId > 5000) {
        const std::string message = "GameID=[" + std::to_string(gameId) + "]错误";
        GameFramework::CLog::Error(message);
        SDKToolManager::ShowToast(message);
    }
    Action("setGameId", {{"gameId", gameId}});
}

void AppInfoManager::OnlineIsoCountryCodeCallback(const std::string& data) {
    GameFramework::CLog::Log("AppInfo:收到设备地区回调：" + data);
    std::string countryCode = Util::GetText(Util::DataParse(data), "result");
    if (countryCode.empty()) {
        GameFramework::CLog::Log("AppInfo:通过在线参数获取的设备地区为null，调用本地的：");
        countryCode = GetOsCountryCode().value_or("");
    }
    // A copy: the callback may store another one while it runs.
    if (const CountryCallback callback = State().countryCallback) {
        callback(countryCode);
    }
}

bool AppInfoManager::ReceiveMessage(std::string_view method, const std::string& text) {
    if (method != "OnlineIsoCountryCodeCallback") {
        return false;
    }
    OnlineIsoCountryCodeCallback(text);
    return true;
}

}  // namespace QRXSDK
