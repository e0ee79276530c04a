/*
 * Tests placed shapes against each other and against rays, treating a shape either as an oriented
 * box or as a segment with a radius, whose half length of zero makes a ball. ShapesOverlap picks
 * the pair routine by kind and keeps one convention for all of them: the normal points from the
 * second shape towards the first. Box pairs go through BoxPairTest, which works out its axes and
 * reaches once and can then be asked about many positions of the first box. Results are written
 * only when the answer is true. No state is shared between calls, apart from what a BoxPairTest
 * holds.
 */
#include "engine/CollisionShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Compared with squared lengths as well as plain ones: in ClosestSegmentPoints a segment shorter
// than about 0.001 counts as a point, since 0.001 squared is 1e-6.
constexpr float kTiny = 1e-6f;

float Component(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vec3 UnitAxis(int i) {
    return i == 0 ? Vec3::Right() : (i == 1 ? Vec3::Up() : Vec3::Forward());
}

Vec3 BoxAxis(const CollisionShape& box, int i) {
    return box.rotation * UnitAxis(i);
}

// Signed distance from a point in the box's own frame to the box: negative inside.
float SignedDistanceLocal(Vec3 p, Vec3 h) {
    // At most one term of the sum is not zero. With h = (1, 1, 1), p = (3, 0, 0) gives q = (2, -1,
    // -1) and distance 2, while p = (0.5, 0, 0) gives q = (-0.5, -1, -1) and -0.5, the way to the
    // nearest face.
    const Vec3 q{std::abs(p.x) - h.x, std::abs(p.y) - h.y, std::abs(p.z) - h.z};
    const Vec3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
    return outside.Magnitude() + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
}

// Closest points of the segments p0-p1 and q0-q1.
void ClosestSegmentPoints(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, Vec3* onP, Vec3* onQ) {
    const Vec3 d1 = p1 - p0;
    const Vec3 d2 = q1 - q0;
    const Vec3 r = p0 - q0;
    const float a = Vec3::Dot(d1, d1);
    const float e = Vec3::Dot(d2, d2);
    const float f = Vec3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // The point cases come first because the general case divides by both a and e.
    if (a <= kTiny && e <= kTiny) {
        *onP = p0;
        *onQ = q0;
        return;
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vec3::Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vec3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Solves for s on the unbounded second line, then clamps it. Parallel segments make
            // denom vanish and have no single answer, so s starts at 0 and t follows from it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be solved again for that
            // end; keeping the old s would give a pair that is not the closest.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    *onP = p0 + d1 * s;
    *onQ = q0 + d2 * t;
}

// Reduces both shapes to their core segments: they touch when the cores are closer than the two
// radii plus skin.
bool RoundedRounded(const CollisionShape& a, const CollisionShape& b, float skin, Penetration* out) {
    Vec3 pa, pb;
    ClosestSegmentPoints(a.center - a.axis * a.halfSegment, a.center + a.axis * a.halfSegment,
                         b.center - b.axis * b.halfSegment, b.center + b.axis * b.halfSegment, &pa, &pb);
    const Vec3 between = pa - pb;
    const float d = between.Magnitude();
    if (d >= a.radius + b.radius + skin) {
        return false;
    }
    if (out) {
        // Crossing cores leave no direction between them, so the line of centres stands in, and up
        // after that; the normal is thus never zero.
        Vec3 n = d > kTiny ? between / d : (a.center - b.center).Normalized();
        if (n == Vec3::Zero()) {
            n = Vec3::Up();
        }
        out->normal = n;
        // Negative when the shapes are only within skin: radii of 0.5 each and d = 1.005 give
        // -0.005, and d = 0.9 gives 0.1.
        out->depth = a.radius + b.radius - d;
        out->point = pb + n * b.radius;
    }
    return true;
}

// A rounded shape against a box; the normal points from the box towards the rounded shape.
bool RoundedBox(const CollisionShape& r, const CollisionShape& box, float skin, Penetration* out) {
    // In the box's frame the box is axis-aligned about the origin, so the distance needs only its
    // half extents.
    const Quat toLocal = box.rotation.Inverse();
    const Vec3 q0 = toLocal * (r.center - r.axis * r.halfSegment - box.center);
    const Vec3 q1 = toLocal * (r.center + r.axis * r.halfSegment - box.center);
    const Vec3 h = box.halfExtents;
    // The signed distance to a convex box is convex along the segment, so a golden-section search
    // finds the segment's deepest point.
    auto at = [&](float u) {
        return q0 + (q1 - q0) * u;
    };
    float u = 0.0f;
    // A ball has q0 equal to q1, so u = 0 is already its centre and the search is skipped.
    if (r.halfSegment > 0.0f) {
        constexpr float kGolden = 0.618034f;
        float lo = 0.0f;
        float hi = 1.0f;
        float m1 = hi - kGolden * (hi - lo);
        float m2 = lo + kGolden * (hi - lo);
        float f1 = SignedDistanceLocal(at(m1), h);
        float f2 = SignedDistanceLocal(at(m2), h);
        // Each round keeps 0.618 of the interval and reuses one of the two samples, so it costs a
        // single new distance. After 28 rounds about 1.4e-6 of the segment is left.
        for (int i = 0; i < 28; ++i) {
            if (f1 < f2) {
                hi = m2;
                m2 = m1;
                f2 = f1;
                m1 = hi - kGolden * (hi - lo);
                f1 = SignedDistanceLocal(at(m1), h);
            } else {
                lo = m1;
                m1 = m2;
                f1 = f2;
                m2 = lo + kGolden * (hi - lo);
                f2 = SignedDistanceLocal(at(m2), h);
            }
        }
        u = (lo + hi) * 0.5f;
        // The search closes in on an end without landing on it, so both ends are tried exactly. A
        // tie goes to q0.
        if (SignedDistanceLocal(q0, h) <= SignedDistanceLocal(at(u), h)) {
            u = 0.0f;
        }
        if (SignedDistanceLocal(q1, h) < SignedDistanceLocal(at(u), h)) {
            u = 1.0f;
        }
    }
    const Vec3 p = at(u);
    const float sd = SignedDistanceLocal(p, h);
    if (sd >= r.radius + skin) {
        return false;
    }
    if (out) {
        Vec3 nLocal;
        Vec3 surface;
        // Outside, sd is the length of p - clamped, so the division yields a unit normal. A point
        // exactly on the surface has sd = 0 and must take the other branch.
        if (sd > 0.0f) {
            const Vec3 clamped{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y),
                               std::clamp(p.z, -h.z, h.z)};
            nLocal = (p - clamped) / sd;
            surface = clamped;
        } else {
            // Inside: out through the nearest face.
            int best = 0;
            float bestGap = std::numeric_limits<float>::max();
            for (int i = 0; i < 3; ++i) {
                const float gap = Component(h, i) - std::abs(Component(p, i));
                // The strict comparison keeps the earlier axis on a tie, so a point at the centre
                // of a cube leaves along x.
                if (gap < bestGap) {
                    bestGap = gap;
                    best = i;
                }
            }
            nLocal = UnitAxis(best) * (Component(p, best) < 0.0f ? -1.0f : 1.0f);
            surface = p + nLocal * bestGap;
        }
        out->normal = box.rotation * nLocal;
        // Inside the box sd is negative and adds to the depth: radius 0.5 with sd = -0.2 must move
        // 0.7 to come free.
        out->depth = r.radius - sd;
        out->point = box.center + box.rotation * surface;
    }
    return true;
}

// A box's axes, turned once per test rather than once per projection.
struct BoxFrame {
    Vec3 axes[3];
    Vec3 half;
    explicit BoxFrame(const CollisionShape& box) : half(box.halfExtents) {
        for (int i = 0; i < 3; ++i) {
            axes[i] = BoxAxis(box, i);
        }
    }
    // Half the length of the box's shadow on a unit axis. Half extents (1, 1, 1) turned 45 degrees
    // about z reach about 1.414 along x.
    float ProjectedRadius(Vec3 axis) const {
        float r = 0.0f;
        for (int i = 0; i < 3; ++i) {
            r += std::abs(Vec3::Dot(axes[i], axis)) * Component(half, i);
        }
        return r;
    }
};

// Separating axes: the faces of both boxes and the cross products of their edges.
bool BoxBox(const CollisionShape& a, const CollisionShape& b, float skin, Penetration* out) {
    // The pair test keeps the second box's centre but not the first's, which is why a.center is
    // passed again.
    return BoxPairTest(a, b).Overlap(a.center, skin, out);
}

// Solves the quadratic for a unit dir, since it never divides by the squared length. From 5 away,
// straight at a ball of radius 1: b = -5, c = 24, disc = 1, t = 4. An origin inside gives a
// negative t, which the caller drops.
bool RaySphere(Vec3 origin, Vec3 dir, Vec3 center, float radius, float* t) {
    const Vec3 m = origin - center;
    const float b = Vec3::Dot(m, dir);
    const float c = Vec3::Dot(m, m) - radius * radius;
    if (c > 0.0f && b > 0.0f) {
        return false;
    }
    const float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    *t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

Bounds CollisionShape::Aabb() const {
    if (kind == Kind::Box) {
        Vec3 e;
        for (int i = 0; i < 3; ++i) {
            // Absolute values are summed because some corner of the box takes the favourable sign
            // of every half axis at once.
            const Vec3 axisI = BoxAxis(*this, i) * Component(halfExtents, i);
            e += Vec3(std::abs(axisI.x), std::abs(axisI.y), std::abs(axisI.z));
        }
        Bounds b;
        b.center = center;
        b.size = e * 2.0f;
        return b;
    }
    const Vec3 s = axis * halfSegment;
    Bounds b;
    b.center = center;
    b.size = (Vec3(std::abs(s.x), std::abs(s.y), std::abs(s.z)) + Vec3(radius, radius, radius)) * 2.0f;
    return b;
}

// Everything here depends on turns and sizes, not on where the first box stands, so the object
// stays valid while that box only moves.
BoxPairTest::BoxPairTest(const CollisionShape& a, const CollisionShape& b)
    : bCenter_(b.center), empty_(a.Empty() || b.Empty()) {
    const BoxFrame fa(a);
    const BoxFrame fb(b);
    // The six face axes must come first: Overlap tells them from edge axes by k < 6.
    for (int i = 0; i < 3; ++i) {
        axes_[count_++] = fa.axes[i];
    }
    for (int i = 0; i < 3; ++i) {
        axes_[count_++] = fb.axes[i];
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vec3 c = Vec3::Cross(fa.axes[i], fb.axes[j]);
            // For unit axes this is the squared sine of their angle. Nearly parallel edges give a
            // cross product too short to normalise reliably, and the face axes already cover that
            // direction.
            if (c.SqrMagnitude() > 1e-6f) {
                axes_[count_++] = c.Normalized();
            }
        }
    }
    upReachA_ = fa.ProjectedRadius(Vec3::Up());
    for (int k = 0; k < count_; ++k) {
        reachA_[k] = fa.ProjectedRadius(axes_[k]);
        reach_[k] = reachA_[k] + fb.ProjectedRadius(axes_[k]);
    }
}

bool BoxPairTest::Overlap(Vec3 aCenter, float skin, Penetration* out) const {
    if (empty_) {
        return false;
    }
    const Vec3 between = aCenter - bCenter_;
    float bestDepth = std::numeric_limits<float>::max();
    float bestScore = std::numeric_limits<float>::max();
    int best = -1;
    bool bestFlipped = false;
    for (int k = 0; k < count_; ++k) {
        const float along = Vec3::Dot(between, axes_[k]);
        const float overlap = reach_[k] - std::abs(along);
        // One axis with a gap of skin or more proves the boxes apart, so the rest need no look.
        if (overlap <= -skin) {
            return false;
        }
        // Face axes win near-ties against edge axes, which keeps resting boxes steady.
        const float score = k < 6 ? overlap : overlap * 1.05f + 1e-4f;
        // The score only chooses the axis; the depth reported is the plain overlap. A face at
        // 0.100 beats an edge at 0.098, whose score is 0.103.
        if (score < bestScore) {
            bestScore = score;
            bestDepth = overlap;
            best = k;
            bestFlipped = along < 0.0f;
        }
    }
    if (out) {
        // A projected radius is the same along an axis and its opposite.
        const Vec3 axis = best < 0 ? Vec3::Up() : (bestFlipped ? -axes_[best] : axes_[best]);
        const float reach = best < 0 ? upReachA_ : reachA_[best];
        out->normal = axis;
        out->depth = bestDepth;
        // Goes from the first box's centre to its face on the far side of the normal, then back
        // half the depth, to the middle of the overlap. Reach 0.5 and depth 0.1 give 0.45.
        out->point = aCenter - axis * (reach - bestDepth * 0.5f);
    }
    return true;
}

// Finds the part of the move, as fractions from 0 to 1, during which the boxes touch on every axis
// at once. Neither box turns meanwhile, and from and to must not be null.
bool BoxPairTest::TouchSpan(Vec3 aStart, Vec3 move, float skin, float* from, float* to) const {
    if (empty_) {
        return false;
    }
    const Vec3 between = aStart - bCenter_;
    float lo = 0.0f;
    float hi = 1.0f;
    for (int k = 0; k < count_; ++k) {
        // Along each axis the gap is along + drift * t, and the boxes touch while |gap| < reach.
        const float along = Vec3::Dot(between, axes_[k]);
        const float drift = Vec3::Dot(move, axes_[k]);
        const float reach = reach_[k] + skin;
        // The gap's size is largest at an end: an axis the boxes overlap on at both ends bounds
        // nothing (most axes of a box resting on another).
        if (std::abs(along) < reach && std::abs(along + drift) < reach) {
            continue;
        }
        // Without drift the gap stays as it is, and the check above has already found it too wide.
        if (drift == 0.0f) {
            return false;
        }
        const float inverse = 1.0f / drift;
        // The sign of drift decides which of the two comes first, hence the min and max below.
        // With along 3, drift -4 and reach 1, enter is 1 and leave is 0.5, so the span is 0.5 to
        // 1.
        const float enter = (-reach - along) * inverse;
        const float leave = (reach - along) * inverse;
        lo = std::max(lo, std::min(enter, leave));
        hi = std::min(hi, std::max(enter, leave));
        if (!(lo <= hi)) {
            return false;
        }
    }
    *from = lo;
    *to = hi;
    return true;
}

bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b, float skin, Penetration* out) {
    if (a.Empty() || b.Empty()) {
        return false;
    }
    using Kind = CollisionShape::Kind;
    if (a.kind == Kind::Rounded && b.kind == Kind::Rounded) {
        return RoundedRounded(a, b, skin, out);
    }
    if (a.kind == Kind::Rounded) {
        return RoundedBox(a, b, skin, out);
    }
    if (b.kind == Kind::Rounded) {
        if (!RoundedBox(b, a, skin, out)) {
            return false;
        }
        // The shapes were passed in swapped order, so the normal is turned back; depth and point
        // do not depend on the order.
        if (out) {
            out->normal = -out->normal;
        }
        return true;
    }
    return BoxBox(a, b, skin, out);
}

