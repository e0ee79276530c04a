// The log pages as drawn: the log viewer's virtualised list, collapse, stack area and copy; the
// console window's detail with COPY; the test panel in the game-custom view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "debug/ConsoleWindow.h"
#include "debug/LogViewerWindow.h"
#include "debug/ReportExtensionGameCustom.h"
#include "engine/Clipboard.h"
#include "engine/Component.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "tests/debug/ConsoleFixture.h"

namespace {

using GameFramework::LogViewerWindow;
using Type = LogViewerWindow::_LogType;

// Adds shortcuts to the log viewer page and to the texts it drew. The viewer's fields are public,
// so the tests set filters and scroll positions directly and then draw frames to see the effect.
class LogPagesTest : public debug_test::ConsoleTest {
protected:
    // Despite its name, ConsoleWindow() on the console gives the log viewer. The console must have
    // been started before this is called.
    LogViewerWindow& Viewer() { return console->ConsoleWindow(); }

    void ShowViewer() {
        StartConsole();
        ShowPage("游戏日志");
    }

    // The row texts of the list, top to bottom.
    std::vector<std::string> RowTexts(std::string_view prefix) const {
        std::vector<std::string> texts;
        for (const auto& r : rec.Transcript()) {
            // An unselected row is drawn as a button and the selected one as a label, so both
            // kinds are collected. The detail area's label also matches when it starts with the
            // same text, which makes the result longer than the list while a row is selected.
            if ((r.kind == Kind::Button || r.kind == Kind::Label) && r.text.starts_with(prefix)) {
                texts.push_back(r.text);
            }
        }
        return texts;
    }
    const engine::gui::ControlRecord* FindLabel(std::string_view text) const {
        return rec.Find(Kind::Label, text);
    }
};

TEST_F(LogPagesTest, TheListDrawsOnlyTheRowsThatFitWithFillersForTheRest) {
    ShowViewer();
    LogViewerWindow& viewer = Viewer();
    // The filter keeps unrelated log lines out of the counts. It is written straight to the field,
    // so calculateCurrentLog has to be called for the list to be rebuilt with it.
    viewer.filterText = "burst";
    viewer.calculateCurrentLog();
    for (int i = 0; i < 50; ++i) {
        engine::Log::Info("burst " + std::to_string(i));
    }
    h.Step(3);
    ASSERT_EQ(viewer.currentLog.size(), 50u);
    // 600 * 0.75 / 21.5: at most 20 rows; the list followed the burst to its end.
    const int fit = 20;
    std::vector<std::string> rows = RowTexts("burst ");
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.size(), static_cast<std::size_t>(fit));
    EXPECT_EQ(rows.back(), "burst 49");
    // The prefix "burst " is six characters long, and what follows is the message's number.
    // Messages were added in order from 0, so the first visible number must equal startIndex.
    const int first = std::stoi(rows.front().substr(6));
    EXPECT_EQ(first, viewer.startIndex);
    EXPECT_GT(first, 0);
    const auto* above = FindLabel("---");
    ASSERT_NE(above, nullptr) << rec.Dump();
    // The filler is as tall as all the rows it replaces. That keeps the content's full height, and
    // so the scroll range, the same as if the rows had been drawn.
    EXPECT_FLOAT_EQ(above->rect.height, viewer.size.y * static_cast<float>(first));
    EXPECT_EQ(FindLabel(" "), nullptr);  // nothing below the end

    // Back at the top: the first 20 rows and one filler for the 30 below.
    viewer.scrollPosition = {0, 0};
    h.Step(2);
    rows = RowTexts("burst ");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(fit));
    EXPECT_EQ(rows.front(), "burst 0");
    EXPECT_EQ(rows.back(), "burst 19");
    EXPECT_EQ(FindLabel("---"), nullptr);
    const auto* below = FindLabel(" ");
    ASSERT_NE(below, nullptr);
    // Of the 50 rows 20 are drawn, so the filler below stands for the other 30.
    EXPECT_FLOAT_EQ(below->rect.height, viewer.size.y * 30);
    // Each row has its type's icon.
    EXPECT_NE(rec.Find(Kind::Image, viewer.images.logImage), nullptr);
}

