// The log viewer's data: collapse and counts, the filter, the memory cap, the save file, settings.
#include "debug/LogViewerWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "framework/core/CLog.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::LogViewerWindow;
using Type = LogViewerWindow::_LogType;

// Members are destroyed in reverse order, so the window goes first, while the log capture, the
// temporary folder and the harness are still alive.
class LogViewerWindowTest : public ::testing::Test {
protected:
    // The viewer's save file and the preference store share one folder, so each test begins with
    // its own empty pair. The folder itself is created here, before either of them is pointed at
    // it.
    void SetUp() override {
        std::filesystem::create_directories(temp.File("persistent"));
        engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), temp.File("stream"));
        engine::PreferenceStore::SetFolder(temp.File("persistent"));
    }
    // Kept apart from SetUp because Initialize reads the settings: a test that seeds preferences
    // or changes the device folders must do so before calling this.
    void Start() { window.Initialize({}); }

    testing_support::Harness harness;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    LogViewerWindow window;
};

// Opened in binary so that line ends are compared byte for byte. A file that can't be opened
// yields an empty string, which then fails the comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two messages are the same row only if both condition and stack trace match. The nine cases give
// six rows: same/A three times, same/B, careful, broken, asserted, and thrown twice.
TEST_F(LogViewerWindowTest, CollapseAndCountsByTypeGroup) {
    Start();
    window.collapse = true;
    struct Case {
        std::string condition;
        std::string stack;
        Type type;
    };
    const std::vector<Case> cases{
        {"same", "at A", Type::Log},         {"same", "at A", Type::Log},
        {"same", "at A", Type::Log},         {"same", "at B", Type::Log},
        {"careful", "", Type::Warning},      {"broken", "", Type::Error},
        {"asserted", "", Type::Assert},      {"thrown", "at C", Type::Exception},
        {"thrown", "at C", Type::Exception},
    };
    for (const Case& c : cases) {
        window.AddLog(c.condition, c.stack, c.type);
    }
    EXPECT_EQ(window.logs.size(), 9u);
    ASSERT_EQ(window.collapsedLogs.size(), 6u);
    // Rows keep the order of first arrival, so index 0 is same/A with its three messages and index
    // 5 is thrown with its two.
    EXPECT_EQ(window.collapsedLogs[0]->count, 3);
    EXPECT_EQ(window.collapsedLogs[1]->count, 1);  // another stack trace: a row of its own
    EXPECT_EQ(window.collapsedLogs[5]->count, 2);
    // The total is kept on the first message of a row only. Index 0 carries 3 and index 7 carries
    // 2, while the repeats at 1, 2 and 8 stay at 1.
    for (std::size_t i = 0; i < window.logs.size(); ++i) {
        EXPECT_EQ(window.logs[i]->count, i == 0 ? 3 : (i == 7 ? 2 : 1)) << i;
    }
    // Asserts and exceptions count as errors.
    EXPECT_EQ(window.numOfLogs, 4);
    // The plain total counts repeats: broken, asserted and two of thrown make four errors. The
    // collapsed total counts rows, so thrown adds one and the errors come to three.
    EXPECT_EQ(window.numOfLogsWarning, 1);
    EXPECT_EQ(window.numOfLogsError, 4);
    EXPECT_EQ(window.numOfCollapsedLogs, 2);
    EXPECT_EQ(window.numOfCollapsedLogsWarning, 1);
    EXPECT_EQ(window.numOfCollapsedLogsError, 3);
    // Shown while collapsing: only the first of each pair.
    EXPECT_EQ(window.currentLog.size(), 6u);
    // Interned: equal texts share one instance.
    EXPECT_EQ(window.logs[0]->condition.get(), window.logs[3]->condition.get());

    // Changing a switch directly does not touch the shown list; calculateCurrentLog has to rebuild
    // it. Without the three error rows, same/A, same/B and careful remain.
    window.showError = false;
    window.calculateCurrentLog();
    EXPECT_EQ(window.currentLog.size(), 3u);
    // With collapsing off and errors back on, the list is rebuilt from all the messages, repeats
    // included.
    window.collapse = false;
    window.showError = true;
    window.calculateCurrentLog();
    EXPECT_EQ(window.currentLog.size(), 9u);
}

