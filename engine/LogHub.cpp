/*
 * Hands log messages to two groups of subscribers: threaded ones on the thread that logs, the
 * others on the main thread only. Publish takes its view of the subscribers under the lock and
 * then either calls them or queues the message for the main thread. DeliverPending empties that
 * queue, once per frame through a loop system and also at the end of an outermost Publish on the
 * main thread. Per-thread records of running calls let subscribers log and unsubscribe from inside
 * a callback.
 */
#include "engine/LogHub.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {

// Shared ownership keeps an entry and its callback in existence while a list copy still refers to
// it, even after it is unsubscribed.
struct Entry {
    LogHub::SubscriptionId id = 0;
    LogHub::Callback callback;
    // Calls under way; Unsubscribe waits for those of other threads.
    std::atomic<int> inFlight{0};
    // Cleared by Unsubscribe, so that a thread still walking an older list skips the callback.
    std::atomic<bool> alive{true};
};

using EntryList = std::vector<std::shared_ptr<Entry>>;

struct Message {
    LogType type;
    std::string condition;
    std::string stack;
};

struct HubState {
    std::mutex mutex;
    // Replaced, never changed in place, so a caller iterates its copy without the lock.
    std::shared_ptr<const EntryList> threaded = std::make_shared<EntryList>();
    std::shared_ptr<const EntryList> main = std::make_shared<EntryList>();
    std::vector<Message> pending;
    // Whether `pending` may hold messages: set under the lock with each one queued, so that a
    // frame with nothing queued takes no lock.
    std::atomic<bool> anyPending{false};
    std::uint64_t dropped = 0;
    // Starts at 1 because 0 means no subscription. Reset leaves it alone, so an old Subscription
    // cannot end a newer one that happens to have the same id.
    LogHub::SubscriptionId nextId = 1;
    std::thread::id mainThread = std::this_thread::get_id();
};

HubState& State() {
    static HubState state;
    return state;
}

// The entries this thread is calling now, innermost last.
thread_local std::vector<const Entry*> tCalling;
// Above 0 while the main thread publishes or delivers: a message logged meanwhile (by a
// subscriber) waits in the queue, so main-thread subscribers see messages in logging order.
thread_local int tMainDepth = 0;

// A scope guard, so the depth drops back even if a subscriber throws.
struct MainDepth {
    MainDepth() { ++tMainDepth; }
    ~MainDepth() { --tMainDepth; }
    MainDepth(const MainDepth&) = delete;
    MainDepth& operator=(const MainDepth&) = delete;
};

void CallAll(const EntryList& entries, const std::string& condition, const std::string& stack, LogType type) {
    for (const std::shared_ptr<Entry>& entry : entries) {
        // Counted before alive is checked. The other way round, Unsubscribe could clear alive, see
        // no calls and return just before the callback starts.
        entry->inFlight.fetch_add(1);
        // Undoes both records on every way out of the iteration, including an exception from the
        // callback.
        struct Leave {
            Entry& entry;
            ~Leave() {
                tCalling.pop_back();
                entry.inFlight.fetch_sub(1);
            }
        };
        tCalling.push_back(entry.get());
        Leave leave{*entry};
        if (entry->alive.load()) {
            entry->callback(condition, stack, type);
        }
    }
}

// Builds a list without the given id. `removed` is left untouched when the id is not found, so one
// variable can serve a search of both lists.
std::shared_ptr<const EntryList> Without(const std::shared_ptr<const EntryList>& list,
                                         LogHub::SubscriptionId id, std::shared_ptr<Entry>& removed) {
    auto copy = std::make_shared<EntryList>();
    copy->reserve(list->size());
    for (const std::shared_ptr<Entry>& entry : *list) {
        if (entry->id == id) {
            removed = entry;
        } else {
            copy->push_back(entry);
        }
    }
    return copy;
}

// An empty callback gives an inactive Subscription. Otherwise the new entry is added to a copy of
// the list, which then replaces the old one; calls already under way do not see it.
LogHub::Subscription Subscribe(bool mainThread, LogHub::Callback callback) {
    if (!callback) {
        return {};
    }
    HubState& state = State();
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    std::lock_guard lock(state.mutex);
    entry->id = state.nextId++;
    std::shared_ptr<const EntryList>& list = mainThread ? state.main : state.threaded;
    auto copy = std::make_shared<EntryList>(*list);
    copy->push_back(entry);
    list = std::move(copy);
    return LogHub::Subscription(entry->id);
}

// Reads the list afresh, so changes made by the threaded subscribers just before this already
// count.
void DeliverMain(const std::string& condition, const std::string& stack, LogType type) {
    HubState& state = State();
    std::shared_ptr<const EntryList> main;
    {
        std::lock_guard lock(state.mutex);
        main = state.main;
    }
    CallAll(*main, condition, stack, type);
}

}  // namespace

TOWER_REGISTER_RESET(
    LogHub, [] { LogHub::Reset(); }, ResetRegistry::kEnginePhase)

namespace {
// Static set-up runs on the thread that runs main, the loop's thread unless a host says otherwise.
[[maybe_unused]] const bool kMainThread = (LogHub::SetMainThread(), true);
// The comma expression exists to run the registration during static set-up; the bool itself
// carries no information.
[[maybe_unused]] const bool kPendingLogs =
    (Loop::AddSystem(
         FrameStep::Platform, "log messages of other threads", [] { LogHub::DeliverPending(); }, -1),
     true);
}  // namespace

std::string_view ToString(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "?";
}

