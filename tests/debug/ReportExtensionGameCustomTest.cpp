// The test-function panel: registrations in order, the argument text, renames, the game's exit.
#include "debug/ReportExtensionGameCustom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/LogViewerWindow.h"
#include "framework/core/MsgDispatcher.h"
#include "tests/support/Harness.h"

namespace {

using GameFramework::LogViewerWindow;
using GameFramework::ReportExtensionGameCustom;
using Callback = GameFramework::ReportExtensionGameCustomData::Callback;

// Reads through the optional list, so it may be called only once the panel has been set up with a
// viewer.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& data : *ReportExtensionGameCustom::GameCustomDatas()) {
        names.push_back(data.functionName);
    }
    return names;
}

class ReportExtensionGameCustomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The panel finds its viewer through this function, which must be set before the panel is
        // first used. It returns the fixture's own viewer, not one from a running game.
        ReportExtensionGameCustom::SetViewerLocator([this] { return &viewer; });
    }

    testing_support::Harness harness;
    LogViewerWindow viewer;
};

// Each method puts its own letter before the argument, so the list shows which function ran, in
// what order and with what text.
struct Recorder {
    std::vector<std::string> calls;
    void A(const std::string& text) { calls.push_back("A:" + text); }
    void B(const std::string& text) { calls.push_back("B:" + text); }
    void C(const std::string& text) { calls.push_back("C:" + text); }
};

TEST_F(ReportExtensionGameCustomTest, FunctionsAreListedInRegistrationOrderAndGetTheArgumentText) {
    Recorder recorder;
    EXPECT_EQ(ReportExtensionGameCustom::text(), "1");
    ReportExtensionGameCustom::AddFunction("加金币", Callback(&recorder, &Recorder::A));
    ReportExtensionGameCustom::AddFunction("跳关", Callback(&recorder, &Recorder::B));
    ReportExtensionGameCustom::AddFunction("重置", Callback(&recorder, &Recorder::C));
    // The same object and method as the first entry. The new name does not make it a different
    // function, so nothing is added.
    ReportExtensionGameCustom::AddFunction("again", Callback(&recorder, &Recorder::A));  // once only
    // An empty callback is still listed, but pressing it does nothing.
    ReportExtensionGameCustom::AddFunction("nothing", Callback());
    EXPECT_EQ(Names(), (std::vector<std::string>{"加金币", "跳关", "重置", "nothing"}));
    EXPECT_EQ(ReportExtensionGameCustom::logViewerComponent(), &viewer);
    EXPECT_EQ(ReportExtensionGameCustom::size().y, viewer.size.y);

    const auto& panel = ReportExtensionGameCustom::I();
    EXPECT_TRUE(panel->Press(0));
    // text() returns a reference, so assigning to it changes the argument passed by later presses.
    ReportExtensionGameCustom::text() = "12 5";
    EXPECT_TRUE(panel->Press(1));
    EXPECT_FALSE(panel->Press(3));  // no function: nothing
    // Index 4 lies past the four entries and is refused in the same way as an entry with no
    // function.
    EXPECT_FALSE(panel->Press(4));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A:1", "B:12 5"}));

    // The entry to rename is found by its callback, not by its old name.
    ReportExtensionGameCustom::SetFunName(Callback(&recorder, &Recorder::B), "跳到关卡");
    Recorder stranger;
    // The same method on another object is not the same callback, so no entry is renamed.
    ReportExtensionGameCustom::SetFunName(Callback(&stranger, &Recorder::B), "x");
    EXPECT_EQ(Names(), (std::vector<std::string>{"加金币", "跳到关卡", "重置", "nothing"}));

    // The game's exit forgets the functions but keeps the list and the text.
    GameFramework::MsgDispatcher::SendMessage("ExitGame", {});
    // Empty, but still present: the panel remains set up and can take new functions, unlike one
    // that never had a viewer.
    ASSERT_TRUE(ReportExtensionGameCustom::GameCustomDatas().has_value());
    EXPECT_TRUE(ReportExtensionGameCustom::GameCustomDatas()->empty());
    EXPECT_EQ(ReportExtensionGameCustom::text(), "12 5");
}

TEST_F(ReportExtensionGameCustomTest, WithoutAViewerAtTheFirstUseThePanelStaysInert) {
    // The viewer is looked up once, at the first use. I() below is that use and finds none, and
    // the working locator set afterwards is not asked.
    ReportExtensionGameCustom::SetViewerLocator([] { return nullptr; });
    Recorder recorder;
    ASSERT_TRUE(ReportExtensionGameCustom::I());
    ReportExtensionGameCustom::SetViewerLocator([this] { return &viewer; });
    ReportExtensionGameCustom::AddFunction("A", Callback(&recorder, &Recorder::A));
    // Counts as initialised even without a viewer, which is why the lookup is not repeated. The
    // list was never created, so AddFunction has nowhere to store its entry and Press returns
    // false.
    EXPECT_TRUE(ReportExtensionGameCustom::isInit());
    EXPECT_FALSE(ReportExtensionGameCustom::GameCustomDatas().has_value());
    EXPECT_FALSE(ReportExtensionGameCustom::I()->Press(0));
    ReportExtensionGameCustom::I()->isUse = true;  // may still be switched
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ReportExtensionGameCustomTest, ThePanelIsInUseOnlyInTheViewersGameCustomView) {
    const auto& panel = ReportExtensionGameCustom::I();
    // Selecting the view is not enough; until OnEnter the update leaves the panel as it was.
    viewer.currentView = LogViewerWindow::ReportView::GameCustom;
    viewer.UpdateGameCustomPanel();
    EXPECT_FALSE(panel->isUse);  // not shown: untouched
    viewer.OnEnter();
    viewer.UpdateGameCustomPanel();
    EXPECT_TRUE(panel->isUse);
    // While the page is shown, moving to another view has to switch the panel off again at the
    // next update.
    viewer.currentView = LogViewerWindow::ReportView::Logs;
    viewer.UpdateGameCustomPanel();
    EXPECT_FALSE(panel->isUse);
}

TEST_F(ReportExtensionGameCustomTest, AFunctionMayRemoveEveryFunctionWhileItRuns) {
    std::vector<std::string> calls;
    // RemoveAll destroys the entry whose callback is running at that moment. Press must not depend
    // on that entry once the call has begun, and must still report that a function ran.
    ReportExtensionGameCustom::AddFunction("clear", Callback([&](const std::string& text) {
                                               calls.push_back(text);
                                               ReportExtensionGameCustom::RemoveAll();
                                           }));
    EXPECT_TRUE(ReportExtensionGameCustom::I()->Press(0));
    EXPECT_EQ(calls, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(ReportExtensionGameCustom::GameCustomDatas()->empty());
}

}  // namespace
