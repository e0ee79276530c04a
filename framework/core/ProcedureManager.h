#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/core/GameFrameModule.h"
#include "framework/core/ProcedureBase.h"

namespace GameFramework {

// The framework module that runs the game's procedures as the states of one machine.
class ProcedureManager final : public GameFrameModule, public IProcedureManager {
public:
    int Priority() const override { return 90; }

    // Makes the procedure machine (each procedure's OnInit runs now, in order).
    void Register(std::vector<std::shared_ptr<ProcedureBase>> procedures);

    template <class T>
    void StartProcedure() {
        StartProcedure(typeid(T));
    }
    void StartProcedure(std::type_index procedureType) override;

    template <class T>
    bool HasProcedure() const {
        return HasProcedure(typeid(T));
    }
    bool HasProcedure(std::type_index procedureType) const override;

    template <class T>
    T* GetProcedure() const {
        return static_cast<T*>(GetProcedure(typeid(T)));
    }
    ProcedureBase* GetProcedure(std::type_index procedureType) const override;

    ProcedureBase* CurrentProcedure() const override;
    float CurrentProcedureTime() const override;

    // The full names named by ProcedureRegister marks, one per registered type that carries the
    // mark itself, in registration order.
    static std::vector<std::string> FindProcedureTypes();

protected:
    void OnInit() override { CompleteInitialize(); }
    void OnStart() override {}
    void OnUpdate(float, float) override {}
    void OnShutdown() override;

private:
    ProcedureOwner& Machine() const;

    std::shared_ptr<ProcedureOwner> procedureFsm_;
};

}  // namespace GameFramework
