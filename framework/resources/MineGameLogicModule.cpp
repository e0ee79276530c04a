#include "framework/resources/MineGameLogicModule.h"

#include "engine/TypeRegistry.h"
#include "framework/resources/DataManagerPool.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::MineGameLogicModule, type) {
    type.Base<GameFrameModule>();
}

void MineGameLogicModule::RegisterLogicCtr(std::shared_ptr<IControl> control) {
    controls_.push_back(std::move(control));
}

void MineGameLogicModule::InitCtrl() {
    DataManagerPool::Instance().OnInit();
    // By index, re-reading the count: a controller may register another while it initialises.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const std::shared_ptr<IControl> control = controls_[i];
        control->OnInit();
    }
}

void MineGameLogicModule::OnInit() {
    controls_.clear();
    CompleteInitialize();
}

void MineGameLogicModule::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const std::shared_ptr<IControl> control = controls_[i];
        control->Updata(elapseSeconds, realElapseSeconds);
    }
}

void MineGameLogicModule::OnShutdown() {
    DataManagerPool::Instance().OnRelease();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const std::shared_ptr<IControl> control = controls_[i];
        control->OnDispose();
    }
    controls_.clear();
}

}  // namespace GameFramework
