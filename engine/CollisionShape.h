#pragma once

#include <algorithm>

#include "engine/Bounds.h"
#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace engine {

// A collider's shape placed in the world, the one form the contact tests read. Spheres and
// capsules are a segment with a radius (a sphere's segment has no length); boxes and mesh bounds
// are an oriented box.
struct CollisionShape {
    enum class Kind { Rounded, Box };

    Kind kind = Kind::Box;
    Vec3 center;
    // Box: its axes and half sizes.
    Quat rotation;
    Vec3 halfExtents;
    // Rounded: the segment is center +- axis * halfSegment.
    Vec3 axis = Vec3::Up();
    float halfSegment = 0.0f;
    float radius = 0.0f;

    Bounds Aabb() const;
    // A shape without volume (a flat box, a sphere or capsule of no radius) touches nothing.
    bool Empty() const {
        if (kind == Kind::Box) {
            return !(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f);
        }
        return !(radius > 0.0f);
    }
    // The thinnest cross-section; sweeps sample at half of it so that nothing thin is skipped.
    float MinThickness() const {
        if (kind == Kind::Box) {
            return 2.0f * std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
        }
        return 2.0f * radius;
    }
    CollisionShape Moved(Vec3 delta) const {
        CollisionShape s = *this;
        s.center += delta;
        return s;
    }
};

// How far two shapes overlap: moving `a` by normal * depth separates them. The normal points from
// `b` towards `a`; `point` lies where they meet.
struct Penetration {
    Vec3 normal = Vec3::Up();
    float depth = 0.0f;
    Vec3 point;
};

// True when the shapes are less than `skin` apart (overlapping for a skin of 0); fills `out` when
// given. Empty shapes never overlap.
bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b, float skin, Penetration* out);

// The box test of two boxes whose rotations stay while `a` moves (the poses of a sweep): the
// separating axes and the boxes' reach along each are worked out once, so a pose costs a dot
// product per axis. It answers what ShapesOverlap answers for `a` moved to `aCenter`, to the bit.
class BoxPairTest {
public:
    BoxPairTest(const CollisionShape& a, const CollisionShape& b);
    bool Overlap(Vec3 aCenter, float skin, Penetration* out) const;
    // The fractions t in [0, 1] at which `a` moved to aStart + move * t lies within `skin` of `b`
    // along every axis: one span, as both boxes are convex; false when there is none. Worked out
    // up to rounding, so Overlap stays the judge of any one pose.
    bool TouchSpan(Vec3 aStart, Vec3 move, float skin, float* from, float* to) const;

private:
    static constexpr int kMaxAxes = 15;
    Vec3 axes_[kMaxAxes];
    float reachA_[kMaxAxes];
    float reach_[kMaxAxes];  // both boxes'
    int count_ = 0;
    float upReachA_;  // a's reach along up, for a test that found no best axis
    Vec3 bCenter_;
    bool empty_;
};

// The first entry of a ray into the shape within maxDistance; a ray that starts inside does not
// hit. `direction` is a unit vector.
bool RaycastShape(const CollisionShape& shape, Vec3 origin, Vec3 direction, float maxDistance,
                  float* distance, Vec3* normal);

}  // namespace engine
