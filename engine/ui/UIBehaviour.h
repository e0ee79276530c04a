#pragma once

#include "engine/Component.h"

namespace engine {

// The base of the UI toolkit's own components (graphics, controls, raycasters, masks, layout
// helpers), and of components built on the toolkit's events.
class UIBehaviour : public Component {
public:
    // Enabled on an active object.
    bool IsActive() const { return IsActiveAndEnabled(); }
};

}  // namespace engine
