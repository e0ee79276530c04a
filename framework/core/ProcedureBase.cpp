/*
 * Gives procedures their default life-cycle steps: each hands the call on to FsmState, and
 * entering and leaving then write a log line.
 */
#include "framework/core/ProcedureBase.h"

#include <string>

#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"

namespace GameFramework {

void ProcedureBase::OnInit(ProcedureOwner& procedureOwner) {
    FsmState::OnInit(procedureOwner);
}

void ProcedureBase::OnEnter(ProcedureOwner& procedureOwner) {
    FsmState::OnEnter(procedureOwner);
    // typeid on the polymorphic *this yields the most derived class, so the line names the
    // concrete procedure, not ProcedureBase.
    CLog::LogProcedure("Enter '" + engine::TypeRegistry::FullNameOf(typeid(*this)) + "' procedure.");
}

void ProcedureBase::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    FsmState::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
}

void ProcedureBase::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    FsmState::OnLeave(procedureOwner, isShutdown);
    CLog::LogProcedure("Leave '" + engine::TypeRegistry::FullNameOf(typeid(*this)) + "' procedure.");
}

void ProcedureBase::OnDestroy(ProcedureOwner& procedureOwner) {
    FsmState::OnDestroy(procedureOwner);
}

}  // namespace GameFramework
