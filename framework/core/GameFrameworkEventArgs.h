#pragma once

#include "framework/core/IReference.h"

namespace GameFramework {

// Base of the framework's event-argument records; they live in the reference pool between uses.
class GameFrameworkEventArgs : public IReference {};

}  // namespace GameFramework
