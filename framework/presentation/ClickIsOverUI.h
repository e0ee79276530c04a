#pragma once

#include "engine/Vec2.h"

namespace engine {
class Canvas;
}

namespace GameFramework {

// The test whether a screen position lies over a UI element. One query per touch: each builds its
// own event data and result list.
class ClickIsOverUI {
public:
    static ClickIsOverUI& Instance();

    // True when a raycast through every raycaster of the current UI event system finds at least
    // one UI element at this screen position (pixels).
    bool IsPointerOverUIObject(engine::Vec2 screenPosition) const;
    bool IsPointerOverUIObject(float x, float y) const { return IsPointerOverUIObject(engine::Vec2{x, y}); }
    // Through the canvas's own UI raycaster only; false when it has none.
    bool IsPointerOverUIObject(const engine::Canvas* canvas, engine::Vec2 screenPosition) const;
};

}  // namespace GameFramework
