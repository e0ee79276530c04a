/*
 * Registers a level row under its column names. LevelControl later picks one of the three
 * loadLevel fields by channel, so each has to be registered to carry a file id.
 */
#include "game/LevelConfig.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::LevelConfig, type) {
    type.Base<GameFramework::BaseConfig>()
        .Field("id", &GameName::LevelConfig::id)
        .Field("coinsCountPerCoin", &GameName::LevelConfig::coinsCountPerCoin)
        .Field("loadLevel_A", &GameName::LevelConfig::loadLevel_A)
        .Field("loadLevel_B", &GameName::LevelConfig::loadLevel_B)
        .Field("loadLevel_C", &GameName::LevelConfig::loadLevel_C)
        .Field("HamburgerBig_Pos", &GameName::LevelConfig::HamburgerBig_Pos);
}
