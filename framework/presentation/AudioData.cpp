/*
 * Registers AudioData and its BaseConfig base with the type registry, tying each of the row's
 * fields to a name through which generic code can reach it.
 */
#include "framework/presentation/AudioData.h"

#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::AudioData, type) {
    type.Base<BaseConfig>()
        .Field("id", &AudioData::id)
        .Field("VoiceType", &AudioData::VoiceType)
        .Field("Atype", &AudioData::Atype)
        .Field("Ptype", &AudioData::Ptype)
        .Field("StartTime", &AudioData::StartTime)
        .Field("EndTime", &AudioData::EndTime)
        .Field("Vol", &AudioData::Vol)
        .Field("ResPath", &AudioData::ResPath);
}

}  // namespace GameFramework
