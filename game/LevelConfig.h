#pragma once

#include <cstdint>
#include <string>

#include "framework/core/BaseConfig.h"

namespace GameName {

// One row of the level table: the 0-based level index it serves and the level file ids by
// channel type.
struct LevelConfig final : GameFramework::BaseConfig {
    std::int32_t id = 0;
    std::int32_t coinsCountPerCoin = 0;
    std::int32_t loadLevel_A = 0;
    std::int32_t loadLevel_B = 0;
    std::int32_t loadLevel_C = 0;
    std::string HamburgerBig_Pos;

    GameFramework::ConfigKey UniqueID() const override { return id; }
};

}  // namespace GameName
