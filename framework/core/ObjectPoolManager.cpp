#include "framework/core/ObjectPoolManager.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/Utility.h"

TOWER_REGISTER_TYPE(GameFramework::ObjectPoolManager, type) {
    type.Base<GameFramework::GameFrameModule>();
}

namespace GameFramework {

ObjectPool* ObjectPoolManager::CreateSingleSpawnObjectPool(const engine::TypeInfo* type,
                                                           const ObjectPoolOptions& options) {
    return CreatePool(type, options, false);
}

ObjectPool* ObjectPoolManager::CreateMultiSpawnObjectPool(const engine::TypeInfo* type,
                                                          const ObjectPoolOptions& options) {
    return CreatePool(type, options, true);
}

ObjectPool* ObjectPoolManager::CreatePool(const engine::TypeInfo* type, const ObjectPoolOptions& options,
                                          bool allowMultiSpawn) {
    if (type == nullptr) {
        throw GameFrameworkException("Object type is invalid.");
    }
    if (!type->IsA<ObjectBase>()) {
        throw GameFrameworkException(
            Utility::Text::Format("Object type '{0}' is invalid.", type->FullName()));
    }
    return CreatePool(type->CppType(), options, allowMultiSpawn);
}

ObjectPool* ObjectPoolManager::CreatePool(std::type_index type, const ObjectPoolOptions& options,
                                          bool allowMultiSpawn) {
    if (HasObjectPool(type, options.name)) {
        throw GameFrameworkException(
            Utility::Text::Format("Already exist object pool '{0}'.", FullNameOf(type, options.name)));
    }
    pools_.push_back(std::make_unique<ObjectPool>(type, options.name, allowMultiSpawn,
                                                  options.autoReleaseInterval, options.capacity,
                                                  options.expireTime, options.priority));
    return pools_.back().get();
}

std::string ObjectPoolManager::FullNameOf(std::type_index type, std::string_view name) {
    return Utility::Text::GetFullName(engine::TypeRegistry::FullNameOf(type), name);
}

bool ObjectPoolManager::HasObjectPool(std::type_index type, std::string_view name) const {
    return GetObjectPool(type, name) != nullptr;
}

ObjectPool* ObjectPoolManager::GetObjectPool(std::type_index type, std::string_view name) const {
    for (const auto& pool : pools_) {
        if (pool->ObjectType() == type && pool->Name() == name) {
            return pool.get();
        }
    }
    return nullptr;
}

std::vector<ObjectPoolBase*> ObjectPoolManager::GetAllObjectPools(bool sort) const {
    std::vector<ObjectPoolBase*> pools;
    pools.reserve(pools_.size());
    for (const auto& pool : pools_) {
        pools.push_back(pool.get());
    }
    if (sort) {
        std::stable_sort(pools.begin(), pools.end(), [](const ObjectPoolBase* a, const ObjectPoolBase* b) {
            return a->Priority() < b->Priority();
        });
    }
    return pools;
}

bool ObjectPoolManager::DestroyObjectPool(std::type_index type, std::string_view name) {
    return DestroyObjectPool(GetObjectPool(type, name));
}

bool ObjectPoolManager::DestroyObjectPool(const ObjectPoolBase* pool) {
    const auto found =
        std::find_if(pools_.begin(), pools_.end(), [pool](const auto& held) { return held.get() == pool; });
    if (pool == nullptr || found == pools_.end()) {
        return false;
    }
    // Out of the registry first: a release that reaches the manager no longer finds it.
    std::unique_ptr<ObjectPool> owned = std::move(*found);
    pools_.erase(found);
    owned->Shutdown();
    return true;
}

template <class Step>
void ObjectPoolManager::EachPool(Step&& step) {
    // Released objects run game code, which may destroy pools or shut the framework down (and
    // this module with it): every pool is asked for only while it and the module are there.
    std::vector<std::weak_ptr<const bool>> pools;
    std::vector<ObjectPool*> order;
    for (ObjectPoolBase* pool : GetAllObjectPools(true)) {
        auto* concrete = static_cast<ObjectPool*>(pool);
        pools.push_back(concrete->LifeToken());
        order.push_back(concrete);
    }
    const std::weak_ptr<const bool> life = LifeToken();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (life.expired()) {
            return;
        }
        if (!pools[i].expired()) {
            step(*order[i]);
        }
    }
}

void ObjectPoolManager::Release() {
    EachPool([](ObjectPool& pool) { pool.Release(); });
}

void ObjectPoolManager::ReleaseAllUnused() {
    EachPool([](ObjectPool& pool) { pool.ReleaseAllUnused(); });
}

void ObjectPoolManager::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // The entry's walk holds this module; a pool destroyed by its own release ends its update
    // itself, and the length is read again at every step.
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        pools_[i]->Update(elapseSeconds, realElapseSeconds);
    }
}

void ObjectPoolManager::OnShutdown() {
    std::vector<std::unique_ptr<ObjectPool>> pools = std::move(pools_);
    pools_.clear();
    for (auto& pool : pools) {
        pool->Shutdown();
    }
}

}  // namespace GameFramework
