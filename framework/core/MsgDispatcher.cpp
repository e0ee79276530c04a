#include "framework/core/MsgDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The listeners of one name. A send walks the list it began with and counts itself in `sending`;
// a change while a send walks it goes to a fresh copy, and the walked list is retired, kept until
// the outermost send ends. So sending allocates and counts nothing shared, and changes outside
// sends change the list in place.
struct ListenerList {
    std::vector<EventHandler> listeners;
    int sending = 0;
};
using ListenerTable =
    std::unordered_map<std::string, std::unique_ptr<ListenerList>, NameHash, std::equal_to<>>;

struct DispatchState {
    ListenerTable table;
    // Sends running, nested ones included.
    int depth = 0;
    std::vector<std::unique_ptr<ListenerList>> retired;
};

DispatchState& State() {
    static DispatchState state;
    return state;
}

// Lets a list go: at once when no send walks it, else once the sends end.
void Retire(std::unique_ptr<ListenerList> list) {
    if (list && list->sending > 0) {
        State().retired.push_back(std::move(list));
    }
}

std::vector<EventHandler>& Writable(std::unique_ptr<ListenerList>& list) {
    if (list->sending > 0) {
        auto copy = std::make_unique<ListenerList>();
        copy->listeners = list->listeners;
        Retire(std::exchange(list, std::move(copy)));
    }
    return list->listeners;
}

// Ends a send's count on its list even when a listener throws.
class Sending {
public:
    explicit Sending(ListenerList& list) : list_(list) {
        ++list_.sending;
        ++State().depth;
    }
    ~Sending() {
        --list_.sending;
        DispatchState& state = State();
        if (--state.depth == 0 && !state.retired.empty()) {
            // Moved out first: a listener's owner that goes with its list may remove itself.
            const std::vector<std::unique_ptr<ListenerList>> doomed = std::move(state.retired);
            state.retired.clear();
        }
    }
    Sending(const Sending&) = delete;
    Sending& operator=(const Sending&) = delete;

private:
    ListenerList& list_;
};

void Deliver(std::string_view name, const MsgArgs* args) {
    ListenerTable& table = State().table;
    const auto it = table.find(name);
    if (it == table.end()) {
        return;
    }
    ListenerList& list = *it->second;
    const Sending sending(list);
    for (const EventHandler& listener : list.listeners) {
        if (listener.IsOwnerAlive()) {
            listener(args);
        }
    }
}

}  // namespace

TOWER_REGISTER_RESET(MsgDispatcher, [] { MsgDispatcher::ClearEvent(); })

void MsgDispatcher::AddEventListener(std::string_view name, EventHandler listener) {
    if (!listener) {
        return;
    }
    ListenerTable& table = State().table;
    auto it = table.find(name);
    if (it == table.end()) {
        it = table.emplace(std::string(name), std::make_unique<ListenerList>()).first;
    }
    Writable(it->second).push_back(std::move(listener));
}

void MsgDispatcher::RemoveEventListener(std::string_view name, const EventHandler& listener) {
    ListenerTable& table = State().table;
    const auto it = table.find(name);
    if (it == table.end()) {
        return;
    }
    const std::vector<EventHandler>& current = it->second->listeners;
    const auto last = std::find(current.rbegin(), current.rend(), listener);
    if (last == current.rend()) {
        return;
    }
    const auto offset = std::distance(current.begin(), last.base()) - 1;
    std::vector<EventHandler>& list = Writable(it->second);
    // Taken out before it goes: its owner's destructor may come back here.
    const EventHandler removed = std::move(list[static_cast<std::size_t>(offset)]);
    list.erase(list.begin() + offset);
    if (list.empty()) {
        std::unique_ptr<ListenerList> emptied = std::move(it->second);
        table.erase(it);
        Retire(std::move(emptied));
    }
}

void MsgDispatcher::SendMessage(std::string_view name) {
    Deliver(name, nullptr);
}

void MsgDispatcher::SendMessage(std::string_view name, const MsgArgs& args) {
    Deliver(name, &args);
}

void MsgDispatcher::SendMessageGetKey(std::string_view name, const MsgArgs& args) {
    if (!HasEventListener(name)) {
        return;
    }
    MsgArgs keyed;
    keyed.reserve(args.size() + 1);
    keyed.insert(keyed.end(), args.begin(), args.end());
    keyed.emplace_back(std::string(name));
    Deliver(name, &keyed);
}

bool MsgDispatcher::HasEventListener(std::string_view name) {
    return State().table.contains(name);
}

void MsgDispatcher::ClearEvent() {
    // Moved out first: a listener's owner that goes with the table may remove itself meanwhile.
    ListenerTable dropped = std::move(State().table);
    State().table.clear();
    for (auto& [name, list] : dropped) {
        Retire(std::move(list));
    }
}

}  // namespace GameFramework
