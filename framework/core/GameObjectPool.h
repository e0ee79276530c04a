#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec3.h"

namespace engine {
class Prefab;
class SceneObject;
}  // namespace engine

namespace GameFramework {

// A simple pool of engine objects by name, their templates loaded once from the built-in
// resources (folder + name). One per process, made on first use.
class GameObjectPool {
public:
    static GameObjectPool& GetInstance();

    // A parked object of that name, active at `position`, or a new copy of the template named
    // `name`; null (error line) when there is no such template.
    engine::SceneObject* GetObj(const std::string& name, engine::Vec3 position, const std::string& folder);
    // Deactivates the object and parks it under its own name.
    void RecycleObj(engine::SceneObject* object);

private:
    std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>, std::less<>> parked_;
    std::map<std::string, std::shared_ptr<engine::Prefab>, std::less<>> templates_;
};

}  // namespace GameFramework