TEST_F(LogViewerWindowTest, TheFilterIgnoresCaseAndLooksOnlyAtTheCondition) {
    Start();
    window.AddLog("Player DIED", "", Type::Log);
    // Has the searched word in its stack trace only, so it must not match.
    window.AddLog("coins", "died in stack", Type::Log);
    window.AddLog("player died again", "", Type::Error);
    window.filterText = "Died";
    window.calculateCurrentLog();
    ASSERT_EQ(window.currentLog.size(), 2u);
    EXPECT_EQ(window.currentLog[0]->Condition(), "Player DIED");
    EXPECT_EQ(window.currentLog[1]->Condition(), "player died again");
    // AddLog applies the current filter itself: this message joins the shown list at once and the
    // next one does not, with no rebuild between them. Two shown messages become three.
    window.AddLog("still DiEd", "", Type::Warning);
    window.AddLog("other", "", Type::Warning);
    EXPECT_EQ(window.currentLog.size(), 3u);
    // An empty filter lets everything through, here all five messages.
    window.filterText.clear();
    window.calculateCurrentLog();
    EXPECT_EQ(window.currentLog.size(), 5u);
}

TEST_F(LogViewerWindowTest, TheMessageCrossingTheMemoryCapClearsEverythingAndIsAnnounced) {
    Start();
    // 12 bytes, plus two per text unit and a pointer for each new text, plus 13 per sample.
    const std::string text(1000, 'x');
    window.maxSize = 0.05f;  // about 52 KB: a dozen of these messages
    int kept = 0;
    // Each message that is kept raises both numbers together. The one that crosses the cap empties
    // the list while kept still goes up, and the mismatch ends the loop.
    while (window.logs.size() == static_cast<std::size_t>(kept)) {
        // The number at the end makes each text new. A repeated text would share the stored
        // instance and use less of the cap.
        window.AddLog(text + std::to_string(kept), "", Type::Warning);
        ++kept;
        // Stops the test if the cap is never applied; the loop would otherwise run without end.
        ASSERT_LT(kept, 100);
    }
    // The last one crossed the limit and was dropped with everything before it.
    EXPECT_TRUE(window.logs.empty());
    EXPECT_TRUE(window.collapsedLogs.empty());
    EXPECT_TRUE(window.currentLog.empty());
    EXPECT_TRUE(window.samples.empty());
    EXPECT_EQ(window.numOfLogsWarning, 0);
    EXPECT_EQ(window.numOfCollapsedLogsWarning, 0);
    EXPECT_EQ(window.TotalMemUsage(), 0.0f);
    // Rules out a clear that comes far too early. The count includes the message that was dropped.
    EXPECT_GT(kept, 10);
    EXPECT_TRUE(log.Contains("Memory Usage Reach0.05 mb So It is Cleared"));

    // The announcement is captured like any other message and added at the next drain.
    window.OnUpdate(0.02f, 0.02f);
    ASSERT_EQ(window.logs.size(), 1u);
    EXPECT_EQ(window.logs[0]->Condition(), "Memory Usage Reach0.05 mb So It is Cleared");
    EXPECT_EQ(window.logs[0]->logType, Type::Log);
}

TEST_F(LogViewerWindowTest, TheDefaultCapIsTwentyMegabytes) {
    Start();
    // A new text counts twice: as the stored instance and as the message's own size.
    window.AddLog(std::string(4 * 1024 * 1024, 'a'), "", Type::Log);
    // 4 Mi characters at two bytes each are 8 MB, and counting them twice gives the 16 MB expected
    // below, still under the cap.
    EXPECT_EQ(window.logs.size(), 1u);
    EXPECT_NEAR(window.TotalMemUsage(), 16.0f, 0.01f);
    // Adds 2 Mi x 2 x 2 = 8 MB, which would bring the total to 24 MB and so clears the list.
    window.AddLog(std::string(2 * 1024 * 1024, 'b'), "", Type::Log);
    EXPECT_TRUE(window.logs.empty());
    EXPECT_TRUE(log.Contains("Memory Usage Reach20 mb So It is Cleared"));
}

