#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

// A colour with 8-bit channels, as UI vertices carry it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    // Each channel clamped to 0..1, times 255, truncated (0.5 gives 127). A channel that is not a
    // number reads 0.
    static Color32 From(Color color) {
        const auto byte = [](float channel) {
            const float clamped = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
            return static_cast<std::uint8_t>(clamped * 255.0f);
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // t clamped to 0..1 (not a number reads 0); each channel a + (b - a) * t, truncated.
    static Color32 Lerp(Color32 from, Color32 to, float t) {
        t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
        const auto channel = [t](std::uint8_t x, std::uint8_t y) {
            return static_cast<std::uint8_t>(static_cast<float>(x) + static_cast<float>(y - x) * t);
        };
        return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
    }

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// One vertex of a UI graphic's mesh, in the graphic's local space.
struct UIVertex {
    Vec3 position;
    Vec3 normal;
    std::array<float, 4> tangent{};
    Color32 color{255, 255, 255, 255};
    Vec2 uv0;
    Vec2 uv1;
    Vec2 uv2;
    Vec2 uv3;

    friend constexpr bool operator==(const UIVertex&, const UIVertex&) = default;
};

}  // namespace engine
