#pragma once

namespace GameName {

struct MathHelp {
    // v mapped linearly from a1..a2 onto b1..b2, not clamped; a1 and a2 differ.
    static constexpr float ReMap(float v, float a1, float a2, float b1, float b2) {
        return (v - a1) * (b2 - b1) / (a2 - a1) + b1;
    }
};

}  // namespace GameName
