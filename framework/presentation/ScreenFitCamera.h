#pragma once

#include "engine/Component.h"

namespace GameFramework {

// Enlarges its object's orthographic camera once when it starts, so that devWidth world units
// always fit across the screen.
class ScreenFitCamera : public engine::Component {
public:
    float devWidth = 7.2f;
    float devHeight = 12.8f;

protected:
    void Start() override;
};

}  // namespace GameFramework
