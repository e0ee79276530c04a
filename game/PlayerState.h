#pragma once

#include <cstdint>

namespace GameName {

// The character's state; the numbers are those other parts compare with.
enum class PlayerState : std::int32_t {
    IdelState = 0,
    NormalState = 1,
    BounceState = 2,
    DropState = 3,
    SuperState = 4,
    PriceState = 5,
    OverState = 6,
    DestinationState = 7,
    DeadState = 8,
};

// The values of the body animator's integer "SetState", which its controller maps to clips.
enum class PlayerAni : std::int32_t {
    IdleAni = 0,
    Zhanli = 1,
    UpwardBounceAni = 2,
    DropAni = 3,
    Shift2BounceAni = 4,
    SuperAni = 5,
    DeadAni = 6,
    OverAni = 7,
    DownAni = 8,
};

}  // namespace GameName
