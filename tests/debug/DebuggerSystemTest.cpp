/*
 * Tests the debugger from its window tree up to the drawn console. DebuggerManager is driven
 * directly with stub pages that record their callbacks, and FpsCounter with hand-made time steps.
 * The shell tests start a DebuggerSystem in the console fixture, act on it through recorded
 * controls or its setters, step the harness and read what the last pass drew. Because the recorder
 * shows the last pass, a click or setter is usually followed by a step before the drawn result is
 * checked. The layout test also carries values through the preference store across a simulated
 * restart.
 */
#include "debug/DebuggerSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "debug/DebuggerManager.h"
#include "debug/FpsCounter.h"
#include "debug/SettingsWindow.h"
#include "engine/Destroy.h"
#include "engine/Loop.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameworkException.h"
#include "tests/debug/ConsoleFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using GameFramework::DebuggerManager;
using GameFramework::DebuggerSystem;
using GameFramework::FpsCounter;
using GameFramework::GameFrameworkException;
using GameFramework::IDebuggerWindow;

namespace {

// A stub window that appends "name:callback" to a shared list, so that a test can compare which
// pages were called and in what order. Without a list it stays silent, which suits the tests that
// look only at registration. The list is not owned and must outlive the calls.
class Page : public IDebuggerWindow {
public:
    std::vector<std::string>* events = nullptr;
    std::string name;
    void Note(const std::string& what) {
        if (events != nullptr) {
            events->push_back(name + ":" + what);
        }
    }
    void Initialize(const std::vector<std::any>&) override { Note("Initialize"); }
    void Shutdown() override { Note("Shutdown"); }
    void OnEnter() override { Note("OnEnter"); }
    void OnLeave() override { Note("OnLeave"); }
    void OnUpdate(float, float) override { Note("OnUpdate"); }
    void OnDraw() override {}
};

TEST(DebuggerManagerTest, RegistersByPathAndRefusesWhatDoesNotFit) {
    DebuggerManager manager;
    Page a;
    Page b;
    Page c;
    manager.RegisterDebuggerWindow("X/A", &a, {});
    manager.RegisterDebuggerWindow("X/B", &b, {});
    // A trailing slash makes no group: the window sits directly under the root with "C/" as its
    // whole name.
    manager.RegisterDebuggerWindow("C/", &c, {});
    Page p;
    manager.RegisterDebuggerWindow("P", &p, {});
    auto& root = manager.Root();
    // "X" appears once, although two windows were registered below it, and the names keep the
    // order of registration.
    EXPECT_EQ(root.GetDebuggerWindowNames(), (std::vector<std::string>{"X", "C/", "P"}));
    EXPECT_EQ(manager.GetDebuggerWindow("X/B"), &b);
    EXPECT_EQ(manager.GetDebuggerWindow("C/"), &c);

    struct Case {
        std::string path;
        IDebuggerWindow* window;
        std::string message;
    };
    Page d;
    // The last case fails because "P" is already a window and so cannot become the group that
    // "P/Z" would need.
    const Case cases[] = {
        {"", &d, "Path is invalid."},
        {"Y", nullptr, "Debugger window is invalid."},
        {"X/A", &d, "Debugger window has been registered."},
        {"P/Z", &d, "Debugger window has been registered, can not create debugger window group."},
    };
    for (const Case& k : cases) {
        try {
            manager.RegisterDebuggerWindow(k.path, k.window, {});
            // Reached only when the registration was accepted without an exception.
            ADD_FAILURE() << k.path;
        } catch (const GameFrameworkException& e) {
            EXPECT_EQ(std::string(e.what()), k.message) << k.path;
        }
    }
    // The refused second registration of "X/A" has left the first window in place.
    EXPECT_EQ(manager.GetDebuggerWindow("X/A"), &a);
    EXPECT_FALSE(manager.UnregisterDebuggerWindow("X/Nope"));
    EXPECT_TRUE(manager.UnregisterDebuggerWindow("X/A"));
    EXPECT_EQ(manager.GetDebuggerWindow("X/A"), nullptr);
    // A missing name in a group gives null, as "X/A" did above, but going below "P", which is a
    // window and no group, throws.
    EXPECT_THROW(manager.GetDebuggerWindow("P/A"), std::bad_cast);
}

TEST(DebuggerManagerTest, SelectionKeepsTheWayAndUpdatesOnlyTheSelectedPath) {
    std::vector<std::string> events;
    DebuggerManager manager;
    Page a;
    Page b;
    Page c;
    a.events = b.events = c.events = &events;
    a.name = "a";
    b.name = "b";
    c.name = "c";
    manager.RegisterDebuggerWindow("A", &a, {});
    manager.RegisterDebuggerWindow("Info/Input/B", &b, {});
    manager.RegisterDebuggerWindow("Info/Input/C", &c, {});
    // Registration has already noted the Initialize calls; they are cleared so that the list holds
    // only what the updates add.
    events.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_TRUE(events.empty()) << "inactive";
    manager.SetActiveWindow(true);
    manager.Update(0.1f, 0.1f);
    // Without an explicit selection the first registered window, "A", gets the update.
    EXPECT_EQ(events, (std::vector<std::string>{"a:OnUpdate"}));

    // A failed selection still moves as far as the path matches. "Info" has index 1 after "A" at
    // 0, and "Input" below it keeps its first page, so the next update goes to "b" although the
    // call returned false.
    EXPECT_FALSE(manager.SelectDebuggerWindow("Info/Input/Nope"));
    EXPECT_EQ(manager.Root().SelectedIndex(), 1);
    events.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"b:OnUpdate"}));
    EXPECT_TRUE(manager.SelectDebuggerWindow("Info/Input/C"));
    events.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"c:OnUpdate"}));
    // Shutdown also switches the manager off, so it needs SetActiveWindow again before updates
    // would pass.
    manager.Shutdown();
    EXPECT_FALSE(manager.ActiveWindow());
}

