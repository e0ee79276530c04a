// The log hub with several logging threads (hence "Thread": these also run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/LogHub.h"

using engine::LogHub;
using engine::LogType;

namespace {

// The engine log's sink, quiet and safe from any thread, for as long as it lives.
struct QuietSink {
    // Replaces the sink with one that discards its lines, so thousands of messages from several
    // threads neither flood the output nor share state.
    QuietSink() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    // Puts the sink back, so later tests in the process do not inherit the silent one.
    ~QuietSink() { engine::Log::ResetSink(); }
};

}  // namespace

// Each message carries its index as the text and its thread's number as the stack. The receiver
// sorts by thread and expects 0 to 499 in each list; order between threads is left open.
TEST(LogHubThreadTest, EveryThreadsMessagesReachTheMainThreadInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kMessages = 500;
    QuietSink quiet;
    std::vector<std::vector<int>> seen(kThreads);
    std::mutex threadedMutex;
    int threadedCount = 0;
    // This list needs no lock because delivery happens on the main thread. The threaded callback
    // below runs on four threads at once and guards its counter.
    auto main = LogHub::SubscribeMainThread([&](const std::string& c, const std::string& s, LogType) {
        seen[static_cast<std::size_t>(std::stoi(s))].push_back(std::stoi(c));
    });
    auto threaded = LogHub::SubscribeThreaded([&](const std::string&, const std::string&, LogType) {
        std::lock_guard lock(threadedMutex);
        ++threadedCount;
    });

    std::atomic<int> doneThreads = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &doneThreads] {
            for (int i = 0; i < kMessages; ++i) {
                LogHub::Log(LogType::Log, std::to_string(i), std::to_string(t));
            }
            ++doneThreads;
        });
    }
    // The main thread delivers while they log.
    while (doneThreads < kThreads) {
        LogHub::DeliverPending();
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // The last thread may log and finish after the loop's final delivery, so one more is needed
    // once all have joined.
    LogHub::DeliverPending();

    EXPECT_EQ(threadedCount, kThreads * kMessages);
    for (int t = 0; t < kThreads; ++t) {
        // An assertion, not an expectation, because the loop below indexes up to this size.
        ASSERT_EQ(seen[static_cast<std::size_t>(t)].size(), static_cast<std::size_t>(kMessages)) << t;
        for (int i = 0; i < kMessages; ++i) {
            EXPECT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], i);
        }
    }
}

TEST(LogHubThreadTest, UnsubscribeWaitsForACallUnderWayOnAnotherThread) {
    QuietSink quiet;
    std::atomic<bool> inside = false;
    std::atomic<bool> release = false;
    std::atomic<bool> finished = false;
    LogHub::Subscription subscription =
        LogHub::SubscribeThreaded([&](const std::string&, const std::string&, LogType) {
            inside = true;
            // Holds the call open until released, so the reset below is certain to meet it under
            // way.
            while (!release) {
                std::this_thread::yield();
            }
            finished = true;
        });
    std::thread worker([] { LogHub::Log(LogType::Log, "slow"); });
    while (!inside) {
        std::this_thread::yield();
    }
    // The release must come from a third thread, as the main one is blocked in the reset. The
    // pause gives a reset that does not wait time to return early and fail the check.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    subscription.Reset();
    // The call had ended before Unsubscribe returned.
    EXPECT_TRUE(finished);
    worker.join();
    releaser.join();
}
