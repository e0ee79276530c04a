#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// What a delegate keeps to ask later whether its owner still exists (an engine handle fits).
struct DelegateOwnerToken {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
};

// Owner types whose objects can disappear under a stored handler (engine objects) specialise this
// with two static functions:
//   static DelegateOwnerToken Track(const Owner&);
//   static bool Alive(const DelegateOwnerToken&);
// A member function bound on such an owner is then skipped by every sender once the owner is gone.
// A whole family is covered by a constrained partial specialisation, declared right after its base:
//   template <class T> requires std::derived_from<T, Component> struct DelegateOwner<T> { ... };
template <class Owner>
struct DelegateOwner {};

template <class Owner>
concept TrackedDelegateOwner = requires(const Owner& owner, const DelegateOwnerToken& token) {
    { DelegateOwner<Owner>::Track(owner) } -> std::same_as<DelegateOwnerToken>;
    { DelegateOwner<Owner>::Alive(token) } -> std::same_as<bool>;
};

template <class Signature>
class Delegate;

// A callable with identity: two delegates are equal when they call the same function on the same
// object, so a handler added as Delegate(this, &Foo::OnX) is removed by the same expression later.
// A delegate made from a lambda or functor equals only its own copies.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    Delegate(R (*function)(Args...)) {  // NOLINT: implicit like a function pointer
        if (function != nullptr) {
            SetInvoker<&InvokeFunction>();
            StoreMethod(function);
        }
    }

    template <class C, class M>
    requires std::derived_from<C, M> Delegate(C* object, R (M::*method)(Args...)) {
        if (object != nullptr && method != nullptr) {
            object_ = static_cast<M*>(object);
            SetInvoker<&InvokeMember<M, R (M::*)(Args...)>>(*object);
            StoreMethod(method);
        }
    }

    template <class C, class M>
    requires std::derived_from<C, M> Delegate(const C* object, R (M::*method)(Args...) const) {
        if (object != nullptr && method != nullptr) {
            object_ = const_cast<M*>(static_cast<const M*>(object));
            SetInvoker<&InvokeConstMember<M, R (M::*)(Args...) const>>(*object);
            StoreMethod(method);
        }
    }

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_pointer_v<std::remove_cvref_t<F>> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& callable) {  // NOLINT: implicit so lambdas can be passed where a delegate is asked
        auto stored = std::make_shared<std::remove_cvref_t<F>>(std::forward<F>(callable));
        object_ = stored.get();
        callable_ = std::move(stored);
        SetInvoker<&InvokeCallable<std::remove_cvref_t<F>>>();
    }

    // The method fixed at compile time: a call is one indirect jump into a direct call of the
    // method, where the run-time form above costs two. Equal to Delegate(object, Method).
    template <auto Method, class C>
    static Delegate Bind(C* object) {
        using Traits = MethodTraits<decltype(Method)>;
        using M = typename Traits::Class;
        static_assert(std::derived_from<std::remove_const_t<C>, M>, "the method is not one of the object's");
        Delegate bound;
        if (object != nullptr) {
            bound.object_ = const_cast<M*>(static_cast<const M*>(object));
            bound.template SetInvoker<&InvokeBound<Method, M, Traits::kConst>>(*object);
            bound.StoreMethod(Method);
        }
        return bound;
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    // False once a tracked owner has been destroyed; always true for untracked owners.
    bool IsOwnerAlive() const { return alive_ == nullptr || alive_(token_); }

    // The object the function is called on (the stored callable for lambdas); null for functions.
    const void* Target() const { return object_; }

    R operator()(Args... args) const {
        if (invoke_ == nullptr) {
            throw std::bad_function_call();
        }
        return invoke_(*this, std::forward<Args>(args)...);
    }

    // Calls unless a tracked owner is gone, as `if (IsOwnerAlive()) (*this)(...)` does, in one
    // indirect call and no test: untracked delegates go straight to their function, tracked ones
    // check their owner inside it, empty ones throw from it. For senders that walk many handlers.
    void CallIfOwnerAlive(Args... args) const requires std::is_void_v<R> {
        guarded_(*this, std::forward<Args>(args)...);
    }

    // The object and the method decide, not how the call is made, so a handler added in the bound
    // form is removed by the run-time form and the other way round. Lambdas have no method and
    // distinct objects; functions have no object.
    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.object_ == b.object_ && (a.invoke_ == nullptr) == (b.invoke_ == nullptr) &&
               std::memcmp(a.method_, b.method_, sizeof a.method_) == 0;
    }