TEST(FpsCounterTest, AveragesOverTheIntervalAndRefusesAnInvalidOne) {
    testing_support::LogCapture log;
    FpsCounter counter(0.5f);
    // The rate comes from the second argument, the real time, as the first is 0 throughout. The
    // first update already gives a value: 1 / 0.02 = 50.
    counter.Update(0, 0.02f);
    EXPECT_FLOAT_EQ(counter.CurrentFps(), 50);
    // 20 steps of 0.025 s add up to one 0.5 s interval, after which the average is 1 / 0.025 = 40.
    // The tolerance allows for the mixed-in first step and for rounding.
    for (int i = 0; i < 20; ++i) {
        counter.Update(0, 0.025f);
    }
    EXPECT_NEAR(counter.CurrentFps(), 40, 0.01);
    // Zero is refused with an error line and the interval of 0.5 s stays.
    counter.SetUpdateInterval(0);
    EXPECT_TRUE(log.Contains("FpsCounter:Update interval is invalid."));
    EXPECT_FLOAT_EQ(counter.UpdateInterval(), 0.5f);
}

using ConsoleShellTest = debug_test::ConsoleTest;

TEST_F(ConsoleShellTest, IconShowsTheBuildAndTheFrameRateOnUnscaledTime) {
    // Half speed separates the two clocks: the 50.00 expected below is a real step of 0.02 s,
    // whereas scaled time would advance by 0.01 s and read 100.
    engine::Time::SetTimeScale(0.5f);
    StartConsole();
    EXPECT_EQ(console->AppBuildTestApkVer(), "2111231136");
    EXPECT_NE(rec.Find(Kind::Window, "<b>帧率</b>"), nullptr);
    EXPECT_TRUE(HasLabel("2111231136"));
    EXPECT_NE(rec.Find(Kind::Button, "<color=#ffffffff><b>FPS: 50.00</b></color>"), nullptr) << rec.Dump();
    // One counted error turns the icon's text from white to red, which the second button text
    // checks together with the new rate.
    console->ConsoleWindow().numOfLogsError = 1;
    // 1 / 0.025 gives 40; a whole second is run so that the average no longer holds the earlier,
    // shorter steps.
    h.SetFrameStep(0.025);
    h.RunFor(1.0);
    EXPECT_NE(rec.Find(Kind::Button, "<color=#ff0000ff><b>FPS: 40.00</b></color>"), nullptr) << rec.Dump();
    // The button's left offset follows the window's height.
    console->SetIconRect({10, 150, 200, 100});
    h.Step();
    EXPECT_EQ(console->FpsBtnRect(), (engine::Rect{10, 40, 160, 55}));
}

