#include "sdk/ReportManager.h"

#include "engine/ResetRegistry.h"
#include "framework/core/GlobalEventType.h"

namespace QRXSDK {
namespace {

engine::Ref<ReportManager>& InstanceRef() {
    static engine::Ref<ReportManager> instance;
    return instance;
}

}  // namespace

TOWER_REGISTER_RESET(ReportManager, [] { InstanceRef() = nullptr; })

ReportManager* ReportManager::Instance() {
    return InstanceRef().Get();
}

void ReportManager::Awake() {
    InstanceRef() = this;
    InitReportManager();
}

void ReportManager::OnDestroy() {
    if (IsalreadyAddListener) {
        GameFramework::MsgDispatcher::RemoveEventListener(GameFramework::GlobalEventType::MineGameExitLogic,
                                                          {this, &ReportManager::MineGameExitLogic});
        IsalreadyAddListener = false;
    }
}

void ReportManager::InitReportManager() {
    if (IsalreadyAddListener) {
        return;
    }
    IsalreadyAddListener = true;
    GameFramework::MsgDispatcher::AddEventListener(GameFramework::GlobalEventType::MineGameExitLogic,
                                                   {this, &ReportManager::MineGameExitLogic});
}

void ReportManager::MineGameExitLogic(const GameFramework::MsgArgs*) {
    GameFramework::MsgDispatcher::RemoveEventListener(GameFramework::GlobalEventType::MineGameExitLogic,
                                                      {this, &ReportManager::MineGameExitLogic});
    IsalreadyAddListener = false;
}

}  // namespace QRXSDK
