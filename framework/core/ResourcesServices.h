#pragma once

#include <string>
#include <vector>

namespace GameFramework {

class GameFrameModule;

// What the core's start-up asks of the resources layer, which sits below the core: which loading
// modules to create (by full name, so the core needs none of their headers) and the resources
// module's scene load. The resources layer installs its own at start-up; with none installed the
// names are those of the framework's loading modules and a scene load only writes an error line.
// Main thread only.
class ResourcesServices {
public:
    virtual ~ResourcesServices() = default;

    // The services in use.
    static ResourcesServices& Instance();
    // The resources layer's services, installed once at start-up; the reset between tests
    // returns to them.
    static void InstallAtStartUp(ResourcesServices& services);
    // Puts other services in place (null: none, so the defaults answer); returns those replaced.
    // The caller keeps them alive while they are installed.
    static ResourcesServices* Install(ResourcesServices* services);

    // The modules the start-up creates, in this order: "GameFramework.VersionMondule",
    // "GameFramework.AssetbundleModule", "GameFramework.ResourcesModule".
    virtual std::vector<std::string> LoadingModuleNames();
    // "GameFramework.ResourcesModule".
    virtual std::string ResourcesModuleName();
    // Asks the resources module to load the scene by name, without completion or progress
    // callbacks.
    virtual void LoadScene(GameFrameModule& resourcesModule, const std::string& sceneName);
};

}  // namespace GameFramework
