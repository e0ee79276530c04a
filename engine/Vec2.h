/*
 * Provides a small value type for 2D float arithmetic: operators return new values, the compound
 * forms are built on them, and Distance goes through subtraction and Magnitude.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D vector: screen positions, touch deltas, scroll amounts.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float vx, float vy) : x(vx), y(vy) {}

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so it suits comparing lengths and works at compile time: {3, 4} gives
    // 25 where Magnitude gives 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }

    // Exact comparison of both components without tolerance, so rounded results may compare
    // unequal.
    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

}  // namespace engine
