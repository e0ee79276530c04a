#include "framework/core/ObjectPool.h"

#include <algorithm>

#include "engine/Clock.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/Utility.h"
#include "framework/core/Utils.h"

namespace GameFramework {

namespace {

std::int64_t NowMilliseconds() {
    return engine::Clock::Current().WallMilliseconds();
}

// Every expired candidate goes, whatever the count; then, while the count asks for more, the
// others by ascending priority, the least recently used first among equals.
std::vector<ObjectBase*> DefaultReleaseObjectFilterCallback(std::span<ObjectBase* const> candidates,
                                                            std::int32_t toReleaseCount,
                                                            std::optional<std::int64_t> expireTime) {
    std::vector<ObjectBase*> chosen;
    std::vector<ObjectBase*> rest;
    for (ObjectBase* candidate : candidates) {
        if (expireTime && candidate->LastUseTime <= *expireTime) {
            chosen.push_back(candidate);
        } else {
            rest.push_back(candidate);
        }
    }
    const auto wanted = static_cast<std::size_t>(std::max(toReleaseCount, 0));
    if (chosen.size() < wanted && !rest.empty()) {
        std::stable_sort(rest.begin(), rest.end(), [](const ObjectBase* a, const ObjectBase* b) {
            return a->Priority != b->Priority ? a->Priority < b->Priority : a->LastUseTime < b->LastUseTime;
        });
        const std::size_t more = std::min(wanted - chosen.size(), rest.size());
        chosen.insert(chosen.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(more));
    }
    return chosen;
}

}  // namespace

ObjectPool::ObjectPool(std::type_index objectType, std::string name, bool allowMultiSpawn,
                       float autoReleaseInterval, std::int32_t capacity, float expireTime,
                       std::int32_t priority)
    : ObjectPoolBase(std::move(name)),
      objectType_(objectType),
      allowMultiSpawn_(allowMultiSpawn),
      autoReleaseInterval_(autoReleaseInterval),
      capacity_(capacity),
      expireTime_(expireTime),
      priority_(priority) {
    if (capacity < 0) {
        throw GameFrameworkException("Capacity is invalid.");
    }
    if (expireTime < 0.0f) {
        throw GameFrameworkException("ExpireTime is invalid.");
    }
}

ObjectPool::~ObjectPool() = default;

void ObjectPool::Register(std::unique_ptr<ObjectBase> object, bool spawned) {
    if (!object) {
        throw GameFrameworkException("Object is invalid.");
    }
    const Order order = nextOrder_++;
    ObjectBase& added = *object;
    byTarget_[added.Target()] = order;
    byName_[added.Name()].insert(order);
    Slot& slot = slots_.emplace(order, Slot{std::move(object), 0}).first->second;
    SetSpawnCount(order, slot, spawned ? 1 : 0);
    if (spawned) {
        added.OnSpawn();
    }
}

bool ObjectPool::CanSpawn(const std::string& name) const {
    const auto& index = allowMultiSpawn_ ? byName_ : freeByName_;
    const auto found = index.find(name);
    return found != index.end() && !found->second.empty();
}

ObjectBase* ObjectPool::Spawn(const std::string& name) {
    const auto& index = allowMultiSpawn_ ? byName_ : freeByName_;
    const auto found = index.find(name);
    if (found == index.end() || found->second.empty()) {
        return nullptr;
    }
    const Order order = *found->second.begin();
    Slot& slot = slots_.at(order);
    ObjectBase& object = *slot.object;
    SetSpawnCount(order, slot, slot.spawnCount + 1);
    object.LastUseTime = NowMilliseconds();
    object.OnSpawn();
    Utils::LogForMat("Object pool '{0}' spawn '{1}'.", FullName(), object.Name());
    return &object;
}

void ObjectPool::Unspawn(ObjectBase& object) {
    const auto found = byTarget_.find(object.Target());
    if (found == byTarget_.end() || slots_.at(found->second).object.get() != &object) {
        throw GameFrameworkException(Utility::Text::Format(
            "Can not find target in object pool '{0}', target '{1}'.", FullName(), object.Name()));
    }
    Unspawn(object.Target());
}

void ObjectPool::Unspawn(const void* target) {
    const auto found = byTarget_.find(target);
    if (target == nullptr || found == byTarget_.end()) {
        throw GameFrameworkException(
            Utility::Text::Format("Can not find target in object pool '{0}'.", FullName()));
    }
    const Order order = found->second;
    Slot& slot = slots_.at(order);
    if (slot.spawnCount <= 0) {
        throw GameFrameworkException(Utility::Text::Format("Object '{0}' of object pool '{1}' is not in use.",
                                                           slot.object->Name(), FullName()));
    }
    ObjectBase& object = *slot.object;
    object.OnUnspawn();
    object.LastUseTime = NowMilliseconds();
    SetSpawnCount(order, slot, slot.spawnCount - 1);
}

std::int32_t ObjectPool::CanReleaseCount() const {
    std::int32_t count = 0;
    for (const auto& [order, slot] : slots_) {
        count += IsCandidate(slot) ? 1 : 0;
    }
    return count;
}

void ObjectPool::Capacity(std::int32_t capacity) {
    if (capacity < 0) {
        throw GameFrameworkException("Capacity is invalid.");
    }
    if (capacity_ == capacity) {
        return;
    }
    capacity_ = capacity;
    Release();
}

void ObjectPool::ExpireTime(float seconds) {
    if (seconds < 0.0f) {
        throw GameFrameworkException("ExpireTime is invalid.");
    }
    if (expireTime_ == seconds) {
        return;
    }
    expireTime_ = seconds;
    Release();
}

void ObjectPool::Release() {
    Release(Count() - capacity_);
}

void ObjectPool::Release(std::int32_t toReleaseCount) {
    ReleaseObjects(toReleaseCount, DefaultReleaseObjectFilterCallback);
}

void ObjectPool::Release(ReleaseObjectFilterCallback filter) {
    ReleaseObjects(Count() - capacity_, filter);
}

void ObjectPool::Release(std::int32_t toReleaseCount, ReleaseObjectFilterCallback filter) {
    ReleaseObjects(toReleaseCount, filter);
}

void ObjectPool::ReleaseObjects(std::int32_t toReleaseCount, const ReleaseObjectFilterCallback& filter) {
    if (!filter) {
        throw GameFrameworkException("Release object filter callback is invalid.");
    }
    autoReleaseTime_ = 0.0;
    std::optional<std::int64_t> expireMoment;
    if (expireTime_ < kDefaultExpireTime) {
        expireMoment =
            NowMilliseconds() - static_cast<std::int64_t>(static_cast<double>(expireTime_) * 1000.0);
    }
    const std::vector<ObjectBase*> candidates = Candidates();
    const std::vector<ObjectBase*> chosen = filter(candidates, std::max(toReleaseCount, 0), expireMoment);
    const std::weak_ptr<const bool> life = life_;
    for (ObjectBase* object : chosen) {
        if (life.expired()) {
            return;
        }
        if (object == nullptr) {
            throw GameFrameworkException("Can not release null object.");
        }
        const auto found = byTarget_.find(object->Target());
        if (found == byTarget_.end() || slots_.at(found->second).object.get() != object) {
            throw GameFrameworkException("Can not release object which is not found.");
        }
        Utils::LogForMat("Object pool '{0}' release '{1}'.", FullName(), object->Name());
        Drop(found->second)->Release();
    }
}

void ObjectPool::ReleaseAllUnused() {
    // By target, looked up again at every step: a release may take other objects, or the pool.
    std::vector<const void*> targets;
    for (const ObjectBase* object : Candidates()) {
        targets.push_back(object->Target());
    }
    const std::weak_ptr<const bool> life = life_;
    for (const void* target : targets) {
        if (life.expired()) {
            return;
        }
        const auto found = byTarget_.find(target);
        if (found == byTarget_.end() || !IsCandidate(slots_.at(found->second))) {
            continue;
        }
        Utils::LogForMat("Object pool '{0}' release '{1}'.", FullName(),
                         slots_.at(found->second).object->Name());
        Drop(found->second)->Release();
    }
}

std::vector<ObjectInfo> ObjectPool::GetAllObjectInfos() const {
    std::vector<ObjectInfo> infos;
    infos.reserve(slots_.size());
    for (const auto& [order, slot] : slots_) {
        const ObjectBase& object = *slot.object;
        infos.push_back({object.Name(), object.Locked, object.Priority, object.LastUseTime, slot.spawnCount});
    }
    return infos;
}

void ObjectPool::Update(float /*elapseSeconds*/, float realElapseSeconds) {
    autoReleaseTime_ += realElapseSeconds;
    if (autoReleaseTime_ < autoReleaseInterval_) {
        return;
    }
    Utils::LogForMat("Object pool '{0}' auto release start.", FullName());
    const std::weak_ptr<const bool> life = life_;
    Release();
    if (life.expired()) {
        return;
    }
    Utils::LogForMat("Object pool '{0}' auto release complete.", FullName());
}

void ObjectPool::Shutdown() {
    std::map<Order, Slot> slots = std::move(slots_);
    slots_.clear();
    byTarget_.clear();
    byName_.clear();
    freeByName_.clear();
    for (auto& [order, slot] : slots) {
        slot.object->Release();
    }
}

std::vector<ObjectBase*> ObjectPool::Candidates() const {
    std::vector<ObjectBase*> candidates;
    for (const auto& [order, slot] : slots_) {
        if (IsCandidate(slot)) {
            candidates.push_back(slot.object.get());
        }
    }
    return candidates;
}

void ObjectPool::SetSpawnCount(Order order, Slot& slot, std::int32_t count) {
    slot.spawnCount = count;
    if (count == 0) {
        freeByName_[slot.object->Name()].insert(order);
    } else {
        freeByName_[slot.object->Name()].erase(order);
    }
}

std::unique_ptr<ObjectBase> ObjectPool::Drop(Order order) {
    const auto found = slots_.find(order);
    std::unique_ptr<ObjectBase> object = std::move(found->second.object);
    slots_.erase(found);
    byTarget_.erase(object->Target());
    const auto eraseFrom = [&](auto& index) {
        const auto list = index.find(object->Name());
        if (list != index.end()) {
            list->second.erase(order);
            if (list->second.empty()) {
                index.erase(list);
            }
        }
    };
    eraseFrom(byName_);
    eraseFrom(freeByName_);
    return object;
}

}  // namespace GameFramework
