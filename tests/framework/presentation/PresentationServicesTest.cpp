/*
 * Covers the presentation side of the services that the framework core calls without knowing the
 * UI: the pointer-over-UI test, closing all windows, the screen transition and releasing a form.
 * Several tests enter through PresentationServices::Get() or Utils and then look at the concrete
 * class behind it. Windows write their close and dispose calls to a journal owned by the fixture,
 * which makes the order of calls checkable. Object destruction and fades advance only with harness
 * steps, so the checks before and after a step differ on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Rect.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/PresentationServices.h"
#include "framework/core/Utils.h"
#include "framework/presentation/ClickIsOverUI.h"
#include "framework/presentation/TransitionAnima.h"
#include "framework/presentation/UIFormHelper.h"
#include "framework/presentation/UIModule.h"
#include "tests/support/Harness.h"

using engine::Ref;
using engine::SceneObject;
using GameFramework::BaseUI;
using GameFramework::ClickIsOverUI;
using GameFramework::GameFrameEntry;
using GameFramework::PresentationServices;
using GameFramework::TransitionAnima;
using GameFramework::TransitionAnimaType;
using GameFramework::UIModule;

namespace {

// A UI element with a screen rectangle.
class RectRaycaster : public engine::BaseRaycaster {
public:
    engine::Rect rect;
    void Raycast(const engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& results) override {
        // Hits are appended and nothing is cleared, so results already in the list from other
        // raycasters are kept.
        if (rect.Contains(eventData.position)) {
            results.push_back({GetObject(), this});
        }
    }
};

// Points at the running test's journal. The windows write through it unchecked, so they may only
// be closed or disposed between SetUp and TearDown.
std::vector<std::string>* g_journal = nullptr;

// A window that records its name with each closing call, so one list shows both the order of
// windows and the order of steps within a window.
class JournalWindow : public BaseUI {
public:
    explicit JournalWindow(std::string name) : name_(std::move(name)) {}
    void CloseBefore() override { g_journal->push_back(name_ + ".CloseBefore"); }
    void Dispose() override {
        g_journal->push_back(name_ + ".Dispose");
        // The base call does the real work of marking the window disposed and letting go of its
        // object; without it the checks on m_isDispose and gameObject would fail.
        BaseUI::Dispose();
    }

private:
    std::string name_;
};

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    // The journal is a member of the fixture and dies with it, so the global must not keep its
    // address.
    void TearDown() override { g_journal = nullptr; }

    // Builds a window as if it had been opened: the object and transform are filled in by hand,
    // but the window is not registered anywhere. The caller adds it to the module's list.
    std::shared_ptr<JournalWindow> Window(const std::string& name) {
        auto window = std::make_shared<JournalWindow>(name);
        SceneObject* object = SceneObject::Create(name);
        window->gameObject = object;
        window->transform = object->GetTransform();
        return window;
    }

    testing_support::Harness h;
    std::vector<std::string> journal;
};

TEST_F(PresentationTest, ThePointerIsOverUIWhereARaycasterHits) {
    const ClickIsOverUI& click = ClickIsOverUI::Instance();
    EXPECT_FALSE(click.IsPointerOverUIObject(10, 10));
    auto* raycaster = SceneObject::Create("panel")->AddComponent<RectRaycaster>();
    raycaster->rect = {0, 0, 100, 50};
    EXPECT_TRUE(click.IsPointerOverUIObject(10, 10));
    // The rectangle is 50 high, so y = 60 misses while x = 10 still fits.
    EXPECT_FALSE(click.IsPointerOverUIObject(10, 60));
    raycaster->SetEnabled(false);  // a UI element that takes no pointer events
    EXPECT_FALSE(click.IsPointerOverUIObject(10, 10));
    raycaster->SetEnabled(true);

    // The core's click test reaches it through the installed services.
    EXPECT_FALSE(GameFramework::Utils::IsClickOnUI());
    h.TouchBegin(0, {20, 20});
    // Touch input becomes visible to the click test only once a frame has processed it.
    h.Step();
    EXPECT_TRUE(GameFramework::Utils::IsClickOnUI());
    h.TouchMove(0, {20, 80});
    h.Step();
    EXPECT_FALSE(GameFramework::Utils::IsClickOnUI());
}

TEST_F(PresentationTest, CloseAllNowClosesEveryWindowLastFirstAndEmptiesTheTables) {
    auto* ui = GameFrameEntry::GetModule<UIModule>();
    EXPECT_EQ(ui->Priority(), 40);
    auto first = Window("LoadingUI");
    auto second = Window("PlayUI");
    // Separate references are taken because closing clears the window's own gameObject, and the
    // objects still have to be watched afterwards.
    const Ref<SceneObject> firstObject = first->gameObject;
    const Ref<SceneObject> secondObject = second->gameObject;
    ui->UIList().emplace_back("LoadingUI", first);
    ui->UIList().emplace_back("PlayUI", second);
    // This window is now in both tables, yet the journal below must show it closed only once.
    UIModule::ReportedUIs().push_back(first);

    PresentationServices::Get().CloseAllNow();
    EXPECT_EQ(journal, (std::vector<std::string>{"PlayUI.CloseBefore", "PlayUI.Dispose",
                                                 "LoadingUI.CloseBefore", "LoadingUI.Dispose"}));
    EXPECT_TRUE(ui->UIList().empty());
    EXPECT_TRUE(UIModule::ReportedUIs().empty());
    EXPECT_TRUE(first->m_isDispose);
    EXPECT_FALSE(first->gameObject);
    EXPECT_TRUE(firstObject);  // destroyed at the end of the frame
    h.Step();
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(secondObject);
}

TEST_F(PresentationTest, CloseAllNowWithoutAUIModuleDoesNothing) {
    PresentationServices::Get().CloseAllNow();
    // Closing must not create the module as a side effect, so it is looked up with HaveModule.
    EXPECT_EQ(GameFrameEntry::HaveModule<UIModule>(), nullptr);
}

TEST_F(PresentationTest, ShutDownDisposesTheWindowsAndWithoutAUIRootInitialisingNeverCompletes) {
    auto* ui = GameFrameEntry::GetModule<UIModule>();
    bool ready = false;
    GameFrameEntry::Initialize(*ui, [&ready] { ready = true; });
    h.Step(3);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(ui->IsInitialized);
    ui->UIList().emplace_back("PlayUI", Window("PlayUI"));
    GameFrameEntry::Shutdown();
    // Shutdown goes straight to Dispose; unlike CloseAllNow it does not call CloseBefore.
    EXPECT_EQ(journal, (std::vector<std::string>{"PlayUI.Dispose"}));
}

TEST_F(PresentationTest, HideCoversTheScreenOverHalfASecondOfRealTime) {
    engine::Time::SetTimeScale(0);  // a paused game still fades
    int done = 0;
    PresentationServices::Get().TransitionHide([&done] { ++done; });
    TransitionAnima& view = TransitionAnima::I();
    EXPECT_EQ(view.GetObject()->Name(), "TransitionAnimaView");
    EXPECT_TRUE(view.GetObject()->GetScene()->IsPersistent());
    EXPECT_EQ(TransitionAnima::State(), TransitionAnimaType::Hide);
    // No frame has passed since the call, so the cover is still fully transparent.
    EXPECT_EQ(view.CoverAlpha(), 0.0f);

    // 12 frames of 0.02 s are 0.24 s, almost half of the fade, which puts the alpha near 0.48.
    // After 24 frames only 0.48 s have passed, so the callback is still due.
    h.Step(12);
    EXPECT_EQ(done, 0);
    EXPECT_GT(view.CoverAlpha(), 0.4f);
    EXPECT_LT(view.CoverAlpha(), 0.6f);
    h.Step(12);
    EXPECT_EQ(done, 0);
    h.Step();  // 25 frames of 0.02 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(view.CoverAlpha(), 1.0f);

    // Already covered: at once, and the same view.
    int again = 0;
    TransitionAnima::I().Hide([&again] { ++again; });
    EXPECT_EQ(again, 1);
    EXPECT_EQ(&TransitionAnima::I(), &view);
    // More than another full fade goes by, to show that neither callback is kept and fired again.
    h.Step(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(again, 1);
}

TEST_F(PresentationTest, TheTransitionViewSurvivesSceneLoads) {
    TransitionAnima& view = TransitionAnima::I();
    EXPECT_EQ(TransitionAnima::State(), TransitionAnimaType::None);
    engine::SceneManager::Register("Other", [] {});
    engine::SceneManager::LoadScene("Other");
    h.Step(2);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Other");
    // The same address means that the view was neither destroyed with the old scene nor created
    // anew.
    EXPECT_EQ(&TransitionAnima::I(), &view);
}

TEST_F(PresentationTest, ReleasingAUIFormDestroysTheInstanceOnly) {
    const Ref<SceneObject> asset = SceneObject::Create("asset");
    const Ref<SceneObject> instance = SceneObject::Create("instance");
    // A form without an instance is accepted, and the asset passed along with it must survive.
    GameFramework::UIFormHelper::ReleaseUIForm(asset.Get(), nullptr);
    PresentationServices::Get().ReleaseUIForm(asset.Get(), instance.Get());
    h.Step();
    EXPECT_TRUE(asset);
    EXPECT_FALSE(instance);
}

}  // namespace
