/*
 * Registers EffectData, its base and its four fields by name, so that generic code can reach them.
 */
#include "framework/presentation/EffectData.h"

#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::EffectData, type) {
    type.Base<BaseConfig>()
        .Field("id", &EffectData::id)
        .Field("type", &EffectData::type)
        .Field("res", &EffectData::res)
        .Field("duration", &EffectData::duration);
}

}  // namespace GameFramework