TEST_F(ConsoleShellTest, ClickPathThroughTheTreeAndBack) {
    StartConsole();
    // The button is found by its exact text, so the click depends on the rate being 50.00 and on
    // no error having changed the colour.
    ASSERT_TRUE(rec.Click(Kind::Button, "<color=#ffffffff><b>FPS: 50.00</b></color>"));
    h.Step();
    EXPECT_TRUE(console->ShowFullWindow());
    EXPECT_NE(rec.Find(Kind::Window, "<b>游戏日志系统</b>"), nullptr);
    // The toolbar lists the root's entries in order, with one more at the end that closes the
    // window instead of selecting a page.
    EXPECT_EQ(Toolbar(0), (std::vector<std::string>{"<b>游戏日志</b>", "<b>Information</b>",
                                                    "<b>Profiler</b>", "<b>Other</b>", "<b>关闭</b>"}));
    EXPECT_TRUE(console->ConsoleWindow().Initialized());

    // Toolbars are numbered from the top, so the number is the depth in the tree: 0 for the root,
    // 1 for a group, 2 for a group within it. The step after a click is what draws the next level,
    // which must exist before it can be clicked.
    ClickToolbar(0, "<b>Information</b>");
    h.Step();
    EXPECT_EQ(Toolbar(1), (std::vector<std::string>{"<b>System</b>", "<b>Environment</b>", "<b>Screen</b>",
                                                    "<b>Graphics</b>", "<b>Input</b>", "<b>Other</b>"}));
    // Entering a group shows its first page without a further click.
    EXPECT_TRUE(HasLabel("<b>System Information</b>"));
    ClickToolbar(1, "<b>Input</b>");
    h.Step();
    EXPECT_EQ(Toolbar(2),
              (std::vector<std::string>{"<b>Summary</b>", "<b>Touch</b>", "<b>Location</b>",
                                        "<b>Acceleration</b>", "<b>Gyroscope</b>", "<b>Compass</b>"}));
    ClickToolbar(2, "<b>Touch</b>");
    h.Step();
    EXPECT_TRUE(HasLabel("<b>Input Touch Information</b>"));
    EXPECT_EQ(Row("Touch Count"), "0");

    ClickToolbar(0, "<b>Profiler</b>");
    h.Step();
    EXPECT_EQ(Toolbar(1), (std::vector<std::string>{"<b>Summary</b>", "<b>Memory</b>"}));
    ClickToolbar(1, "<b>Memory</b>");
    h.Step();
    EXPECT_EQ(Toolbar(2),
              (std::vector<std::string>{"<b>总览</b>", "<b>All</b>", "<b>贴图</b>", "<b>Mesh</b>",
                                        "<b>材质</b>", "<b>Shader</b>", "<b>动画</b>", "<b>音频</b>",
                                        "<b>Font</b>", "<b>Text</b>", "<b>序列化</b>"}));
    ClickToolbar(0, "<b>Other</b>");
    h.Step();
    EXPECT_EQ(Toolbar(1), (std::vector<std::string>{"<b>Settings</b>", "<b>Operations</b>"}));
    ClickToolbar(1, "<b>Operations</b>");
    h.Step();
    EXPECT_TRUE(HasLabel("<b>敬请期待</b>"));

    // Closing hides the full window and brings the icon back, but the selection in the tree stays,
    // so the next opening shows the Operations page again.
    ClickToolbar(0, "<b>关闭</b>");
    h.Step();
    EXPECT_FALSE(console->ShowFullWindow());
    ASSERT_TRUE(rec.Click(Kind::Button, "<color=#ffffffff><b>FPS: 50.00</b></color>"));
    h.Step();
    EXPECT_TRUE(HasLabel("<b>敬请期待</b>")) << "reopens on the same pages";
}

TEST_F(ConsoleShellTest, InformationOtherBranchIsItsOwnGroup) {
    StartConsole();
    // "Other" exists both at the root and below "Information". The third toolbar shows the pages
    // of the nested one; the root's holds Settings and Operations.
    ShowPage("Information/Other/Time");
    EXPECT_EQ(Toolbar(2), (std::vector<std::string>{"<b>Scene</b>", "<b>Path</b>", "<b>Time</b>",
                                                    "<b>Quality</b>", "<b>Web Player</b>"}));
    EXPECT_TRUE(HasLabel("<b>Time Information</b>"));
}

TEST_F(ConsoleShellTest, ReleaseBuildDrawsNothing) {
    // Set before StartConsole, whose single step already leaves the console's object inactive and
    // its pages uninitialized.
    platform.debug = false;
    StartConsole();
    EXPECT_FALSE(console->GetObject()->ActiveSelf());
    EXPECT_FALSE(console->ActiveWindow());
    EXPECT_FALSE(console->ConsoleWindow().Initialized());
    h.Step();
    EXPECT_TRUE(rec.Transcript().empty());
}

