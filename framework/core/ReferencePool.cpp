/*
 * Keeps idle references for reuse, one collection per class. An operation on one class finds or
 * creates its collection under the pool's lock, lets that lock go, and then works under the
 * collection's own lock; where both are held, the pool's is taken first. The calls given a
 * registered type check it and hand over to the forms that take a type_index. Released objects are
 * cleared and queued, and acquiring takes a queued one or makes a new one.
 */
#include "framework/core/ReferencePool.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/ResetRegistry.h"
#include "framework/core/GameFrameworkException.h"

namespace GameFramework {
namespace {

// One type's idle references. The counters change outside the queue's lock, so they are atomic.
class ReferenceCollection {
public:
    explicit ReferenceCollection(std::type_index type) : type_(type) {}

    std::shared_ptr<IReference> Acquire(const std::function<std::shared_ptr<IReference>()>& make) {
        ++using_;
        ++acquire_;
        {
            // The lock covers only the queue, so make() below runs without it and a constructor
            // may itself use the pool. Taking from the front while Release adds at the back hands
            // out the longest idle reference first.
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::shared_ptr<IReference> reference = std::move(idle_.front());
                idle_.pop_front();
                return reference;
            }
        }
        ++add_;
        return make();
    }

    void Release(std::shared_ptr<IReference> reference, bool strict) {
        {
            std::lock_guard lock(mutex_);
            // A linear search by pointer, done only under the strict check. It throws before the
            // push and the counter changes, so a refused release leaves queue and counters as they
            // were.
            if (strict && std::find(idle_.begin(), idle_.end(), reference) != idle_.end()) {
                throw GameFrameworkException("The reference has been released.");
            }
            idle_.push_back(std::move(reference));
        }
        --using_;
        ++release_;
    }

    void Add(const std::function<std::shared_ptr<IReference>()>& make, int count) {
        std::lock_guard lock(mutex_);
        // Prepared references go straight to the idle queue, so using_ and acquire_ stay as they
        // are.
        add_ += count;
        for (int i = 0; i < count; ++i) {
            idle_.push_back(make());
        }
    }

    void Remove(int count) {
        // Declared outside the locked block so that the references are destroyed after the lock is
        // released; their destructors may then use the pool.
        std::deque<std::shared_ptr<IReference>> dropped;
        {
            std::lock_guard lock(mutex_);
            // Asking for 5 with 3 idle removes 3 and counts 3; without the limit the iterators
            // would run past the end. The count must not be negative, which RemoveOf sees to.
            count = std::min(count, static_cast<int>(idle_.size()));
            remove_ += count;
            dropped.assign(std::make_move_iterator(idle_.begin()),
                           std::make_move_iterator(idle_.begin() + count));
            idle_.erase(idle_.begin(), idle_.begin() + count);
        }
    }

    // The dropped references go to the caller, to be destroyed outside every lock.
    std::deque<std::shared_ptr<IReference>> RemoveAll() {
        std::deque<std::shared_ptr<IReference>> dropped;
        std::lock_guard lock(mutex_);
        remove_ += static_cast<int>(idle_.size());
        dropped.swap(idle_);
        return dropped;
    }

    ReferencePoolInfo Info() {
        std::lock_guard lock(mutex_);
        // The queue length is exact under the lock, but Acquire and Release change counters
        // outside it, so during concurrent use the numbers may come from slightly different
        // moments.
        return {type_, static_cast<int>(idle_.size()), using_, acquire_, release_, add_, remove_};
    }

private:
    std::type_index type_;
    std::mutex mutex_;
    std::deque<std::shared_ptr<IReference>> idle_;
    std::atomic<int> using_ = 0;
    std::atomic<int> acquire_ = 0;
    std::atomic<int> release_ = 0;
    std::atomic<int> add_ = 0;
    std::atomic<int> remove_ = 0;
};

struct PoolState {
    std::atomic<bool> strict = false;
    // Guards byType and ordered, which hold the same collections and have to change together.
    std::mutex mutex;
    std::unordered_map<std::type_index, std::shared_ptr<ReferenceCollection>> byType;
    std::vector<std::shared_ptr<ReferenceCollection>> ordered;  // in order of first use
};

PoolState& State() {
    // A function-local static is built on first use, so the pool also works when called during
    // static initialisation.
    static PoolState state;
    return state;
}

// Held by the caller: ClearAll may forget the store meanwhile.
std::shared_ptr<ReferenceCollection> Collection(std::type_index type) {
    PoolState& state = State();
    std::lock_guard lock(state.mutex);
    std::shared_ptr<ReferenceCollection>& collection = state.byType[type];
    if (!collection) {
        collection = std::make_shared<ReferenceCollection>(type);
        state.ordered.push_back(collection);
    }
    return collection;
}

void CheckType(const engine::TypeInfo* type) {
    if (type == nullptr) {
        throw GameFrameworkException("Reference type is invalid.");
    }
    if (!type->IsCreatable()) {
        throw GameFrameworkException("Reference type is not a non-abstract class type.");
    }
    if (!type->IsA<IReference>()) {
        throw GameFrameworkException("Reference type '" + std::string(type->FullName()) + "' is invalid.");
    }
}

// Operations given a type check it while the strict check is on.
void CheckTypeArgument(const engine::TypeInfo* type) {
    if (State().strict) {
        CheckType(type);
    }
    if (type == nullptr) {
        throw GameFrameworkException("ReferenceType is invalid.");
    }
}

// Operations that make instances of a given type check it always: the pool cannot make one of a
// type that is abstract or not a reference.
std::function<std::shared_ptr<IReference>()> FactoryOf(const engine::TypeInfo* type) {
    CheckType(type);
    return [type] {
        return std::shared_ptr<IReference>(type->Create<IReference>());
    };
}

}  // namespace

