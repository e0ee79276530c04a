/*
 * Registers the outlet as a component type, exposing its entry list under "OutletInfos".
 */
#include "framework/presentation/UIOutlet.h"

#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::UIOutlet, type) {
    type.Base<engine::Component>().StructList("OutletInfos", &UIOutlet::m_outletInfos);
}

}  // namespace GameFramework
