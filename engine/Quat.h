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
    // identity for a zero vector.
    static Quat FromRotationVector(Vec3 radians);

    // Each angle in [0, 360).
    Vec3 EulerAngles() const;
    // The identity for a quaternion too short to be normalised.
    Quat Normalized() const;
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
};

}  // namespace engine
