#include "framework/core/PresentationServices.h"

#include "engine/Destroy.h"
#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

class NoPresentation final : public PresentationServices {
public:
    bool IsPointerOverUIObject(float, float) override { return false; }
    void CloseAllNow() override {}
    void TransitionHide(std::function<void()> onDone) override {
        if (onDone) {
            onDone();
        }
    }
    // Destroying the instance needs nothing of the UI, so it happens without one too.
    void ReleaseUIForm(engine::SceneObject*, engine::SceneObject* uiFormInstance) override {
        engine::Destroy(uiFormInstance);
    }
};

// Constant-initialised, so that an install from another library's start-up code finds it ready.
constinit PresentationServices* g_installed = nullptr;
constinit PresentationServices* g_startUp = nullptr;

}  // namespace

TOWER_REGISTER_RESET(PresentationServices, [] { g_installed = g_startUp; })

PresentationServices& PresentationServices::Get() {
    static NoPresentation none;
    return g_installed != nullptr ? *g_installed : none;
}

void PresentationServices::InstallAtStartUp(PresentationServices& services) {
    g_startUp = &services;
    g_installed = &services;
}

PresentationServices* PresentationServices::Install(PresentationServices* services) {
    PresentationServices* previous = g_installed;
    g_installed = services;
    return previous;
}

}  // namespace GameFramework
