#pragma once

#include <cstdint>

namespace engine {

// The easing curves of tweens: each maps the share of a tween's time that has run (0 to 1) to the
// share of the way from start to end. Back and elastic go beyond 0 and 1 on the way; every curve
// starts at 0 and ends at 1.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of a new tween unless it sets its own: fast at first, settling at the end.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve's value at t in [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace engine
