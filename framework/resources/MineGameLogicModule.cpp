/*
 * Keeps the controllers in one list and walks it by index to initialise, update and dispose them.
 * The first and last walks hold a shared pointer to the current controller; the update walk holds
 * none and relies on updating_ instead. While that count is above zero, DropControls parks the
 * controllers in dropped_, and the outermost update releases them when it ends.
 */
#include "framework/resources/MineGameLogicModule.h"

#include <iterator>
#include <utility>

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
        // The copy keeps the controller alive, and its address valid, if its OnInit grows or
        // empties the list.
        const std::shared_ptr<IControl> control = controls_[i];
        control->OnInit();
    }
}

void MineGameLogicModule::OnInit() {
    DropControls();
    CompleteInitialize();
}

void MineGameLogicModule::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    struct Walk {
        MineGameLogicModule& module;
        explicit Walk(MineGameLogicModule& m) : module(m) { ++module.updating_; }
        ~Walk() {
            // Runs on an exception too. With nested updates only the outermost brings the count to
            // 0, so an inner one frees nothing that the outer still uses.
            if (--module.updating_ == 0 && !module.dropped_.empty()) {
                // Moved to a local first: a controller's destructor that reaches the module then
                // finds dropped_ already empty.
                const std::vector<std::shared_ptr<IControl>> dropped = std::move(module.dropped_);
                module.dropped_.clear();
            }
        }
    } walk(*this);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->Updata(elapseSeconds, realElapseSeconds);
    }
}

void MineGameLogicModule::DropControls() {
    if (updating_ > 0) {
        dropped_.insert(dropped_.end(), std::make_move_iterator(controls_.begin()),
                        std::make_move_iterator(controls_.end()));
    }
    // After the move the list holds null pointers; clearing it makes the size 0, which ends a
    // running walk at its next test.
    controls_.clear();
}

void MineGameLogicModule::OnShutdown() {
    DataManagerPool::Instance().OnRelease();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const std::shared_ptr<IControl> control = controls_[i];
        control->OnDispose();
    }
    DropControls();
}

}  // namespace GameFramework
