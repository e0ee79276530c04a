#pragma once

#include <cstdint>
#include <string>

#include "framework/core/BaseConfig.h"

namespace GameName {

// One effect of the effect table: its kind, its resource and how long it shows, in seconds.
struct EffectConfig final : GameFramework::BaseConfig {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::string res;
    double duration = 0.0;

    GameFramework::ConfigKey UniqueID() const override { return id; }
};

}  // namespace GameName
