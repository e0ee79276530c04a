#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace GameFramework {

// A piece of UI that code drives: one plain object holding one scene object made from a template.
// Attaching maps the template's outlet names to its children and runs the hooks in a fixed order
// (InitializeComponent, Initialize, the visibility hooks, InitializeSkin, Awake). Hidden UI stays
// active at scale zero.
class UIObject {
public:
    UIObject() = default;
    virtual ~UIObject() = default;
    UIObject(const UIObject&) = delete;
    UIObject& operator=(const UIObject&) = delete;

    virtual void InitializeSkin() {}
    // Derived classes fetch their named children here.
    virtual void InitializeComponent() {}
    // The last hook of attach.
    virtual void Awake() {}
    // Marks the object disposed and drops the references to the wrapped object; destroys nothing.
    virtual void Dispose();
    // Runs before a visibility change is applied.
    virtual void VisibleBefore(bool /*visible*/) {}
    virtual void Initialize() {}
    // Shows or hides the object by scale, activating it when inactive.
    virtual void VisibleImp(bool visible);
    // Local scale one.
    virtual void Normalize();

    // The outlet entry of that name; an error line and null when there is none.
    engine::SceneObject* Get(std::string_view name) const;
    template <class T>
    T* Get(std::string_view name) const {
        engine::SceneObject* object = Get(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // The component T of the child at the slash-separated path below the parent (the object's own
    // transform when null); an error line and null when there is no such child.
    template <class T>
    T* GetComponen(std::string_view path, const engine::Transform* parent = nullptr) const {
        engine::Transform* child = FindChild(path, parent, typeid(T));
        return child != nullptr ? child->GetObject()->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetComponen(std::string_view path, const engine::SceneObject* parent) const {
        return GetComponen<T>(path, parent != nullptr ? parent->GetTransform() : nullptr);
    }
    template <class T>
    T* GetComponen(std::string_view path, const engine::Component* parent) const {
        return GetComponen<T>(path, parent != nullptr ? parent->GetTransform() : nullptr);
    }

    // VisibleBefore, VisibleImp, then remembers the value.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_isVisible; }
    template <class... Objects>
    void ShowObject(Objects*... objects) {
        (ShowOne(objects), ...);
    }
    // Hides every outlet object by scale.
    void HideAllObject();

    std::unordered_map<std::string, engine::Ref<engine::SceneObject>> objectList;
    engine::Ref<engine::SceneObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::RectTransform> rectTransform;
    bool m_isVisible = true;
    bool isInstance = false;
    bool m_isDispose = false;
    int useSkinId = 0;

protected:
    // Takes over `obj`: outlet names, activation and the hooks. Used by windows and list items.
    void Attach(engine::SceneObject* obj);

    // The short name of a type for log lines ("Image" for engine::Image).
    static std::string TypeName(std::type_index type);

private:
    engine::Transform* FindChild(std::string_view path, const engine::Transform* parent,
                                 std::type_index wanted) const;
    static void ShowOne(engine::SceneObject* object);
};

}  // namespace GameFramework
