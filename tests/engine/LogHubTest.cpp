// The log hub on the main thread: what reaches its subscribers, re-entrant logging, unsubscribing.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/LogHub.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::LogHub;
using engine::LogType;

namespace {

// One delivered message. The defaulted equality lets a test compare whole vectors, so a wrong
// text, stack, type or order fails one check.
struct Seen {
    std::string condition;
    std::string stack;
    LogType type;
    bool operator==(const Seen&) const = default;
};

}  // namespace

// No harness and no explicit delivery appear here: a message logged on the test's own thread has
// reached both kinds of subscriber by the time the logging call returns.
TEST(LogHubTest, EngineLinesAndHubMessagesReachBothKindsOfSubscribersAndTheSink) {
    testing_support::LogCapture capture;
    std::vector<Seen> threaded;
    std::vector<Seen> main;
    // The subscription lasts as long as the returned object. It is declared after the vectors it
    // fills, so it ends before they are destroyed.
    auto a = LogHub::SubscribeThreaded([&](const std::string& c, const std::string& s, LogType t) {
        threaded.push_back({c, s, t});
    });
    auto b = LogHub::SubscribeMainThread([&](const std::string& c, const std::string& s, LogType t) {
        main.push_back({c, s, t});
    });

    engine::Log::Info("info");
    engine::Log::Warning("warn");
    engine::Log::Error("err");
    LogHub::Log(LogType::Assert, "assert", "at Foo()");
    LogHub::Log(LogType::Exception, "boom", "at Bar()");

    // Lines from the engine log arrive with an empty stack, while direct hub messages keep the
    // stack they were given.
    const std::vector<Seen> expected{{"info", "", LogType::Log},
                                     {"warn", "", LogType::Warning},
                                     {"err", "", LogType::Error},
                                     {"assert", "at Foo()", LogType::Assert},
                                     {"boom", "at Bar()", LogType::Exception}};
    EXPECT_EQ(threaded, expected);
    EXPECT_EQ(main, expected);
    // The sink sees hub messages too, asserts and exceptions as errors.
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error), (std::vector<std::string>{"err", "assert", "boom"}));
}

TEST(LogHubTest, OtherThreadsReachMainSubscribersOnlyDuringTheFrame) {
    testing_support::Harness h;
    std::vector<std::string> main;
    std::thread::id mainCalledOn;
    std::thread::id threadedCalledOn;
    // This callback writes plain locals without a lock, which holds because it runs on the test's
    // thread during the step below.
    auto a = LogHub::SubscribeMainThread([&](const std::string& c, const std::string&, LogType) {
        main.push_back(c);
        mainCalledOn = std::this_thread::get_id();
    });
    auto b = LogHub::SubscribeThreaded([&](const std::string&, const std::string&, LogType) {
        threadedCalledOn = std::this_thread::get_id();
    });

    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        engine::Log::Info("one");
        engine::Log::Info("two");
    });
    // Joining first makes the worker's writes to the plain thread ids visible to the checks.
    t.join();
    EXPECT_EQ(threadedCalledOn, worker);
    EXPECT_TRUE(main.empty());
    // Two messages wait for the main thread although the threaded subscriber has already had both.
    EXPECT_EQ(LogHub::PendingCount(), 2u);

    h.Step();
    EXPECT_EQ(main, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(mainCalledOn, std::this_thread::get_id());
    EXPECT_EQ(LogHub::PendingCount(), 0u);
}

TEST(LogHubTest, ASubscriberMayLogAndUnsubscribeFromItsOwnCall) {
    std::vector<std::string> main;
    LogHub::Subscription self;
    // The lambda captures the subscription by reference, so it has to be declared beforehand and
    // assigned here for the callback to end it from inside.
    self = LogHub::SubscribeMainThread([&](const std::string& c, const std::string&, LogType) {
        main.push_back(c);
        if (c == "first") {
            // Delivered after the message being handled, not inside it.
            engine::Log::Info("from the callback");
            // Still one entry: the nested message waits until this call returns.
            EXPECT_EQ(main.size(), 1u);
        }
        if (c == "from the callback") {
            self.Reset();
        }
    });
    int threadedCalls = 0;
    auto threaded = LogHub::SubscribeThreaded([&](const std::string& c, const std::string&, LogType) {
        ++threadedCalls;
        if (c == "first") {
            engine::Log::Info("threaded echo");
        }
    });

    engine::Log::Info("first");
    engine::Log::Info("after");

    // In logging order: the threaded subscriber's echo was logged before the main one's.
    EXPECT_EQ(main, (std::vector<std::string>{"first", "threaded echo", "from the callback"}));
    // The threaded subscriber hears "first", its own echo, "from the callback" and "after", which
    // makes four. The main one ended itself at its third message, so "after" does not reach it.
    EXPECT_EQ(threadedCalls, 4);
    EXPECT_FALSE(self.Active());
}

TEST(LogHubTest, AFloodFromOtherThreadsIsCappedWhileTheMainThreadDoesNotDeliver) {
    int delivered = 0;
    auto a =
        LogHub::SubscribeMainThread([&](const std::string&, const std::string&, LogType) { ++delivered; });
    // The flood has to come from another thread, since messages logged on the main thread would be
    // delivered at once and not pile up.
    std::thread t([] {
        for (std::size_t i = 0; i < LogHub::kMaxPending + 5; ++i) {
            LogHub::Log(LogType::Log, "x");
        }
    });
    t.join();
    EXPECT_EQ(LogHub::PendingCount(), LogHub::kMaxPending);
    // With five messages more than the queue holds, five are counted as dropped and exactly the
    // cap is delivered afterwards.
    EXPECT_EQ(LogHub::DroppedCount(), 5u);
    LogHub::DeliverPending();
    EXPECT_EQ(delivered, static_cast<int>(LogHub::kMaxPending));
}

TEST(LogHubTest, NoMainSubscriberQueuesNothingAndAnEndedSubscriptionIsNotCalled) {
    int calls = 0;
    {
        // The subscription ends at the closing brace, so the later messages leave the count at 1.
        auto a = LogHub::SubscribeThreaded([&](const std::string&, const std::string&, LogType) { ++calls; });
        engine::Log::Info("seen");
    }
    std::thread t([] { engine::Log::Info("from a worker"); });
    t.join();
    engine::Log::Info("unseen");
    EXPECT_EQ(calls, 1);
    // The worker's message found no main-thread subscriber, so it was not kept for a later one.
    EXPECT_EQ(LogHub::PendingCount(), 0u);
}
