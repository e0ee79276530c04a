#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "sdk/IDFAHelper.h"

namespace QRXSDK {

// The view of the tracking reward entry, placed by a game's scene or template: the open button,
// the receive button and the tip that the award was taken, one shown by the entry's state. It
// checks the state once a second, and a view that started with tracking not allowed takes the
// award by itself once tracking is allowed. Main thread only.
class IDFAMono : public engine::Component {
public:
    engine::Ref<engine::Button> btnOpenIDFA;
    engine::Ref<engine::Button> btnReceiveAward;
    engine::Ref<engine::SceneObject> objReceiveTips;
    // The game's award, run after this view took it.
    std::function<void()> ReceiveAwardCallBack;

    IDFAEnterState StartState() const { return startState; }
    float NextCheckTime() const { return nextCheckTime; }

    void RefreshView();
    void OnOpenClick();
    void OnReceiveAwardClick();

protected:
    void Start() override;
    void Update() override;

private:
    IDFAEnterState startState = IDFAEnterState::NoIDFA;
    float nextCheckTime = 0.0f;
};

}  // namespace QRXSDK