TOWER_REGISTER_RESET(ReferencePool, [] {
    ReferencePool::ClearAll();
    ReferencePool::SetEnableStrictCheck(false);
})

bool ReferencePool::EnableStrictCheck() {
    return State().strict;
}

void ReferencePool::SetEnableStrictCheck(bool enable) {
    State().strict = enable;
}

int ReferencePool::Count() {
    PoolState& state = State();
    std::lock_guard lock(state.mutex);
    return static_cast<int>(state.ordered.size());
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllReferencePoolInfos() {
    PoolState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<ReferencePoolInfo> infos;
    infos.reserve(state.ordered.size());
    for (const std::shared_ptr<ReferenceCollection>& collection : state.ordered) {
        infos.push_back(collection->Info());
    }
    return infos;
}

void ReferencePool::ClearAll() {
    PoolState& state = State();
    std::vector<std::shared_ptr<ReferenceCollection>> collections;
    // Filled under the pool's lock but destroyed after it, on return, so a reference's destructor
    // can call the pool without locking the same mutex twice. Later use of a class starts a new
    // collection with zero counters.
    std::vector<std::deque<std::shared_ptr<IReference>>> dropped;
    {
        std::lock_guard lock(state.mutex);
        for (const std::shared_ptr<ReferenceCollection>& collection : state.ordered) {
            dropped.push_back(collection->RemoveAll());
        }
        collections.swap(state.ordered);
        state.byType.clear();
    }
}

std::shared_ptr<IReference> ReferencePool::Acquire(const engine::TypeInfo* type) {
    // Has to run before the next line: type->CppType() needs a non-null pointer, and C++ does not
    // fix which argument is evaluated first, so the check inside FactoryOf could come too late.
    CheckTypeArgument(type);
    return AcquireOf(type->CppType(), FactoryOf(type));
}

void ReferencePool::Release(std::shared_ptr<IReference> reference) {
    if (!reference) {
        throw GameFrameworkException("Reference is invalid.");
    }
    // The reference's own class is concrete and an IReference, so the type check cannot fail here.
    const IReference& object = *reference;
    const std::shared_ptr<ReferenceCollection> collection = Collection(typeid(object));
    // Clear comes before the queueing, since another thread can acquire the reference as soon as
    // it is queued.
    reference->Clear();
    collection->Release(std::move(reference), State().strict);
}

void ReferencePool::Add(const engine::TypeInfo* type, int count) {
    CheckTypeArgument(type);
    AddOf(type->CppType(), FactoryOf(type), count);
}

void ReferencePool::Remove(const engine::TypeInfo* type, int count) {
    // With the strict check off, only null is refused; a class not used before gets an empty
    // collection, which Count then includes.
    CheckTypeArgument(type);
    RemoveOf(type->CppType(), count);
}

void ReferencePool::RemoveAll(const engine::TypeInfo* type) {
    CheckTypeArgument(type);
    RemoveAllOf(type->CppType());
}

std::shared_ptr<IReference> ReferencePool::AcquireOf(std::type_index type, const Factory& make) {
    // The temporary shared_ptr lives until the whole expression ends, so the collection outlasts
    // the call even if ClearAll drops it meanwhile.
    return Collection(type)->Acquire(make);
}

void ReferencePool::AddOf(std::type_index type, const Factory& make, int count) {
    Collection(type)->Add(make, std::max(count, 0));
}

void ReferencePool::RemoveOf(std::type_index type, int count) {
    Collection(type)->Remove(std::max(count, 0));
}

void ReferencePool::RemoveAllOf(std::type_index type) {
    // Holding the queue in a local destroys the references on return, when the collection's lock
    // is already released.
    const std::deque<std::shared_ptr<IReference>> dropped = Collection(type)->RemoveAll();
}

}  // namespace GameFramework
