#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/Delegate.h"
#include "engine/FrameHooks.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Collider;
class Component;
class SceneObject;
class Transform;
struct Collision;

// The base of everything that lives on a scene object. The engine calls the hooks:
//   Awake       once, when the component exists on an active object (created there, or the object
//               becomes active later); objects built by a scene load wake after the whole scene
//   OnEnable    each time it becomes enabled on an active object, right after Awake the first time
//   Start       once, before its first Update (step 7)
//   FixedUpdate each fixed step (step 5), Update (step 7), LateUpdate (step 10), OnGUI (step 11)
//               while enabled on an active object, and only once started
//   OnDisable   each time it stops being enabled on an active object, and before OnDestroy
//   OnDestroy   when it goes away, if it ever woke
//   OnApplicationFocus, OnApplicationPause, OnApplicationQuit when the host reports them.
//   OnCollisionEnter/Exit, OnTriggerEnter/Exit after the physics of a fixed step (step 5), while
//               enabled on an active object; see Physics for when contacts begin and end.
// Components are made by SceneObject::AddComponent and destroyed with Destroy; nothing else
// deletes them.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject* GetObject() const { return object_; }
    Transform* GetTransform() const;
    // The object's name.
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return onEnabled_; }
    // True once Destroy was asked for it or for its object (it goes at the end of the frame).
    bool IsDestroyed() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs `routine` with this component as its host; see Routine.
    RoutineHandle StartRoutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }
    void StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Stop(this, handle); }
    void StopAllRoutines() { RoutineScheduler::StopAll(this); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // `other` is null on an exit when the other collider has been destroyed.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

private:
    friend class World;
    friend class RoutineScheduler;
    friend class Physics;
    friend Handle detail::HandleOf(const Component* component);
    friend void detail::SetFrameHooks(Component& component, std::uint8_t hooks);
    template <class T>
    friend struct detail::FrameHooksOf;

    SceneObject* object_ = nullptr;
    Handle handle_;
    // Creation order, which the loop keeps among components waiting to start.
    std::uint64_t sequence_ = 0;
    int routineCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    bool destroyingNow_ = false;
    bool onDestroySent_ = false;
    bool awakeQueued_ = false;
    bool startQueued_ = false;
    bool isTransform_ = false;
    // The frame hooks the component's type overrides (FrameHook bits, and kStartHook for Start);
    // the loop calls only those, and keeps the component's place in each of their lists here.
    std::uint8_t frameHooks_ = detail::kAllFrameHooks | detail::kStartHook;
    std::uint32_t hookPlaces_[detail::kFrameHookCount] = {};
};

// A handler bound on a component (Delegate(this, &Foo::OnX)) is skipped by every sender once the
// component is destroyed. The component's handle is taken at binding, so bind in Awake or later,
// not in the constructor, where the component has no handle yet.
template <class T>
requires std::derived_from<T, Component>
struct DelegateOwner<T> {
    static DelegateOwnerToken Track(const T& owner) {
        const Handle handle = detail::HandleOf(&owner);
        return {handle.index, handle.generation};
    }
    static bool Alive(const DelegateOwnerToken& token) {
        return detail::ResolveComponent(Handle{static_cast<std::uint32_t>(token.first),
                                               static_cast<std::uint32_t>(token.second)}) != nullptr;
    }
};

}  // namespace engine

// The lookups above are defined with SceneObject.
#include "engine/SceneObject.h"
