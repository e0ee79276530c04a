#include "framework/core/MsgDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

// The listeners of one name, with the name itself, so a send that found the name's slot by its hash
// confirms the name on the line it reads next anyway. A send walks the list it began with and
// counts itself in `sending`; a change while a send walks it goes to a fresh copy, and the walked
// list is retired: kept until the last send walking it ends. So sending allocates and counts
// nothing shared, and changes outside sends change the list in place.
struct alignas(64) ListenerList {
    explicit ListenerList(std::string_view key) : name(key) {}

    std::vector<EventHandler> listeners;
    int sending = 0;
    bool retired = false;
    std::string name;
};

// Names to their lists: open addressing over a power-of-two array of (hash, list) pairs, probed
// linearly, so a send costs a short hash over whole words, one line of slots and, nearly always,
// one name compare.
class ListenerTable {
public:
    ListenerList* Find(std::string_view name) const { return Locate(name, Hash(name)).list; }

    std::unique_ptr<ListenerList>& FindOrAdd(std::string_view name) {
        const std::uint64_t hash = Hash(name);
        if (const Hit hit = Locate(name, hash); hit.list != nullptr) {
            return slots_[hit.at].list;
        }
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        std::size_t at = hash & mask_;
        while (slots_[at].list) {
            at = (at + 1) & mask_;
        }
        slots_[at] = Slot{hash, std::make_unique<ListenerList>(name)};
        ++count_;
        return slots_[at].list;
    }

    // Takes the name out and hands its list back; null when it was not there.
    std::unique_ptr<ListenerList> Remove(std::string_view name) {
        const Hit found = Locate(name, Hash(name));
        if (found.list == nullptr) {
            return nullptr;
        }
        std::size_t hole = found.at;
        std::unique_ptr<ListenerList> removed = std::move(slots_[hole].list);
        slots_[hole] = Slot{};
        --count_;
        // Shifts later members of the run back, so no probe stops at the hole.
        for (std::size_t next = (hole + 1) & mask_; slots_[next].list; next = (next + 1) & mask_) {
            const std::size_t home = slots_[next].hash & mask_;
            const bool between = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!between) {
                slots_[hole] = std::move(slots_[next]);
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
        mask_ = 0;
        count_ = 0;
        return lists;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::unique_ptr<ListenerList> list;  // null: a free slot
    };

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

    // One 64x64->128 multiply, its halves folded: every input bit reaches the low bits the table
    // indexes by.
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
        __extension__ using Wide = unsigned __int128;
        const Wide product = static_cast<Wide>(a) * b;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    }

    // Whole words only, the last ones overlapping those before, so nothing is read byte by byte and
    // names up to 16 bytes cost one multiply.
    static std::uint64_t Hash(std::string_view name) {
        constexpr std::uint64_t kOdd = 0xA0761D6478BD642FULL;
        constexpr std::uint64_t kSeed = 0xE7037ED1A0B428DBULL;
        const char* at = name.data();
        std::size_t size = name.size();
        std::uint64_t seed = kSeed ^ size;
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        if (size >= 8 && size <= 16) [[likely]] {
            a = Load8(at);
            b = Load8(at + size - 8);
        } else if (size > 16) {
            for (; size > 16; at += 16, size -= 16) {
                seed = Mix(Load8(at) ^ kOdd, Load8(at + 8) ^ seed);
            }
            a = Load8(at + size - 16);
            b = Load8(at + size - 8);
        } else if (size >= 4) {
            a = Load4(at);
            b = Load4(at + size - 4);
        } else if (size > 0) {
            a = static_cast<unsigned char>(at[0]) |
                (static_cast<std::uint64_t>(static_cast<unsigned char>(at[size / 2])) << 8) |
                (static_cast<std::uint64_t>(static_cast<unsigned char>(at[size - 1])) << 16);
        }
        return Mix(a ^ kOdd, b ^ seed);
    }

    // Whole words, the last overlapping the one before: names are short, and a call into the
    // library costs more than comparing them.
    static bool SameName(const std::string& stored, std::string_view name) {
        const std::size_t size = name.size();
        if (stored.size() != size) {
            return false;
        }
        const char* a = stored.data();
        const char* b = name.data();
        if (size >= 8 && size <= 16) [[likely]] {
            return ((Load8(a) ^ Load8(b)) | (Load8(a + size - 8) ^ Load8(b + size - 8))) == 0;
        }
        if (size > 16) {
            std::uint64_t differ = Load8(a + size - 8) ^ Load8(b + size - 8);
            for (std::size_t done = 0; done + 8 < size; done += 8) {
                differ |= Load8(a + done) ^ Load8(b + done);
            }
            return differ == 0;
        }
        if (size >= 4) {
            return ((Load4(a) ^ Load4(b)) | (Load4(a + size - 4) ^ Load4(b + size - 4))) == 0;
        }
        // Up to three bytes: the first, middle and last are all of them.
        return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
    }

