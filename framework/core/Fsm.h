#pragma once

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Delegate.h"
#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameworkException.h"

namespace GameFramework {

template <class T>
class Fsm;
template <class T>
class FsmState;

// The interface name the framework uses for a machine; one class serves both.
template <class T>
using IFsm = Fsm<T>;

// A named value of a machine, typed at run time.
class Variable {
public:
    virtual ~Variable() = default;
    virtual std::type_index Type() const = 0;
    virtual std::any GetValue() const = 0;
    // False, leaving the value as it was, when `value` does not hold the variable's type.
    virtual bool SetValue(const std::any& value) = 0;
    virtual void Reset() = 0;
};

// The value holder behind Variable (C++ cannot give a class and a class template one name).
template <class T>
class TypedVariable final : public Variable {
public:
    TypedVariable() = default;
    explicit TypedVariable(T value) : Value(std::move(value)) {}

    T Value{};

    std::type_index Type() const override { return typeid(T); }
    std::any GetValue() const override { return Value; }
    bool SetValue(const std::any& value) override {
        if (const T* typed = std::any_cast<T>(&value)) {
            Value = *typed;
            return true;
        }
        return false;
    }
    void Reset() override { Value = T{}; }
};

// What every machine answers, whatever its owner type. The manager holds machines by shared
// pointer; a machine holds itself while a state's operation runs in the middle of its own work,
// since the state may shut the framework down, which drops the machine.
class FsmBase : public std::enable_shared_from_this<FsmBase> {
public:
    explicit FsmBase(std::string_view name) : name_(name) {}
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& FullName() const { return fullName_; }
    virtual std::type_index OwnerType() const = 0;
    virtual int FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    // The full class name of the current state; empty while not running.
    virtual std::string_view CurrentStateName() const = 0;
    virtual float CurrentStateTime() const = 0;

    // Driven by the machine manager.
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;

    // The owner class's full name, followed by "." and the name when there is one.
    static std::string MakeFullName(std::string_view ownerFullName, std::string_view name) {
        std::string fullName(ownerFullName);
        if (!name.empty()) {
            fullName += '.';
            fullName += name;
        }
        return fullName;
    }

protected:
    std::string name_;
    std::string fullName_;
};

template <class T>
using FsmEventHandler = engine::Delegate<void(Fsm<T>& fsm, const std::any& sender, const std::any& userData)>;

// Base of every state of a machine owned by a T. Derived states override the operations they
// need and call the base's first.
template <class T>
class FsmState {
public:
    virtual ~FsmState() = default;

protected:
    friend class Fsm<T>;

    virtual void OnInit(Fsm<T>&) {}
    virtual void OnEnter(Fsm<T>&) {}
    virtual void OnUpdate(Fsm<T>&, float, float) {}
    virtual void OnLeave(Fsm<T>&, bool) {}
    virtual void OnDestroy(Fsm<T>&) { eventHandlers_.clear(); }

    // Repeats are kept: a handler subscribed twice is called twice.
    void SubscribeEvent(int eventId, FsmEventHandler<T> handler) {
        if (!handler) {
            throw GameFrameworkException("Event handler is invalid.");
        }
        eventHandlers_[eventId].push_back(std::move(handler));
    }

    // Removes the handler's last occurrence; the id keeps its (possibly empty) entry.
    void UnsubscribeEvent(int eventId, const FsmEventHandler<T>& handler) {
        if (!handler) {
            throw GameFrameworkException("Event handler is invalid.");
        }
        const auto it = eventHandlers_.find(eventId);
        if (it == eventHandlers_.end()) {
            return;
        }
        auto& handlers = it->second;
        const auto last = std::find(handlers.rbegin(), handlers.rend(), handler);
        if (last != handlers.rend()) {
            handlers.erase(std::next(last).base());
        }
    }

