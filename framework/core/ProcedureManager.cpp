/*
 * Runs procedures as the states of one machine obtained from the FSM manager. Register must come
 * first: it builds the machine that the start and query methods reach through Machine(). Shutdown
 * destroys the machine and drops it, so those methods then throw until another Register.
 */
#include "framework/core/ProcedureManager.h"

#include "engine/TypeRegistry.h"
#include "framework/core/FsmManager.h"
#include "framework/core/GameFrameEntry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::ProcedureManager, type) {
    type.Base<GameFrameModule>();
}

void ProcedureManager::Register(std::vector<std::shared_ptr<ProcedureBase>> procedures) {
    FsmManager* fsmManager = GameFrameEntry::GetModule<FsmManager>();
    if (fsmManager == nullptr) {
        throw GameFrameworkException("FSM manager is invalid.");
    }
    ProcedureOwner::StateList states(procedures.begin(), procedures.end());
    procedureFsm_ = fsmManager->CreateFsm<IProcedureManager>(this, std::move(states));
}

ProcedureOwner& ProcedureManager::Machine() const {
    // Turns a call made before Register or after shutdown into an exception instead of a null
    // dereference.
    if (!procedureFsm_) {
        throw GameFrameworkException("You must initialize procedure first.");
    }
    return *procedureFsm_;
}

void ProcedureManager::StartProcedure(std::type_index procedureType) {
    Machine().Start(procedureType);
}

bool ProcedureManager::HasProcedure(std::type_index procedureType) const {
    return Machine().HasState(procedureType);
}

// Every state of the machine came in through Register, so each is a ProcedureBase.
ProcedureBase* ProcedureManager::GetProcedure(std::type_index procedureType) const {
    return static_cast<ProcedureBase*>(Machine().GetState(procedureType));
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
    // A null state stays null through the cast.
    return static_cast<ProcedureBase*>(Machine().CurrentState());
}

float ProcedureManager::CurrentProcedureTime() const {
    return Machine().CurrentStateTime();
}

std::vector<std::string> ProcedureManager::FindProcedureTypes() {
    std::vector<std::string> types;
    for (const engine::TypeInfo* type : engine::TypeRegistry::Types()) {
        const nlohmann::json* mark = type->FindMark(ProcedureRegister::kMark);
        // A type without the mark, or whose mark is not a JSON string, is skipped;
        // get<std::string> would throw on another kind of value.
        if (mark != nullptr && mark->is_string()) {
            types.push_back(mark->get<std::string>());
        }
    }
    return types;
}

void ProcedureManager::OnShutdown() {
    if (procedureFsm_) {
        // The machine manager that holds the machine is still in the entry while modules shut down.
        if (FsmManager* fsmManager = GameFrameEntry::HaveModule<FsmManager>()) {
            fsmManager->DestroyFsm<IProcedureManager>(procedureFsm_.get());
        }
        // Covers the case where no FSM manager was found or it left the machine undestroyed. The
        // shared pointer still held here keeps the machine alive for this check, so the reset has
        // to come last.
        if (!procedureFsm_->IsDestroyed()) {
            procedureFsm_->Shutdown();
        }
        procedureFsm_.reset();
    }
    IsInitialized = false;
}

}  // namespace GameFramework
