/*
 * Keeps state machines of different owner types behind one base pointer and hands them back typed.
 * The templates turn an owner class and a name into one full-name string, and the private, untyped
 * functions work on that string alone. A machine is held twice, in a table for lookup and in a
 * vector for order, so both must change together. The entry drives it as a module, through
 * initialisation, updates and shutdown.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/TypeRegistry.h"
#include "framework/core/Fsm.h"
#include "framework/core/GameFrameModule.h"

namespace GameFramework {

// The framework module that makes, finds, updates and destroys machines by owner class and name.
class FsmManager final : public GameFrameModule {
public:
    int Priority() const override { return 80; }

    int Count() const { return static_cast<int>(machines_.size()); }
    // In creation order.
    std::vector<std::shared_ptr<FsmBase>> GetAllFsms() const { return machines_; }

    template <class T>
    std::shared_ptr<Fsm<T>> CreateFsm(std::string_view name, T* owner, typename Fsm<T>::StateList states) {
        // The name is checked before the machine is built, so a refused duplicate never runs the
        // Fsm constructor.
        std::string fullName = FullNameFor<T>(name);
        if (Find(fullName) != nullptr) {
            throw GameFrameworkException("Already exist FSM '" + fullName + "'.");
        }
        auto fsm = std::make_shared<Fsm<T>>(name, owner, std::move(states));
        Add(std::move(fullName), fsm);
        return fsm;
    }
    template <class T>
    std::shared_ptr<Fsm<T>> CreateFsm(T* owner, typename Fsm<T>::StateList states) {
        return CreateFsm<T>(std::string_view(), owner, std::move(states));
    }

    template <class T>
    std::shared_ptr<Fsm<T>> GetFsm(std::string_view name = {}) const {
        std::shared_ptr<FsmBase> fsm = Find(FullNameFor<T>(name));
        // The cast below is unchecked, so the owner type is compared first; a missing machine and
        // one of another type both give null.
        if (fsm == nullptr || fsm->OwnerType() != typeid(T)) {
            return nullptr;
        }
        return std::static_pointer_cast<Fsm<T>>(std::move(fsm));
    }
    template <class T>
    bool HasFsm(std::string_view name = {}) const {
        return GetFsm<T>(name) != nullptr;
    }

    // Shuts the machine down and forgets it.
    template <class T>
    bool DestroyFsm(std::string_view name = {}) {
        return Destroy(FullNameFor<T>(name));
    }
    template <class T>
    bool DestroyFsm(const Fsm<T>* fsm) {
        if (fsm == nullptr) {
            throw GameFrameworkException("FSM is invalid.");
        }
        // Just the name is passed on, so the machine to destroy is chosen by T and name.
        return DestroyFsm<T>(std::string_view(fsm->Name()));
    }

protected:
    void OnInit() override { CompleteInitialize(); }
    void OnStart() override {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnShutdown() override;

private:
    // Together with std::equal_to<> this lets the table be searched by string_view without
    // building a std::string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    template <class T>
    static std::string FullNameFor(std::string_view name) {
        return FsmBase::MakeFullName(engine::TypeRegistry::FullNameOf<T>(), name);
    }

    std::shared_ptr<FsmBase> Find(std::string_view fullName) const;
    void Add(std::string fullName, std::shared_ptr<FsmBase> fsm);
    bool Destroy(std::string_view fullName);

    std::unordered_map<std::string, std::shared_ptr<FsmBase>, NameHash, std::equal_to<>> table_;
    std::vector<std::shared_ptr<FsmBase>> machines_;
};

}  // namespace GameFramework
