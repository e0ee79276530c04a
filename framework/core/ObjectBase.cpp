#include "framework/core/ObjectBase.h"

#include <functional>

#include "engine/Clock.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/Utility.h"

namespace GameFramework {

ObjectBase::ObjectBase(std::string name, const void* target, bool locked, std::int32_t priority)
    : Locked(locked), Priority(priority), name_(std::move(name)), target_(target) {
    if (target_ == nullptr) {
        throw GameFrameworkException(Utility::Text::Format("Target '{0}' is invalid.", name_));
    }
    LastUseTime = engine::Clock::Current().WallMilliseconds();
}

std::int32_t ObjectBase::HashCode() const {
    if (!hashCode_) {
        hashCode_ = static_cast<std::int32_t>(std::hash<const void*>{}(target_));
    }
    return *hashCode_;
}

}  // namespace GameFramework
