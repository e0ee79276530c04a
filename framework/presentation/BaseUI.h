#pragma once

#include "framework/presentation/UIObject.h"

namespace GameFramework {

// A window, created, registered and closed by the UI module. For now the immediate close that
// the module's CloseAllNow uses.
class BaseUI : public UIObject {
public:
    // The first step of every close.
    virtual void CloseBefore() {}

    // Closes without animation, visibility change, report, bundle unload or message: CloseBefore,
    // marks the window disposed, destroys its object, then Dispose.
    void CloseNow();
};

}  // namespace GameFramework
