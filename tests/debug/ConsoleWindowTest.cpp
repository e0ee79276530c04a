// The console window: its bounded list of pooled nodes, selection, line texts, switches, copy.
#include "debug/ConsoleWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/Clipboard.h"
#include "engine/Log.h"
#include "engine/LogHub.h"
#include "engine/PreferenceStore.h"
#include "framework/core/ReferencePool.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogType;
using GameFramework::ConsoleWindow;
using GameFramework::LogNode;
using GameFramework::ReferencePool;
using GameFramework::ReferencePoolInfo;

// Looks up the pool's counters for LogNode by type. The result is a copy taken at the time of the
// call, so the tests call it again after each change; a pool that has no entry for LogNode yields
// a record typed void.
ReferencePoolInfo NodePool() {
    for (const ReferencePoolInfo& info : ReferencePool::GetAllReferencePoolInfos()) {
        if (info.Type == std::type_index(typeid(LogNode))) {
            return info;
        }
    }
    return ReferencePoolInfo{typeid(void)};
}

// The harness is declared first, so it is built before the log capture and the window and
// destroyed after them.
class ConsoleWindowTest : public ::testing::Test {
protected:
    void SetUp() override { window.Initialize({}); }

    testing_support::Harness harness;
    testing_support::LogCapture log;
    ConsoleWindow window;
};

TEST_F(ConsoleWindowTest, TheHundredAndFirstMessageDropsTheOldestAndItsNodeGoesBackToThePool) {
    // Exactly fills the window's default limit: 100 nodes acquired and none released yet.
    for (int i = 0; i < 100; ++i) {
        engine::Log::Info("m" + std::to_string(i));
    }
    EXPECT_EQ(window.Nodes().size(), 100u);
    EXPECT_EQ(NodePool().AcquireReferenceCount, 100);
    EXPECT_EQ(NodePool().ReleaseReferenceCount, 0);
    // Held past the drop, so that the test can still look into the node after the window has let
    // it go.
    const std::shared_ptr<LogNode> oldest = window.Nodes().front();

    engine::Log::Warning("m100");
    ASSERT_EQ(window.Nodes().size(), 100u);
    EXPECT_EQ(window.Nodes().front()->LogMessage(), "m1");
    EXPECT_EQ(window.Nodes().back()->LogMessage(), "m100");
    EXPECT_EQ(NodePool().ReleaseReferenceCount, 1);
    EXPECT_EQ(NodePool().UsingReferenceCount, 100);
    EXPECT_EQ(oldest->LogMessage(), "");  // cleared by the pool
    window.RefreshCount();
    // Of the 100 info messages m0 is gone, which leaves 99 beside the one warning.
    EXPECT_EQ(window.InfoCount(), 99);
    EXPECT_EQ(window.WarningCount(), 1);

    // Once full, a steady stream reuses the released nodes.
    engine::Log::Info("m101");
    // 102 acquisitions are the first 100, m100 and m101. The one unused node shows that a new node
    // is taken before the oldest is released: m100 needed a 101st node and gave back that of m0,
    // then m101 reused that one and gave back that of m1.
    EXPECT_EQ(NodePool().AcquireReferenceCount, 102);
    EXPECT_EQ(NodePool().UsingReferenceCount, 100);
    EXPECT_EQ(NodePool().UnusedReferenceCount, 1);
}

TEST_F(ConsoleWindowTest, ClearHandsEveryNodeBackAndForgetsTheSelection) {
    for (int i = 0; i < 5; ++i) {
        engine::Log::Info("m" + std::to_string(i));
    }
    // Selects m2, so that Clear has a selection to forget as well as nodes to release.
    window.ClickLine(window.Nodes()[2]);
    window.Clear();
    EXPECT_TRUE(window.Nodes().empty());
    EXPECT_EQ(window.SelectedNode(), nullptr);
    EXPECT_EQ(NodePool().ReleaseReferenceCount, 5);
    EXPECT_EQ(NodePool().UsingReferenceCount, 0);
    EXPECT_EQ(NodePool().UnusedReferenceCount, 5);
}