// A record is the type name, the condition and the stack trace, each followed by a line end. An
// empty stack trace therefore leaves an empty line, and one of several lines is written as it
// stands. Collapsing has no effect on the file: the three equal messages are written three times.
TEST_F(LogViewerWindowTest, TheSaveFileHoldsEveryMessageInArrivalOrder) {
    Start();
    window.collapse = true;
    window.AddLog("same", "at A()", Type::Log);
    window.AddLog("same", "at A()", Type::Log);
    window.AddLog("same", "at A()", Type::Log);
    window.AddLog("bad", "", Type::Assert);
    window.AddLog("下一关", "at B()\nat C()", Type::Exception);
    ASSERT_TRUE(window.SaveLogsToDevice());
    const std::string path = temp.File("persistent") + "/logs.txt";
    EXPECT_TRUE(log.Contains("Saving logs to " + path));
    EXPECT_EQ(ReadFile(path),
              "Log\nsame\nat A()\n"
              "Log\nsame\nat A()\n"
              "Log\nsame\nat A()\n"
              "Assert\nbad\n\n"
              "Exception\n下一关\nat B()\nat C()\n");

    // Written over, and the announcement is never in it.
    window.clear();
    // The first save's announcement is still queued. This update moves it into the list and the
    // clear after it removes it, so that the second file can hold just the one new message.
    window.OnUpdate(0.02f, 0.02f);
    window.clear();
    window.AddLog("only", "", Type::Warning);
    ASSERT_TRUE(window.SaveLogsToDevice());
    EXPECT_EQ(ReadFile(path), "Warning\nonly\n\n");
}

TEST_F(LogViewerWindowTest, NoPersistentFolderRefusesToSave) {
    // Replaces the folders from SetUp, and has to come before Start.
    engine::Device::SetFolders("", "", "");
    Start();
    window.AddLog("x", "", Type::Log);
    EXPECT_FALSE(window.SaveLogsToDevice());
    // An empty folder joined with the file name would point at the root of the file system, so the
    // refusal must come before any file is opened.
    EXPECT_FALSE(std::filesystem::exists("/logs.txt"));
}

TEST_F(LogViewerWindowTest, SettingsAreReadAtStartAndWrittenAtShutdown) {
    using engine::PreferenceStore;
    const auto key = [](std::string_view name) {
        return std::string(LogViewerWindow::kSettingPrefix) + std::string(name);
    };
    // Seeded before Start, since that is when the viewer reads them. The show switches for errors
    // and time and the save button are left unset, to check their defaults: on, off and on.
    PreferenceStore::SetInt(key("collapse"), 1);
    PreferenceStore::SetInt(key("showLog"), 0);
    PreferenceStore::SetInt(key("showWarning"), 2);  // only 1 reads as true
    PreferenceStore::SetInt(key("showCopyButton"), 0);
    PreferenceStore::SetInt(key("currentView"), 4);
    PreferenceStore::SetString(key("filterText"), "abc");
    Start();
    EXPECT_TRUE(window.collapse);
    EXPECT_FALSE(window.showLog);
    EXPECT_FALSE(window.showWarning);
    EXPECT_TRUE(window.showError);
    EXPECT_FALSE(window.showCopyButton);
    EXPECT_TRUE(window.showSaveButton);
    EXPECT_FALSE(window.showTime);
    EXPECT_EQ(window.currentView, LogViewerWindow::ReportView::GameCustom);
    EXPECT_EQ(window.filterText, "abc");

    // Entering the page is what makes the stored "show" value 1.
    window.OnEnter();
    window.collapse = false;
    window.showCopyButton = true;
    window.showTime = true;
    // Both sides are equal because the size is stored as one number.
    window.size = {30, 30};
    window.Shutdown();
    EXPECT_EQ(PreferenceStore::GetInt(key("show"), -1), 1);
    EXPECT_EQ(PreferenceStore::GetInt(key("showTime"), -1), 1);
    // The 2 seeded above was read as false, so it comes back as 0.
    EXPECT_EQ(PreferenceStore::GetInt(key("showWarning"), -1), 0);
    EXPECT_EQ(PreferenceStore::GetFloat(key("size"), -1), 30.0f);
    // Never written: the collapse switch and the copy and save buttons.
    EXPECT_EQ(PreferenceStore::GetInt(key("collapse"), -1), 1);
    EXPECT_EQ(PreferenceStore::GetInt(key("showCopyButton"), -1), 0);
    EXPECT_FALSE(PreferenceStore::HasKey(key("showSaveButton")));
    // Saved to the file.
    PreferenceStore::Reset();
    // The store is emptied and pointed at the folder again, so the value checked next has to come
    // from disk and not from memory.
    PreferenceStore::SetFolder(temp.File("persistent"));
    EXPECT_EQ(PreferenceStore::GetInt(key("showTime"), -1), 1);
}

