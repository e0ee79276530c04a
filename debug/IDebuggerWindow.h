#pragma once

#include <any>
#include <string>
#include <vector>

namespace GameFramework {

// A page of the debug console.
class IDebuggerWindow {
public:
    virtual ~IDebuggerWindow() = default;
    // Once, right after the page is registered, with the registration's arguments.
    virtual void Initialize(const std::vector<std::any>& args) = 0;
    // When the page is removed from the tree.
    virtual void Shutdown() = 0;
    // The page became, or stops being, the selected page of its group through the toolbar.
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
    // Every frame while the page lies on the selected path.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
    // The page's content, during the GUI pass, while it is selected and the full window shows.
    virtual void OnDraw() = 0;
};

// A node of the console's page tree.
class IDebuggerWindowGroup : public IDebuggerWindow {
public:
    virtual int DebuggerWindowCount() const = 0;
    virtual int SelectedIndex() const = 0;
    virtual void SetSelectedIndex(int index) = 0;
    virtual IDebuggerWindow* SelectedWindow() const = 0;
    virtual std::vector<std::string> GetDebuggerWindowNames() const = 0;
    virtual IDebuggerWindow* GetDebuggerWindow(const std::string& path) const = 0;
    virtual void RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* window) = 0;
};

}  // namespace GameFramework
