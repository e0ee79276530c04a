#pragma once

#include "engine/Vec2.h"

namespace GameName {

// Point-in-triangle on the ground plane.
class TriangleHelp {
public:
    // Strictly inside: a point on an edge or a corner is outside. The corners may run either way.
    static bool IsInside(engine::Vec2 point, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
};

}  // namespace GameName
