#pragma once

#include <functional>

namespace engine {
class SceneObject;
}

namespace GameFramework {

// The presentation operations that the framework core calls, reached without depending on the
// presentation layer (which sits below the core). The presentation layer installs its own at
// start-up; with nothing installed the answers are those of a build without UI: no pointer is
// over UI, there is no window to close, a hide of the transition completes at once, and a released
// UI form is destroyed all the same.
class PresentationServices {
public:
    virtual ~PresentationServices() = default;

    // ClickIsOverUI.Instance.IsPointerOverUIObject: a pointer at this screen position hits a UI
    // element of the current UI event system.
    virtual bool IsPointerOverUIObject(float x, float y) = 0;
    // UIModule.CloseAllNow, when a UI module is registered with the entry.
    virtual void CloseAllNow() = 0;
    // TransitionAnima.I.Hide: covers the screen, then calls `onDone`.
    virtual void TransitionHide(std::function<void()> onDone) = 0;
    // UIFormHelper.ReleaseUIForm: destroys the instance; the template is not used.
    virtual void ReleaseUIForm(engine::SceneObject* uiFormAsset, engine::SceneObject* uiFormInstance) = 0;

    // The services in use, or the answers without UI.
    static PresentationServices& Get();
    // The presentation layer's services, installed once at start-up; the reset between tests
    // returns to them.
    static void InstallAtStartUp(PresentationServices& services);
    // Puts other services in place (null: none, so the answers without UI); returns those
    // replaced. The caller keeps them alive while they are installed.
    static PresentationServices* Install(PresentationServices* services);
};

}  // namespace GameFramework
