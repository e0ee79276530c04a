#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log;

// The engine's log types, numbered as saved settings and tools expect them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view ToString(LogType type);

// Where every engine log message goes: the engine log's sink, then the subscribers. Any thread may
// log. Threaded subscribers are called on the logging thread; main-thread subscribers only ever on
// the main thread: at once for a message logged there, and for one logged on another thread during
// the next frame (step 3), in logging order. No hub lock is held while a subscriber runs, so a
// subscriber may log or unsubscribe; a message that a main-thread subscriber logs is delivered
// after the one it is handling.
//
//   LogHub::Subscription s = LogHub::SubscribeThreaded(
//       [](const std::string& condition, const std::string& stack, LogType type) { ... });
class LogHub {
public:
    using Callback =
        std::function<void(const std::string& condition, const std::string& stack, LogType type)>;
    using SubscriptionId = std::uint64_t;

    // Messages from other threads waiting for the main thread; beyond this many they are dropped
    // (and counted), so a flood cannot grow memory while the main thread is busy or stopped.
    static constexpr std::size_t kMaxPending = 10000;

    // Ends its subscription when it goes; Unsubscribe's guarantee holds then too.
    class Subscription {
    public:
        Subscription() = default;
        explicit Subscription(SubscriptionId id) : id_(id) {}
        Subscription(Subscription&& other) noexcept : id_(other.Release()) {}
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        bool Active() const { return id_ != 0; }
        void Reset();
        SubscriptionId Release() {
            const SubscriptionId id = id_;
            id_ = 0;
            return id;
        }

    private:
        SubscriptionId id_ = 0;
    };

    static void Log(LogType type, std::string_view condition, std::string_view stack = {});

    [[nodiscard]] static Subscription SubscribeThreaded(Callback callback);
    [[nodiscard]] static Subscription SubscribeMainThread(Callback callback);
    // Once it returns, the callback is not running on any other thread and is never called again.
    // Called from inside the callback itself, it does not wait for that call.
    static void Unsubscribe(SubscriptionId id);

    // Delivers the messages that other threads logged to the main-thread subscribers. Step 3 of
    // every frame; does nothing off the main thread.
    static void DeliverPending();

    static bool IsMainThread();
    // The thread that runs the loop; the one that first used the hub (or reset it) until set.
    static void SetMainThread();

    static std::size_t PendingCount();
    static std::uint64_t DroppedCount();

    // No subscribers, nothing waiting, the calling thread as the main thread.
    static void Reset();

private:
    friend class ::engine::Log;
    // The subscribers' half of a message; engine::Log writes the sink's half itself.
    static void Publish(LogType type, std::string_view condition, std::string_view stack);
};

}  // namespace engine
