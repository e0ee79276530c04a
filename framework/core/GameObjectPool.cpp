/*
 * Hands out engine objects by name, reusing recycled ones before copying a template. GetObj takes
 * the longest-parked object of a name that still exists and falls back to a copy of the cached
 * template; RecycleObj puts an object back for the next request. The object's own name links the
 * two, so one renamed while in use is parked under its new name.
 */
#include "framework/core/GameObjectPool.h"

#include "engine/BuiltInResources.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/CLog.h"

namespace GameFramework {

namespace {

std::unique_ptr<GameObjectPool>& Slot() {
    static std::unique_ptr<GameObjectPool> pool;
    return pool;
}

}  // namespace

TOWER_REGISTER_RESET(GameObjectPool, [] { Slot().reset(); })

GameObjectPool& GameObjectPool::GetInstance() {
    if (!Slot()) {
        Slot() = std::make_unique<GameObjectPool>();
    }
    return *Slot();
}

engine::SceneObject* GameObjectPool::GetObj(const std::string& name, engine::Vec3 position,
                                            const std::string& folder) {
    if (const auto found = parked_.find(name); found != parked_.end()) {
        auto& objects = found->second;
        while (!objects.empty()) {
            engine::SceneObject* object = objects.front().Get();
            // The entry leaves the list before the null test, so a reference whose object is gone
            // is dropped and the next one is tried.
            objects.erase(objects.begin());
            if (object != nullptr) {
                object->SetActive(true);
                object->GetTransform()->SetPosition(position);
                return object;
            }
        }
    }
    auto& prefab = templates_[name];
    if (!prefab || prefab->IsDestroyed()) {
        prefab = engine::BuiltInResources::Load<engine::Prefab>(folder + name);
    }
    if (!prefab) {
        // The operator[] lookup above added an empty entry; without this erase, failed names would
        // pile up in the map.
        templates_.erase(name);
        CLog::Error("GameObjectPool: no template " + folder + name);
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(prefab, position, engine::Quat::Identity());
    if (copy != nullptr) {
        // RecycleObj files by the object's name, so the copy must carry the requested one to be
        // found again.
        copy->SetName(name);
    }
    return copy;
}

void GameObjectPool::RecycleObj(engine::SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    object->SetActive(false);
    parked_[object->Name()].emplace_back(object);
}

}  // namespace GameFramework
