#pragma once

#include <cstdint>
#include <string>

#include "framework/core/BaseConfig.h"

namespace GameFramework {

// Every value other than Normal, Fly and Line shows as a world effect.
enum class EffectType : std::int32_t { Normal = 0, Fly = 1, Line = 2, Scene = 3 };

// One row of the effect table, keyed by `id`: the template `res` under the folder of its kind and
// how long it plays, in seconds (0 or less: until closed; a fly effect ends on arrival instead).
struct EffectData : BaseConfig {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::string res;
    double duration = 0.0;

    ConfigKey UniqueID() const override { return id; }
};

}  // namespace GameFramework
