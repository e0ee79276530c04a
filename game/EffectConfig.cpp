/*
 * Makes the fields of one effect row known to the type registry under the names given here.
 */
#include "game/EffectConfig.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::EffectConfig, type) {
    type.Base<GameFramework::BaseConfig>()
        .Field("id", &GameName::EffectConfig::id)
        .Field("type", &GameName::EffectConfig::type)
        .Field("res", &GameName::EffectConfig::res)
        .Field("duration", &GameName::EffectConfig::duration);
}
