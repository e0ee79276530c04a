#pragma once

#include "engine/Vec2.h"

namespace engine {

class Camera;

// A component that narrows where the graphics at and below its object are hit (a polygon's
// outline, a hole): a hit that lies in a graphic's rectangle counts only where every enabled
// filter from the graphic's object up to its canvas agrees.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screen, const Camera* eventCamera) const = 0;
};

}  // namespace engine
