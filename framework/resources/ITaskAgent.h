#pragma once

#include <memory>

#include "framework/resources/TaskBase.h"

namespace GameFramework {

// An agent of a TaskPool: works one task at a time.
template <class T>
class ITaskAgent {
public:
    virtual ~ITaskAgent() = default;

    // Idle seconds in the pool's free list, kept by the pool.
    virtual float FreeWaitTimes() const = 0;
    virtual void SetFreeWaitTimes(float seconds) = 0;
    // The task being worked, null when idle.
    virtual std::shared_ptr<T> Task() const = 0;
    // Once, when the agent joins a pool.
    virtual void Initialize() = 0;
    virtual StartTaskStatus Start(std::shared_ptr<T> task) = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    // Abandons whatever the agent does and forgets its task.
    virtual void Reset() = 0;
    // Releases everything; the agent is not used again.
    virtual void Shutdown() = 0;
};

}  // namespace GameFramework
