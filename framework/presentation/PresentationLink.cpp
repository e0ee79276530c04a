// Installs the presentation layer's answers to the core's PresentationServices at start-up.
#include "framework/core/GameFrameEntry.h"
#include "framework/core/PresentationServices.h"
#include "framework/presentation/ClickIsOverUI.h"
#include "framework/presentation/TransitionAnima.h"
#include "framework/presentation/UIFormHelper.h"
#include "framework/presentation/UIModule.h"

namespace GameFramework {
namespace {

// Forwards each service to the presentation class that does the work, so the core depends on the
// interface alone.
class PresentationLink final : public PresentationServices {
public:
    bool IsPointerOverUIObject(float x, float y) override {
        return ClickIsOverUI::Instance().IsPointerOverUIObject(x, y);
    }
    void CloseAllNow() override {
        // Without a UI module there is nothing to close, and the call does nothing.
        if (UIModule* ui = GameFrameEntry::HaveModule<UIModule>()) {
            ui->CloseAllNow();
        }
    }
    void TransitionHide(std::function<void()> onDone) override {
        TransitionAnima::I().Hide(std::move(onDone));
    }
    void ReleaseUIForm(engine::SceneObject* uiFormAsset, engine::SceneObject* uiFormInstance) override {
        UIFormHelper::ReleaseUIForm(uiFormAsset, uiFormInstance);
    }
};

// A function-local static is built on first use, so the link is complete when the initializer
// below asks for it.
PresentationLink& Link() {
    static PresentationLink link;
    return link;
}

// The comma expression runs the installation for its effect and yields true, which gives the
// constant a value to hold.
[[maybe_unused]] const bool installed = (PresentationServices::InstallAtStartUp(Link()), true);

}  // namespace
}  // namespace GameFramework