    template <class TState>
    void ChangeState(Fsm<T>& fsm) {
        fsm.ChangeState(typeid(TState));
    }
    void ChangeState(Fsm<T>& fsm, std::type_index stateType) { fsm.ChangeState(stateType); }

private:
    void OnEvent(Fsm<T>& fsm, const std::any& sender, int eventId, const std::any& userData) {
        const auto it = eventHandlers_.find(eventId);
        if (it == eventHandlers_.end()) {
            return;
        }
        // A copy: a handler may subscribe or unsubscribe while the event is out.
        const std::vector<FsmEventHandler<T>> handlers = it->second;
        for (const FsmEventHandler<T>& handler : handlers) {
            if (handler.IsOwnerAlive()) {
                handler(fsm, sender, userData);
            }
        }
    }

    std::unordered_map<int, std::vector<FsmEventHandler<T>>> eventHandlers_;
};

// A machine of one state object per state class, owned by a T. Made by FsmManager.
template <class T>
class Fsm final : public FsmBase {
public:
    using StateList = std::vector<std::shared_ptr<FsmState<T>>>;

    // Initialises the states in order; a failure leaves those before it initialised.
    Fsm(std::string_view name, T* owner, StateList states) : FsmBase(name), owner_(owner) {
        fullName_ = MakeFullName(engine::TypeRegistry::FullNameOf<T>(), name_);
        if (owner == nullptr) {
            throw GameFrameworkException("FSM owner is invalid.");
        }
        if (states.empty()) {
            throw GameFrameworkException("FSM states is invalid.");
        }
        states_.reserve(states.size());
        for (std::shared_ptr<FsmState<T>>& state : states) {
            if (!state) {
                throw GameFrameworkException("FSM states is invalid.");
            }
            const FsmState<T>& object = *state;
            const std::type_index type = typeid(object);
            std::string stateName = engine::TypeRegistry::FullNameOf(type);
            if (FindState(type) != nullptr) {
                throw GameFrameworkException("FSM '" + fullName_ + "' state '" + stateName +
                                             "' is already exist.");
            }
            states_.push_back({type, std::move(stateName), state});
            state->OnInit(*this);
        }
    }

    T* Owner() const { return owner_; }
    std::type_index OwnerType() const override { return typeid(T); }
    int FsmStateCount() const override { return static_cast<int>(states_.size()); }
    bool IsRunning() const override { return current_ != nullptr; }
    bool IsDestroyed() const override { return isDestroyed_; }
    FsmState<T>* CurrentState() const { return current_ != nullptr ? current_->state.get() : nullptr; }
    std::string_view CurrentStateName() const override {
        return current_ != nullptr ? std::string_view(current_->fullName) : std::string_view();
    }
    float CurrentStateTime() const override { return currentStateTime_; }

    template <class TState>
    void Start() {
        Start(typeid(TState));
    }
    void Start(std::type_index stateType) {
        if (IsRunning()) {
            throw GameFrameworkException("FSM is running, can not start again.");
        }
        const StateEntry* entry = FindState(stateType);
        if (entry == nullptr) {
            throw GameFrameworkException("FSM '" + fullName_ + "' can not start state '" +
                                         engine::TypeRegistry::FullNameOf(stateType) +
                                         "' which is not exist.");
        }
        Enter(*entry);
    }

    template <class TState>
    bool HasState() const {
        return HasState(typeid(TState));
    }
    bool HasState(std::type_index stateType) const { return FindState(stateType) != nullptr; }

    template <class TState>
    TState* GetState() const {
        return static_cast<TState*>(GetState(typeid(TState)));
    }
    FsmState<T>* GetState(std::type_index stateType) const {
        const StateEntry* entry = FindState(stateType);
        return entry != nullptr ? entry->state.get() : nullptr;
    }

    void FireEvent(const std::any& sender, int eventId) { FireEvent(sender, eventId, std::any()); }
    void FireEvent(const std::any& sender, int eventId, const std::any& userData) {
        if (current_ == nullptr) {
            throw GameFrameworkException("Current state is invalid.");
        }
        const std::shared_ptr<FsmState<T>> state = current_->state;
        state->OnEvent(*this, sender, eventId, userData);
    }

