#include "framework/core/MsgDispatcher.h"

#include <algorithm>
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

// A send holds the list it began with; a change while it is held copies the list first, so
// sending allocates nothing and changes outside sends change the list in place.
using ListenerList = std::vector<EventHandler>;
using ListenerTable =
    std::unordered_map<std::string, std::shared_ptr<ListenerList>, NameHash, std::equal_to<>>;

ListenerTable& Table() {
    static ListenerTable table;
    return table;
}

ListenerList& Writable(std::shared_ptr<ListenerList>& list) {
    if (list.use_count() > 1) {
        list = std::make_shared<ListenerList>(*list);
    }
    return *list;
}

void Deliver(std::string_view name, const MsgArgs* args) {
    ListenerTable& table = Table();
    const auto it = table.find(name);
    if (it == table.end()) {
        return;
    }
    const std::shared_ptr<const ListenerList> listeners = it->second;
    for (const EventHandler& listener : *listeners) {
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
    ListenerTable& table = Table();
    auto it = table.find(name);
    if (it == table.end()) {
        it = table.emplace(std::string(name), std::make_shared<ListenerList>()).first;
    }
    Writable(it->second).push_back(std::move(listener));
}

void MsgDispatcher::RemoveEventListener(std::string_view name, const EventHandler& listener) {
    ListenerTable& table = Table();
    const auto it = table.find(name);
    if (it == table.end()) {
        return;
    }
    const ListenerList& current = *it->second;
    const auto last = std::find(current.rbegin(), current.rend(), listener);
    if (last == current.rend()) {
        return;
    }
    const auto offset = std::distance(current.begin(), last.base()) - 1;
    ListenerList& list = Writable(it->second);
    list.erase(list.begin() + offset);
    if (list.empty()) {
        table.erase(it);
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
    return Table().contains(name);
}

void MsgDispatcher::ClearEvent() {
    // Moved out first: a listener's owner that goes with the table may remove itself meanwhile.
    ListenerTable dropped = std::move(Table());
    Table().clear();
}

}  // namespace GameFramework
