#pragma once

#include <string>
#include <string_view>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"

namespace engine {

// What FindOrAddPersistent does with an object of the name that it finds rather than creates.
enum class FoundObject {
    MarkPersistent,  // moves it into the persistent scene, as a created one
    LeaveInPlace,    // leaves it in its scene; only a created object is marked
};

// The home of a singleton component that lives on an object of its own name: the object that
// SceneObject::Find gives for `name` unless it is being destroyed, else a new root object of that
// name; its component T, else a new one. The object is marked to survive scene loads (see
// FoundObject). The caller keeps the result in its own Ref and resets that itself.
template <class T>
T* FindOrAddPersistent(std::string_view name, FoundObject found = FoundObject::MarkPersistent) {
    SceneObject* object = SceneObject::Find(name);
    const bool create = object == nullptr || object->IsDestroyed();
    if (create) {
        object = SceneObject::Create(std::string(name));
    }
    if (create || found == FoundObject::MarkPersistent) {
        MarkPersistent(object);
    }
    T* component = object->GetComponent<T>();
    if (component == nullptr) {
        component = object->AddComponent<T>();
    }
    return component;
}

}  // namespace engine
