/*
 * Keeps a list of local points and answers point queries by placing them in the world and counting
 * the edges a ray from the point towards negative x crosses. The placed points are not cached, so
 * each query works from the transform and offset of that moment. The registered field goes through
 * the same setter as game code, and so through the same check for finite values.
 */
#include "engine/PolygonCollider2D.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    // The whole list is checked before it is stored, so one bad point leaves the previous polygon
    // as it was.
    for (const Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Error("PolygonCollider2D on " + GetObject()->Name() + ": points must be finite");
            return;
        }
    }
    points_ = std::move(points);
}

std::vector<Vec2> PolygonCollider2D::WorldPoints() const {
    std::vector<Vec2> world;
    world.reserve(points_.size());
    const Transform* transform = GetTransform();
    for (const Vec2 p : points_) {
        const Vec3 placed = transform->TransformPoint({p.x + offset_.x, p.y + offset_.y, 0.0f});
        world.push_back({placed.x, placed.y});
    }
    return world;
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    return IsActiveAndEnabled() && Contains(WorldPoints(), world);
}

bool PolygonCollider2D::Contains(const std::vector<Vec2>& polygon, Vec2 point) {
    if (polygon.size() < 3) {
        return false;
    }
    bool inside = false;
    // j trails i by one and starts at the last point, which adds the closing edge from last to
    // first.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[j];
        // Half-open in y, so a vertex on the ray is counted once.
        if ((a.y > point.y) != (b.y > point.y)) {
            // Where the edge meets the point's height: for a = (0, 0), b = (4, 2) and a point at y
            // = 1, x is 0 + 1 * 4 / 2 = 2. A level edge fails the test above, so the divisor is
            // not zero.
            const float x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x >= x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

struct PolygonCollider2DFields {
    static nlohmann::json Points(const PolygonCollider2D& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const Vec2 p : c.points_) {
            out.push_back({p.x, p.y});
        }
        return out;
    }
    static bool SetPoints(PolygonCollider2D& c, const nlohmann::json& json) {
        if (!json.is_array()) {
            return false;
        }
        std::vector<Vec2> points;
        // One malformed entry refuses the whole list before the collider is touched.
        for (const nlohmann::json& p : json) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                return false;
            }
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        c.SetPoints(std::move(points));
        return true;
    }
};

TOWER_REGISTER_TYPE(engine::PolygonCollider2D, type) {
    type.Base<Component>().Field("points", typeid(std::vector<Vec2>), &PolygonCollider2DFields::Points,
                                 &PolygonCollider2DFields::SetPoints);
}

}  // namespace engine
