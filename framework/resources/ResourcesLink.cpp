// Installs the resources layer's answers to the core's ResourcesServices at start-up.
#include "framework/core/GameFrameModule.h"
#include "framework/core/ResourcesServices.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFramework {
namespace {

// Routes the core's scene loads to a ResourcesModule through one static object, handed to
// ResourcesServices during static initialisation. A module of another type falls back to the base
// class's LoadScene.
class ResourcesLink final : public ResourcesServices {
public:
    void LoadScene(GameFrameModule& resourcesModule, const std::string& sceneName) override {
        auto* resources = dynamic_cast<ResourcesModule*>(&resourcesModule);
        if (resources == nullptr) {
            ResourcesServices::LoadScene(resourcesModule, sceneName);
            return;
        }
        resources->LoadScene(sceneName);
    }
};

// Built on the first call, so it exists by the time the initialiser of `installed` needs it.
ResourcesLink& Link() {
    static ResourcesLink link;
    return link;
}

[[maybe_unused]] const bool installed = (ResourcesServices::InstallAtStartUp(Link()), true);

}  // namespace
}  // namespace GameFramework
