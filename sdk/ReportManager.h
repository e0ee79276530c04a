#pragma once

#include "engine/Component.h"
#include "framework/core/MsgDispatcher.h"

namespace QRXSDK {

// The analytics manager of the SDK bridge, a component on the SDK object. For now it only keeps
// its exit listener armed; the reports come with the analytics. Main thread only.
class ReportManager final : public engine::Component {
public:
    // The component once it has woken; null before.
    static ReportManager* Instance();

    // Listens to "MineGameExitLogic" unless it already does. The listener takes itself off when
    // the message comes, so that arming it again never makes it listen twice.
    void InitReportManager();
    bool IsListeningForExit() const { return IsalreadyAddListener; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MineGameExitLogic(const GameFramework::MsgArgs* args);

    bool IsalreadyAddListener = false;
};

}  // namespace QRXSDK