    bool HasData(std::string_view name) const {
        CheckDataName(name);
        return data_.contains(name);
    }
    // Null when the name is not held.
    Variable* GetData(std::string_view name) const {
        CheckDataName(name);
        const auto it = data_.find(name);
        return it != data_.end() ? it->second.get() : nullptr;
    }
    // Null when the name is not held or holds another type.
    template <class TData>
    TData* GetData(std::string_view name) const {
        auto* typed = dynamic_cast<TypedVariable<TData>*>(GetData(name));
        return typed != nullptr ? &typed->Value : nullptr;
    }
    // Adds the value or replaces the one held under the name.
    template <class TData>
    void SetData(std::string_view name, TData data) {
        CheckDataName(name);
        const auto it = data_.find(name);
        if (it != data_.end()) {
            if (auto* typed = dynamic_cast<TypedVariable<TData>*>(it->second.get())) {
                typed->Value = std::move(data);
            } else {
                it->second = std::make_unique<TypedVariable<TData>>(std::move(data));
            }
            return;
        }
        data_.emplace(std::string(name), std::make_unique<TypedVariable<TData>>(std::move(data)));
    }
    bool RemoveData(std::string_view name) {
        CheckDataName(name);
        const auto it = data_.find(name);
        if (it == data_.end()) {
            return false;
        }
        data_.erase(it);
        return true;
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (current_ == nullptr) {
            return;
        }
        currentStateTime_ += elapseSeconds;
        const std::shared_ptr<FsmState<T>> state = current_->state;
        state->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        // A state that leaves may shut the framework down again: the machine goes down once.
        if (isDestroyed_ || shuttingDown_) {
            return;
        }
        shuttingDown_ = true;
        const std::shared_ptr<FsmBase> self = weak_from_this().lock();
        if (current_ != nullptr) {
            const std::shared_ptr<FsmState<T>> state = current_->state;
            state->OnLeave(*this, true);
            current_ = nullptr;
            currentStateTime_ = 0;
        }
        const std::vector<StateEntry> states = std::move(states_);
        states_.clear();
        for (const StateEntry& entry : states) {
            entry.state->OnDestroy(*this);
        }
        data_.clear();
        isDestroyed_ = true;
        shuttingDown_ = false;
    }

private:
    friend class FsmState<T>;

    struct StateEntry {
        std::type_index type;
        std::string fullName;
        std::shared_ptr<FsmState<T>> state;
    };

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    static void CheckDataName(std::string_view name) {
        if (name.empty()) {
            throw GameFrameworkException("Data name is invalid.");
        }
    }

    const StateEntry* FindState(std::type_index type) const {
        for (const StateEntry& entry : states_) {
            if (entry.type == type) {
                return &entry;
            }
        }
        return nullptr;
    }

    void ChangeState(std::type_index stateType) {
        if (current_ == nullptr) {
            throw GameFrameworkException("Current state is invalid.");
        }
        const StateEntry* entry = FindState(stateType);
        if (entry == nullptr) {
            throw GameFrameworkException("FSM '" + fullName_ + "' can not change state to '" +
                                         engine::TypeRegistry::FullNameOf(stateType) +
                                         "' which is not exist.");
        }
        const std::shared_ptr<FsmBase> self = weak_from_this().lock();
        const std::shared_ptr<FsmState<T>> leaving = current_->state;
        leaving->OnLeave(*this, false);
        if (isDestroyed_ || shuttingDown_) {
            return;  // the leaving state shut the machine down
        }
        Enter(*entry);
    }

    void Enter(const StateEntry& entry) {
        current_ = &entry;
        currentStateTime_ = 0;
        const std::shared_ptr<FsmState<T>> state = entry.state;
        state->OnEnter(*this);
    }

    T* owner_;
    std::vector<StateEntry> states_;
    std::unordered_map<std::string, std::unique_ptr<Variable>, NameHash, std::equal_to<>> data_;
    const StateEntry* current_ = nullptr;
    float currentStateTime_ = 0;
    bool isDestroyed_ = false;
    bool shuttingDown_ = false;
};

}  // namespace GameFramework
