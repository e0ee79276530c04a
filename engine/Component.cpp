/*
 * Passes enabling on to the World and tells whether a component is going away.
 */
#include "engine/Component.h"

#include "engine/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    World::Get().SetEnabled(*this, enabled);
}

void detail::SetFrameHooks(Component& component, std::uint8_t hooks) {
    component.frameHooks_ = hooks;
}

// Reads object_ unless its own flags already decide.
bool Component::IsDestroyed() const {
    return destroyRequested_ || destroyingNow_ || object_->IsDestroyed();
}

}  // namespace engine
