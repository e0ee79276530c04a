#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

// A flat polygon in its object's x-y plane for point queries (hit areas of UI); it takes no part
// in contacts. The points are in the object's own space, shifted by the offset, and follow the
// object's transform; the world polygon is their projection onto the world's x-y plane.
class PolygonCollider2D final : public Component {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    // Points that are not finite are refused with an error line.
    void SetPoints(std::vector<Vec2> points);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // Whether a world point lies inside the placed polygon (even-odd rule; fewer than three points
    // hold nothing). Answers false while the collider is disabled or its object inactive.
    bool OverlapPoint(Vec2 world) const;
    // The polygon's points in world x-y.
    std::vector<Vec2> WorldPoints() const;

    // Even-odd point-in-polygon test; points on a left or bottom edge count as inside.
    static bool Contains(const std::vector<Vec2>& polygon, Vec2 point);

private:
    friend struct PolygonCollider2DFields;
    std::vector<Vec2> points_;
    Vec2 offset_;
};

}  // namespace engine
