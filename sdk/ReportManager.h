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

    // Listens to "MineGameExitLogic" unless it already does; the listener takes itself off when
    // the message comes.
    void InitReportManager();
    bool IsListeningForExit() const { return listening_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MineGameExitLogic(const GameFramework::MsgArgs* args);

    bool listening_ = false;
};

}  // namespace QRXSDK
