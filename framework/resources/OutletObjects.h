#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace GameFramework {

// One named entry of an outlet component.
struct OutletInfo {
    std::string Name;
    // Not read by the framework.
    std::string ComponentType;
    engine::Ref<engine::SceneObject> Object;
};

// The contract of an outlet component: the object that carries it and its named entries. The
// game's component derives from engine::Component and from this.
class IUIoutlet {
public:
    virtual ~IUIoutlet() = default;
    virtual engine::SceneObject* MgameObject() const = 0;
    virtual const std::vector<OutletInfo>& OutletInfos() const = 0;
};

// Named access to the objects an owner's outlet component lists, taken when it is made.
//
//   OutletObjects outlets(layout);
//   engine::SceneObject* title = outlets.GetGameObject("Title");
class OutletObjects {
public:
    // With no owner, an empty map; an owner without an outlet component warns and stays empty.
    explicit OutletObjects(const engine::SceneObject* owner);

    // The object mapped to `name` (null when it has gone); a name the outlet does not list warns.
    engine::SceneObject* GetGameObject(std::string_view name) const;

    // The first component of type T on the mapped object.
    template <class T>
    T* GetComponen(std::string_view name) const {
        engine::SceneObject* object = GetGameObject(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    void Dispose();

    const std::string& OwnerName() const { return ownerName_; }
    std::size_t Count() const { return objects_.size(); }

private:
    std::string ownerName_;
    std::unordered_map<std::string, engine::Ref<engine::SceneObject>> objects_;
};

}  // namespace GameFramework
