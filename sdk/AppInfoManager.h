#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/PlatformMessages.h"

namespace QRXSDK {

// The app-information manager of the SDK bridge, a component on the SDK object. Each query makes
// one call on the platform side's GameActHelper (the online parameters on BaseActivityHelper) and
// writes its line; nothing is cached. While the SDK is ignored no call is made and the answer is
// null, false or 0. Device identifiers are logged masked. Main thread only.
class AppInfoManager final : public engine::Component, public engine::MessageReceiver {
public:
    using Text = std::optional<std::string>;
    using CountryCallback = std::function<void(const std::string& countryCode)>;

    // The component once it has woken; null before.
    static AppInfoManager* Instance();

    static Text GetPackageName();
    static Text GetVersionName();
    static Text GetInstallVersion();
    static bool IsInstallVersion();
    static Text GetAppChannel();
    // The build variant: 0 for A, 1 for B.
    static std::int32_t GetAppChannelId();
    static void SetAppChannelId(std::int32_t channelId);
    static bool IsFirstStartVer();
    static std::int32_t GetStartNum();
    static std::int64_t GetFirstInstallTime();
    static std::int32_t GetScreenWidth();
    static std::int32_t GetScreenHeight();
    // The platform's language code: 0 English, 1 simplified Chinese, 2 traditional Chinese, ...
    static std::int32_t GetSystemLanguage();
    static Text GetDeviceId();
    static Text GetUUID();
    static bool IsWifi();
    static bool IsRootSystem();
    static Text GetOsCountryCode();
    static std::int32_t GetPublishCountryCode();
    static Text GetPhoneInfo();
    static Text GetLocalMacAddress();
    // These three also write "调用代理层get..: 结果为:[..]", masked, while the SDK is ignored too.
    static Text GetAndroidId();
    static Text GetIMEI();
    static Text GetIMSI();
    static std::int64_t GetAppBuildTime();
    static void ShowPreferences();
    static std::int32_t GetSDAvailableSizeStatic();
    // 0 unless the build is under store review.
    static std::int32_t GetDesignModeStatic();
    static bool ShowMoreGameStatic();
    static std::int32_t GetDeviceLocalStatic();
    static void JumpToAppSetting();
    // Not on this platform: no call, one line each.
    static Text GetIDFA();
    static std::int32_t GetATTrackStateStatic();
    static void ShowAllowedUserATTrackStatic();

    // Keeps the callback (for this and every later answer), then asks the platform for the
    // country code looked up online; it answers "OnlineIsoCountryCodeCallback".
    static void GetOnlineOsCountryCode_Override(CountryCallback callback);
    // The platform's online parameter; null when absent.
    static Text GetOnlineConfigParams(const std::string& param);
    static Text GetOnlineConfigParamsByAppVer(const std::string& param);
    // Ids outside 3000..5000 are reported (error line and toast) and passed on all the same.
    static void SetGameId(std::int32_t gameId);

    // The platform's country answer: "result", or the local code when that is missing or empty.
    void OnlineIsoCountryCodeCallback(const std::string& data);
    bool ReceiveMessage(std::string_view method, const std::string& text) override;

protected:
    void Awake() override;

private:
    static void GetOnlineOsCountryCode();
};

// A placeholder for a second platform; never used.
class AppInfoIOS {};

}  // namespace QRXSDK