TEST_F(LogPagesTest, CollapseFromTheToolBarShowsCountsAtTheRightEdge) {
    ShowViewer();
    LogViewerWindow& viewer = Viewer();
    viewer.filterText = "twice";
    viewer.calculateCurrentLog();
    // Three rounds of two messages give six rows. Collapsing merges equal ones, which leaves two
    // rows with a count of 3 each.
    for (int i = 0; i < 3; ++i) {
        viewer.AddLog("twice a", "", Type::Log);
        viewer.AddLog("twice b", "", Type::Warning);
    }
    h.Step(2);
    EXPECT_EQ(RowTexts("twice").size(), 6u);
    EXPECT_EQ(FindLabel("3"), nullptr);  // no count column without collapsing
    const auto* collapse = rec.Find(Kind::Image, viewer.images.collapseImage);
    ASSERT_NE(collapse, nullptr) << rec.Dump();
    EXPECT_EQ(collapse->items, (std::vector<std::string>{"Collapse logs"}));

    ASSERT_TRUE(rec.Click(Kind::Image, viewer.images.collapseImage));
    h.Step();
    EXPECT_TRUE(viewer.collapse);
    EXPECT_EQ(RowTexts("twice"), (std::vector<std::string>{"twice a", "twice b"}));
    // One count per row, each the row's last column.
    std::vector<const engine::gui::ControlRecord*> counts;
    for (const auto& r : rec.Transcript()) {
        if (r.kind == Kind::Label && r.text == "3") {
            counts.push_back(&r);
        }
    }
    ASSERT_EQ(counts.size(), 2u);
    const auto* rowText = rec.Find(Kind::Button, "twice a");
    // The count must begin where the row's text ends; the one pixel taken off allows for rounding.
    EXPECT_GT(counts[0]->rect.x, rowText->rect.x + rowText->rect.width - 1);
    // The tool bar's groups show the collapsed counters: one log, one warning.
    EXPECT_NE(rec.Find(Kind::Button, " 1"), nullptr);

    // Hiding warnings from the tool bar rebuilds the list.
    ASSERT_TRUE(rec.Click(Kind::Image, viewer.images.warningImage));
    h.Step();
    EXPECT_FALSE(viewer.showWarning);
    // "twice b" was logged as a warning, so only the plain log remains.
    EXPECT_EQ(RowTexts("twice"), (std::vector<std::string>{"twice a"}));
}

TEST_F(LogPagesTest, PressingARowShowsItsStackAndSampleAndCopyTakesBoth) {
    ShowViewer();
    LogViewerWindow& viewer = Viewer();
    viewer.filterText = "boom";
    viewer.calculateCurrentLog();
    viewer.AddLog("boom", "at Tower.Drop()\nat Tower.Update()", Type::Exception);
    h.Step(2);
    // Copying with nothing selected still writes to the clipboard, but it writes a notice in place
    // of a log.
    ASSERT_TRUE(rec.Click(Kind::Image, viewer.images.copyImage));
    EXPECT_EQ(engine::Clipboard::Text(), "No log selected");
    EXPECT_EQ(FindLabel("at Tower.Drop()\nat Tower.Update()"), nullptr);

    ASSERT_TRUE(rec.Click(Kind::Button, "boom")) << rec.Dump();
    h.Step();
    ASSERT_EQ(viewer.selectedLog, viewer.currentLog.front());
    // The selected row is a label now, the detail shows condition and stack trace.
    EXPECT_EQ(rec.Find(Kind::Button, "boom"), nullptr);
    // One label is the selected row itself and another is the condition in the detail area, hence
    // at least two.
    EXPECT_GE(RowTexts("boom").size(), 2u);
    EXPECT_NE(FindLabel("at Tower.Drop()\nat Tower.Update()"), nullptr);
    // A log stores only the index of its sample, and the time is looked up in the viewer's samples
    // through it.
    const LogViewerWindow::Sample& sample =
        viewer.samples.at(static_cast<std::size_t>(viewer.selectedLog->sampleId));
    char time[32];
    // The same three decimals as on the page, so the label can be found by its exact text.
    std::snprintf(time, sizeof time, "%.3f", static_cast<double>(sample.time));
    EXPECT_NE(FindLabel(time), nullptr) << rec.Dump();
    EXPECT_NE(FindLabel("0.000"), nullptr);

    ASSERT_TRUE(rec.Click(Kind::Image, viewer.images.copyImage));
    // The condition comes first, then an empty line, then the stack trace.
    EXPECT_EQ(engine::Clipboard::Text(), "boom\n\nat Tower.Drop()\nat Tower.Update()");
}

