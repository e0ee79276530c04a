#include "game/VideoBtnConfig.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::VideoBtnConfig, type) {
    type.Base<GameFramework::BaseConfig>()
        .Field("id", &GameName::VideoBtnConfig::id)
        .Field("VideFlag", &GameName::VideoBtnConfig::VideFlag)
        .Field("showType", &GameName::VideoBtnConfig::showType)
        .Field("AudioId", &GameName::VideoBtnConfig::AudioId)
        .Field("ReportLable", &GameName::VideoBtnConfig::ReportLable)
        .Field("videoParam1", &GameName::VideoBtnConfig::videoParam1)
        .Field("videoParam2", &GameName::VideoBtnConfig::videoParam2);
}
