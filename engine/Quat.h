#pragma once

#include "engine/Vec3.h"

namespace engine {

// A rotation as a unit quaternion. Euler angles are in degrees and apply about z, then x, then y
// (roll, pitch, yaw), so a yaw of 90 turns forward (0, 0, 1) into right (1, 0, 0).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float xDegrees, float yDegrees, float zDegrees) {
        return Euler({xDegrees, yDegrees, zDegrees});
    }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // The turn by |radians| radians about `radians` (an angular velocity times a step); the
    // identity for a zero vector. In line: physics turns every spinning body with it every step.
    static Quat FromRotationVector(Vec3 radians) {
        const float h2 = 0.25f * (radians.x * radians.x + radians.y * radians.y + radians.z * radians.z);
        if (!(h2 <= kFloatSeriesHalfAngle * kFloatSeriesHalfAngle)) {
            return FromLargeRotationVector(radians);
        }
        // sin(h) / (2h) and cos(h) by series in float, whose first left-out terms stay below 3e-8
        // up to the limit, under the results' rounding (which keeps every part within 2e-7). In
        // pairs of terms (Estrin's scheme) rather than one long chain, which is as exact here and
        // waits far less on each step.
        constexpr float s0 = 1.0f / 2, s1 = -1.0f / 12, s2 = 1.0f / 240, s3 = -1.0f / 10080,
                        s4 = 1.0f / 725760, s5 = -1.0f / 79833600, s6 = 1.0f / 12454041600.0f;
        constexpr float c1 = -1.0f / 2, c2 = 1.0f / 24, c3 = -1.0f / 720, c4 = 1.0f / 40320,
                        c5 = -1.0f / 3628800, c6 = 1.0f / 479001600;
        const float h4 = h2 * h2;
        if (h2 <= kShortSeriesHalfAngle * kShortSeriesHalfAngle) {
            // A body's usual spin over a step: the terms past h^4 stay below 2e-9.
            const float perRadian = (s0 + s1 * h2) + s2 * h4;
            const float c = (1.0f + c1 * h2) + c2 * h4;
            return {radians.x * perRadian, radians.y * perRadian, radians.z * perRadian, c};
        }
        const float h8 = h4 * h4;
        const float perRadian = (s0 + s1 * h2) + (s2 + s3 * h2) * h4 + ((s4 + s5 * h2) + s6 * h4) * h8;
        const float c = (1.0f + c1 * h2) + (c2 + c3 * h2) * h4 + ((c4 + c5 * h2) + c6 * h4) * h8;
        return {radians.x * perRadian, radians.y * perRadian, radians.z * perRadian, c};
    }

    // Each angle in [0, 360).
    Vec3 EulerAngles() const;
    // The identity for a quaternion too short to be normalised.
    Quat Normalized() const;
    // The same for a product of unit rotations, which is off unit length by rounding only: one
    // Newton step of the inverse square root takes it back as exactly as a division would, without
    // one. In line: physics turns every flying body with it every step.
    Quat Renormalized() const {
        const float norm = Dot(*this, *this);
        if (!(std::abs(norm - 1.0f) < 1e-4f)) {
            return Normalized();
        }
        const float k = 1.5f - 0.5f * norm;
        return {x * k, y * k, z * k, w * k};
    }
    Quat Inverse() const;

    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);

    // a * b applies b first, then a.
    friend constexpr Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vec3 operator*(Quat q, Vec3 v) {
        const Vec3 u{q.x, q.y, q.z};
        const Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vec3::Cross(u, t);
    }

    friend constexpr bool operator==(const Quat&, const Quat&) = default;

private:
    // A turn by at most this many radians per half (a spin of 150 radians a second over a physics
    // step) takes the float series: a spinning body's turn then needs no square root, division,
    // double or call into the maths library.
    static constexpr float kFloatSeriesHalfAngle = 1.5f;
    // Up to this half angle three terms of each series are enough.
    static constexpr float kShortSeriesHalfAngle = 0.1f;
    // AngleAxis takes the series below up to this half angle.
    static constexpr double kSeriesHalfAngle = 1.0;

    // sin(h) / h and cos(h) from h squared, by series whose first left-out terms stay below 1e-10
    // up to kSeriesHalfAngle, far under the float results' rounding. In pairs of terms (Estrin's
    // scheme) rather than one long chain, which is as exact here and waits far less on each step.
    static constexpr void HalfSinCosSeries(double h2, float& sinOver, float& c) {
        constexpr double s1 = -1.0 / 6, s2 = 1.0 / 120, s3 = -1.0 / 5040, s4 = 1.0 / 362880,
                         s5 = -1.0 / 39916800, s6 = 1.0 / 6227020800;
        constexpr double c1 = -1.0 / 2, c2 = 1.0 / 24, c3 = -1.0 / 720, c4 = 1.0 / 40320, c5 = -1.0 / 3628800,
                         c6 = 1.0 / 479001600;
        const double h4 = h2 * h2;
        const double h8 = h4 * h4;
        sinOver = static_cast<float>((1.0 + s1 * h2) + (s2 + s3 * h2) * h4 + ((s4 + s5 * h2) + s6 * h4) * h8);
        c = static_cast<float>((1.0 + c1 * h2) + (c2 + c3 * h2) * h4 + ((c4 + c5 * h2) + c6 * h4) * h8);
    }
    static Quat FromLargeRotationVector(Vec3 radians);
};

}  // namespace engine
