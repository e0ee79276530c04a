#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace GameFramework {

// The base of every pooled object: what the object pools know of the thing they keep. The target
// is the pooled thing itself; the pool finds an object again by it, so it must not be null.
// LastUseTime is wall time in milliseconds (the engine clock), set when the object is made and
// whenever it is spawned or put back.
class ObjectBase {
public:
    virtual ~ObjectBase() = default;
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    const std::string& Name() const { return name_; }
    const void* Target() const { return target_; }
    bool Locked = false;
    std::int32_t Priority = 0;
    std::int64_t LastUseTime = 0;

    // Taken from the target's identity the first time it is asked, then kept.
    std::int32_t HashCode() const;
    void HashCode(std::int32_t value) { hashCode_ = value; }

    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // Lets the target go once the pool has dropped the object.
    virtual void Release() = 0;

protected:
    // Throws GameFrameworkException "Target '{0}' is invalid." (the name) for a null target.
    explicit ObjectBase(const void* target) : ObjectBase(std::string(), target, false, 0) {}
    ObjectBase(std::string name, const void* target) : ObjectBase(std::move(name), target, false, 0) {}
    ObjectBase(std::string name, const void* target, bool locked)
        : ObjectBase(std::move(name), target, locked, 0) {}
    ObjectBase(std::string name, const void* target, std::int32_t priority)
        : ObjectBase(std::move(name), target, false, priority) {}
    ObjectBase(std::string name, const void* target, bool locked, std::int32_t priority);

private:
    std::string name_;
    const void* target_;
    mutable std::optional<std::int32_t> hashCode_;
};

}  // namespace GameFramework