TEST_F(LogPagesTest, DraggingInsideTheListScrollsIt) {
    // The recorder drives the mouse, which the pages follow off the phones.
    engine::Device::SetPlatform(engine::PlatformKind::Editor);
    ShowViewer();
    LogViewerWindow& viewer = Viewer();
    viewer.filterText = "drag";
    viewer.calculateCurrentLog();
    for (int i = 0; i < 60; ++i) {
        viewer.AddLog("drag " + std::to_string(i), "", Type::Log);
    }
    // New logs pull the list to its end, so it is put back at the top to bring row 3 into view and
    // leave room to scroll down.
    viewer.scrollPosition = {0, 0};
    h.Step(2);
    const auto* row = rec.Find(Kind::Button, "drag 3");
    ASSERT_NE(row, nullptr);
    // Up by 100 pixels: the content follows the finger.
    const engine::Vec2 from = row->rect.Center();
    // Screen y grows downwards, so subtracting 100 moves the pointer up. The row's scale is passed
    // along because its rect is in units before scaling.
    rec.Drag(from, from - engine::Vec2{0, 100}, 5, row->scale);
    h.Step();
    // A drag of 100 pixels covers a little over four rows of 21.5. The bounds of 60 pixels and row
    // 3 leave room for movement lost before the drag takes hold.
    EXPECT_GT(viewer.scrollPosition.y, 60);
    EXPECT_GT(viewer.startIndex, 2);
}

TEST_F(LogPagesTest, TheGraphNeverScrollsBelowZeroAndAPressPicksASample) {
    engine::Device::SetPlatform(engine::PlatformKind::Editor);
    ShowViewer();
    LogViewerWindow& viewer = Viewer();
    viewer.showGraph = true;
    for (int i = 0; i < 5; ++i) {
        viewer.AddLog("graph " + std::to_string(i), "", Type::Log);
    }
    h.Step(2);
    // The viewer fills this rect while it draws, so it can be read only after a frame with the
    // graph shown. The test keeps a copy to aim its pointer with.
    const engine::Rect area = viewer.drawnGraphRect;
    ASSERT_GT(area.height, 0);
    EXPECT_EQ(FindLabel("at Tower.Drop()"), nullptr);  // the graph stands in for the stack area
    // Two sample widths plus one pixel lands just inside the third column, which is sample 2 when
    // counted from 0.
    const engine::Vec2 at{area.x + viewer.graphSize * 2 + 1, area.y + area.height / 2};
    // Dragging right pulls towards earlier samples. The graph is already at its start, so the
    // scroll position must stay at 0 and not turn negative.
    rec.Drag(at, at + engine::Vec2{150, 0}, 5);
    EXPECT_FLOAT_EQ(viewer.graphScrollerPos.x, 0);

    rec.ClickAt(at);
    EXPECT_EQ(viewer.currentFrame, 2);
    h.Step();
    char time[32];
    // The graph view prints the sample's time with one decimal, unlike the three used in the stack
    // area.
    std::snprintf(time, sizeof time, "%.1f", static_cast<double>(viewer.samples.at(2).time));
    EXPECT_NE(FindLabel(time), nullptr) << rec.Dump();
}

// The console window drawn on its own, as a caller that registers it would.
class ConsolePageDrawer : public engine::Component {
public:
    GameFramework::ConsoleWindow page;

protected:
    void OnGUI() override {
        engine::gui::Gui::BeginArea({0, 0, 800, 600});
        page.OnDraw();
        engine::gui::Gui::EndArea();
    }
};

TEST_F(LogPagesTest, ConsoleWindowListsLinesAndItsDetailCopies) {
    auto* drawer = engine::SceneObject::Create("console page")->AddComponent<ConsolePageDrawer>();
    GameFramework::ConsoleWindow& page = drawer->page;
    // Initialised before anything is logged, so that both lines below reach the page and are
    // counted.
    page.Initialize({});
    engine::Log::Info("first line");
    engine::Log::Warning("second line");
    h.Step(2);
    EXPECT_NE(rec.Find(Kind::Toggle, "Info (1)"), nullptr) << rec.Dump();
    EXPECT_NE(rec.Find(Kind::Toggle, "Warning (1)"), nullptr);
    EXPECT_NE(rec.Find(Kind::Toggle, "Error (0)"), nullptr);
    const engine::gui::ControlRecord* line = nullptr;
    for (const auto& r : rec.Transcript()) {
        // The line starts with a colour tag and a bracketed part that changes from run to run, so
        // it is recognised by its end alone.
        if (r.kind == Kind::Toggle && r.text.ends_with("] second line</color>")) {
            line = &r;
        }
    }
    ASSERT_NE(line, nullptr) << rec.Dump();
    EXPECT_TRUE(line->text.starts_with("<color=#ffeb04ff>["));
    // The COPY button belongs to the detail area and is missing until a line is selected.
    EXPECT_EQ(rec.Find(Kind::Button, "COPY"), nullptr);

    rec.ClickAt(line->rect.Center(), line->scale);
    h.Step();
    ASSERT_TRUE(page.SelectedNode());
    EXPECT_EQ(page.SelectedNode()->LogMessage(), "second line");
    EXPECT_NE(FindLabel("<color=#ffeb04ff><b>second line</b></color>"), nullptr);
    ASSERT_TRUE(rec.Click(Kind::Button, "COPY"));
    EXPECT_EQ(engine::Clipboard::Text(), "second line\n\n" + page.SelectedNode()->StackTrack());

    // The warning switch hides the line; the selection goes with it.
    ASSERT_TRUE(rec.Click(Kind::Toggle, "Warning (1)"));
    h.Step();
    EXPECT_FALSE(page.WarningFilter());
    EXPECT_FALSE(page.SelectedNode());
    EXPECT_EQ(rec.Find(Kind::Button, "COPY"), nullptr);
    page.Shutdown();
}

