#pragma once

#include <string>
#include <typeindex>

#include "engine/SceneObject.h"

namespace GameFramework {

// Makes the agent helpers of the transfer managers.
class Helper {
public:
    // A new empty object named after T's type name, carrying a new T, which is returned.
    template <class T>
    static T* CreateHelper() {
        return engine::SceneObject::Create(TypeName(typeid(T)))->template AddComponent<T>();
    }

    // The type's name without its namespace ("DownloadAgentHelper").
    static std::string TypeName(std::type_index type);
};

}  // namespace GameFramework
