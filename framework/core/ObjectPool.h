#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "framework/core/ObjectBase.h"
#include "framework/core/ObjectPoolBase.h"

namespace GameFramework {

// The pool the manager makes: objects in registration order, each with a spawn count (in use
// while above 0). A single-spawn pool hands an object to one user at a time; a multi-spawn pool
// hands it out again while it is in use. Release candidates are the objects that are neither in
// use nor locked. Misuse throws GameFrameworkException.
class ObjectPool final : public ObjectPoolBase {
public:
    ObjectPool(std::type_index objectType, std::string name, bool allowMultiSpawn, float autoReleaseInterval,
               std::int32_t capacity, float expireTime, std::int32_t priority);
    ~ObjectPool() override;

    // Takes the object; `spawned` registers it as handed out (its OnSpawn runs).
    void Register(std::unique_ptr<ObjectBase> object, bool spawned);
    template <class T>
    T* Register(std::unique_ptr<T> object, bool spawned) {
        T* raw = object.get();
        Register(std::unique_ptr<ObjectBase>(std::move(object)), spawned);
        return raw;
    }
    bool CanSpawn(const std::string& name) const;
    // The first object of that name that may be handed out, or null.
    ObjectBase* Spawn(const std::string& name = {});
    template <class T>
    T* SpawnAs(const std::string& name = {}) {
        return static_cast<T*>(Spawn(name));
    }
    // Gives back an object (or the object of a target) handed out by this pool; GameFrameworkException
    // for one the pool does not hold.
    void Unspawn(ObjectBase& object);
    void Unspawn(const void* target);
    // Releases by the caller's rule instead of the default one.
    void Release(ReleaseObjectFilterCallback filter);
    void Release(std::int32_t toReleaseCount, ReleaseObjectFilterCallback filter);

    std::type_index ObjectType() const override { return objectType_; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(slots_.size()); }
    std::int32_t CanReleaseCount() const override;
    bool AllowMultiSpawn() const override { return allowMultiSpawn_; }
    float AutoReleaseInterval() const override { return autoReleaseInterval_; }
    void AutoReleaseInterval(float seconds) override { autoReleaseInterval_ = seconds; }
    std::int32_t Capacity() const override { return capacity_; }
    void Capacity(std::int32_t capacity) override;
    float ExpireTime() const override { return expireTime_; }
    void ExpireTime(float seconds) override;
    std::int32_t Priority() const override { return priority_; }
    void Priority(std::int32_t priority) override { priority_ = priority; }
    using ObjectPoolBase::Release;
    void Release() override;
    void Release(std::int32_t toReleaseCount) override;
    void ReleaseAllUnused() override;
    std::vector<ObjectInfo> GetAllObjectInfos() const override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    struct Slot {
        std::unique_ptr<ObjectBase> object;
        std::int32_t spawnCount = 0;
    };
    using Order = std::uint64_t;

    std::vector<ObjectBase*> Candidates() const;
    void ReleaseObjects(std::int32_t toReleaseCount, const ReleaseObjectFilterCallback& filter);
    bool IsCandidate(const Slot& slot) const { return slot.spawnCount == 0 && !slot.object->Locked; }
    void SetSpawnCount(Order order, Slot& slot, std::int32_t count);
    // Takes the object out of the pool and its indexes.
    std::unique_ptr<ObjectBase> Drop(Order order);

    std::type_index objectType_;
    bool allowMultiSpawn_;
    float autoReleaseInterval_;
    std::int32_t capacity_;
    float expireTime_;
    std::int32_t priority_;
    double autoReleaseTime_ = 0.0;
    Order nextOrder_ = 0;
    // Registration order is the key order.
    std::map<Order, Slot> slots_;
    std::unordered_map<const void*, Order> byTarget_;
    // Per name: every object, and those not in use, by registration order; so that spawning from a
    // large pool does not walk it.
    std::unordered_map<std::string, std::set<Order>> byName_;
    std::unordered_map<std::string, std::set<Order>> freeByName_;
    // Expires with the pool: an object's Release may destroy the pool (or shut the framework
    // down), and then a walk over its objects ends without reading it again.
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);

public:
    std::weak_ptr<const bool> LifeToken() const { return life_; }
};

}  // namespace GameFramework