private:
    template <class P>
    struct MethodTraits;
    template <class M>
    struct MethodTraits<R (M::*)(Args...)> {
        using Class = M;
        static constexpr bool kConst = false;
    };
    template <class M>
    struct MethodTraits<R (M::*)(Args...) const> {
        using Class = M;
        static constexpr bool kConst = true;
    };

    // Scalars (pointers, numbers) go to the invoker in registers; the rest by reference, as before.
    template <class T>
    using Pass = std::conditional_t<std::is_scalar_v<T>, T, T&&>;
    using Invoker = R (*)(const Delegate&, Pass<Args>...);
    // Itanium member function pointers are two words; that is the largest thing stored here.
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    template <class P>
    void StoreMethod(P pointer) {
        static_assert(sizeof(P) <= kMethodSize);
        std::memcpy(method_, &pointer, sizeof(P));
    }

    template <class P>
    P LoadMethod() const {
        P pointer;
        std::memcpy(&pointer, method_, sizeof(P));
        return pointer;
    }

    template <Invoker Inner>
    void SetInvoker() {
        invoke_ = Inner;
        if constexpr (std::is_void_v<R>) {
            guarded_ = Inner;
        }
    }

    template <Invoker Inner, class C>
    void SetInvoker(const C& owner) {
        SetInvoker<Inner>();
        if constexpr (TrackedDelegateOwner<C>) {
            alive_ = &DelegateOwner<C>::Alive;
            token_ = DelegateOwner<C>::Track(owner);
            if constexpr (std::is_void_v<R>) {
                guarded_ = &InvokeIfAlive<C, Inner>;
            }
        }
    }

    template <class C, Invoker Inner>
    static void InvokeIfAlive(const Delegate& self, Pass<Args>... args) {
        if (DelegateOwner<C>::Alive(self.token_)) {
            Inner(self, std::forward<Args>(args)...);
        }
    }

    [[noreturn]] static R InvokeEmpty(const Delegate&, Pass<Args>...) { throw std::bad_function_call(); }

    static R InvokeFunction(const Delegate& self, Pass<Args>... args) {
        return self.LoadMethod<R (*)(Args...)>()(std::forward<Args>(args)...);
    }

    // GCC cannot see that the stored pointer names a non-virtual function and warns about the
    // virtual-call path reading past small or not yet written objects.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    template <class M, class P>
    static R InvokeMember(const Delegate& self, Pass<Args>... args) {
        return (static_cast<M*>(self.object_)->*self.LoadMethod<P>())(std::forward<Args>(args)...);
    }

    template <class M, class P>
    static R InvokeConstMember(const Delegate& self, Pass<Args>... args) {
        return (static_cast<const M*>(self.object_)->*self.LoadMethod<P>())(std::forward<Args>(args)...);
    }

    template <auto Method, class M, bool Const>
    static R InvokeBound(const Delegate& self, Pass<Args>... args) {
        if constexpr (Const) {
            return (static_cast<const M*>(self.object_)->*Method)(std::forward<Args>(args)...);
        } else {
            return (static_cast<M*>(self.object_)->*Method)(std::forward<Args>(args)...);
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    template <class F>
    static R InvokeCallable(const Delegate& self, Pass<Args>... args) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(*static_cast<F*>(self.object_), std::forward<Args>(args)...);
        } else {
            return std::invoke(*static_cast<F*>(self.object_), std::forward<Args>(args)...);
        }
    }

    // What a call reads comes first, so that a list of delegates is walked a line at a time.
    void* object_ = nullptr;
    // invoke_, or for a tracked owner its check followed by invoke_; never null. Left empty for
    // non-void results.
    Invoker guarded_ = &InvokeEmpty;
    Invoker invoke_ = nullptr;
    bool (*alive_)(const DelegateOwnerToken&) = nullptr;
    alignas(void*) unsigned char method_[kMethodSize] = {};
    DelegateOwnerToken token_;
    std::shared_ptr<void> callable_;
};

}  // namespace engine