// Ends the subscription held so far before taking over the other's id. Without the self check,
// assigning an object to itself would end its own subscription.
LogHub::Subscription& LogHub::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = other.Release();
    }
    return *this;
}

// Release zeroes the id before the call, so a second Reset does nothing.
void LogHub::Subscription::Reset() {
    if (id_ != 0) {
        LogHub::Unsubscribe(Release());
    }
}

// Assert and Exception reach the sink as errors, while subscribers get the exact type. WriteSink
// is used because Write would publish the message a second time.
void LogHub::Log(LogType type, std::string_view condition, std::string_view stack) {
    LogLevel level = LogLevel::Error;
    if (type == LogType::Log) {
        level = LogLevel::Info;
    } else if (type == LogType::Warning) {
        level = LogLevel::Warning;
    }
    engine::Log::WriteSink(level, condition);
    Publish(type, condition, stack);
}

void LogHub::Publish(LogType type, std::string_view condition, std::string_view stack) {
    HubState& state = State();
    std::shared_ptr<const EntryList> threaded;
    bool onMain = false;
    bool anyMain = false;
    // True when a subscriber on this thread is logging from inside a main-thread publish or
    // delivery.
    const bool nested = tMainDepth > 0;
    {
        std::lock_guard lock(state.mutex);
        threaded = state.threaded;
        onMain = std::this_thread::get_id() == state.mainThread;
        anyMain = !state.main->empty();
        // Main-thread subscribers cannot be called right now, so the message is queued. With no
        // such subscriber it is not stored at all, and does not count as dropped.
        if (anyMain && (!onMain || nested)) {
            if (state.pending.size() < kMaxPending) {
                state.pending.push_back({type, std::string(condition), std::string(stack)});
                state.anyPending.store(true, std::memory_order_release);
            } else {
                ++state.dropped;
            }
        }
    }
    // Skips the string copies when there is nobody to call directly; a message for the main thread
    // may already be queued.
    if (threaded->empty() && !(anyMain && onMain && !nested)) {
        return;
    }
    const std::string conditionText(condition);
    const std::string stackText(stack);
    if (!onMain) {
        CallAll(*threaded, conditionText, stackText, type);
        return;
    }
    {
        MainDepth depth;
        CallAll(*threaded, conditionText, stackText, type);
        if (anyMain && !nested) {
            DeliverMain(conditionText, stackText, type);
        }
    }
    // The guard's scope must have closed, since DeliverPending returns at once while the depth is
    // above 0. If a subscriber logs B while handling A, B is queued, the remaining subscribers get
    // A, and main-thread subscribers get B here.
    if (!nested) {
        // What the subscribers logged meanwhile.
        DeliverPending();
    }
}

LogHub::Subscription LogHub::SubscribeThreaded(Callback callback) {
    return Subscribe(false, std::move(callback));
}

LogHub::Subscription LogHub::SubscribeMainThread(Callback callback) {
    return Subscribe(true, std::move(callback));
}

void LogHub::Unsubscribe(SubscriptionId id) {
    if (id == 0) {
        return;
    }
    HubState& state = State();
    std::shared_ptr<Entry> removed;
    {
        // Both lists are searched because the id does not tell which group it belongs to.
        std::lock_guard lock(state.mutex);
        state.threaded = Without(state.threaded, id, removed);
        state.main = Without(state.main, id, removed);
    }
    if (!removed) {
        return;
    }
    removed->alive.store(false);
    // Calls of this entry on the current thread cannot finish while we wait, so they are left out.
    // Inside its own callback the count is 1 and own is 1, so there is no wait; a second thread in
    // the callback makes it 2 and we wait for that one. The lock is already released, since the
    // running callback may need it to log.
    const int own = static_cast<int>(std::count(tCalling.begin(), tCalling.end(), removed.get()));
    while (removed->inFlight.load() > own) {
        std::this_thread::yield();
    }
}

// The atomic flag is tested first because IsMainThread takes the lock.
void LogHub::DeliverPending() {
    if (!State().anyPending.load(std::memory_order_acquire) || tMainDepth > 0 || !IsMainThread()) {
        return;
    }
    HubState& state = State();
    MainDepth depth;
    // Repeats until the queue is empty, because subscribers may log while a batch is delivered.
    // Swapping the batch out keeps the lock short and lets those messages queue up behind it.
    for (;;) {
        std::vector<Message> batch;
        std::shared_ptr<const EntryList> main;
        {
            std::lock_guard lock(state.mutex);
            if (state.pending.empty()) {
                // Cleared under the same lock that showed the queue empty, so it cannot wipe out
                // the flag of a message queued in between.
                state.anyPending.store(false, std::memory_order_relaxed);
                return;
            }
            batch.swap(state.pending);
            main = state.main;
        }
        for (const Message& message : batch) {
            CallAll(*main, message.condition, message.stack, message.type);
        }
    }
}

bool LogHub::IsMainThread() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return std::this_thread::get_id() == state.mainThread;
}

void LogHub::SetMainThread() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    state.mainThread = std::this_thread::get_id();
}

std::size_t LogHub::PendingCount() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return state.pending.size();
}

std::uint64_t LogHub::DroppedCount() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return state.dropped;
}

// Subscriptions made earlier stay Active, but ending them later finds no entry and returns
// quietly.
void LogHub::Reset() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    state.threaded = std::make_shared<EntryList>();
    state.main = std::make_shared<EntryList>();
    state.pending.clear();
    state.anyPending.store(false, std::memory_order_relaxed);
    state.dropped = 0;
    state.mainThread = std::this_thread::get_id();
}

}  // namespace engine
