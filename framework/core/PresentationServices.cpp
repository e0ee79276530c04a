#include "framework/core/PresentationServices.h"

#include "engine/Destroy.h"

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

}  // namespace

PresentationServices& PresentationServices::Get() {
    static NoPresentation none;
    return g_installed != nullptr ? *g_installed : none;
}

PresentationServices* PresentationServices::Install(PresentationServices* services) {
    PresentationServices* previous = g_installed;
    g_installed = services;
    return previous;
}

}  // namespace GameFramework
