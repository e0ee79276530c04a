/*
 * Registers PriceGroup and its blockPanelArray field with the engine's type registry.
 */
#include "game/PriceGroup.h"

#include "engine/TypeRegistry.h"
#include "game/BlockPanel.h"

TOWER_REGISTER_TYPE(GameName::PriceGroup, type) {
    type.Base<engine::Component>().Field("blockPanelArray", &GameName::PriceGroup::blockPanelArray);
}
