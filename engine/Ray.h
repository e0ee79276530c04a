#pragma once

#include "engine/Vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    constexpr Ray() = default;
    // The direction is normalised; a zero one stays zero and hits nothing.
    Ray(Vec3 from, Vec3 towards) : origin(from), direction(towards.Normalized()) {}

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a ray met first.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

}  // namespace engine
