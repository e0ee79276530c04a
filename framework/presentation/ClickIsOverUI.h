#pragma once

namespace GameFramework {

// The test whether a screen position lies over a UI element.
class ClickIsOverUI {
public:
    static ClickIsOverUI& Instance();

    // True when a raycast through every raycaster of the current UI event system finds at least
    // one UI element at this screen position (pixels).
    bool IsPointerOverUIObject(float x, float y) const;
};

}  // namespace GameFramework
