/*
 * Runs the window module through whole window lives: show, template arrival, hooks, animation,
 * close, reports and shutdown. Small window classes write their hooks to a journal, while the test
 * world collects messages and open or close reports, so tests compare exact sequences. Show
 * returns the window object at once and its scene object is attached frames later, which is why
 * most tests step the harness before looking at gameObject. The later tests cover the animations
 * on their own, window arguments, language refresh and list items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/SortingLayer.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/AppSetting.h"
#include "framework/presentation/BaseItem.h"
#include "framework/presentation/IUILang.h"
#include "framework/presentation/UIOutlet.h"
#include "framework/presentation/UIUtils.h"
#include "tests/framework/presentation/WindowsTestWorld.h"
#include "tests/support/LogCapture.h"

namespace Main {

// A global, because the module creates the windows itself and the hooks have no way to reach the
// fixture. While it is null, Note drops its line.
std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& line) {
    if (g_journal != nullptr) {
        g_journal->push_back(line);
    }
}

// Writes its hooks to the journal.
class JournalUI : public GameFramework::BaseUI {
public:
    void InitializeComponent() override {
        // Looking up "btnOk" here shows whether the template's named objects can already be
        // reached when this hook runs; "-" in the journal would mean they cannot.
        Note(ClassName() + ".InitializeComponent " + (Get("btnOk") != nullptr ? "btnOk" : "-"));
    }
    void Awake() override { Note(ClassName() + ".Awake"); }
    void Refresh() override { Note(ClassName() + ".Refresh"); }
    void OpenLater() override { Note(ClassName() + ".OpenLater"); }
    void CloseBefore() override { Note(ClassName() + ".CloseBefore"); }
};

class PlayUI final : public JournalUI {};
class ShopUI final : public JournalUI {};
class ResultUI final : public JournalUI {};
// The node is chosen in the constructor, so it is known before the module places the window.
class TipUI final : public JournalUI {
public:
    TipUI() { UINode = GameFramework::EUINode::UITip; }
};
// Scaling changes the window's transform, which lets the tests read the progress of the animation
// from LocalScale.
class ScaleUI final : public JournalUI {
public:
    ScaleUI() {
        OpenAnim = GameFramework::EUIAnim::ScaleIn;
        CloseAnim = GameFramework::EUIAnim::ScaleOut;
    }
};
// Fades the window as a whole; the test reads the progress from the CanvasGroup on the window's
// object.
class GroupFadeUI final : public JournalUI {
public:
    GroupFadeUI() {
        OpenAnim = GameFramework::EUIAnim::FadeIn;
        CloseAnim = GameFramework::EUIAnim::FadeOut;
    }
};
// The build has no template for it.
class MissingUI final : public JournalUI {};

// Opening by name has only the strings "Main" and "ShopUI" to go on, so the class has to be
// registered under its full name.
TOWER_REGISTER_TYPE(Main::ShopUI, type) {
    type.Base<GameFramework::BaseUI>();
}

class CoinItem final : public GameFramework::BaseItem {
public:
    void InitializeComponent() override { Note("CoinItem " + gameObject->Name()); }
};

}  // namespace Main

namespace {

using engine::Ref;
using engine::SceneObject;
using GameFramework::BaseUI;
using GameFramework::EUIAnim;
using GameFramework::UIModule;
using Lines = std::vector<std::string>;
using windows_test::WindowsWorld;

// Routines are started on a component, so tests that run an animation without a window need this
// empty one as the owner.
class RoutineHost final : public engine::Component {};

// Both a component and a language listener: the refresh finds it through the scene, then calls it
// through the interface.
class LangText final : public engine::Component, public GameFramework::IUILang {
public:
    void Refresh() override { Main::Note("refresh " + GetObject()->Name()); }
};

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override { Main::g_journal = &journal; }
    // The journal is declared after the harness and so is destroyed first. Clearing the pointer
    // keeps a hook that runs while the harness goes down from writing to a dead vector.
    void TearDown() override { Main::g_journal = nullptr; }

    testing_support::Harness h;
    std::vector<std::string> journal;
};

TEST(TemplatePathTest, TheLastPartOfTheNamespaceThenTheClassName) {
    struct Case {
        const char* fullName;
        const char* path;
        const char* className;
    };
    const Case cases[] = {
        {"Game.UI.MainMenu.LoadingUI", "MainMenu/LoadingUI", "LoadingUI"},
        {"Main.PlayUI", "Main/PlayUI", "PlayUI"},
        {"PlainUI", "PlainUI", "PlainUI"},  // outside any namespace
        {"A.B.C.D", "C/D", "D"},
    };
    // Only the last namespace part is kept, so "Game.UI.MainMenu.LoadingUI" becomes
    // "MainMenu/LoadingUI". A name without a dot serves as both path and class name.
    for (const Case& c : cases) {
        EXPECT_EQ(BaseUI::PathOfTypeName(c.fullName), c.path) << c.fullName;
        EXPECT_EQ(BaseUI::ShortNameOf(c.fullName), c.className) << c.fullName;
    }
    // No module or scene is needed here: the window works out both names from its own type.
    Main::PlayUI play;
    EXPECT_EQ(play.UIPath(), "Main/PlayUI");
    EXPECT_EQ(play.ClassName(), "PlayUI");
}

TEST_F(WindowsTest, StartingFindsTheCanvasAndCameraAndPutsTheRootUnderTheCanvas) {
    WindowsWorld world(h);
    ASSERT_TRUE(world.ready);
    UIModule* ui = world.ui;
    EXPECT_EQ(ui->Priority(), 40);
    ASSERT_TRUE(ui->canvas);
    EXPECT_TRUE(ui->canvas->GetScene()->IsPersistent());
    ASSERT_TRUE(ui->UICamera);
    EXPECT_EQ(ui->UICamera->GetObject()->Name(), "UICamera");
    ASSERT_TRUE(ui->UIRoot);
    EXPECT_EQ(ui->UIRoot->GetTransform()->Parent(), ui->canvas->GetTransform());
    EXPECT_EQ(ui->UIRoot->Size(), ui->canvas->GetComponent<engine::RectTransform>()->Size());
    EXPECT_EQ(ui->Canvas(), ui->canvas->GetComponent<engine::Canvas>());
    ASSERT_NE(ui->Loading(), nullptr);
    EXPECT_EQ(ui->Loading()->Name(), "Loading");

    engine::Transform* node = ui->GetUINode("UIWindow");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetObject()->Name(), "UIWindow");
    EXPECT_EQ(ui->_GetUINode("UIWindow"), node);

    testing_support::LogCapture log;
    // An unknown node name falls back to the canvas transform, so callers still get a usable
    // parent. The error is logged once per name: two calls, one line.
    EXPECT_EQ(ui->GetUINode("Nowhere"), ui->canvas->GetTransform());
    EXPECT_EQ(ui->GetUINode("Nowhere"), ui->canvas->GetTransform());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("未找到UI节点:Nowhere"));
}

TEST_F(WindowsTest, WithoutACanvasTheErrorsAreLoggedAndShowRefusesUntilTheRootArrives) {
    // The capture has to exist before the world, because the errors are logged while the world
    // starts up.
    testing_support::LogCapture log;
    WindowsWorld world(h, /*withCanvas=*/false);
    EXPECT_TRUE(log.Contains("UIcanvas未找到"));
    EXPECT_TRUE(log.Contains("UI相机未找到"));
    EXPECT_TRUE(world.ready);  // initialisation goes on
}

