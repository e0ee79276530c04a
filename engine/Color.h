#pragma once

#include <string>

namespace engine {

// An RGBA colour with channels from 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "RRGGBB" in upper-case hexadecimal, each channel clamped and rounded to a byte.
    std::string ToHtmlRGB() const;
    // "RRGGBBAA".
    std::string ToHtmlRGBA() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
