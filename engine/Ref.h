#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;
class Component;

// The store's name for one object or component: a slot and the generation of what lives there.
// Generation 0 never names anything.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend constexpr bool operator==(const Handle&, const Handle&) = default;
};

namespace detail {
// The store's slots (the world owns them): every Ref reads them in line, since the game resolves
// refs by the thousand a frame.
struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 1;
};
struct ComponentSlot {
    Component* component = nullptr;
    std::uint32_t generation = 1;
};
// The world's tables while it lives; null before it is made and once it is gone.
inline const std::vector<ObjectSlot>* objectSlots = nullptr;
inline const std::vector<ComponentSlot>* componentSlots = nullptr;

inline SceneObject* ResolveObject(Handle handle) {
    const std::vector<ObjectSlot>* slots = objectSlots;
    if (handle.generation == 0 || !slots || handle.index >= slots->size()) {
        return nullptr;
    }
    const ObjectSlot& slot = (*slots)[handle.index];
    return slot.generation == handle.generation ? slot.object.get() : nullptr;
}

inline Component* ResolveComponent(Handle handle) {
    const std::vector<ComponentSlot>* slots = componentSlots;
    if (handle.generation == 0 || !slots || handle.index >= slots->size()) {
        return nullptr;
    }
    const ComponentSlot& slot = (*slots)[handle.index];
    return slot.generation == handle.generation ? slot.component : nullptr;
}

Handle HandleOf(const SceneObject* object);
Handle HandleOf(const Component* component);
}  // namespace detail

// A weak handle to a scene object or a component. It reads null once its target is destroyed, so
// anything kept past one call (and anything a callback captures) is kept as a Ref and checked.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? detail::HandleOf(target) : Handle{}) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : handle_(other.GetHandle()) {}

    T* Get() const {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, SceneObject>) {
            return detail::ResolveObject(handle_);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "a Ref names a SceneObject or a Component");
            return static_cast<T*>(detail::ResolveComponent(handle_));
        }
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    Handle GetHandle() const { return handle_; }

    // Two refs are equal when they were made from the same target, whether or not it still lives.
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

private:
    Handle handle_;
};

}  // namespace engine
