#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine {
class SceneObject;
}

namespace GameFramework {

class ObjectPool;
class ResourcesInfo;

// A pool of engine objects copied from templates loaded by asset name, either through the
// resources module (which keeps the template's bundle record here until the pool goes) or
// through the older asset-bundle module. Idle objects park under the pool's root.
class NormalPool {
public:
    NormalPool() = default;
    ~NormalPool();
    NormalPool(const NormalPool&) = delete;
    NormalPool& operator=(const NormalPool&) = delete;

    // Nothing without an object pool manager module.
    void CreateObjectPool(const std::string& poolName, int capacity, float expireTime,
                          engine::SceneObject* root, bool useResourcesModule);
    // The callback is not called when the template does not arrive.
    void Spawn(const std::string& assetName, std::function<void(engine::SceneObject*)> spawned);
    // The object, or none when the template does not arrive.
    engine::Task<engine::Ref<engine::SceneObject>> Spawn(const std::string& assetName);
    void UnSpawn(engine::SceneObject* target);
    void DestroyObjectPool();

private:
    ObjectPool* Pool() const;
    engine::SceneObject* Register(engine::SceneObject* object, const std::string& assetName);
    engine::SceneObject* SpawnFree(const std::string& assetName);
    engine::SceneObject* CloneFrom(const std::shared_ptr<ResourcesInfo>& record,
                                   const std::string& assetName);

    std::string poolName_;
    engine::Ref<engine::SceneObject> root_;
    bool useResourcesModule_ = true;
    std::map<std::string, std::shared_ptr<ResourcesInfo>, std::less<>> records_;
    // Loads that finish after the pool has gone see it expired.
    std::shared_ptr<NormalPool*> self_ = std::make_shared<NormalPool*>(this);
};

}  // namespace GameFramework
