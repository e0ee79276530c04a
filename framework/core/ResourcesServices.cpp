#include "framework/core/ResourcesServices.h"

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"

namespace GameFramework {
namespace {

// Constant-initialised, so installing from another library's start-up code finds them ready.
constinit ResourcesServices* g_installed = nullptr;
constinit ResourcesServices* g_startUp = nullptr;

ResourcesServices& Defaults() {
    static ResourcesServices defaults;
    return defaults;
}

}  // namespace

TOWER_REGISTER_RESET(ResourcesServices, [] { g_installed = g_startUp; })

ResourcesServices& ResourcesServices::Instance() {
    return g_installed != nullptr ? *g_installed : Defaults();
}

void ResourcesServices::InstallAtStartUp(ResourcesServices& services) {
    g_startUp = &services;
    g_installed = &services;
}

ResourcesServices* ResourcesServices::Install(ResourcesServices* services) {
    ResourcesServices* replaced = g_installed;
    g_installed = services;
    return replaced;
}

std::vector<std::string> ResourcesServices::LoadingModuleNames() {
    return {"GameFramework.VersionMondule", "GameFramework.AssetbundleModule",
            "GameFramework.ResourcesModule"};
}

std::string ResourcesServices::ResourcesModuleName() {
    return "GameFramework.ResourcesModule";
}

void ResourcesServices::LoadScene(GameFrameModule&, const std::string& sceneName) {
    CLog::Error("没有资源模块可以加载场景:" + sceneName);
}

}  // namespace GameFramework