TEST_F(LogViewerWindowTest, SwitchingCollapseScrollsToTheSelectedMessageOrItsRepresentative) {
    Start();
    for (int i = 0; i < 5; ++i) {
        window.AddLog("row " + std::to_string(i), "", Type::Log);
    }
    // Repeats the message at index 1 and becomes index 5 of the full list.
    window.AddLog("row 1", "", Type::Log);
    window.selectedLog = window.logs[5];
    window.scrollPosition.y = 0;
    window.collapse = true;
    window.calculateCurrentLog();
    // Not in the collapsed list itself: its representative, row 1, is.
    EXPECT_FLOAT_EQ(window.scrollPosition.y, window.size.y * 1);
    // The full list contains the selected message itself, so the position moves from one row
    // height to five.
    window.collapse = false;
    window.calculateCurrentLog();
    EXPECT_FLOAT_EQ(window.scrollPosition.y, window.size.y * 5);
}

TEST_F(LogViewerWindowTest, SamplesFollowEachMessage) {
    Start();
    // The probe reports bytes and the sample holds megabytes, so 3 x 1024 x 1024 reads as 3.0.
    window.memoryProbe = [] {
        return std::size_t{3} * 1024 * 1024;
    };
    window.OnUpdate(0.02f, 0.02f);
    window.AddLog("x", "", Type::Log);
    ASSERT_EQ(window.samples.size(), 1u);
    // A message refers to its sample by index in the sample list.
    EXPECT_EQ(window.logs[0]->sampleId, 0);
    EXPECT_FLOAT_EQ(window.samples[0].memory, 3.0f);
    EXPECT_EQ(window.samples[0].fpsText, "0.000");
    LogViewerWindow::Sample none;
    none.loadedScene = 255;
    EXPECT_EQ(none.GetSceneName(), "AssetBundleScene");
    // One sample at 13 bytes, expressed in megabytes. The sample built by hand above is not in the
    // list and adds nothing.
    EXPECT_FLOAT_EQ(window.graphMemUsage, 13.0f / 1024 / 1024);
}

TEST_F(LogViewerWindowTest, TheFrameworkLoggerAndEngineLinesAreCapturedAndDrainedAtTheNextUpdate) {
    Start();
    GameFramework::CLog::Warning("from the framework");
    engine::Log::Error("from the engine");
    // Unlike AddLog, captured lines only wait in a queue. The list, the counters and the types
    // change when OnUpdate drains it, in order of arrival.
    EXPECT_TRUE(window.logs.empty());
    EXPECT_EQ(window.ThreadedLogCount(), 2u);
    window.OnUpdate(0.02f, 0.02f);
    ASSERT_EQ(window.logs.size(), 2u);
    EXPECT_EQ(window.logs[0]->Condition(), "from the framework");
    EXPECT_EQ(window.logs[0]->logType, Type::Warning);
    EXPECT_EQ(window.logs[1]->logType, Type::Error);
    EXPECT_EQ(window.numOfLogsError, 1);
}

}  // namespace