    struct Hit {
        ListenerList* list;  // null: the name is not there
        std::size_t at;
    };

    Hit Locate(std::string_view name, std::uint64_t hash) const {
        if (count_ == 0) {
            return {nullptr, 0};
        }
        std::size_t at = hash & mask_;
        while (true) {
            const Slot& slot = slots_[at];
            ListenerList* list = slot.list.get();
            if (slot.hash == hash && list != nullptr && SameName(list->name, name)) {
                return {list, at};
            }
            if (list == nullptr) {
                return {nullptr, at};
            }
            at = (at + 1) & mask_;
        }
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
        mask_ = slots_.size() - 1;
        for (Slot& slot : old) {
            if (slot.list) {
                std::size_t at = slot.hash & mask_;
                while (slots_[at].list) {
                    at = (at + 1) & mask_;
                }
                slots_[at] = std::move(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

struct DispatchState {
    ListenerTable table;
    // Lists changed or dropped while a send walked them.
    std::vector<std::unique_ptr<ListenerList>> retired;
};

// Set up before any code runs, so a send tests no guard for it.
constinit DispatchState state;

[[gnu::always_inline]] inline DispatchState& State() {
    return state;
}

// Lets a list go: at once when no send walks it, else once the last send walking it ends.
void Retire(std::unique_ptr<ListenerList> list) {
    if (list && list->sending > 0) {
        list->retired = true;
        State().retired.push_back(std::move(list));
    }
}

// Frees a retired list no send walks any more.
[[gnu::noinline]] void Release(const ListenerList& list) {
    std::vector<std::unique_ptr<ListenerList>>& retired = State().retired;
    const auto at =
        std::find_if(retired.begin(), retired.end(),
                     [&list](const std::unique_ptr<ListenerList>& held) { return held.get() == &list; });
    if (at != retired.end()) {
        // Taken out first: a listener's owner that goes with its list may come back here.
        const std::unique_ptr<ListenerList> doomed = std::move(*at);
        retired.erase(at);
    }
}

std::vector<EventHandler>& Writable(std::unique_ptr<ListenerList>& list) {
    if (list->sending > 0) {
        auto copy = std::make_unique<ListenerList>(list->name);
        copy->listeners = list->listeners;
        Retire(std::exchange(list, std::move(copy)));
    }
    return list->listeners;
}

// Counts a send on its list for as long as it walks it, even when a listener throws. The count
// is put back rather than decremented: sends nest, so the one that began last ends first.
class Sending {
public:
    explicit Sending(ListenerList& list) : list_(list), outer_(list.sending) { list_.sending = outer_ + 1; }
    ~Sending() {
        list_.sending = outer_;
        if (outer_ == 0 && list_.retired) [[unlikely]] {
            Release(list_);
        }
    }
    Sending(const Sending&) = delete;
    Sending& operator=(const Sending&) = delete;

private:
    ListenerList& list_;
    const int outer_;
};

// The walk over one list, apart from the lookup and starting a cache line, so that its loop
// lies within one 64-byte fetch window wherever the linker puts the rest: one that straddles two
// costs about a cycle a listener. A list in the table is never empty.
[[gnu::noinline, gnu::aligned(64)]] void Walk(ListenerList& list, const MsgArgs* args) {
    const Sending sending(list);
    const EventHandler* listener = list.listeners.data();
    const EventHandler* const end = listener + list.listeners.size();
    do {
        listener->CallIfOwnerAlive(args);
    } while (++listener != end);
}

[[gnu::always_inline]] inline void Deliver(std::string_view name, const MsgArgs* args) {
    if (ListenerList* found = State().table.Find(name); found != nullptr) {
        Walk(*found, args);
    }
}

}  // namespace

TOWER_REGISTER_RESET(MsgDispatcher, [] { MsgDispatcher::ClearEvent(); })

void MsgDispatcher::AddEventListener(std::string_view name, EventHandler listener) {
    if (!listener) {
        return;
    }
    ListenerTable& table = State().table;
    std::unique_ptr<ListenerList>& list = table.FindOrAdd(name);
    try {
        Writable(list).push_back(std::move(listener));
    } catch (...) {
        // Sends take a listed name to have listeners.
        if (list->listeners.empty()) {
            Retire(table.Remove(name));
        }
        throw;
    }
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

// Each starts a cache line, as the walk does, so its speed does not hang on what is linked before.
[[gnu::aligned(64)]] void MsgDispatcher::SendMessage(std::string_view name) {
    Deliver(name, nullptr);
}

[[gnu::aligned(64)]] void MsgDispatcher::SendMessage(std::string_view name, const MsgArgs& args) {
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
