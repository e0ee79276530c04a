#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

namespace GameFramework {

class ObjectBase;

// What a pool tells of one of its objects.
struct ObjectInfo {
    std::string Name;
    bool Locked = false;
    std::int32_t Priority = 0;
    std::int64_t LastUseTime = 0;
    std::int32_t SpawnCount = 0;
    bool IsInUse() const { return SpawnCount > 0; }
};

// Chooses which of the candidates go: the candidates, how many the caller asked for, and the
// moment (wall milliseconds) at or before which an object counts as expired (none: nothing
// expires).
using ReleaseObjectFilterCallback = std::function<std::vector<ObjectBase*>(
    std::span<ObjectBase* const> candidates, std::int32_t toReleaseCount,
    std::optional<std::int64_t> expireTime)>;

// A pool of the object pool manager, reached by its type and name.
class ObjectPoolBase {
public:
    static constexpr std::int32_t kDefaultCapacity = std::numeric_limits<std::int32_t>::max();
    static constexpr float kDefaultExpireTime = std::numeric_limits<float>::max();

    explicit ObjectPoolBase(std::string name) : name_(std::move(name)) {}
    virtual ~ObjectPoolBase() = default;
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    const std::string& Name() const { return name_; }
    // The object type's full name, then "." and the name when there is one.
    std::string FullName() const;

    virtual std::type_index ObjectType() const = 0;
    virtual std::int32_t Count() const = 0;
    virtual std::int32_t CanReleaseCount() const = 0;
    virtual bool AllowMultiSpawn() const = 0;
    virtual float AutoReleaseInterval() const = 0;
    virtual void AutoReleaseInterval(float seconds) = 0;
    virtual std::int32_t Capacity() const = 0;
    virtual void Capacity(std::int32_t capacity) = 0;
    virtual float ExpireTime() const = 0;
    virtual void ExpireTime(float seconds) = 0;
    virtual std::int32_t Priority() const = 0;
    virtual void Priority(std::int32_t priority) = 0;
    virtual void Release() = 0;
    virtual void Release(std::int32_t toReleaseCount) = 0;
    virtual void ReleaseAllUnused() = 0;
    virtual std::vector<ObjectInfo> GetAllObjectInfos() const = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;

private:
    std::string name_;
};

}  // namespace GameFramework