TEST_F(ConsoleShellTest, SecondConsoleIsDestroyedWithAWarning) {
    testing_support::LogCapture log;
    StartConsole();
    engine::SceneObject* second = engine::SceneObject::Create("Debugger2");
    second->AddComponent<DebuggerSystem>();
    // The second console goes away within this step, together with its scene object, and the
    // shared instance is still the first.
    h.Step();
    EXPECT_TRUE(log.Contains("场景里面有多个日志系统，删除后创建的一个"));
    EXPECT_EQ(engine::SceneObject::Find("Debugger2"), nullptr);
    EXPECT_EQ(DebuggerSystem::I(), console);
}

TEST_F(ConsoleShellTest, LayoutSurvivesARestartThroughThePreferenceStore) {
    testing_support::TempFolder folder;
    engine::PreferenceStore::SetFolder(folder.Path());
    StartConsole();
    // First run: defaults.
    EXPECT_EQ(console->IconRect(), (engine::Rect{10, 150, 100, 100}));
    // The window defaults to the whole screen, which the fixture sets to 800 x 600.
    EXPECT_EQ(console->WindowRect(), (engine::Rect{0, 0, 800, 600}));
    EXPECT_FLOAT_EQ(console->WindowScale(), 1);

    ShowPage("Other/Settings");
    // The click applies the scale at once; the further step lets the settings page store it.
    ASSERT_TRUE(rec.Click(Kind::Button, "2.0x"));
    EXPECT_FLOAT_EQ(console->WindowScale(), 2);
    h.Step();
    EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("Debugger.Window.Scale"), 2);
    console->SetIconRect({40, 60, 100, 100});
    h.Step();
    engine::Loop::SendQuit();

    // The next launch.
    engine::DestroyImmediate(console->GetObject());
    // The statics and the store are both reset and the store is pointed at the same folder, so
    // that the second console starts from what the first one saved.
    DebuggerSystem::ResetStatics();
    engine::PreferenceStore::Reset();
    engine::PreferenceStore::SetFolder(folder.Path());
    StartConsole();
    EXPECT_FLOAT_EQ(console->WindowScale(), 2);
    EXPECT_EQ(console->IconRect(), (engine::Rect{40, 60, 100, 100}));

    // Moved while another page is selected: saved once the settings page is selected again.
    console->SetIconRect({70, 80, 100, 100});
    h.Step();
    // Still the 40 of the first launch: saving is the settings page's work, and the restarted
    // console has another page selected.
    EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("Debugger.Icon.X"), 40);
    ShowPage("Other/Settings");
    EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("Debugger.Icon.X"), 70);
    // The settings page is still open, so the defaults restored by the button are stored in the
    // following step.
    ASSERT_TRUE(rec.Click(Kind::Button, "Reset Layout"));
    h.Step();
    EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("Debugger.Window.Scale"), 1);
    EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("Debugger.Icon.X"), 10);
}

TEST_F(ConsoleShellTest, SettingsSlidersNudgeWhileHeldAndClampToTheScreen) {
    StartConsole();
    ShowPage("Other/Settings");
    // The full-screen default lies beyond the slider's range: the first draw clamps it.
    EXPECT_FLOAT_EQ(console->WindowRect().width, 780);
    const auto* minus = rec.Find(Kind::RepeatButton, "-");
    ASSERT_NE(minus, nullptr);
    // The first "-" belongs to the width. Held for 3 passes it takes off one unit per pass, 780 to
    // 777, and leaves the height alone.
    rec.Hold(minus->rect.Center(), 3, minus->scale);
    EXPECT_FLOAT_EQ(console->WindowRect().width, 777);
    EXPECT_FLOAT_EQ(console->WindowRect().height, 580);
    // Just below the upper limit, so that the nudges below would carry the scale past 4 if it were
    // not clamped.
    console->SetWindowScale(3.995f);
    h.Step();
    // Only a non-null start value; the loop replaces it with the third "+" of the page, the one
    // for the scale after those for width and height.
    const auto* plus = &rec.Transcript()[0];
    int seen = 0;
    for (const auto& r : rec.Transcript()) {
        if (r.kind == Kind::RepeatButton && r.text == "+" && ++seen == 3) {
            plus = &r;
        }
    }
    rec.Hold(plus->rect.Center(), 2, plus->scale);
    EXPECT_FLOAT_EQ(console->WindowScale(), 4);
}

}  // namespace
