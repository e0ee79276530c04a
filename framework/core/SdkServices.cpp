/*
 * Answers SDK requests when no bridge is installed, and holds the slot through which a bridge
 * takes over. Instance asks g_slot, which gives the installed services or else the object in
 * Defaults. The virtual bodies are those fallback answers, so a derived class that overrides only
 * some of them inherits the rest.
 */
#include "framework/core/SdkServices.h"

#include "engine/ResetRegistry.h"
#include "framework/core/ServiceSlot.h"

namespace GameFramework {
namespace {

constinit ServiceSlot<SdkServices> g_slot;

// Built on first use, so start-up code in another source file can ask for it at any point of
// static initialization.
SdkServices& Defaults() {
    static SdkServices defaults;
    return defaults;
}

}  // namespace

TOWER_REGISTER_RESET(SdkServices, [] { g_slot.Reset(); })

SdkServices& SdkServices::Instance() {
    return g_slot.Get(Defaults());
}

void SdkServices::InstallAtStartUp(SdkServices& services) {
    g_slot.InstallAtStartUp(services);
}

SdkServices* SdkServices::Install(SdkServices* services) {
    return g_slot.Install(services);
}

// The callback is dropped here, so a later install does not receive it.
void SdkServices::AdddStartGameAction(StartGameAction) {}

bool SdkServices::IsGameHomeThisEngine() {
    return false;
}

void SdkServices::GoUnionGameHome() {}

void SdkServices::ShowUnionGame(int, const std::string&) {}

int SdkServices::GetDaysByFirstLaunch() {
    return 0;
}

bool SdkServices::IsDebugVer() {
    return false;
}

// Decided by the value alone: DesignMode gives true, AdsVideo gives false, and so does a number
// outside the enumeration.
bool SdkServices::IsOpen(SDKOpenFunction feature) {
    // The two states whose platform query means "on" when it answers 0.
    return feature == SDKOpenFunction::DesignMode || feature == SDKOpenFunction::ShowGameBanHao;
}

void SdkServices::HideBanner() {}

void SdkServices::TriggerPermissionRequests(int, float) {}

void SdkServices::ClearPermissionRequests() {}

void SdkServices::ShowUpdateDialog() {}

bool SdkServices::IsUseServer() {
    return false;
}

void SdkServices::InitSDK() {}

void SdkServices::NewReportOpenUI(const std::string&, const std::string&, const std::string&,
                                  const std::string&) {}

void SdkServices::NewReportCloseUI(const std::string&, std::int64_t, const std::string&) {}

int SdkServices::GetSystemLanguage() {
    return 0;
}

void SdkServices::PreloadEffect(const std::string&) {}

int SdkServices::PlayEffect(const std::string&, bool, float, float, float) {
    return 0;
}

void SdkServices::StopEffect(int) {}

void SdkServices::SetEffectsVolume(float) {}

void SdkServices::End() {}

}  // namespace GameFramework
