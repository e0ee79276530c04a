#pragma once

#include <string_view>
#include <typeindex>

#include "framework/core/Fsm.h"

namespace GameFramework {

class ProcedureBase;

// The owner type of the procedure machine.
class IProcedureManager {
public:
    virtual ~IProcedureManager() = default;
    virtual void StartProcedure(std::type_index procedureType) = 0;
    virtual bool HasProcedure(std::type_index procedureType) const = 0;
    virtual ProcedureBase* GetProcedure(std::type_index procedureType) const = 0;
    virtual ProcedureBase* CurrentProcedure() const = 0;
    virtual float CurrentProcedureTime() const = 0;
};

using ProcedureOwner = Fsm<IProcedureManager>;

// A step of the game's flow. Entering and leaving write a procedure line with the class's full
// name; a procedure that overrides them calls these first.
class ProcedureBase : public FsmState<IProcedureManager> {
protected:
    void OnInit(ProcedureOwner& procedureOwner) override;
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;
    void OnDestroy(ProcedureOwner& procedureOwner) override;
};

// A registration mark naming a procedure class: type.Mark(ProcedureRegister::kMark, "Game.ProcedureX").
struct ProcedureRegister {
    static constexpr std::string_view kMark = "GameFramework.ProcedureRegister";
};

}  // namespace GameFramework
