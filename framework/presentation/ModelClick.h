#pragma once

#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

namespace GameFramework {

// Turns a press on a 3D object's collider into an event: each new touch is cast from the main
// camera into the physics world, and a hit on this object raises the event, unless the check is
// on and the touch lies over UI.
class ModelClick : public engine::Component {
public:
    engine::UiEvent<> onClick;
    bool needCheck = true;

    // Raises the event unless NeedCheck() and the touch is over UI.
    virtual void MouseDown();
    virtual bool NeedCheck() { return needCheck; }

protected:
    void Update() override;
};

}  // namespace GameFramework
