// The log viewer's capture from several threads (hence "Thread": these also run under
// ThreadSanitizer).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "debug/LogViewerWindow.h"
#include "engine/Log.h"
#include "engine/LogHub.h"

namespace {

using GameFramework::LogViewerWindow;

// Swaps the process-wide log sink for one that discards its lines, so thousands of messages are
// not printed. The destructor restores it even when an assertion leaves the test early.
struct QuietSink {
    QuietSink() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~QuietSink() { engine::Log::ResetSink(); }
};

TEST(LogViewerWindowThreadTest, EveryThreadsMessagesArePresentInTheirOrderAfterOneDrain) {
    constexpr int kThreads = 4;
    constexpr int kMessages = 1000;
    QuietSink quiet;
    LogViewerWindow window;
    window.Initialize({});
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kMessages; ++i) {
                // The text carries thread and index, such as "2:17", so the order can be checked
                // after the drain.
                engine::LogHub::Log(i % 3 == 0 ? engine::LogType::Warning : engine::LogType::Log,
                                    std::to_string(t) + ":" + std::to_string(i), "at Worker()");
            }
        });
    }
    // The main thread drains while they log.
    window.OnUpdate(0.02f, 0.02f);
    // All threads must have finished before the last drain, or messages could still arrive after
    // it.
    for (std::thread& t : threads) {
        t.join();
    }
    window.OnUpdate(0.02f, 0.02f);

    ASSERT_EQ(window.logs.size(), static_cast<std::size_t>(kThreads * kMessages));
    // Threads may interleave in any way, but within one thread the indexes must rise by one from
    // 0. A lost, repeated or swapped message breaks the match with the next expected index.
    std::vector<int> next(kThreads, 0);
    for (const auto& log : window.logs) {
        const std::string& text = log->Condition();
        const int thread = std::stoi(text.substr(0, text.find(':')));
        const int index = std::stoi(text.substr(text.find(':') + 1));
        ASSERT_EQ(index, next[static_cast<std::size_t>(thread)]) << text;
        ++next[static_cast<std::size_t>(thread)];
    }
    // Of the indexes 0 to 999, those divisible by 3 are 0, 3 up to 999, which makes 334 warnings
    // and 666 plain messages per thread.
    EXPECT_EQ(window.numOfLogsWarning, kThreads * 334);
    EXPECT_EQ(window.numOfLogs, kThreads * 666);
    EXPECT_EQ(window.DroppedThreadedLogCount(), 0u);
}

TEST(LogViewerWindowThreadTest, AFloodWhileThePageIsNotUpdatedStopsAtTheCapAndIsAnnounced) {
    QuietSink quiet;
    LogViewerWindow window;
    window.maxSize = 0.05f;  // about 52 KB of queued messages
    window.Initialize({});
    const std::string text(100, 'f');
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The text is captured by reference, which holds because the threads are joined before it
        // goes out of scope.
        threads.emplace_back([&text] {
            for (int i = 0; i < 1000; ++i) {
                engine::LogHub::Log(engine::LogType::Log, text);
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // 52428 / 212 = 247 messages fit, so 3753 of the 4000 are dropped and counted.
    const std::size_t queued = window.ThreadedLogCount();
    // 212 bytes each by the queue's estimate.
    EXPECT_EQ(queued, static_cast<std::size_t>(0.05 * 1024 * 1024) / 212);
    EXPECT_EQ(window.DroppedThreadedLogCount(), 4000u - queued);

    // Raised before the drain so that the queued messages do not run into the same cap again as
    // list entries.
    window.maxSize = 20;
    window.OnUpdate(0.02f, 0.02f);
    // The extra entry is the notice of the dropped messages, added after the queued ones. The
    // drain also sets both counters back to zero.
    ASSERT_EQ(window.logs.size(), queued + 1);
    EXPECT_EQ(window.logs.back()->Condition(), "LogViewerWindow: " + std::to_string(4000 - queued) +
                                                   " messages were dropped, the capture queue was full");
    EXPECT_EQ(window.ThreadedLogCount(), 0u);
    EXPECT_EQ(window.DroppedThreadedLogCount(), 0u);
}

}  // namespace
