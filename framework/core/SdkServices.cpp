#include "framework/core/SdkServices.h"

#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

// Constant-initialised, so installing from another file's start-up code finds them ready.
constinit SdkServices* g_installed = nullptr;
constinit SdkServices* g_startUp = nullptr;

SdkServices& Defaults() {
    static SdkServices defaults;
    return defaults;
}

}  // namespace

TOWER_REGISTER_RESET(SdkServices, [] { g_installed = g_startUp; })

SdkServices& SdkServices::Instance() {
    return g_installed != nullptr ? *g_installed : Defaults();
}

void SdkServices::InstallAtStartUp(SdkServices& services) {
    g_startUp = &services;
    g_installed = &services;
}

SdkServices* SdkServices::Install(SdkServices* services) {
    SdkServices* replaced = g_installed;
    g_installed = services;
    return replaced;
}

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

}  // namespace GameFramework
