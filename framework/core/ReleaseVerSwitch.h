#pragma once

#include "engine/Component.h"

namespace GameFramework {

// Shows its object only in builds that are not release builds (debug-only buttons and labels).
class ReleaseVerSwitch : public engine::Component {
protected:
    void Start() override;
};

}  // namespace GameFramework
