/*
 * Provides the fallback answers for the resources layer and the slot that chooses between them and
 * installed services. Instance hands out the installed object, or the one built in Defaults when
 * the slot is empty.
 */
#include "framework/core/ResourcesServices.h"

#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/ServiceSlot.h"

namespace GameFramework {
namespace {

constinit ServiceSlot<ResourcesServices> g_slot;

ResourcesServices& Defaults() {
    static ResourcesServices defaults;
    return defaults;
}

}  // namespace

TOWER_REGISTER_RESET(ResourcesServices, [] { g_slot.Reset(); })

ResourcesServices& ResourcesServices::Instance() {
    return g_slot.Get(Defaults());
}

void ResourcesServices::InstallAtStartUp(ResourcesServices& services) {
    g_slot.InstallAtStartUp(services);
}

ResourcesServices* ResourcesServices::Install(ResourcesServices* services) {
    return g_slot.Install(services);
}

std::vector<std::string> ResourcesServices::LoadingModuleNames() {
    // The last entry is the same text that ResourcesModuleName returns, so change the two
    // together.
    return {"GameFramework.VersionMondule", "GameFramework.AssetbundleModule",
            "GameFramework.ResourcesModule"};
}

std::string ResourcesServices::ResourcesModuleName() {
    return "GameFramework.ResourcesModule";
}

// The module is left unused, since this default loads nothing.
void ResourcesServices::LoadScene(GameFrameModule&, const std::string& sceneName) {
    CLog::Error("没有资源模块可以加载场景:" + sceneName);
}

}  // namespace GameFramework
