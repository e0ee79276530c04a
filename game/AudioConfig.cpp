/*
 * Lists the sound row's fields under the names by which the type registry knows them; a member
 * added to AudioConfig without a Field line here is not part of the registered type.
 */
#include "game/AudioConfig.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::AudioConfig, type) {
    type.Base<GameFramework::BaseConfig>()
        .Field("id", &GameName::AudioConfig::id)
        .Field("VoiceType", &GameName::AudioConfig::VoiceType)
        .Field("Atype", &GameName::AudioConfig::Atype)
        .Field("Ptype", &GameName::AudioConfig::Ptype)
        .Field("StartTime", &GameName::AudioConfig::StartTime)
        .Field("EndTime", &GameName::AudioConfig::EndTime)
        .Field("Vol", &GameName::AudioConfig::Vol)
        .Field("ResPath", &GameName::AudioConfig::ResPath);
}
