#pragma once

#include <algorithm>
#include <vector>

#include "engine/Delegate.h"

namespace engine {

// A control's event: listeners added in order, all called by Invoke. A listener bound on a
// component or object that has since been destroyed is skipped.
template <class... Args>
class UiEvent {
public:
    using Listener = Delegate<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) {
            listeners_.push_back(std::move(listener));
        }
    }
    // Removes the first listener equal to this one.
    void RemoveListener(const Listener& listener) {
        const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it != listeners_.end()) {
            listeners_.erase(it);
        }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls the listeners there were when it began, first added first. A listener may destroy the
    // event's owner: the calls run on a copy of the list, and the caller checks its owner after.
    void Invoke(Args... args) const {
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners) {
            if (listener.IsOwnerAlive()) {
                listener(args...);
            }
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
