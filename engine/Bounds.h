#pragma once

#include <algorithm>

#include "engine/Vec3.h"

namespace engine {

// An axis-aligned box: a centre and half sizes (extents), never negative.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) {
        Bounds b;
        b.center = (min + max) * 0.5f;
        b.extents = (max - min) * 0.5f;
        return b;
    }

    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }

    // Grows to take in `point` (or `other`).
    constexpr void Encapsulate(Vec3 point) {
        const Vec3 lo = Min();
        const Vec3 hi = Max();
        *this = FromMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
                           {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
    }
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    constexpr void Expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }

    // Boxes that share only a face count as intersecting.
    constexpr bool Intersects(const Bounds& o) const {
        const Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }
    constexpr bool Contains(Vec3 p) const {
        const Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