TEST_F(ConsoleWindowTest, ANodeDroppedAtTheLineLimitClearsTheSelectionThatPointsAtIt) {
    window.MaxLine(3);
    engine::Log::Info("a");
    engine::Log::Info("b");
    window.ClickLine(window.Nodes()[0]);
    ASSERT_EQ(window.SelectedNode()->LogMessage(), "a");
    // The third line only reaches the limit of 3, so the selected "a" is still held.
    engine::Log::Info("c");
    EXPECT_EQ(window.SelectedNode()->LogMessage(), "a");
    // The fourth line pushes out "a". The selection must go with it, as the node returns to the
    // pool and may be refilled with another message.
    engine::Log::Info("d");
    EXPECT_EQ(window.SelectedNode(), nullptr);
    EXPECT_TRUE(window.SelectedTitle().empty());
    window.CopySelected();
    EXPECT_EQ(engine::Clipboard::Text(), "");
}

TEST_F(ConsoleWindowTest, LineTextsAndColoursByType) {
    engine::LogHub::Log(LogType::Log, "info line");
    engine::LogHub::Log(LogType::Warning, "warn line");
    engine::LogHub::Log(LogType::Assert, "assert line");
    engine::LogHub::Log(LogType::Exception, "fatal line");
    const auto& nodes = window.Nodes();
    ASSERT_EQ(nodes.size(), 4u);
    // The frame number varies in length, so the expected prefix is built from the node's own
    // count.
    const std::string frame = "[" + std::to_string(nodes[0]->LogFrameCount()) + "] ";
    const std::string info = window.GetLogString(*nodes[0]);
    EXPECT_EQ(info.find("<color"), std::string::npos);
    EXPECT_EQ(info.substr(0, 1), "[");
    // The clock time differs from run to run, so only the length is compared: 14 characters of
    // time, the frame prefix and 9 of message, which is 27 for a one-digit frame.
    EXPECT_EQ(info.size(),
              std::string("[00:00:00.000]").size() + frame.size() + std::string("info line").size());
    // 17 is the length of the opening colour tag, which precedes the time.
    EXPECT_EQ(window.GetLogString(*nodes[1]).substr(0, 17), "<color=#ffeb04ff>");
    // An assertion is kept as an error: the error colour, the error count.
    EXPECT_EQ(nodes[2]->LogType(), LogType::Error);
    EXPECT_EQ(window.GetLogString(*nodes[2]).substr(0, 17), "<color=#ff0000ff>");
    EXPECT_EQ(window.GetLogString(*nodes[3]).substr(0, 17), "<color=#b23333ff>");
    EXPECT_TRUE(window.GetLogString(*nodes[3]).ends_with("fatal line</color>"));
    window.RefreshCount();
    EXPECT_EQ(window.InfoCount(), 1);
    EXPECT_EQ(window.WarningCount(), 1);
    EXPECT_EQ(window.ErrorCount(), 1);
    EXPECT_EQ(window.FatalCount(), 1);
    // A filter hides its own type only: warnings are no longer listed while errors still are.
    window.WarningFilter(false);
    EXPECT_FALSE(window.IsListed(LogType::Warning));
    EXPECT_TRUE(window.IsListed(LogType::Error));
}

TEST_F(ConsoleWindowTest, SelectingCopyingAndDeselecting) {
    engine::LogHub::Log(LogType::Error, "broken", "at A()");
    const auto node = window.Nodes()[0];
    // Scrolled down beforehand, so that the check after the click shows that a new selection
    // starts its stack text at the top.
    window.m_StackScrollPosition = {0, 40};
    window.ClickLine(node);
    EXPECT_EQ(window.SelectedNode(), node);
    EXPECT_EQ(window.m_StackScrollPosition.y, 0.0f);
    EXPECT_EQ(window.SelectedTitle(), "<color=#ff0000ff><b>broken</b></color>");
    window.CopySelected();
    // The copy has the message, a blank line and the stack text, without the colour and bold tags
    // of the title.
    EXPECT_EQ(engine::Clipboard::Text(), "broken\n\nat A()");
    // A second click on the selected line deselects it.
    window.ClickLine(node);
    EXPECT_EQ(window.SelectedNode(), nullptr);
}

