#include "framework/core/MsgDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

// The listeners of one name. A send walks the list it began with and counts itself in `sending`;
// a change while a send walks it goes to a fresh copy, and the walked list is retired, kept until
// the outermost send ends. So sending allocates and counts nothing shared, and changes outside
// sends change the list in place.
struct ListenerList {
    std::vector<EventHandler> listeners;
    int sending = 0;
};

// Names to their lists: open addressing over a power-of-two array, probed linearly, so a send
// costs a short hash over 8-byte words and, nearly always, one compare.
class ListenerTable {
public:
    ListenerList* Find(std::string_view name) const {
        const std::size_t at = Locate(name, Hash(name));
        return at == kNone ? nullptr : slots_[at].list.get();
    }

    std::unique_ptr<ListenerList>& FindOrAdd(std::string_view name) {
        const std::uint64_t hash = Hash(name);
        if (const std::size_t at = Locate(name, hash); at != kNone) {
            return slots_[at].list;
        }
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        std::size_t at = Home(hash);
        while (slots_[at].list) {
            at = (at + 1) & Mask();
        }
        slots_[at] = Slot{hash, std::string(name), std::make_unique<ListenerList>()};
        ++count_;
        return slots_[at].list;
    }

    // Takes the name out and hands its list back; null when it was not there.
    std::unique_ptr<ListenerList> Remove(std::string_view name) {
        std::size_t hole = Locate(name, Hash(name));
        if (hole == kNone) {
            return nullptr;
        }
        std::unique_ptr<ListenerList> removed = std::move(slots_[hole].list);
        slots_[hole] = Slot{};
        --count_;
        // Shifts later members of the run back, so no probe stops at the hole.
        for (std::size_t next = (hole + 1) & Mask(); slots_[next].list; next = (next + 1) & Mask()) {
            const std::size_t home = Home(slots_[next].hash);
            const bool between = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!between) {
                slots_[hole] = std::move(slots_[next]);
                slots_[next] = Slot{};
                hole = next;
            }
        }
        return removed;
    }

    std::vector<std::unique_ptr<ListenerList>> TakeAll() {
        std::vector<std::unique_ptr<ListenerList>> lists;
        lists.reserve(count_);
        for (Slot& slot : slots_) {
            if (slot.list) {
                lists.push_back(std::move(slot.list));
            }
        }
        slots_.clear();
        count_ = 0;
        return lists;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string name;
        std::unique_ptr<ListenerList> list;  // null: a free slot
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static std::uint64_t Load8(const char* at) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        return word;
    }
    static std::uint64_t Load4(const char* at) {
        std::uint32_t word = 0;
        std::memcpy(&word, at, 4);
        return word;
    }

    // Whole words only, the last one overlapping the one before, so nothing is read byte by byte.
    static std::uint64_t Hash(std::string_view name) {
        const char* at = name.data();
        const std::size_t size = name.size();
        std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ size;
        std::uint64_t last = 0;
        if (size >= 8) {
            for (std::size_t done = 0; done + 8 < size; done += 8) {
                hash = (hash ^ Load8(at + done)) * 0xBF58476D1CE4E5B9ULL;
                hash ^= hash >> 31;
            }
            last = Load8(at + size - 8);
        } else if (size >= 4) {
            last = Load4(at) | (Load4(at + size - 4) << 32);
        } else if (size > 0) {
            last = static_cast<unsigned char>(at[0]) |
                   (static_cast<std::uint64_t>(static_cast<unsigned char>(at[size / 2])) << 8) |
                   (static_cast<std::uint64_t>(static_cast<unsigned char>(at[size - 1])) << 16);
        }
        hash = (hash ^ last) * 0x94D049BB133111EBULL;
        return hash ^ (hash >> 29);
    }

    // Word by word: names are short, and a call into the library costs more than comparing them.
    static bool SameName(const std::string& stored, std::string_view name) {
        const std::size_t size = name.size();
        if (stored.size() != size) {
            return false;
        }
        const char* a = stored.data();
        const char* b = name.data();
        if (size < 8) {
            return std::equal(a, a + size, b);
        }
        for (std::size_t done = 0; done + 8 < size; done += 8) {
            if (Load8(a + done) != Load8(b + done)) {
                return false;
            }
        }
        return Load8(a + size - 8) == Load8(b + size - 8);
    }

    std::size_t Mask() const { return slots_.size() - 1; }
    std::size_t Home(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & Mask(); }

    std::size_t Locate(std::string_view name, std::uint64_t hash) const {
        if (slots_.empty()) {
            return kNone;
        }
        for (std::size_t at = Home(hash); slots_[at].list; at = (at + 1) & Mask()) {
            if (slots_[at].hash == hash && SameName(slots_[at].name, name)) {
                return at;
            }
        }
        return kNone;
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
        for (Slot& slot : old) {
            if (slot.list) {
                std::size_t at = Home(slot.hash);
                while (slots_[at].list) {
                    at = (at + 1) & Mask();
                }
                slots_[at] = std::move(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

struct DispatchState {
    ListenerTable table;
    // Sends running, nested ones included.
    int depth = 0;
    std::vector<std::unique_ptr<ListenerList>> retired;
};

[[gnu::always_inline]] inline DispatchState& State() {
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
    Sending(DispatchState& state, ListenerList& list) : state_(state), list_(list) {
        ++list_.sending;
        ++state_.depth;
    }
    ~Sending() {
        --list_.sending;
        DispatchState& state = state_;
        if (--state.depth == 0 && !state.retired.empty()) {
            // Moved out first: a listener's owner that goes with its list may remove itself.
            const std::vector<std::unique_ptr<ListenerList>> doomed = std::move(state.retired);
            state.retired.clear();
        }
    }
    Sending(const Sending&) = delete;
    Sending& operator=(const Sending&) = delete;

private:
    DispatchState& state_;
    ListenerList& list_;
};

void Deliver(std::string_view name, const MsgArgs* args) {
    DispatchState& state = State();
    ListenerList* found = state.table.Find(name);
    if (found == nullptr) {
        return;
    }
    ListenerList& list = *found;
    const Sending sending(state, list);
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
    Writable(State().table.FindOrAdd(name)).push_back(std::move(listener));
}

void MsgDispatcher::RemoveEventListener(std::string_view name, const EventHandler& listener) {
    ListenerTable& table = State().table;
    ListenerList* found = table.Find(name);
    if (found == nullptr) {
        return;
    }
    const std::vector<EventHandler>& current = found->listeners;
    const auto last = std::find(current.rbegin(), current.rend(), listener);
    if (last == current.rend()) {
        return;
    }
    const auto offset = std::distance(current.begin(), last.base()) - 1;
    std::vector<EventHandler>& list = Writable(table.FindOrAdd(name));
    // Taken out before it goes: its owner's destructor may come back here.
    const EventHandler removed = std::move(list[static_cast<std::size_t>(offset)]);
    list.erase(list.begin() + offset);
    if (list.empty()) {
        Retire(table.Remove(name));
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
    return State().table.Find(name) != nullptr;
}

void MsgDispatcher::ClearEvent() {
    // Moved out first: a listener's owner that goes with the table may remove itself meanwhile.
    for (std::unique_ptr<ListenerList>& list : State().table.TakeAll()) {
        Retire(std::move(list));
    }
}

}  // namespace GameFramework
