/*
 * Registers the atlas holder with the type registry as a component.
 */
#include "framework/presentation/SpriteAtlasList.h"

#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::SpriteAtlasList, type) {
    type.Base<engine::Component>();
}

}  // namespace GameFramework
