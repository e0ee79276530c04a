#include "framework/presentation/EffectModule.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameFramework::EffectModule, type) {
    type.Base<GameFramework::GameFrameModule>();
}
