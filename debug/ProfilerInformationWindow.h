#pragma once

#include "debug/ScrollableDebuggerWindowBase.h"

namespace GameFramework {

// The profiler's summary figures. There is no engine profiler: its rows read as off, and the
// memory rows show the process's own figures.
class ProfilerInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;
};

}  // namespace GameFramework
