/*
 * Holds one slot for the presentation services: the install functions fill it, and Get reads it,
 * passing along a fallback object that answers as a build without UI does. The test reset goes
 * through the same slot.
 */
#include "framework/core/PresentationServices.h"

#include "engine/Destroy.h"
#include "engine/ResetRegistry.h"
#include "framework/core/ServiceSlot.h"

namespace GameFramework {
namespace {

class NoPresentation final : public PresentationServices {
public:
    bool IsPointerOverUIObject(float, float) override { return false; }
    void CloseAllNow() override {}
    void TransitionHide(std::function<void()> onDone) override {
        // Calling an empty std::function throws std::bad_function_call, so a hide without a
        // callback is let through here.
        if (onDone) {
            onDone();
        }
    }
    // Destroying the instance needs nothing of the UI, so it happens without one too.
    void ReleaseUIForm(engine::SceneObject*, engine::SceneObject* uiFormInstance) override {
        engine::Destroy(uiFormInstance);
    }
};

constinit ServiceSlot<PresentationServices> g_slot;

}  // namespace

TOWER_REGISTER_RESET(PresentationServices, [] { g_slot.Reset(); })

PresentationServices& PresentationServices::Get() {
    static NoPresentation none;
    return g_slot.Get(none);
}

void PresentationServices::InstallAtStartUp(PresentationServices& services) {
    g_slot.InstallAtStartUp(services);
}

PresentationServices* PresentationServices::Install(PresentationServices* services) {
    return g_slot.Install(services);
}

}  // namespace GameFramework
