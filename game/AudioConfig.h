#pragma once

#include <cstdint>
#include <string>

#include "framework/core/BaseConfig.h"

namespace GameName {

// One sound of the sound table. VoiceType is 1 for music and 2 for a sound; Vol is a whole
// percentage.
struct AudioConfig final : GameFramework::BaseConfig {
    std::int32_t id = 0;
    std::int32_t VoiceType = 0;
    std::int32_t Atype = 0;
    std::int32_t Ptype = 0;
    std::int32_t StartTime = 0;
    std::int32_t EndTime = 0;
    std::int32_t Vol = 0;
    std::string ResPath;

    GameFramework::ConfigKey UniqueID() const override { return id; }
};

}  // namespace GameName
