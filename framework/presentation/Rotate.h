#pragma once

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace GameFramework {

// Spins its object about the vertical axis at 100 degrees per second of scaled time.
class Rotate : public engine::Component {
public:
    engine::Vec3 angle;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace GameFramework
