/*
 * Registers the language-image row with the type registry, on top of BaseConfig, listing the id
 * and the five language columns under the names of their members.
 */
#include "game/MLanguageImageConfig.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::MLanguageImageConfig, type) {
    type.Base<GameFramework::BaseConfig>()
        .Field("id", &GameName::MLanguageImageConfig::id)
        .Field("zh_cn", &GameName::MLanguageImageConfig::zh_cn)
        .Field("zh_tw", &GameName::MLanguageImageConfig::zh_tw)
        .Field("en", &GameName::MLanguageImageConfig::en)
        .Field("ja", &GameName::MLanguageImageConfig::ja)
        .Field("ko", &GameName::MLanguageImageConfig::ko);
}
