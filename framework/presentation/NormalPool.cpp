/*
 * Hands out scene objects by asset name: a free one from the named ObjectPool if there is one,
 * else one loaded through a resource module and registered with that pool. CreateObjectPool must
 * come first, since it sets the name, the root and the loading route the other methods use. The
 * ObjectPool is looked up by name at each call and not held, so a missing manager or pool shows as
 * null. Loads can outlast this object, so their callbacks reach it through self_ and give up when
 * it is gone.
 */
#include "framework/presentation/NormalPool.h"

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ObjectPoolManager.h"
#include "framework/presentation/TemplateObject.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ResourcesInfo.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFramework {

// A callback that has already locked its weak pointer keeps the slot alive, so expiry alone would
// not stop it; it finds null here instead.
NormalPool::~NormalPool() {
    *self_ = nullptr;
}

void NormalPool::CreateObjectPool(const std::string& poolName, int capacity, float expireTime,
                                  engine::SceneObject* root, bool useResourcesModule) {
    ObjectPoolManager* manager = GameFrameEntry::HaveModule<ObjectPoolManager>();
    if (manager == nullptr) {
        return;
    }
    poolName_ = poolName;
    root_ = root;
    useResourcesModule_ = useResourcesModule;
    ObjectPool* pool = manager->CreateSingleSpawnObjectPool<TemplateObject>({.name = poolName});
    // The one expireTime sets both the release interval and the expiry age: with 60, both are 60.
    pool->AutoReleaseInterval(expireTime);
    pool->Capacity(capacity);
    pool->ExpireTime(expireTime);
    pool->Priority(0);
    // A pool created again starts without kept records, so the next miss on each asset goes
    // through LoadPrefab.
    records_.clear();
}

ObjectPool* NormalPool::Pool() const {
    ObjectPoolManager* manager = GameFrameEntry::HaveModule<ObjectPoolManager>();
    return manager != nullptr ? manager->GetObjectPool<TemplateObject>(poolName_) : nullptr;
}

// Null means no pool or no free object of that name; both Spawn forms then go on to load.
engine::SceneObject* NormalPool::SpawnFree(const std::string& assetName) {
    ObjectPool* pool = Pool();
    auto* free = pool != nullptr ? pool->SpawnAs<TemplateObject>(assetName) : nullptr;
    return free != nullptr ? free->GameObject() : nullptr;
}

// Passes the object back on success, so callers need to test only the result to cover a failed
// copy and a missing pool.
engine::SceneObject* NormalPool::Register(engine::SceneObject* object, const std::string& assetName) {
    ObjectPool* pool = Pool();
    if (object == nullptr || pool == nullptr) {
        return nullptr;
    }
    pool->Register(std::make_unique<TemplateObject>(assetName, object, root_.Get()), true);
    return object;
}

engine::SceneObject* NormalPool::CloneFrom(const std::shared_ptr<ResourcesInfo>& record,
                                           const std::string& assetName) {
    return Register(record->Instantiate(false), assetName);
}

// Tries a free object, then a copy from a kept record, then a load. The first two run the callback
// before this method returns, so the caller must be ready for it at once as well as later.
void NormalPool::Spawn(const std::string& assetName, std::function<void(engine::SceneObject*)> spawned) {
    if (engine::SceneObject* free = SpawnFree(assetName)) {
        if (spawned) {
            spawned(free);
        }
        return;
    }
    std::weak_ptr<NormalPool*> self = self_;
    if (useResourcesModule_) {
        if (const auto found = records_.find(assetName); found != records_.end()) {
            engine::SceneObject* object = CloneFrom(found->second, assetName);
            if (object != nullptr && spawned) {
                spawned(object);
            }
            return;
        }
        auto* resources = GameFrameEntry::GetModule<ResourcesModule>();
        resources->LoadPrefab(
            assetName, [self, assetName, spawned](const std::shared_ptr<ResourcesInfo>& record) {
                const auto alive = self.lock();
                if (!alive || *alive == nullptr || !record) {
                    return;
                }
                NormalPool& pool = **alive;
                // Two spawns of one asset can both be waiting for a load. try_emplace keeps the
                // record that arrives first, and both objects are copied from that one.
                const auto& kept = pool.records_.try_emplace(assetName, record).first->second;
                engine::SceneObject* object = pool.CloneFrom(kept, assetName);
                if (object != nullptr && spawned) {
                    spawned(object);
                }
            });
        return;
    }
    // This route delivers an object and not a record: the object itself joins the pool and nothing
    // is added to records_.
    GameFrameEntry::GetModule<AssetbundleModule>()->SynLoadPrefab(
        assetName, [self, assetName, spawned](engine::SceneObject* object) {
            const auto alive = self.lock();
            if (!alive || *alive == nullptr || object == nullptr) {
                return;
            }
            if ((*alive)->Register(object, assetName) != nullptr && spawned) {
                spawned(object);
            }
        });
}

// A free object comes back as a finished task. Otherwise the task completes when the
// AssetbundleModule load does.
engine::Task<engine::Ref<engine::SceneObject>> NormalPool::Spawn(const std::string& assetName) {
    if (engine::SceneObject* free = SpawnFree(assetName)) {
        return engine::Task<engine::Ref<engine::SceneObject>>::FromResult(
            engine::Ref<engine::SceneObject>(free));
    }
    engine::TaskSource<engine::Ref<engine::SceneObject>> source;
    std::weak_ptr<NormalPool*> self = self_;
    GameFrameEntry::GetModule<AssetbundleModule>()->LoadPrefab(assetName).ContinueWith(
        [self, assetName, source](const engine::Task<engine::Ref<engine::SceneObject>>& load) mutable {
            const auto alive = self.lock();
            const engine::Ref<engine::SceneObject>* loaded = load.Result();
            engine::SceneObject* object = loaded != nullptr ? loaded->Get() : nullptr;
            if (alive && *alive != nullptr && object != nullptr) {
                object = (*alive)->Register(object, assetName);
            } else {
                object = nullptr;
            }
            // Reached on each path of the continuation, so a failed load or a vanished pool still
            // completes the task, with an empty Ref, and does not leave the awaiting code hanging.
            source.SetResult(engine::Ref<engine::SceneObject>(object));
        });
    return source.GetTask();
}

void NormalPool::UnSpawn(engine::SceneObject* target) {
    if (ObjectPool* pool = Pool()) {
        pool->Unspawn(target);
    }
}

// The order matters: the pool lets go of its objects and the root is destroyed before the records
// they were copied from are given up for unloading.
void NormalPool::DestroyObjectPool() {
    if (ObjectPoolManager* manager = GameFrameEntry::HaveModule<ObjectPoolManager>()) {
        manager->DestroyObjectPool<TemplateObject>(poolName_);
    }
    engine::Destroy(root_.Get());
    // The records move to a local first, so records_ is already empty while the unload calls run
    // and the loop does not depend on it. A moved-from map has no guaranteed content, hence the
    // clear.
    auto records = std::move(records_);
    records_.clear();
    if (auto* resources = GameFrameEntry::HaveModule<ResourcesModule>()) {
        for (auto& [name, record] : records) {
            resources->UnloadUnusedBundle(record);
        }
    }
}

}  // namespace GameFramework