TEST_F(ConsoleWindowTest, SwitchesAreWrittenInTheUpdateAfterTheyChangeAndReadAtStart) {
    using engine::PreferenceStore;
    // An update without a changed switch writes no key.
    window.OnUpdate(0, 0);
    EXPECT_FALSE(PreferenceStore::HasKey(ConsoleWindow::kWarningFilterKey));
    window.WarningFilter(false);
    window.OnUpdate(0, 0);
    // The fallback -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PreferenceStore::GetInt(ConsoleWindow::kWarningFilterKey, -1), 0);
    window.WarningFilter(true);
    window.OnUpdate(0, 0);
    EXPECT_EQ(PreferenceStore::GetInt(ConsoleWindow::kWarningFilterKey, -1), 1);

    // Stored before the second window is initialized, since that is when it reads its switches.
    // The 7 is neither 0 nor 1: it reads as off, and it would be replaced by 0 if the update wrote
    // the switch back.
    PreferenceStore::SetInt(ConsoleWindow::kLockScrollKey, 0);
    PreferenceStore::SetInt(ConsoleWindow::kFatalFilterKey, 7);
    ConsoleWindow other;
    other.Initialize({});
    EXPECT_FALSE(other.LockScroll());
    EXPECT_FALSE(other.FatalFilter());
    EXPECT_TRUE(other.InfoFilter());
    other.OnUpdate(0, 0);
    EXPECT_EQ(PreferenceStore::GetInt(ConsoleWindow::kFatalFilterKey, -1), 7);  // unchanged: not rewritten
}

TEST_F(ConsoleWindowTest, RecentLogsAndTheirFaults) {
    engine::Log::Info("a");
    engine::Log::Info("b");
    engine::Log::Info("c");
    // Starts with a null entry, so that a size of 3 shows the list is replaced and not appended
    // to.
    std::vector<std::shared_ptr<LogNode>> results{nullptr};
    ASSERT_TRUE(window.GetRecentLogs(&results, 5));
    EXPECT_EQ(results.size(), 3u);
    // A count below the number of lines takes the newest ones, still oldest first: "b", then "c".
    ASSERT_TRUE(window.GetRecentLogs(&results, 2));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->LogMessage(), "b");
    EXPECT_TRUE(window.GetRecentLogs(&results));
    EXPECT_EQ(results.size(), 3u);
    // A zero count and a null list are both refused with a line, and the earlier three results
    // stay as they were.
    EXPECT_FALSE(window.GetRecentLogs(&results, 0));
    EXPECT_FALSE(window.GetRecentLogs(nullptr));
    EXPECT_TRUE(log.Contains("Count is invalid."));
    EXPECT_TRUE(log.Contains("Results is invalid."));
    EXPECT_EQ(results.size(), 3u);
}

TEST_F(ConsoleWindowTest, OnlyTheMainThreadDeliversAndShutdownEndsTheSubscription) {
    std::thread worker([] { engine::LogHub::Log(LogType::Log, "from a worker"); });
    // Joined first, so that the message has certainly been logged when the empty list is checked.
    worker.join();
    EXPECT_TRUE(window.Nodes().empty());
    // The worker's message waits until the main thread steps, and only then reaches the window.
    harness.Step();
    ASSERT_EQ(window.Nodes().size(), 1u);
    // Shutdown both empties the list and ends the subscription; the later message shows the
    // second.
    window.Shutdown();
    EXPECT_TRUE(window.Nodes().empty());
    engine::Log::Info("after");
    EXPECT_TRUE(window.Nodes().empty());
}

}  // namespace
