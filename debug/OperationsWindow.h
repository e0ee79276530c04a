#pragma once

#include "debug/ScrollableDebuggerWindowBase.h"

namespace GameFramework {

// A page kept for operations to come.
class OperationsWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;
};

}  // namespace GameFramework
