#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/SDKOpenFunction.h"

namespace GameFramework {

// What framework code asks of the platform SDK bridge, which lives in a folder below the
// framework. The bridge installs its services from its own .cpp at start-up; with none installed
// these defaults answer as the bridge does while the SDK is ignored: false, 0, nothing done, and
// of the feature states only DesignMode and ShowGameBanHao on. Main thread only.
class SdkServices {
public:
    using StartGameAction = std::function<void(const std::string& gameName)>;

    virtual ~SdkServices() = default;

    // The services in use.
    static SdkServices& Instance();
    // The bridge's services, installed once at start-up; the reset between tests returns to them.
    static void InstallAtStartUp(SdkServices& services);
    // Puts other services in place (null: none, so the defaults answer); returns those replaced.
    // The caller keeps them alive while they are installed.
    static SdkServices* Install(SdkServices* services);

    // Stores the callback that the platform's start-game request calls with the game name,
    // replacing any earlier one.
    virtual void AdddStartGameAction(StartGameAction action);
    // Whether the platform hub's home page runs on this engine.
    virtual bool IsGameHomeThisEngine();
    // Asks the platform to show its hub's home.
    virtual void GoUnionGameHome();
    // Asks the platform hub to show the named game of another engine.
    virtual void ShowUnionGame(int gameType, const std::string& gameName);
    // Days since the application's first launch, as the platform counts them.
    virtual int GetDaysByFirstLaunch();
    // Whether the platform said at start-up that this is a debug build.
    virtual bool IsDebugVer();
    // Whether a platform feature state is on.
    virtual bool IsOpen(SDKOpenFunction feature);
    // Hides the advertising banner when the ads manager exists.
    virtual void HideBanner();
    // Lets the permission request that these values trigger ask for its permission.
    virtual void TriggerPermissionRequests(int openHomeUITimes, float gameSeconds);
    // Disables the permission requests and forgets their definitions.
    virtual void ClearPermissionRequests();
    // Asks the platform to show its update dialog.
    virtual void ShowUpdateDialog();
    // Whether the data service is in use for the current login.
    virtual bool IsUseServer();

    // QRXSDKManager.InitSDK: starts the bridge (its object and managers) on the first call.
    virtual void InitSDK();
    // ReportManager.NewReportOpenUI: a window became visible, after the last one reported open
    // (empty texts when there is none; the modes are empty for "None").
    virtual void NewReportOpenUI(const std::string& UIName, const std::string& UImode,
                                 const std::string& LastUIName, const std::string& LastUIMode);
    // ReportManager.NewReportCloseUI: a window was hidden after `_duration` milliseconds.
    virtual void NewReportCloseUI(const std::string& UIName, std::int64_t _duration,
                                  const std::string& UImode);
    // AppInfoManager.GetSystemLanguage: the platform's system language code.
    virtual int GetSystemLanguage();
    // SDKToolManager's platform sound effects: PreloadEffect with the paths to load; PlayEffect
    // answers the platform's sound id, 0 when it did not play; End releases them all.
    virtual void PreloadEffect(const std::string& path);
    virtual int PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain);
    virtual void StopEffect(int soundId);
    virtual void SetEffectsVolume(float volume);
    virtual void End();
};

}  // namespace GameFramework
