#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Scene;
class Transform;

// An object in a scene: a name, a tag, a layer, an active flag, a Transform and components. The
// world owns it; it is made with Create and goes with Destroy.
class SceneObject final {
    struct Key {
        explicit Key() = default;
    };

public:
    // An active object at the root of the active scene.
    static SceneObject* Create(std::string name = "New Object");
    // An active object under `parent` (null: at the root). Refused (error line, null) when the
    // parent is being destroyed.
    static SceneObject* Create(std::string name, Transform* parent);
    // The first active object with this name, or at this path: "A/B" is a child B of any object A,
    // "/A/B" starts at a root object A. Searches the active scene, the scenes loaded beside it,
    // then the persistent one. Null when there is none.
    static SceneObject* Find(std::string_view nameOrPath);
    // The first active object with this tag, searched as Find searches; null when there is none.
    // Objects already asked to be destroyed are not found.
    static SceneObject* FindWithTag(std::string_view tag);
    // Every such object, in the same order.
    static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);

    explicit SceneObject(Key) {}
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Untagged" unless set.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    // 0 to 31; others are refused with an error line.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    // True once Destroy was asked for it or an ancestor (it goes at the end of the frame).
    bool IsDestroyed() const;

    // Adds a component of type T (default-constructed). Refused (error line, null) on an object
    // being destroyed. The result is null too when the component destroyed itself in Awake.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto component = std::make_unique<T>();
        detail::SetFrameHooks(*component, detail::FrameHooksOf<T>::OfComponent());
        return static_cast<T*>(AddComponent(std::move(component)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // Lookups by type, which may be an interface: the first component that is a T.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object, then its descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors; inactive objects only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Components in the order they were added; the Transform comes first.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

private:
    friend class World;
    friend class Transform;
    friend Handle detail::HandleOf(const SceneObject* object);

    // Calls `visit` for this object and its descendants in depth-first order (skipping inactive
    // objects and what is below them unless asked) until it returns true.
    bool VisitSubtree(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;
    SceneObject* ParentObject() const;

    static constexpr std::string_view kUntagged = "Untagged";

    std::string name_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyingNow_ = false;
    Scene* scene_ = nullptr;
    Handle handle_;
    // Its place in the world's list of objects with its tag; untagged objects are in no list.
    static constexpr std::uint32_t kNoTagSlot = 0xFFFFFFFFu;
    std::uint32_t tagSlot_ = kNoTagSlot;
    // Scratch of the tag search: which objects it found, and which lead to them.
    mutable std::uint64_t tagMark_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
};

// A handler bound on a scene object is skipped by every sender once the object is destroyed.
template <>
struct DelegateOwner<SceneObject> {
    static DelegateOwnerToken Track(const SceneObject& owner) {
        const Handle handle = detail::HandleOf(&owner);
        return {handle.index, handle.generation};
    }
    static bool Alive(const DelegateOwnerToken& token) {
        return detail::ResolveObject(Handle{static_cast<std::uint32_t>(token.first),
                                            static_cast<std::uint32_t>(token.second)}) != nullptr;
    }
};

namespace detail {

// `component` as a T, or null. A final T has no subtypes, so its own type tells, which costs far
// less than a cast that walks the type's bases for every component that is not one.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace detail

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (T* match = detail::ComponentAs<T>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& component : components_) {
        if (T* match = detail::ComponentAs<T>(component.get())) {
            out.push_back(match);
        }
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&found](const SceneObject& object) {
        found = object.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&out](const SceneObject& object) {
        for (T* match : object.GetComponents<T>()) {
            out.push_back(match);
        }
        return false;
    });
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object; object = object->ParentObject()) {
        if (includeInactive || object->activeInHierarchy_) {
            if (T* match = object->GetComponent<T>()) {
                return match;
            }
        }
    }
    return nullptr;
}

// Inline: game code asks for these all the time.
inline Transform* Component::GetTransform() const {
    return object_->GetTransform();
}

inline const std::string& Component::Name() const {
    return object_->Name();
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
