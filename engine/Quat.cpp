/*
 * Converts between quaternions and angles, doing the trigonometry in double and storing floats.
 * Euler and EulerAngles share one order of turns, y * x * z, so a change to one needs the same
 * change in the other. Normalizing or inverting a quaternion of almost no length gives the
 * identity.
 */
#include "engine/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 is still -90 here and becomes 270.
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    // fmod can leave 360 itself after the addition for tiny negative inputs.
    return wrapped >= 360.0 ? 0.0f : static_cast<float>(wrapped);
}

}  // namespace

Quat Quat::Euler(Vec3 degrees) {
    const double hx = degrees.x * kDegToRad * 0.5;
    const double hy = degrees.y * kDegToRad * 0.5;
    const double hz = degrees.z * kDegToRad * 0.5;
    const Quat qx{static_cast<float>(std::sin(hx)), 0, 0, static_cast<float>(std::cos(hx))};
    const Quat qy{0, static_cast<float>(std::sin(hy)), 0, static_cast<float>(std::cos(hy))};
    const Quat qz{0, 0, static_cast<float>(std::sin(hz)), static_cast<float>(std::cos(hz))};
    // The rightmost factor acts first: the turn about z, then x, then y.
    return qy * qx * qz;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    if (n == Vec3::Zero()) {
        return Identity();
    }
    const double half = degrees * kDegToRad * 0.5;
    float s = 0.0f;
    float c = 1.0f;
    // For small angles the series takes the squared half angle and gives the sine divided by the
    // half angle, which is multiplied back in below.
    if (std::abs(half) <= kSeriesHalfAngle) {
        HalfSinCosSeries(half * half, s, c);
        s *= static_cast<float>(half);
    } else {
        s = static_cast<float>(std::sin(half));
        c = static_cast<float>(std::cos(half));
    }
    return {n.x * s, n.y * s, n.z * s, c};
}

// The vector's direction is the axis and its length the angle. The length must not be zero, as the
// sine is divided by it. For (pi, 0, 0) half is pi / 2 and perRadian 1 / pi, which gives about (1,
// 0, 0, 0).
Quat Quat::FromLargeRotationVector(Vec3 radians) {
    const double x = radians.x, y = radians.y, z = radians.z;
    const double half = std::sqrt(x * x + y * y + z * z) * 0.5;
    const auto perRadian = static_cast<float>(std::sin(half) / (2.0 * half));
    return {radians.x * perRadian, radians.y * perRadian, radians.z * perRadian,
            static_cast<float>(std::cos(half))};
}

Vec3 Quat::EulerAngles() const {
    const Quat q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const double m12 = 2.0 * (qy * qz - qw * qx);
    // Rounding can carry the entry slightly past 1, where asin would give NaN.
    const double sinPitch = std::clamp(-m12, -1.0, 1.0);
    double pitch = std::asin(sinPitch);
    double yaw = 0.0;
    double roll = 0.0;
    // The limit lies about 0.08 degrees from vertical. Closer than that, both arguments of each
    // atan2 below approach zero and rounding would decide the angles.
    if (std::abs(sinPitch) < 0.999999) {
        const double m02 = 2.0 * (qx * qz + qw * qy);
        const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        const double m10 = 2.0 * (qx * qy + qw * qz);
        const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so roll takes none.
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double m20 = 2.0 * (qx * qz - qw * qy);
        // With roll at zero, m00 is cos(yaw) and m20 is -sin(yaw).
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg), WrapDegrees(roll * kRadToDeg)};
}

Quat Quat::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    // Negated so that a NaN length also ends in the identity.
    if (!(length > 1e-6f)) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Quat Quat::Inverse() const {
    const float norm = Dot(*this, *this);
    if (!(norm > 1e-12f)) {
        return Identity();
    }
    // Dividing by the squared length makes this hold for quaternions that are not of unit length.
    return {-x / norm, -y / norm, -z / norm, w / norm};
}

float Quat::Angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the absolute value picks the shorter way and the result
    // stays within 0 to 180. The min keeps rounding from pushing acos out of its domain.
    const float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return static_cast<float>(2.0 * std::acos(d) * kRadToDeg);
}

}  // namespace engine
