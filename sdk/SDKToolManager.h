#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/PlatformMessages.h"

namespace QRXSDK {

// The platform-tools manager of the SDK bridge, a component on the SDK object. Its operations are
// thin wrappers: while the SDK is ignored they make no platform call and answer false, 0, 0.0 or
// no text; otherwise each makes one call on the platform side's GameActHelper (the debug flag on
// BaseActivityHelper) and writes its line. The clipboard's text is logged masked. Main thread only.
class SDKToolManager final : public engine::Component, public engine::MessageReceiver {
public:
    using Text = std::optional<std::string>;
    using AuthorizationCallback = std::function<void(std::int32_t type, std::int32_t result)>;

    // The platform method that NotifyGameStart calls.
    static constexpr std::string_view kNotifyGameStartMethod = "notifyGameStartStatic";
    static constexpr std::string_view kDebugBuildToast = "请注意，这个包是测试包！！！！";

    // The component once it has woken; null before.
    static SDKToolManager* Instance();

    // The platform's answer whether this is a debug build, read once when the component wakes
    // (false while the SDK is ignored, and before it wakes).
    static bool IsDebugVer();

    // Whether the platform hub's home page runs on this engine (its engine query answers 1).
    static bool IsGameHomeSameEngine();
    // The name the framework's scene switches use for it.
    static bool IsGameHomeThisEngine() { return IsGameHomeSameEngine(); }

    // Which engine the hub's home runs on; back to the hub's home; the hub shows a game of
    // another engine.
    static std::int32_t GetGameHomePageEngineStatic();
    static void GoUnionGameHomeStatic();
    static void ShowUnionGameStatic(std::int32_t gameType, const std::string& gameName);
    // Days since the first launch.
    static std::int32_t GetDaysByFirstLaunch();
    static bool IsDebugVersion();

    static void ShowToast(const std::string& msg);
    static void ShowExitDialog();
    static void VibrateStatic(std::int64_t milliseconds, std::int32_t shakeLevel);
    // Vibrates only while the player's vibration preference is on.
    static void VibrateStatic_Override(std::int64_t milliseconds, std::int32_t shakeLevel);
    static void OpenUrl(const std::string& url);
    static void CopyMsgToClipboard(const std::string& msg);
    static Text GetClipboardMsg();
    static void Copy2SystemDCIM(const std::string& copyFile);
    static void GotoAppStore(const std::string& packageName);
    static void GotoTermsServiceStatic();
    static void GotoPrivacyPolicyStatic();
    static bool IsShowPolicy();
    static bool IsShowRealNameRegistration();
    static bool IsShowContactInformation();
    static void OpenApp(std::int32_t id);
    static bool IsAppInstalled(std::int32_t id);
    static Text GetNetworkTypeStatic();
    // 0: no network.
    static std::int32_t GetNetworkingStateStatic();
    // The app's run time in the platform's unit.
    static std::int32_t GetDurationTimeStatic();
    static bool OnlineResStatic();
    static Text GetPreviousVersion();
    static Text GetShiLingTiShiStatic();
    static std::int32_t GetKeyboardHeightStatic();
    // Tells the platform side that the game has started (kNotifyGameStartMethod).
    static void NotifyGameStart();
    static void NotifyGameStart_Override();

    // Sound effects that the platform side plays. PlayEffect answers the platform's sound id, 0 when
    // it did not play; it and GetEffectsVolume also write their own "调用代理层..." line, while the
    // SDK is ignored too. End releases them all.
    static void PreloadEffect(const std::string& path);
    static std::int32_t PlayEffect(const std::string& path, bool isLoop);
    static std::int32_t PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain);
    static void PauseEffect(std::int32_t soundId);
    static void ResumeEffect(std::int32_t soundId);
    static void StopEffect(std::int32_t soundId);
    static float GetEffectsVolume();
    static void SetEffectsVolume(float volume);
    static void UnloadEffect(const std::string& path);
    static void PauseAllEffects();
    static void ResumeAllEffects();
    static void StopAllEffects();
    static void SetAudioFocus(bool isAudioFocus);
    static void End();

    // The platform's test-mode flag, 0 or 1, on BaseActivityHelper.
    static std::int32_t GetAppDebugStatic();
    static void SetAppDebugStatic(std::int32_t debug);

    static std::int32_t GetGameBanHaoType();
    static void ShowGameBanHao();
    static Text CreateQRcodeSyncStatic(const std::string& content, std::int32_t widthPix,
                                       std::int32_t heightPix, std::int32_t padding);
    static Text CreateQRcodeAsyncStatic(const std::string& content, std::int32_t widthPix,
                                        std::int32_t heightPix, std::int32_t padding);
    static Text CheckSensitiveWord(const std::string& content);
    // The platform's check on a simplified-Chinese phone; elsewhere one line and the empty text,
    // without asking the platform.
    static Text CheckSensitiveWord_M(const std::string& content);

    // Notifications: 1 when the app may post them.
    static std::int32_t IsAllowedUserNotificationStatic();
    static void ShowAllowedUserNotificationStatic();
    static void CancelUserNotificationInfoStatic();
    static void CreateUserNotificationInfoStatic(const std::string& title, const std::string& content,
                                                 const std::string& dateStr, std::int32_t type);
    static void CreateBadgeNumberNotificationInfoStatic(const std::string& dateStr);
    // Asks for the permission when the app has none.
    static void CheckAllowedUserNotification();
    // Schedule only while the app may post notifications.
    static void CreateUserNotificationInfoStatic_Override(const std::string& title,
                                                          const std::string& content,
                                                          const std::string& dateStr, std::int32_t type);
    static void CreateBadgeNumberNotificationInfoStatic_Override(const std::string& dateStr);

    // Also writes "调用代理层canShowOppoGameCenterStatic: 结果为:[..]", while the SDK is ignored too.
    static bool CanShowOppoGameCenterStatic();
    static void OpenOppoGameCenterStatic();

    static std::int32_t GetPhotoCameraAuthorizationStateStatic(std::int32_t ptype);
    static void ShowPhotoCameraAuthorizationStatic(std::int32_t ptype);
    // Keeps the callback until the next call replaces it, then asks; the answer comes as
    // "showPhotoCameraAuthorizationCallback".
    static void ShowPhotoCameraAuthorizationStatic_Override(std::int32_t type, AuthorizationCallback result);

    void showPhotoCameraAuthorizationCallback(const std::string& data);
    bool ReceiveMessage(std::string_view method, const std::string& text) override;

protected:
    void Awake() override;
    void Start() override;
};

// A placeholder for a second platform; never used.
class SDKToolIOS {};

}  // namespace QRXSDK