// Expects a unit direction and non-null results. A ray that starts inside the shape reports no
// hit.
bool RaycastShape(const CollisionShape& shape, Vec3 origin, Vec3 direction, float maxDistance,
                  float* distance, Vec3* normal) {
    if (shape.Empty()) {
        return false;
    }
    if (shape.kind == CollisionShape::Kind::Box) {
        const Quat toLocal = shape.rotation.Inverse();
        const Vec3 o = toLocal * (origin - shape.center);
        // A rotation keeps lengths, so distances found in the box's frame hold in the world too.
        const Vec3 d = toLocal * direction;
        float tMin = 0.0f;
        float tMax = maxDistance;
        int enterAxis = -1;
        float enterSign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float oi = Component(o, i);
            const float di = Component(d, i);
            const float hi = Component(shape.halfExtents, i);
            // A ray parallel to this pair of faces stays between them or never gets there;
            // dividing by di would blow up.
            if (std::abs(di) < kTiny) {
                if (oi < -hi || oi > hi) {
                    return false;
                }
                continue;
            }
            float t1 = (-hi - oi) / di;
            float t2 = (hi - oi) / di;
            // A ray moving along +axis enters by the negative face, whose normal is -1; the swap
            // means it comes from the other side.
            float sign = -1.0f;
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1.0f;
            }
            // The latest entry is where the ray meets the box. Entries at or behind the origin do
            // not count, which leaves enterAxis at -1 for an origin inside.
            if (t1 > tMin) {
                tMin = t1;
                enterAxis = i;
                enterSign = sign;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax) {
                return false;
            }
        }
        if (enterAxis < 0) {
            return false;  // the origin is inside
        }
        *distance = tMin;
        *normal = shape.rotation * (UnitAxis(enterAxis) * enterSign);
        return true;
    }
    const Vec3 p0 = shape.center - shape.axis * shape.halfSegment;
    const Vec3 p1 = shape.center + shape.axis * shape.halfSegment;
    float best = std::numeric_limits<float>::max();
    Vec3 bestNormal;
    auto consider = [&](float t, Vec3 n) {
        if (t >= 0.0f && t <= maxDistance && t < best) {
            best = t;
            bestNormal = n;
        }
    };
    float t = 0.0f;
    // Whole balls are tested at the ends. Their halves buried in the cylinder cannot win, because
    // a ray from outside crosses the capsule's outer surface first.
    for (const Vec3 end : {p0, p1}) {
        if (RaySphere(origin, direction, end, shape.radius, &t)) {
            consider(t, (origin + direction * t - end).Normalized());
        }
    }
    if (shape.halfSegment > 0.0f) {
        // The cylinder between the caps: solve in the plane across the axis.
        const Vec3 m = origin - p0;
        const Vec3 dPerp = direction - shape.axis * Vec3::Dot(direction, shape.axis);
        const Vec3 mPerp = m - shape.axis * Vec3::Dot(m, shape.axis);
        const float a = Vec3::Dot(dPerp, dPerp);
        const float b = Vec3::Dot(mPerp, dPerp);
        const float c = Vec3::Dot(mPerp, mPerp) - shape.radius * shape.radius;
        // A ray along the axis can meet only the caps, and one outside the cylinder and heading
        // away meets nothing.
        if (a > kTiny && !(c > 0.0f && b > 0.0f)) {
            const float disc = b * b - a * c;
            if (disc >= 0.0f) {
                t = (-b - std::sqrt(disc)) / a;
                const float along = Vec3::Dot(m + direction * t, shape.axis);
                // The quadratic is for an endless cylinder, so hits beyond the segment, measured
                // from p0, are left to the caps.
                if (along >= 0.0f && along <= 2.0f * shape.halfSegment) {
                    const Vec3 hit = origin + direction * t;
                    consider(t, (hit - (p0 + shape.axis * along)).Normalized());
                }
            }
        }
    }
    if (best == std::numeric_limits<float>::max()) {
        return false;
    }
    // A ray from inside the capsule meets its surface from within: no hit.
    Vec3 onAxis, onRay;
    // Passing the origin as both ends makes a point of the second segment, which yields the
    // nearest point on the core. Without this check, a ray starting in one cap could report the
    // far cap's ball.
    ClosestSegmentPoints(p0, p1, origin, origin, &onAxis, &onRay);
    if ((origin - onAxis).Magnitude() < shape.radius) {
        return false;
    }
    *distance = best;
    *normal = bestNormal;
    return true;
}

}  // namespace engine
