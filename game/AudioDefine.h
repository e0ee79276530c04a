#pragma once

#include <cstdint>

namespace GameName {

// Ids of the sound table.
struct AudioDefine {
    static constexpr std::int32_t bgm1 = 1;
    static constexpr std::int32_t crowd = 2;
    static constexpr std::int32_t flyDown = 3;
    static constexpr std::int32_t flyUp = 4;
    static constexpr std::int32_t park = 5;
    static constexpr std::int32_t pier = 6;
    static constexpr std::int32_t addMoney = 7;
    static constexpr std::int32_t Button = 1000;
    // Played on every bounce and when the character dies.
    static constexpr std::int32_t BounceAudio = 1002;
    static constexpr std::int32_t DeadAudio = 1004;
};

}  // namespace GameName
