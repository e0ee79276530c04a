#include "framework/core/FsmManager.h"

#include <algorithm>

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::FsmManager, type) {
    type.Base<GameFrameModule>();
}

std::shared_ptr<FsmBase> FsmManager::Find(std::string_view fullName) const {
    const auto it = table_.find(fullName);
    return it != table_.end() ? it->second : nullptr;
}

void FsmManager::Add(std::string fullName, std::shared_ptr<FsmBase> fsm) {
    machines_.push_back(fsm);
    table_.emplace(std::move(fullName), std::move(fsm));
}

bool FsmManager::Destroy(std::string_view fullName) {
    const auto it = table_.find(fullName);
    if (it == table_.end()) {
        return false;
    }
    const std::shared_ptr<FsmBase> fsm = it->second;
    fsm->Shutdown();
    // Looked up again: the machine's own shut-down may have changed the table.
    if (const auto again = table_.find(fullName); again != table_.end() && again->second == fsm) {
        table_.erase(again);
    }
    std::erase(machines_, fsm);
    return true;
}

void FsmManager::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // By index, re-reading the length: a machine's update may create or destroy machines.
    for (std::size_t i = 0; i < machines_.size(); ++i) {
        const std::shared_ptr<FsmBase> fsm = machines_[i];
        if (!fsm->IsDestroyed()) {
            fsm->Update(elapseSeconds, realElapseSeconds);
        }
    }
}

void FsmManager::OnShutdown() {
    const std::vector<std::shared_ptr<FsmBase>> machines = machines_;
    for (const std::shared_ptr<FsmBase>& fsm : machines) {
        fsm->Shutdown();
    }
    table_.clear();
    machines_.clear();
    IsInitialized = false;
}

}  // namespace GameFramework
