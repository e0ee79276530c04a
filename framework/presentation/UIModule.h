#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/GameFrameModule.h"
#include "framework/presentation/BaseUI.h"

namespace GameFramework {

// The window module (priority 40). For now its registry of open windows and the immediate close
// of all of them, which the start-up boot runs so that no window survives a return to the
// start-up scene. The canvas, the UI root and opening windows come with the window system; until
// then initialising completes at once.
class UIModule : public GameFrameModule {
public:
    // The registry in registry order: each window under its class name without namespace. The
    // registry owns its windows; a close that runs on after the entry is gone keeps its own share.
    using WindowTable = std::vector<std::pair<std::string, std::shared_ptr<BaseUI>>>;

    int Priority() const override { return 40; }

    // The registry itself.
    WindowTable& UIList() { return _uiDict; }

    // Closes every registered window at once (CloseNow), from the last in registry order to the
    // first, then empties the registry and the list of open reports.
    void CloseAllNow();

    // Refreshes every active language-bound component (IUILang) below the UI canvas, last found
    // first; the language module calls it after a language change.
    void RefreshLang();

    // The windows in the order of their open reports, shared by all instances; windows add and
    // remove themselves.
    static std::vector<std::weak_ptr<BaseUI>>& ReportedUIs();

protected:
    void OnInit() override;
    void OnStart() override {}
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    // Disposes every registered window, empties the registry and marks the module not initialised.
    void OnShutdown() override;

private:
    WindowTable _uiDict;
};

}  // namespace GameFramework