// Writes down which function was called and with what argument, in the order of the calls.
struct Calls {
    std::vector<std::string> seen;
    void Coins(const std::string& text) { seen.push_back("coins:" + text); }
    void Jump(const std::string& text) { seen.push_back("jump:" + text); }
};

TEST_F(LogPagesTest, TheGameCustomViewShowsThePanelsButtonsInRegistrationOrder) {
    using GameFramework::ReportExtensionGameCustom;
    using Callback = GameFramework::ReportExtensionGameCustomData::Callback;
    StartConsole();
    // The callbacks registered below keep the address of this local object, so it has to outlive
    // their registration. The panel drops them at the end of the test, when the console's object
    // is destroyed.
    Calls calls;
    ReportExtensionGameCustom::AddFunction("加金币", Callback(&calls, &Calls::Coins));
    ReportExtensionGameCustom::AddFunction("跳关", Callback(&calls, &Calls::Jump));
    ASSERT_EQ(ReportExtensionGameCustom::logViewerComponent(), &Viewer());
    // The view is chosen before the page is shown, so the first frame drawn already has the panel
    // in place of the log list.
    Viewer().currentView = LogViewerWindow::ReportView::GameCustom;
    ShowPage("游戏日志");
    EXPECT_TRUE(ReportExtensionGameCustom::I()->isUse);
    EXPECT_TRUE(HasLabel(ReportExtensionGameCustom::kArgumentLabel)) << rec.Dump();
    EXPECT_TRUE(HasLabel(ReportExtensionGameCustom::kFunctionsLabel));
    EXPECT_EQ(rec.Find(Kind::Image, Viewer().images.clearImage), nullptr);  // no tool bar here
    // The argument box is found by its starting text, "1".
    const auto* box = rec.Find(Kind::TextField, "1");
    ASSERT_NE(box, nullptr);
    std::vector<std::string> buttons;
    for (const auto& r : rec.Transcript()) {
        if (r.kind == Kind::Button && (r.text == "加金币" || r.text == "跳关")) {
            buttons.push_back(r.text);
        }
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"加金币", "跳关"}));

    rec.ClickAt(box->rect.Center(), box->scale);
    // Typing appends to that text, and the space is kept: the functions receive "1 5" unchanged.
    rec.Type(" 5");
    rec.Step();
    EXPECT_EQ(ReportExtensionGameCustom::text(), "1 5");
    // Pressed in the reverse of the registration order, so the recorded calls show that each
    // button runs its own function and not merely the next one in line.
    ASSERT_TRUE(rec.Click(Kind::Button, "跳关"));
    ASSERT_TRUE(rec.Click(Kind::Button, "加金币"));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"jump:1 5", "coins:1 5"}));

    // Leaving the page hides the panel with it.
    ClickToolbar(0, "<b>Other</b>");
    h.Step();
    EXPECT_FALSE(ReportExtensionGameCustom::I()->isUse);
    ClickToolbar(0, "<b>游戏日志</b>");
    h.Step();
    EXPECT_TRUE(ReportExtensionGameCustom::I()->isUse);

    // The log view switches the panel off again.
    Viewer().currentView = LogViewerWindow::ReportView::Logs;
    h.Step();
    EXPECT_FALSE(ReportExtensionGameCustom::I()->isUse);
    EXPECT_EQ(rec.Find(Kind::Button, "跳关"), nullptr);

    // The console's object goes: the panel forgets its functions and the viewer.
    engine::DestroyImmediate(console->GetObject());
    // The fixture's pointer would otherwise refer to a destroyed component.
    console = nullptr;
    EXPECT_EQ(ReportExtensionGameCustom::logViewerComponent(), nullptr);
    EXPECT_TRUE(ReportExtensionGameCustom::GameCustomDatas()->empty());
    // One more frame is run to show that drawing goes on without the console and its panel.
    h.Step();
}

}  // namespace
