/*
 * Provides a 3D float vector as a plain value type, with named axis directions, arithmetic and the
 * usual geometric products. Compound operators go through the plain ones, and Distance and
 * Normalized go through Magnitude.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// A 3D vector. Axes: x right, y up, z forward.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Compare this with a squared limit: for "closer than 3", test against 9.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // The unit vector in the same direction; zero for a vector too short to have one.
    Vec3 Normalized() const {
        const float m = Magnitude();
        // Dividing by a length at or near zero would give infinite, NaN or badly rounded
        // components, hence the cut-off.
        return m > 1e-5f ? *this / m : Zero();
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        // The order of the arguments sets the sign: Cross(Right(), Up()) is {0, 0, 1}, Forward(),
        // and swapping them gives Back().
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    // Component-wise product.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Linear blend with t clamped to [0, 1].
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        // Without the clamp the blend would run past the ends: from 0 to 10, t = 1.5 would give 15
        // instead of 10.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }

    // Exact, without tolerance; a NaN component makes a vector unequal even to itself.
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

}  // namespace engine
