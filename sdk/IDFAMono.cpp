/*
 * Shows one of three objects for the entry's state and polls that state while the view lives.
 * Start records the first state and wires the buttons, Update refreshes the state, and both the
 * receive button and the automatic path end in OnReceiveAwardClick. The game's callback runs last
 * there, because it may destroy the view.
 */
#include "sdk/IDFAMono.h"

#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/presentation/UIExtension.h"

namespace QRXSDK {
namespace {

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

engine::SceneObject* ObjectOf(const engine::Ref<engine::Button>& button) {
    return button ? button->GetObject() : nullptr;
}

}  // namespace

TOWER_REGISTER_TYPE(QRXSDK::IDFAMono, type) {
    type.Base<engine::Component>()
        .Field("btnOpenIDFA", &IDFAMono::btnOpenIDFA)
        .Field("btnReceiveAward", &IDFAMono::btnReceiveAward)
        .Field("objReceiveTips", &IDFAMono::objReceiveTips);
}

void IDFAMono::Start() {
    // Kept for the comparison in Update: a view that starts with tracking already allowed never
    // takes the award by itself and waits for the click.
    startState = IDFAHelper::RefreshState();
    nextCheckTime = engine::Time::TimeSinceStartup();
    // The buttons may outlive the view: their listeners check it first.
    const engine::Ref<IDFAMono> self(this);
    if (engine::Button* open = btnOpenIDFA.Get()) {
        GameFramework::UIExtension::AddClick(open, [self] {
            if (IDFAMono* view = self.Get()) {
                view->OnOpenClick();
            }
        });
    }
    if (engine::Button* receive = btnReceiveAward.Get()) {
        GameFramework::UIExtension::AddClick(receive, [self] {
            if (IDFAMono* view = self.Get()) {
                view->OnReceiveAwardClick();
            }
        });
    }
    RefreshView();
}

void IDFAMono::Update() {
    if (IDFAHelper::EnterState() == IDFAEnterState::ReceiveAward) {
        return;
    }
    if (engine::Time::TimeSinceStartup() <= nextCheckTime) {
        return;
    }
    // One second after the last check, not after now: after a long frame it checks each frame
    // until it has caught up.
    nextCheckTime += 1.0f;
    const IDFAEnterState state = IDFAHelper::RefreshState();
    // Taking the award moves the state to ReceiveAward, so the test at the top of Update ends the
    // polling. If the award is refused, a later check can try again.
    if (startState == IDFAEnterState::NoOpenIDFA && state == IDFAEnterState::NoReceiveAward) {
        IDFAHelper::MarkOpened();
        OnReceiveAwardClick();
    }
}

void IDFAMono::RefreshView() {
    engine::SceneObject* open = ObjectOf(btnOpenIDFA);
    engine::SceneObject* receive = ObjectOf(btnReceiveAward);
    engine::SceneObject* tips = objReceiveTips.Get();
    // All three are hidden first, so NoIDFA needs no work of its own and an earlier state leaves
    // nothing behind.
    SetShown(open, false);
    SetShown(receive, false);
    SetShown(tips, false);
    switch (IDFAHelper::EnterState()) {
        case IDFAEnterState::ReceiveAward:
            SetShown(tips, true);
            break;
        case IDFAEnterState::NoReceiveAward:
            SetShown(receive, true);
            break;
        case IDFAEnterState::NoOpenIDFA:
            SetShown(open, true);
            break;
        case IDFAEnterState::NoIDFA:
            break;
    }
}

void IDFAMono::OnOpenClick() {
    // The player's answer is not awaited here; the polling in Update picks it up.
    IDFAHelper::ClickOpen();
}

void IDFAMono::OnReceiveAwardClick() {
    const bool taken = IDFAHelper::ReceiveAwardDone();
    RefreshView();
    if (taken && ReceiveAwardCallBack) {
        // A copy: the award may destroy this view.
        const std::function<void()> award = ReceiveAwardCallBack;
        award();
    }
}

}  // namespace QRXSDK
