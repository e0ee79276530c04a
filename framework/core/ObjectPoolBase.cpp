#include "framework/core/ObjectPoolBase.h"

#include "engine/TypeRegistry.h"
#include "framework/core/Utility.h"

namespace GameFramework {

std::string ObjectPoolBase::FullName() const {
    return Utility::Text::GetFullName(engine::TypeRegistry::FullNameOf(ObjectType()), name_);
}

}  // namespace GameFramework
