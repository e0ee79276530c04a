#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "debug/IDebuggerWindow.h"

namespace GameFramework {

// The console's page tree. Pages are registered under slash-separated paths; every inner name
// is a group. The tree refers to pages without owning them; groups own the groups they create.
class DebuggerManager {
public:
    class DebuggerWindowGroup final : public IDebuggerWindowGroup {
    public:
        int DebuggerWindowCount() const override { return static_cast<int>(windows_.size()); }
        int SelectedIndex() const override { return selectedIndex_; }
        // Not checked: an index beyond the children selects nothing.
        void SetSelectedIndex(int index) override { selectedIndex_ = index; }
        IDebuggerWindow* SelectedWindow() const override;
        std::vector<std::string> GetDebuggerWindowNames() const override { return names_; }
        IDebuggerWindow* GetDebuggerWindow(const std::string& path) const override;
        void RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* window) override;
        bool UnregisterDebuggerWindow(const std::string& path);
        bool SelectDebuggerWindow(const std::string& path);

        void Initialize(const std::vector<std::any>&) override {}
        void Shutdown() override;
        void OnEnter() override;
        void OnLeave() override;
        void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
        void OnDraw() override {}

    private:
        // The child of that exact name, first in list order; null when none.
        IDebuggerWindow* Find(const std::string& name) const;
        // The child group of that name; null when none; std::bad_cast when it is a page.
        DebuggerWindowGroup* FindGroup(const std::string& name) const;
        void RefreshNames();

        std::vector<std::pair<std::string, IDebuggerWindow*>> windows_;
        std::vector<std::unique_ptr<DebuggerWindowGroup>> ownedGroups_;
        int selectedIndex_ = 0;
        std::vector<std::string> names_;
    };

    // Throws GameFrameworkException "Path is invalid." or "Debugger window is invalid."; the
    // window's Initialize runs once it is in the tree.
    void RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* window,
                                const std::vector<std::any>& args);
    bool UnregisterDebuggerWindow(const std::string& path);
    IDebuggerWindow* GetDebuggerWindow(const std::string& path) const;
    bool SelectDebuggerWindow(const std::string& path);
    // Reaches the pages on the selected path while the console is active.
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

    bool ActiveWindow() const { return activeWindow_; }
    void SetActiveWindow(bool active) { activeWindow_ = active; }
    IDebuggerWindowGroup& DebuggerWindowRoot() { return root_; }
    DebuggerWindowGroup& Root() { return root_; }

private:
    bool activeWindow_ = false;
    DebuggerWindowGroup root_;
};

}  // namespace GameFramework
