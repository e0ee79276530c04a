// The bridge's answers to what the framework asks of it, installed at start-up.
#include <utility>

#include "framework/core/SdkServices.h"
#include "sdk/AdsManager.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/PermissionMgr.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKExtension.h"
#include "sdk/SDKToolManager.h"

namespace QRXSDK {
namespace {

// Passes each framework request to the bridge class that handles it and keeps no state of its own.
// Where a live manager is needed it is fetched at the moment of the call, not stored, so one
// rebuilt after a shutdown is picked up.
class QRXSDKServices final : public GameFramework::SdkServices {
public:
    void AdddStartGameAction(StartGameAction action) override {
        // Instance makes the manager if there is none, so an action can be stored before InitSDK
        // has run.
        QRXSDKManager::Instance()->AdddStartGameAction(std::move(action));
    }
    bool IsGameHomeThisEngine() override { return SDKToolManager::IsGameHomeThisEngine(); }
    void GoUnionGameHome() override { SDKToolManager::GoUnionGameHomeStatic(); }
    void ShowUnionGame(int gameType, const std::string& gameName) override {
        SDKToolManager::ShowUnionGameStatic(gameType, gameName);
    }
    int GetDaysByFirstLaunch() override { return SDKToolManager::GetDaysByFirstLaunch(); }
    bool IsDebugVer() override { return SDKToolManager::IsDebugVer(); }
    bool IsOpen(SDKOpenFunction feature) override { return SDKExtension::IsOpen(feature); }
    void HideBanner() override {
        // Without an ads manager the request is simply dropped.
        if (AdsManager* ads = AdsManager::Instance()) {
            ads->HideBanner();
        }
    }
    void TriggerPermissionRequests(int openHomeUITimes, float gameSeconds) override {
        PermissionMgr::TriggerPermissionRequests(openHomeUITimes, gameSeconds);
    }
    void ClearPermissionRequests() override { PermissionMgr::ClearPermissionRequests(); }
    void ShowUpdateDialog() override { AppUserManager::ShowUpdateDalogStatic(); }
    bool IsUseServer() override { return AppUserManager::IsUseServer(); }
    void InitSDK() override { QRXSDKManager::InitSDK(); }
    void NewReportOpenUI(const std::string& UIName, const std::string& UImode, const std::string& LastUIName,
                         const std::string& LastUIMode) override {
        // A report that finds no manager is lost; it is not queued for later.
        if (ReportManager* report = ReportManager::Instance()) {
            report->NewReportOpenUI(UIName, UImode, LastUIName, LastUIMode);
        }
    }
    void NewReportCloseUI(const std::string& UIName, std::int64_t _duration,
                          const std::string& UImode) override {
        if (ReportManager* report = ReportManager::Instance()) {
            report->NewReportCloseUI(UIName, _duration, UImode);
        }
    }
    int GetSystemLanguage() override { return AppInfoManager::GetSystemLanguage(); }
    void PreloadEffect(const std::string& path) override { SDKToolManager::PreloadEffect(path); }
    int PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain) override {
        return SDKToolManager::PlayEffect(path, isLoop, pitch, pan, gain);
    }
    void StopEffect(int soundId) override { SDKToolManager::StopEffect(soundId); }
    void SetEffectsVolume(float volume) override { SDKToolManager::SetEffectsVolume(volume); }
    void End() override { SDKToolManager::End(); }
};

// A local static is built on its first use, so the initializer below gets a finished object
// whatever order static objects are built in.
QRXSDKServices& Services() {
    static QRXSDKServices services;
    return services;
}

// The comma expression calls InstallAtStartUp during static initialization and then yields true;
// the value itself is not read. Everything here is local to this file, so no other file can refer
// to it, and a linker that skips unreferenced members of a static library would leave the
// installation out.
[[maybe_unused]] const bool kInstalled = (GameFramework::SdkServices::InstallAtStartUp(Services()), true);

}  // namespace
}  // namespace QRXSDK
