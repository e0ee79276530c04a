#pragma once

#include <cstdint>
#include <string>

#include "engine/Vec2.h"

namespace GameName {

// What the character shows on the in-game display. The display hands itself to
// PlayerControl::SetDisplay while it is open; until then every call is skipped.
class IPlayerDisplay {
public:
    virtual ~IPlayerDisplay() = default;
    // The power changed by `change` points.
    virtual void RefreshPowerState(std::int32_t change) = 0;
    // A food item at screen-free point `from` (world x, y) gave `power` points.
    virtual void FlyEatting(std::int32_t power, engine::Vec2 from) = 0;
    // Share of the tower passed, 0 to 1.
    virtual void SetProgress(float progress) = 0;
    // The revive countdown's text; empty hides it.
    virtual void SetCountdown(const std::string& text) = 0;
};

}  // namespace GameName
