/*
 * Keeps debug pages in a tree addressed by paths with "/" between the names. The manager checks
 * its arguments and passes calls to the root group; each group handles the first name and hands
 * the rest to the child group of that name. Every group remembers its own selected index, so
 * enter, leave and update calls travel only down the chain of selected children. Pages are held as
 * plain pointers and must outlive their registration, while groups created along a path are owned
 * by their parent.
 */
#include "debug/DebuggerManager.h"

#include <typeinfo>
#include <utility>

#include "framework/core/GameFrameworkException.h"

namespace GameFramework {

namespace {

// The split of a path: the head names a child group and the rest goes on in it, unless there is
// no "/" or it is the last character, when the whole path names a child.
bool Split(const std::string& path, std::string& head, std::string& rest) {
    const std::size_t slash = path.find('/');
    // "A/B/C" splits into "A" and "B/C", while "A/" stays whole. An empty path has no slash, so
    // size() - 1 is not evaluated for it.
    if (slash == std::string::npos || slash == path.size() - 1) {
        return false;
    }
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
    return true;
}

}  // namespace

using Group = DebuggerManager::DebuggerWindowGroup;

IDebuggerWindow* Group::SelectedWindow() const {
    // Covers both an empty group and an index left past the end, so callers need only test for
    // null.
    if (selectedIndex_ < 0 || selectedIndex_ >= DebuggerWindowCount()) {
        return nullptr;
    }
    return windows_[static_cast<std::size_t>(selectedIndex_)].second;
}

IDebuggerWindow* Group::Find(const std::string& name) const {
    for (const auto& [childName, window] : windows_) {
        if (childName == name) {
            return window;
        }
    }
    return nullptr;
}

Group* Group::FindGroup(const std::string& name) const {
    IDebuggerWindow* child = Find(name);
    if (child == nullptr) {
        return nullptr;
    }
    // A missing name gives null, but a name that belongs to a page rather than a group makes this
    // reference cast throw std::bad_cast.
    return &dynamic_cast<Group&>(*child);
}

// Rebuilds the name list in the order of windows_; registering and unregistering call it after
// changing the children.
void Group::RefreshNames() {
    names_.clear();
    for (const auto& entry : windows_) {
        names_.push_back(entry.first);
    }
}

IDebuggerWindow* Group::GetDebuggerWindow(const std::string& path) const {
    std::string head;
    std::string rest;
    if (!Split(path, head, rest)) {
        return Find(path);
    }
    const Group* group = FindGroup(head);
    return group != nullptr ? group->GetDebuggerWindow(rest) : nullptr;
}

void Group::RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* window) {
    if (path.empty()) {
        throw GameFrameworkException("Path is invalid.");
    }
    std::string head;
    std::string rest;
    if (!Split(path, head, rest)) {
        if (Find(path) != nullptr) {
            throw GameFrameworkException("Debugger window has been registered.");
        }
        // Appended at the end, so the indices of earlier children, and with them the selection,
        // stay valid.
        windows_.emplace_back(path, window);
        RefreshNames();
        return;
    }
    IDebuggerWindow* child = Find(head);
    if (child != nullptr) {
        // The pointer form of the cast yields null for a page, which allows the specific error
        // below instead of std::bad_cast.
        auto* group = dynamic_cast<Group*>(child);
        if (group == nullptr) {
            throw GameFrameworkException(
                "Debugger window has been registered, can not create debugger window group.");
        }
        group->RegisterDebuggerWindow(rest, window);
        return;
    }
    auto created = std::make_unique<Group>();
    // The address is taken before ownership moves to ownedGroups_; windows_ then keeps only the
    // plain pointer beside those of the pages.
    Group* group = created.get();
    ownedGroups_.push_back(std::move(created));
    windows_.emplace_back(head, group);
    RefreshNames();
    group->RegisterDebuggerWindow(rest, window);
}

bool Group::UnregisterDebuggerWindow(const std::string& path) {
    std::string head;
    std::string rest;
    if (Split(path, head, rest)) {
        Group* group = FindGroup(head);
        return group != nullptr && group->UnregisterDebuggerWindow(rest);
    }
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        if (it->first == path) {
            // Copied out because erasing invalidates the iterator. The child is already out of the
            // tree when its Shutdown runs, so a lookup from there no longer finds it. A removed
            // group stays alive in ownedGroups_.
            IDebuggerWindow* removed = it->second;
            windows_.erase(it);
            removed->Shutdown();
            RefreshNames();
            return true;
        }
    }
    return false;
}

bool Group::SelectDebuggerWindow(const std::string& path) {
    std::string head;
    std::string rest;
    const bool leaf = !Split(path, head, rest);
    const std::string& name = leaf ? path : head;
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        if (windows_[i].first != name) {
            continue;
        }
        if (leaf) {
            selectedIndex_ = static_cast<int>(i);
            return true;
        }
        // Cast before the index changes, so a path that leads through a page throws and leaves
        // this level's selection as it was.
        Group& group = dynamic_cast<Group&>(*windows_[i].second);
        // Set before the rest is resolved: with an existing group "A" and no child "X", selecting
        // "A/X" returns false but leaves "A" selected here. No OnEnter or OnLeave is called.
        selectedIndex_ = static_cast<int>(i);
        return group.SelectDebuggerWindow(rest);
    }
    return false;
}

void Group::Shutdown() {
    // Taken out first: a page's Shutdown may reach back into the tree.
    const auto windows = std::exchange(windows_, {});
    for (const auto& entry : windows) {
        entry.second->Shutdown();
    }
}

void Group::OnEnter() {
    if (IDebuggerWindow* selected = SelectedWindow()) {
        selected->OnEnter();
    }
}

void Group::OnLeave() {
    if (IDebuggerWindow* selected = SelectedWindow()) {
        selected->OnLeave();
    }
}

// Pages outside the selected chain receive no updates.
void Group::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (IDebuggerWindow* selected = SelectedWindow()) {
        selected->OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

void DebuggerManager::RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* window,
                                             const std::vector<std::any>& args) {
    if (path.empty()) {
        throw GameFrameworkException("Path is invalid.");
    }
    if (window == nullptr) {
        throw GameFrameworkException("Debugger window is invalid.");
    }
    // Registration comes first, so a path already taken throws before the page is initialized, and
    // the page can be found by its path during its own Initialize.
    root_.RegisterDebuggerWindow(path, window);
    window->Initialize(args);
}

bool DebuggerManager::UnregisterDebuggerWindow(const std::string& path) {
    return root_.UnregisterDebuggerWindow(path);
}

IDebuggerWindow* DebuggerManager::GetDebuggerWindow(const std::string& path) const {
    return root_.GetDebuggerWindow(path);
}

bool DebuggerManager::SelectDebuggerWindow(const std::string& path) {
    return root_.SelectDebuggerWindow(path);
}

void DebuggerManager::Update(float elapseSeconds, float realElapseSeconds) {
    if (activeWindow_) {
        root_.OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

void DebuggerManager::Shutdown() {
    // Cleared first, so an Update reached while pages shut down does nothing.
    activeWindow_ = false;
    root_.Shutdown();
}

}  // namespace GameFramework
