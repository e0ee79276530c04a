#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/core/GameFrameModule.h"
#include "framework/core/ObjectBase.h"
#include "framework/core/ObjectPool.h"

namespace engine {
class TypeInfo;
}

namespace GameFramework {

// How a new pool starts; the defaults are no name, no limit on the count, objects that never
// expire, priority 0 and an auto-release interval as long as the expire time.
struct ObjectPoolOptions {
    std::string name{};
    float autoReleaseInterval = ObjectPoolBase::kDefaultExpireTime;
    std::int32_t capacity = ObjectPoolBase::kDefaultCapacity;
    float expireTime = ObjectPoolBase::kDefaultExpireTime;
    std::int32_t priority = 0;
};

// The framework module of object pools: named pools of pooled objects by object type and name
// (their full name). Creating a pool of no type, of a type that is not an ObjectBase, or a second
// pool of one type and name throws GameFrameworkException.
class ObjectPoolManager final : public GameFrameModule {
public:
    int Priority() const override { return 70; }

    std::int32_t Count() const { return static_cast<std::int32_t>(pools_.size()); }

    template <class T>
    requires std::derived_from<T, ObjectBase> ObjectPool* CreateSingleSpawnObjectPool(
        const ObjectPoolOptions& options = {}) {
        return CreatePool(typeid(T), options, false);
    }
    template <class T>
    requires std::derived_from<T, ObjectBase> ObjectPool* CreateMultiSpawnObjectPool(
        const ObjectPoolOptions& options = {}) {
        return CreatePool(typeid(T), options, true);
    }
    // By a registered type, which must derive from ObjectBase.
    ObjectPool* CreateSingleSpawnObjectPool(const engine::TypeInfo* type,
                                            const ObjectPoolOptions& options = {});
    ObjectPool* CreateMultiSpawnObjectPool(const engine::TypeInfo* type,
                                           const ObjectPoolOptions& options = {});

    bool HasObjectPool(std::type_index type, std::string_view name = {}) const;
    template <class T>
    bool HasObjectPool(std::string_view name = {}) const {
        return HasObjectPool(typeid(T), name);
    }
    ObjectPool* GetObjectPool(std::type_index type, std::string_view name = {}) const;
    template <class T>
    ObjectPool* GetObjectPool(std::string_view name = {}) const {
        return GetObjectPool(typeid(T), name);
    }
    // In creation order, or with `sort` by ascending priority (equal priorities in creation order).
    std::vector<ObjectPoolBase*> GetAllObjectPools(bool sort = false) const;
    // Whether a pool was found; it is shut down and removed.
    bool DestroyObjectPool(std::type_index type, std::string_view name = {});
    template <class T>
    bool DestroyObjectPool(std::string_view name = {}) {
        return DestroyObjectPool(typeid(T), name);
    }
    bool DestroyObjectPool(const ObjectPoolBase* pool);

    void Release();
    void ReleaseAllUnused();

protected:
    void OnInit() override { CompleteInitialize(); }
    void OnStart() override {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnShutdown() override;

private:
    // Calls `step` on every pool, by priority, that is still there.
    template <class Step>
    void EachPool(Step&& step);
    ObjectPool* CreatePool(std::type_index type, const ObjectPoolOptions& options, bool allowMultiSpawn);
    ObjectPool* CreatePool(const engine::TypeInfo* type, const ObjectPoolOptions& options,
                           bool allowMultiSpawn);
    static std::string FullNameOf(std::type_index type, std::string_view name);

    // Creation order; a pool's full name is unique.
    std::vector<std::unique_ptr<ObjectPool>> pools_;
};

}  // namespace GameFramework