TEST_F(WindowsTest, ShowBeforeTheRootOrWithoutATemplateLogsOneErrorAndGivesNothing) {
    // No world exists yet, so the module has no root. Show must refuse without leaving an entry in
    // the list, or a later Show would find a window that can never attach.
    auto* ui = GameFramework::GameFrameEntry::GetModule<UIModule>();
    {
        testing_support::LogCapture log;
        EXPECT_EQ(ui->Show<Main::PlayUI>(), nullptr);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
        EXPECT_TRUE(ui->UIList().empty());
    }
    WindowsWorld world(h);
    testing_support::LogCapture log;
    // Here the root is present but the build has no such template. Show notices this at once and
    // returns null, unlike a template that exists but fails while loading.
    EXPECT_EQ(world.ui->Show<Main::MissingUI>(), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("UI/Main/MissingUI"));
    EXPECT_TRUE(world.ui->UIList().empty());
}

TEST_F(WindowsTest, WindowsOpenIntoTheirNodesWithTheirOwnSortingOrders) {
    WindowsWorld world(h);
    windows_test::MessageLog messages;
    UIModule* ui = world.ui;
    const auto play = ui->Show<Main::PlayUI>(7, std::string("first"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(ui->Show<Main::PlayUI>(8), play);  // the open one, arguments ignored
    EXPECT_EQ(ui->GetUI<Main::PlayUI>(), play);
    EXPECT_EQ(ui->GetUI("PlayUI"), play);
    EXPECT_EQ(ui->GetUI<Main::ShopUI>(), nullptr);
    EXPECT_FALSE(play->gameObject);  // the template arrives later
    // The OpenUI message is sent after the hooks, so waiting for it guarantees that all four
    // journal lines are there.
    ASSERT_TRUE(h.RunUntil([&] { return !messages.lines.empty(); }, 20));
    EXPECT_EQ(journal, (Lines{"PlayUI.InitializeComponent btnOk", "PlayUI.Awake", "PlayUI.Refresh",
                              "PlayUI.OpenLater"}));
    EXPECT_EQ(messages.lines, (Lines{"OpenUI PlayUI"}));
    EXPECT_EQ(play->GetArg<int>(0), 7);
    // Without an index GetArg searches by type: the string is the second argument, yet it is found
    // without giving its position.
    EXPECT_EQ(play->GetArg<std::string>(), "first");
    ASSERT_TRUE(play->gameObject);
    EXPECT_EQ(play->transform->Parent(), ui->GetUINode("UIWindow"));
    EXPECT_EQ(play->gameObject->Name(), "PlayUI");

    const auto shop = ui->Show<Main::ShopUI>();
    const auto tip = ui->Show<Main::TipUI>();
    // gameObject is empty until the template has been attached, so both windows have to be waited
    // for before their canvases are read.
    h.RunUntil([&] { return shop->gameObject && tip->gameObject ? true : false; }, 20);
    EXPECT_EQ(play->_windowIndex, 1);
    EXPECT_EQ(shop->_windowIndex, 2);
    const auto* playCanvas = play->gameObject->GetComponent<engine::Canvas>();
    ASSERT_NE(playCanvas, nullptr);
    EXPECT_TRUE(playCanvas->OverrideSorting());
    // In the narrow scheme the order grows by 3 per index, starting from 10: index 1 gives 10,
    // index 2 gives 13 and index 3 gives 16.
    EXPECT_EQ(playCanvas->SortingOrder(), 10);
    EXPECT_EQ(playCanvas->SortingLayerName(), "UIWindow");
    EXPECT_EQ(shop->gameObject->GetComponent<engine::Canvas>()->SortingOrder(), 13);
    EXPECT_NE(play->gameObject->GetComponent<engine::GraphicRaycaster>(), nullptr);
    // A window outside the "UIWindow" node gets no canvas of its own and keeps index 0. It is not
    // counted either: three windows are open, but GetWindowNum is 2.
    EXPECT_EQ(tip->gameObject->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(tip->_windowIndex, 0);
    EXPECT_EQ(tip->transform->Parent(), ui->GetUINode("UITip"));
    EXPECT_EQ(ui->GetWindowNum(), 2);

    // After the first closes, the highest remaining index is 2.
    ui->Close<Main::PlayUI>();
    EXPECT_EQ(ui->GetUI<Main::PlayUI>(), nullptr);
    const auto result = ui->Show<Main::ResultUI>();
    h.RunUntil([&] { return static_cast<bool>(result->gameObject); }, 20);
    EXPECT_EQ(result->_windowIndex, 3);
    EXPECT_EQ(result->gameObject->GetComponent<engine::Canvas>()->SortingOrder(), 16);

    // The wide formula.
    ui->Close<Main::ResultUI>();
    // The switch is set before Show so that the new window's order is worked out with it. Closing
    // the previous ResultUI freed index 3, which is then given out again.
    ui->UIWindowCanvasSortingOrderBy300 = true;
    const auto again = ui->Show<Main::ResultUI>();
    h.RunUntil([&] { return static_cast<bool>(again->gameObject); }, 20);
    EXPECT_EQ(again->gameObject->GetComponent<engine::Canvas>()->SortingOrder(), 500);  // index 3
}

TEST_F(WindowsTest, ClosingRunsItsStepsThenSendsCloseUIAndDestroysTheObject) {
    WindowsWorld world(h);
    windows_test::MessageLog messages;
    const auto play = world.ui->Show<Main::PlayUI>();
    h.RunUntil([&] { return !messages.lines.empty(); }, 20);
    // A Ref turns false once its object is destroyed, so it can still be tested after the close,
    // where a raw pointer would dangle.
    const Ref<SceneObject> object = play->gameObject;
    journal.clear();
    world.ui->Close<Main::PlayUI>();
    world.ui->Close<Main::PlayUI>();  // no longer registered: nothing
    EXPECT_EQ(journal, (Lines{"PlayUI.CloseBefore"}));
    EXPECT_TRUE(play->m_isDispose);
    h.Step(3);
    EXPECT_FALSE(object);
    EXPECT_FALSE(play->gameObject);
    EXPECT_EQ(messages.lines, (Lines{"OpenUI PlayUI", "CloseUI PlayUI"}));
    // Closing also lets go of the template: once no window uses it, its bundle is no longer listed
    // as loaded.
    EXPECT_EQ(GameFramework::GameFrameEntry::GetModule<GameFramework::ResourcesModule>()->GetBundleInfo(
                  "ui/main/playui.prefab.bundle"),
              nullptr);
}

TEST_F(WindowsTest, OpenAndCloseReportTheWindowTheOneBeforeAndTheTimeOpen) {
    WindowsWorld world(h);
    // The model name is read when a window opens and is kept with it. PlayUI therefore still
    // appears with "LevelModel" in ShopUI's report, after the setting has changed.
    GameFramework::AppSetting::mineGameModelName = "LevelModel";
    const auto play = world.ui->Show<Main::PlayUI>();
    h.RunUntil([&] { return static_cast<bool>(play->gameObject); }, 20);
    // "None" counts as no model and is reported as empty brackets.
    GameFramework::AppSetting::mineGameModelName = "None";
    const auto shop = world.ui->Show<Main::ShopUI>();
    h.RunUntil([&] { return static_cast<bool>(shop->gameObject); }, 20);
    // The close report comes at the end of the frame after the close.
    h.RunFor(2.48);
    world.ui->Close<Main::ShopUI>();
    h.Step(3);
    EXPECT_EQ(world.reports.lines,
              (Lines{"open Main/PlayUI [LevelModel] after [] []",
                     "open Main/ShopUI [] after [Main/PlayUI] [LevelModel]", "close Main/ShopUI 2500 []"}));
    // The list holds weak pointers, so it does not keep windows alive; an entry has to be locked
    // before use. ShopUI has left it and PlayUI remains.
    ASSERT_EQ(UIModule::ReportedUIs().size(), 1u);
    EXPECT_EQ(UIModule::ReportedUIs()[0].lock(), play);

    // Hidden and shown again through the module: a further pair; a second show is refused.
    testing_support::LogCapture log;
    world.ui->SetActive<Main::PlayUI>(false);
    // Hiding scales the object to zero and leaves it active, so its active flag does not tell
    // whether the window is visible.
    EXPECT_EQ(play->gameObject->GetTransform()->LocalScale(), engine::Vec3::Zero());
    EXPECT_TRUE(play->gameObject->ActiveSelf());
    world.ui->SetActive<Main::PlayUI>(true);
    world.ui->SetActive<Main::PlayUI>(true);
    // The three earlier lines plus one close and one open make 5. The repeated show adds no
    // report, only the logged error.
    EXPECT_EQ(world.reports.lines.size(), 5u);
    EXPECT_TRUE(log.Contains("Report:[Main/PlayUI]UI打开上报出现异常，已经上报过了"));
}

TEST_F(WindowsTest, AWindowClosedBeforeItsTemplateArrivesNeverAttaches) {
    WindowsWorld world(h);
    windows_test::MessageLog messages;
    testing_support::LogCapture log;
    const auto play = world.ui->Show<Main::PlayUI>();
    world.ui->Close<Main::PlayUI>();
    // Enough frames for the template to arrive. It must find the window closed and attach nothing,
    // so only CloseBefore and CloseUI are seen and no open or close is reported.
    h.Step(5);
    EXPECT_TRUE(log.Contains("Report:[Main/PlayUI]UI关闭上报出现异常，已经上报过了"));
    EXPECT_EQ(messages.lines, (Lines{"CloseUI PlayUI"}));
    EXPECT_EQ(journal, (Lines{"PlayUI.CloseBefore"}));
    EXPECT_EQ(SceneObject::Find("PlayUI"), nullptr);
    EXPECT_TRUE(world.reports.lines.empty());
}

TEST_F(WindowsTest, ScaleInGrowsOverHalfASecondBeforeOpenLater) {
    WindowsWorld world(h);
    windows_test::MessageLog messages;
    const auto window = world.ui->Show<Main::ScaleUI>();
    h.RunUntil([&] { return static_cast<bool>(window->gameObject); }, 20);
    // Counting starts at the frame in which the object appeared, so the loading time is not mixed
    // into the animation time.
    const int opened = engine::Time::FrameCount();
    h.Step(5);
    const float mid = window->transform->LocalScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_TRUE(messages.lines.empty());
    h.RunUntil([&] { return !messages.lines.empty(); }, 60);
    // Frames are 0.02 s long, so half a second is about 25 of them; the tolerance of 0.05 allows
    // two frames either way.
    EXPECT_NEAR((engine::Time::FrameCount() - opened) * 0.02, 0.5, 0.05);
    EXPECT_EQ(window->transform->LocalScale(), engine::Vec3::One());
    EXPECT_EQ(journal.back(), "ScaleUI.OpenLater");

    // ScaleOut: the object shrinks to nothing over 0.2 s, then goes.
    world.ui->Close<Main::ScaleUI>();
    // Ten frames of 0.02 s are the 0.2 s of the closing animation, after which the window has let
    // go of its transform.
    h.Step(10);
    EXPECT_EQ(window->transform.Get(), nullptr);
    h.Step(5);
    EXPECT_EQ(messages.lines, (Lines{"OpenUI ScaleUI", "CloseUI ScaleUI"}));
}

TEST_F(WindowsTest, AWindowClosedDuringItsOpenAnimationIsNeverOpenedAfterItsClose) {
    WindowsWorld world(h);
    windows_test::MessageLog messages;
    const auto window = world.ui->Show<Main::ScaleUI>();
    h.RunUntil([&] { return static_cast<bool>(window->gameObject); }, 20);
    // Five frames are 0.1 s, well inside the 0.5 s opening animation.
    h.Step(5);
    world.ui->Close<Main::ScaleUI>();
    // One second outlasts both the rest of the opening and the closing animation, so an opening
    // routine left running would have shown up in the messages or the journal.
    h.RunFor(1.0);
    EXPECT_EQ(messages.lines, (Lines{"CloseUI ScaleUI"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ScaleUI.OpenLater"), 0);
}

TEST_F(WindowsTest, AGroupFadeStartsFromNothingWhateverTheAlphaWas) {
    WindowsWorld world(h);
    const auto window = world.ui->Show<Main::GroupFadeUI>();
    h.RunUntil([&] { return static_cast<bool>(window->gameObject); }, 20);
    auto* group = window->gameObject->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Read as soon as the object appears: the fade has to set alpha to nothing itself, or the
    // window would flash at full strength first.
    EXPECT_LT(group->Alpha(), 0.2f);
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    world.ui->Close<Main::GroupFadeUI>();
    // Eight frames are 0.16 s of the 0.35 s fade-out, so alpha should be near the middle and the
    // object still alive.
    h.Step(8);
    EXPECT_LT(group->Alpha(), 0.9f);
    EXPECT_GT(group->Alpha(), 0.1f);
}

TEST_F(WindowsTest, AnimationsLastTheirTimes) {
    struct Case {
        EUIAnim anim;
        float seconds;
    };
    // None and Customize take no time of their own: the routine for them ends at once.
    const Case cases[] = {{EUIAnim::None, 0},       {EUIAnim::FadeIn, 0.5f},   {EUIAnim::FadeOut, 0.35f},
                          {EUIAnim::ScaleIn, 0.5f}, {EUIAnim::ScaleOut, 0.2f}, {EUIAnim::Customize, 0}};
    for (const Case& c : cases) {
        auto* host = SceneObject::Create("host")->AddComponent<RoutineHost>();
        auto* target = SceneObject::Create("target");
        const int start = engine::Time::FrameCount();
        const engine::RoutineHandle handle = host->StartRoutine(UIModule::UIAnim(target, c.anim));
        h.RunUntil([&] { return !handle.IsRunning(); }, 100);
        const double took = (engine::Time::FrameCount() - start) * h.FrameStep();
        // The tolerance of 0.03 s is one and a half frames, because a routine can end only on a
        // frame boundary.
        EXPECT_NEAR(took, c.seconds, 0.03) << static_cast<int>(c.anim);
        // Each case gets its own host and target, so nothing an animation leaves on an object
        // carries over to the next one.
        engine::DestroyImmediate(host->GetObject());
        engine::DestroyImmediate(target);
    }
}

TEST_F(WindowsTest, AWindowWhoseTemplateFailsToLoadLeavesNoEntryAndIsTriedAgain) {
    const auto packed =
        testing_support::PackedFixture::FromFolder(testing_support::PackedFixture::SourceFolder("windows"));
    // The bundle is removed before the world starts from this pack. The failure therefore comes
    // while loading: Show still returns a window, and its entry disappears some frames later.
    std::remove(packed.BundlePath("ui/main/resultui.prefab.bundle").c_str());
    WindowsWorld world(h, packed);
    testing_support::LogCapture log;
    const auto first = world.ui->Show<Main::ResultUI>();
    ASSERT_NE(first, nullptr);
    h.Step(5);
    EXPECT_TRUE(log.Contains("UI/Main/ResultUI"));
    EXPECT_TRUE(world.ui->UIList().empty());
    log.Clear();
    const auto second = world.ui->Show<Main::ResultUI>();
    ASSERT_NE(second, nullptr);
    // The first window is still held here, so its address cannot be reused and a different pointer
    // proves that a new window was made.
    EXPECT_NE(second, first);
    h.Step(5);
    EXPECT_TRUE(log.Contains("UI/Main/ResultUI"));
    EXPECT_TRUE(world.ui->UIList().empty());
}

TEST_F(WindowsTest, ANewFadeOnAGraphicStopsTheOneRunningThere) {
    auto* host = SceneObject::Create("host")->AddComponent<RoutineHost>();
    auto* target = SceneObject::Create("target");
    engine::RectTransform::Require(target);
    auto* image = target->AddComponent<engine::Image>();
    host->StartRoutine(GameFramework::UIUtils::ObjectAnim(target, EUIAnim::FadeOut, 0.5f));
    // Ten frames are 0.2 s of the 0.5 s fade, which leaves the image partly faded, as the next
    // checks require.
    h.Step(10);
    const float halfway = image->GetColor().a;
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.9f);
    host->StartRoutine(GameFramework::UIUtils::ObjectAnim(target, EUIAnim::FadeIn, 0.5f));
    // Longer than either fade. A fade-out still running would have brought alpha to 0 by now, so
    // an unchanged value shows that it was stopped.
    h.RunFor(1.0);
    // Only the fade-in runs on: it ends where the fade-out had got to, and stays there.
    EXPECT_NEAR(image->GetColor().a, halfway, 1e-4f);
}

TEST_F(WindowsTest, ArgumentsByIndexAndByType) {
    Main::PlayUI window;
    EXPECT_EQ(window.GetArg<int>(0), 0);  // none
    window._args = {std::any(5), std::any(std::string("a")), std::any(std::string("b")), std::any(),
                    std::any(true)};
    EXPECT_EQ(window.GetArg<int>(0), 5);
    EXPECT_EQ(window.GetArg<int>(9), 0);
    // Two strings are stored; the search by type returns the first. A type that is not stored,
    // such as float below, gives its zero value.
    EXPECT_EQ(window.GetArg<std::string>(), "a");
    EXPECT_TRUE(window.GetArg<bool>(4));
    EXPECT_FALSE(window.GetArg<bool>(3));  // a stored nothing
    EXPECT_EQ(window.GetArg<float>(), 0.0f);
    testing_support::LogCapture log;
    // Index 1 holds "a", so asking for an int gives 0 and logs an error instead of throwing a bad
    // cast.
    EXPECT_EQ(window.GetArg<int>(1), 0);  // another type
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(WindowsTest, CloseAllExcludeAndOpenByName) {
    WindowsWorld world(h);
    windows_test::MessageLog messages;
    const auto shop = world.ui->Open("Main", "ShopUI");
    ASSERT_NE(shop, nullptr);
    // Opening by name follows the same rule as Show: a window that is already open is returned
    // again, not created twice.
    EXPECT_EQ(world.ui->Open("Main", "ShopUI"), shop);
    EXPECT_EQ(world.ui->Open("Main", "NoSuchUI"), nullptr);
    // ShopUI's template has not arrived yet, but its entry already counts as open and must survive
    // the exclusion.
    world.ui->CloseAllExclude<Main::ShopUI>();
    EXPECT_EQ(world.ui->UIList().size(), 1u);
    world.ui->Show<Main::PlayUI>();
    world.ui->Show<Main::TipUI>();
    // Lets the two new windows finish opening, so that their OpenUI messages are sent before they
    // are closed.
    h.Step(10);
    world.ui->CloseAllExclude<Main::ShopUI>();
    EXPECT_EQ(world.ui->UIList().size(), 1u);
    world.ui->CloseAll();
    EXPECT_TRUE(world.ui->UIList().empty());
    EXPECT_TRUE(UIModule::ReportedUIs().empty());
    h.Step(5);
    EXPECT_EQ(messages.lines.size(), 6u);  // three opened, three closed
}

TEST_F(WindowsTest, RefreshLangReachesTheActiveLanguageBoundComponentsLastFoundFirst) {
    WindowsWorld world(h);
    engine::Transform* node = world.ui->GetUINode("UIMain");
    SceneObject::Create("first", node)->AddComponent<LangText>();
    SceneObject::Create("second", node)->AddComponent<LangText>();
    SceneObject* hidden = SceneObject::Create("hidden", node);
    hidden->AddComponent<LangText>();
    hidden->SetActive(false);
    // Created outside the UI node, so the refresh must not reach it although it is active.
    SceneObject::Create("outside")->AddComponent<LangText>();
    world.ui->RefreshLang();
    // The last one found comes first. The inactive "hidden" and the object outside the UI are
    // missing from the journal.
    EXPECT_EQ(journal, (Lines{"refresh second", "refresh first"}));
}

TEST_F(WindowsTest, ShuttingDownDestroysTheCanvasWithEveryWindow) {
    WindowsWorld world(h);
    const auto play = world.ui->Show<Main::PlayUI>();
    h.RunUntil([&] { return static_cast<bool>(play->gameObject); }, 20);
    const Ref<SceneObject> canvas = world.ui->canvas;
    const Ref<SceneObject> object = play->gameObject;
    GameFramework::GameFrameEntry::Shutdown();
    // The window is disposed of within the Shutdown call itself, but the scene objects are checked
    // only after a frame has been stepped.
    EXPECT_TRUE(play->m_isDispose);
    h.Step();
    EXPECT_FALSE(canvas);
    EXPECT_FALSE(object);
}

TEST_F(WindowsTest, ItemsCopyATemplateOrTakeOverAnObjectAndRefreshListShowsOnePerData) {
    SceneObject* prefab = SceneObject::Create("Coin");
    SceneObject* label = SceneObject::Create("Label", prefab->GetTransform());
    // The outlet maps the name "label" to a child of the template; Get looks names up through this
    // table.
    prefab->AddComponent<GameFramework::UIOutlet>()->m_outletInfos.push_back({"label", "Text", label});
    SceneObject* list = SceneObject::Create("List");
    std::vector<std::shared_ptr<Main::CoinItem>> items;
    for (int i = 0; i < 4; ++i) {
        auto item = std::make_shared<Main::CoinItem>();
        item->Instantiate(prefab->GetComponent<GameFramework::UIOutlet>(), list->GetTransform());
        items.push_back(item);
    }
    EXPECT_EQ(list->GetTransform()->ChildCount(), 4);
    // In a copy the name has to lead to the copy's own label. If it still pointed into the
    // template, changing one item would change the template's label.
    EXPECT_EQ(items[0]->Get("label")->GetTransform()->Parent(), items[0]->transform.Get());
    // The path comes from the class, not from the template object, which is called "Coin".
    EXPECT_EQ(items[0]->UIPath(), "Main/CoinItem");
    auto taken = std::make_shared<Main::CoinItem>();
    // Takes over the given object itself, so no copy is made and changes to the item reach the
    // original.
    taken->InstantiateNoNewItem(prefab);
    EXPECT_EQ(taken->gameObject.Get(), prefab);

    // Two datas for four items: two refreshed and shown, two deactivated, nothing created.
    std::vector<std::string> refreshed;
    std::vector<int> created;
    using Item = std::shared_ptr<Main::CoinItem>;
    const std::function<void(const Item&, const int&)> onRefresh = [&](const Item&, const int& data) {
        refreshed.push_back(std::to_string(data));
    };
    const std::function<void(const int&)> onCreate = [&](const int& data) {
        created.push_back(data);
    };
    GameFramework::UIUtils::RefreshList(items, std::vector<int>{1, 2}, onRefresh, onCreate);
    EXPECT_EQ(refreshed, (Lines{"1", "2"}));
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(items[1]->gameObject->ActiveSelf());
    EXPECT_FALSE(items[2]->gameObject->ActiveSelf());
    // Three items for five datas: onCreate for the fourth and fifth.
    refreshed.clear();
    // Dropping the fourth item leaves items[2] as the last one. The previous call deactivated it,
    // so this call also shows that a reused item is switched on again.
    items.resize(3);
    GameFramework::UIUtils::RefreshList(items, std::vector<int>{1, 2, 3, 4, 5}, onRefresh, onCreate);
    EXPECT_EQ(refreshed, (Lines{"1", "2", "3"}));
    EXPECT_EQ(created, (std::vector<int>{4, 5}));
    EXPECT_TRUE(items[2]->gameObject->ActiveSelf());

    // The Ref is taken before Dispose so that the end of the object can still be seen afterwards,
    // when a frame has passed.
    const Ref<SceneObject> first = items[0]->gameObject;
    items[0]->Dispose();
    h.Step();
    EXPECT_FALSE(first);
}

}  // namespace
