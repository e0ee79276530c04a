#pragma once

#include <algorithm>

#include "engine/Vec3.h"

namespace engine {

// An axis-aligned box from its centre and its size.
struct Bounds {
    Vec3 center;
    Vec3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 c, Vec3 s) : center(c), size(s) {}

    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }

    constexpr Vec3 Extents() const { return size * 0.5f; }
    constexpr Vec3 Min() const { return center - Extents(); }
    constexpr Vec3 Max() const { return center + Extents(); }
    // The faces count as inside.
    constexpr bool Contains(Vec3 p) const {
        const Vec3 lo = Min();
        const Vec3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows the box to take in `p`.
    constexpr void Encapsulate(Vec3 p) {
        const Vec3 lo{std::min(Min().x, p.x), std::min(Min().y, p.y), std::min(Min().z, p.z)};
        const Vec3 hi{std::max(Max().x, p.x), std::max(Max().y, p.y), std::max(Max().z, p.z)};
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    // Grows the size by `amount` on every axis.
    constexpr void Expand(float amount) { size += Vec3(amount, amount, amount); }
    // Boxes that share only a face count as intersecting.
    constexpr bool Intersects(const Bounds& o) const {
        const Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
