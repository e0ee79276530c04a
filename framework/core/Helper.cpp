/*
 * Cuts a registered type name after its last dot: "engine.ui.Button" gives "Button", an undotted
 * name stays whole.
 */
#include "framework/core/Helper.h"

#include "engine/TypeRegistry.h"

namespace GameFramework {

std::string Helper::TypeName(std::type_index type) {
    const std::string full = engine::TypeRegistry::FullNameOf(type);
    const std::size_t cut = full.rfind('.');
    return cut == std::string::npos ? full : full.substr(cut + 1);
}

}  // namespace GameFramework
