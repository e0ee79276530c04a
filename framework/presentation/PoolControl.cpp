/*
 * Keeps a queue of free instances per prefab and, for each instance handed out by a pool, a
 * pointer to the queue it belongs to. Spawn takes from the front and Recycle appends at the back,
 * so the instance that has rested longest is used first. Both maps are keyed by object handle. A
 * prefab without a pool can still be spawned, but its copies are not tracked and Recycle destroys
 * them. OnInit has to run before Recycle, which does nothing without the holder.
 */
#include "framework/presentation/PoolControl.h"

#include <algorithm>

#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/CLog.h"

namespace GameFramework {

void PoolControl::OnInit() {
    StartPool();
}

void PoolControl::StartPool() {
    engine::SceneObject* pool = engine::SceneObject::Create("Pool");
    engine::MarkPersistent(pool);
    // With the holder inactive, whatever is parked under it is inactive in the scene too, whatever
    // its own flag says.
    pool->SetActive(false);
    Pool = pool;
}

void PoolControl::OnDispose() {
    engine::Destroy(Pool.Get());
    // Last: dropping the instance may end this controller.
    instance.reset();
}

bool PoolControl::HasPool(engine::SceneObject* prefab) const {
    return prefab != nullptr && pooledObjects_.contains(engine::Ref<engine::SceneObject>(prefab).GetHandle());
}

std::size_t PoolControl::FreeCount(engine::SceneObject* prefab) const {
    if (prefab == nullptr) {
        return 0;
    }
    const auto found = pooledObjects_.find(engine::Ref<engine::SceneObject>(prefab).GetHandle());
    return found != pooledObjects_.end() ? found->second.size() : 0;
}

void PoolControl::CreatePool(engine::SceneObject* prefab, int initialPoolSize) {
    if (prefab == nullptr) {
        CLog::Error("prefab 加载错误，请检查");
        return;
    }
    const engine::Handle key = engine::Ref<engine::SceneObject>(prefab).GetHandle();
    // The first call decides the size: CreatePool(p, 5) followed by CreatePool(p, 20) leaves 5
    // instances.
    if (pooledObjects_.contains(key)) {
        return;
    }
    // The entry is made before the size is tested, so a size of 0 still gives an empty pool:
    // HasPool is true and Spawn tracks its copies.
    auto& free = pooledObjects_[key];
    if (initialPoolSize <= 0) {
        return;
    }
    const bool wasActive = prefab->ActiveSelf();
    // A copy takes over the active flag of its source, so the prefab is switched off while copying
    // to keep the new instances from coming alive. Its own state is put back after the loop.
    prefab->SetActive(false);
    engine::SceneObject* holder = Pool.Get();
    while (free.size() < static_cast<std::size_t>(initialPoolSize)) {
        engine::SceneObject* copy = engine::Instantiate(prefab);
        if (copy == nullptr) {
            // Without this exit a failing copy would loop forever, as the list would stop growing.
            break;
        }
        copy->GetTransform()->SetParent(holder != nullptr ? holder->GetTransform() : nullptr, true);
        free.emplace_back(copy);
    }
    prefab->SetActive(wasActive);
}

// The parent is set first because the position, scale and rotation that follow are local to it.
// Activation comes last, so code that runs on enabling sees the instance in its final place.
engine::SceneObject* PoolControl::Place(engine::SceneObject* instance, engine::Transform* parent,
                                        engine::Vec3 position, engine::Vec3 localScale,
                                        engine::Quat rotation) {
    engine::Transform* transform = instance->GetTransform();
    transform->SetParent(parent, true);
    transform->SetLocalPosition(position);
    transform->SetLocalScale(localScale);
    transform->SetLocalRotation(rotation);
    instance->SetActive(true);
    return instance;
}

engine::SceneObject* PoolControl::Spawn(engine::SceneObject* prefab, engine::Transform* parent,
                                        engine::Vec3 position, engine::Vec3 localScale,
                                        engine::Quat rotation) {
    if (prefab == nullptr) {
        return nullptr;
    }
    const engine::Handle key = engine::Ref<engine::SceneObject>(prefab).GetHandle();
    const auto pool = pooledObjects_.find(key);
    // No pool: the copy is placed but not entered in spawnedObjects_.
    if (pool == pooledObjects_.end()) {
        engine::SceneObject* copy = engine::Instantiate(prefab);
        return copy != nullptr ? Place(copy, parent, position, localScale, rotation) : nullptr;
    }
    engine::SceneObject* instance = nullptr;
    auto& free = pool->second;
    // Free instances may have been destroyed meanwhile, and their Refs then give null. From [dead,
    // dead, A] this drops two entries and returns A; from [dead] it ends empty and a new copy is
    // made below.
    while (instance == nullptr && !free.empty()) {
        instance = free.front().Get();
        free.pop_front();
    }
    if (instance == nullptr) {
        instance = engine::Instantiate(prefab);
        if (instance == nullptr) {
            return nullptr;
        }
    }
    Place(instance, parent, position, localScale, rotation);
    // An unordered_map does not move its elements when it grows, so this pointer stays good as
    // further pools are added.
    spawnedObjects_[engine::Ref<engine::SceneObject>(instance).GetHandle()] = &free;
    return instance;
}

engine::SceneObject* PoolControl::Spawn(engine::SceneObject* prefab, engine::Transform* parent) {
    return Spawn(prefab, parent, engine::Vec3{}, engine::Vec3{1, 1, 1}, engine::Quat::Identity());
}

engine::SceneObject* PoolControl::Spawn(engine::SceneObject* prefab, engine::Vec3 position,
                                        engine::Vec3 localScale, engine::Quat rotation) {
    // Without a parent, the local values are world values.
    return Spawn(prefab, nullptr, position, localScale, rotation);
}

engine::SceneObject* PoolControl::Spawn(engine::SceneObject* prefab, engine::Transform* parent,
                                        engine::Vec3 position, engine::Vec3 localScale) {
    return Spawn(prefab, parent, position, localScale, engine::Quat::Identity());
}

void PoolControl::Recycle(engine::SceneObject* instance) {
    engine::SceneObject* holder = Pool.Get();
    if (holder == nullptr || instance == nullptr) {
        return;
    }
    const engine::Handle handle = engine::Ref<engine::SceneObject>(instance).GetHandle();
    if (const auto spawned = spawnedObjects_.find(handle); spawned != spawnedObjects_.end()) {
        // The instance joins its queue before the erase, because the queue is reached through the
        // iterator that the erase invalidates.
        spawned->second->emplace_back(instance);
        spawnedObjects_.erase(spawned);
        instance->GetTransform()->SetParent(holder->GetTransform(), false);
        instance->SetActive(false);
        return;
    }
    // Reached when the instance did not come from a pool or was recycled before. Recycling A twice
    // parks it the first time; the second call finds no entry, takes A out of the free list again
    // and destroys it.
    CLog::Warning("没回收物体，请检查代码" + instance->Name());
    // Destroyed at the end of the frame: a spawn before then must not hand it out.
    for (auto& [key, free] : pooledObjects_) {
        std::erase(free, engine::Ref<engine::SceneObject>(instance));
    }
    engine::Destroy(instance);
}

}  // namespace GameFramework
