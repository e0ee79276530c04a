#pragma once

#include "debug/ScrollableDebuggerWindowBase.h"

namespace GameFramework {

// The console's log page. For now it draws its title only; the viewer itself comes later.
class LogViewerWindow : public ScrollableDebuggerWindowBase {
public:
    // Error, assert and exception entries seen; the frame-rate button turns red above 0.
    int numOfLogsError = 0;
    bool Initialized() const { return initialized_; }
    void Initialize(const std::vector<std::any>&) override { initialized_ = true; }

protected:
    void OnDrawScrollableWindow() override;

private:
    bool initialized_ = false;
};

}  // namespace GameFramework
