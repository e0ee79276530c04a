#include "game/TriangleHelp.h"

#include "engine/Vec3.h"

namespace GameName {

bool TriangleHelp::IsInside(engine::Vec2 point, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    const engine::Vec3 u(a.x - point.x, a.y - point.y, 0.0f);
    const engine::Vec3 v(b.x - point.x, b.y - point.y, 0.0f);
    const engine::Vec3 w(c.x - point.x, c.y - point.y, 0.0f);
    const engine::Vec3 c1 = engine::Vec3::Cross(u, v);
    const engine::Vec3 c2 = engine::Vec3::Cross(v, w);
    const engine::Vec3 c3 = engine::Vec3::Cross(w, u);
    return engine::Vec3::Dot(c1, c2) > 0.0f && engine::Vec3::Dot(c1, c3) > 0.0f &&
           engine::Vec3::Dot(c2, c3) > 0.0f;
}

}  // namespace GameName
