/*
 * Registers the text key and one column for each language. The quoted names are what the registry
 * knows, so renaming a C++ member does not rename its column, and a new language needs a line here
 * as well.
 */
#include "game/LanguageConfig.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::LanguageConfig, type) {
    type.Base<GameFramework::BaseConfig>()
        .Field("id", &GameName::LanguageConfig::id)
        .Field("zh_cn", &GameName::LanguageConfig::zh_cn)
        .Field("zh_tw", &GameName::LanguageConfig::zh_tw)
        .Field("en", &GameName::LanguageConfig::en)
        .Field("ja", &GameName::LanguageConfig::ja)
        .Field("ko", &GameName::LanguageConfig::ko)
        .Field("ru", &GameName::LanguageConfig::ru)
        .Field("sp", &GameName::LanguageConfig::sp)
        .Field("fr", &GameName::LanguageConfig::fr)
        .Field("po", &GameName::LanguageConfig::po)
        .Field("ge", &GameName::LanguageConfig::ge);
}
