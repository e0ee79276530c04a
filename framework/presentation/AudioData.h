#pragma once

#include <cstdint>
#include <string>

#include "framework/core/BaseConfig.h"

namespace GameFramework {

enum class AudioCompositeType : std::int32_t { Parallel = 1, Sequence = 2, Single = 3 };
enum class AudioActionType : std::int32_t { Once = 1, Loop = 2, Fade = 3, LoopFade = 4 };
enum class VoiceType : std::int32_t { Music = 1, Sound = 2 };
enum class AudioMode : std::int32_t { A2D = 1, A3D = 2 };

// One row of the audio table, keyed by `id`. Times are whole seconds; `Vol` is a fraction of full
// volume, 0 or less meaning full.
struct AudioData : BaseConfig {
    std::int32_t id = 0;
    GameFramework::VoiceType VoiceType = GameFramework::VoiceType::Sound;
    // 1 flat; 2 positional without the pitch shift from motion; else positional.
    std::int32_t Atype = 0;
    // The AudioActionType that plays the row.
    std::int32_t Ptype = 0;
    std::int32_t StartTime = 0;
    // 0 or less: the clip's own end.
    std::int32_t EndTime = 0;
    float Vol = 0.0f;
    std::string ResPath;

    ConfigKey UniqueID() const override { return id; }
};

}  // namespace GameFramework
