#pragma once

#include "engine/Component.h"

namespace GameFramework {

// Widens its object's camera on screens relatively taller than the design resolution, once when it
// starts.
class CameraAdjust : public engine::Component {
public:
    int ManualWidth = 720;
    int ManualHeight = 1280;

protected:
    void Start() override;
};

}  // namespace GameFramework
