#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace QRXSDK {

// The platform-tools manager of the SDK bridge, a component on the SDK object. Its operations are
// thin wrappers: while the SDK is ignored they make no platform call and answer false or 0;
// otherwise each makes one call on the platform side's GameActHelper. Main thread only.
class SDKToolManager final : public engine::Component {
public:
    // The component once it has woken; null before.
    static SDKToolManager* Instance();

    // The platform's answer whether this is a debug build, read once when the component wakes
    // (false while the SDK is ignored, and before it wakes).
    static bool IsDebugVer();

    // Whether the platform hub's home page runs on this engine (its engine query answers 1).
    static bool IsGameHomeSameEngine();
    // The name the framework's scene switches use for it.
    static bool IsGameHomeThisEngine() { return IsGameHomeSameEngine(); }

    // Platform "getGameHomePageEngineStatic": which engine the hub's home runs on.
    static std::int32_t GetGameHomePageEngineStatic();
    // Platform "goUnionGameHomeStatic": back to the hub's home.
    static void GoUnionGameHomeStatic();
    // Platform "showUnionGameStatic": the hub shows the named game of another engine.
    static void ShowUnionGameStatic(std::int32_t gameType, const std::string& gameName);
    // Platform "getDaysByFirstLaunch": days since the first launch.
    static std::int32_t GetDaysByFirstLaunch();
    // Platform "isDebugVersion".
    static bool IsDebugVersion();

    // Platform "showToast": a short platform message.
    static void ShowToast(const std::string& msg);
    // Platform "showExitDialog": the platform's exit confirmation.
    static void ShowExitDialog();
    // Platform "getAppDebugStatic" and "setAppDebugStatic" on BaseActivityHelper: the platform's
    // test-mode flag, 0 or 1.
    static std::int32_t GetAppDebugStatic();
    static void SetAppDebugStatic(std::int32_t debug);

    // Platform queries for the policy, real-name, contact and publication-number entries.
    static bool IsShowPolicy();
    static bool IsShowRealNameRegistration();
    static bool IsShowContactInformation();
    static std::int32_t GetGameBanHaoType();
    // Platform "canShowOppoGameCenterStatic"; also writes "调用代理层canShowOppoGameCenterStatic:
    // 结果为:[..]", while the SDK is ignored too.
    static bool CanShowOppoGameCenterStatic();
    // Platform "gotoPrivacyPolicyStatic", "gotoTermsServiceStatic", "showGameBanHao",
    // "openOppoGameCenterStatic".
    static void GotoPrivacyPolicyStatic();
    static void GotoTermsServiceStatic();
    static void ShowGameBanHao();
    static void OpenOppoGameCenterStatic();

    // Sound effects that the platform side plays. PlayEffect answers the platform's sound id, 0 when
    // it did not play; it also writes its own "调用代理层playEffect:..." line, while the SDK is
    // ignored too. End releases them all.
    static void PreloadEffect(const std::string& path);
    static std::int32_t PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain);
    static void StopEffect(std::int32_t soundId);
    static void SetEffectsVolume(float volume);
    static void End();

protected:
    void Awake() override;
};

}  // namespace QRXSDK
