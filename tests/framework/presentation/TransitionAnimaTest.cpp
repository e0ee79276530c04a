/*
 * Puts a full-screen cover through its fades and judges it by two things: its alpha, and whether
 * clicks still reach a button underneath. The button adds to a counter in the fixture, so an
 * unchanged counter means the click was blocked. Time moves only when the harness steps frames, so
 * the order of fade, click and check is exact. One test ends the cover with an explicit Show, the
 * other by loading a scene from the Hide callback.
 */
#include "framework/presentation/TransitionAnima.h"

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"

namespace {

using GameFramework::TransitionAnima;
using GameFramework::TransitionAnimaType;

class TransitionAnimaTest : public ::testing::Test {
protected:
    TransitionAnimaTest() { engine::Screen::SetSize(400, 400); }

    // A button filling the screen in a scene of its own; counts its clicks.
    void SceneWithButton() {
        engine::Canvas* canvas = ui_test::MakeCanvas("canvas");
        auto* button =
            ui_test::MakeImage("ok", canvas, {0, 0, 400, 400})->GetObject()->AddComponent<engine::Button>();
        button->OnClick().AddListener([this] { ++clicks; });
    }

    testing_support::Harness h;
    int clicks = 0;
};

TEST_F(TransitionAnimaTest, ACoverBlocksInputUntilItsShowHasFaded) {
    SceneWithButton();
    TransitionAnima& view = TransitionAnima::I();
    ASSERT_TRUE(h.Click("canvas/ok"));
    EXPECT_EQ(clicks, 1);  // built clear and out of the way

    int hidden = 0;
    view.Hide([&hidden] { ++hidden; });
    // The extra 0.02 s is a margin past the nominal fade time, so that the last frame of the fade
    // and the callback are both behind us.
    h.RunFor(TransitionAnima::kFadeSeconds + 0.02);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(view.CoverAlpha(), 1.0f);
    h.Click("canvas/ok");
    EXPECT_EQ(clicks, 1);

    // No scene load: the cover stays until shown.
    h.RunFor(1.0);
    EXPECT_EQ(TransitionAnima::State(), TransitionAnimaType::Hide);

    int shown = 0;
    view.Show([&shown] { ++shown; });
    EXPECT_EQ(view.CoverAlpha(), 1.0f);
    h.Click("canvas/ok");
    EXPECT_EQ(clicks, 1);  // still fading: still blocking
    h.RunFor(TransitionAnima::kFadeSeconds);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(view.CoverAlpha(), 0.0f);
    EXPECT_FALSE(view.Cover()->Enabled());
    h.Click("canvas/ok");
    EXPECT_EQ(clicks, 2);

    // The cover is already clear here, so Show has nothing to fade and must run its callback
    // within the call: no frame is stepped before the check.
    int again = 0;
    view.Show([&again] { ++again; });
    EXPECT_EQ(again, 1);
}

TEST_F(TransitionAnimaTest, LoadingAnotherSceneUnderTheCoverRevealsItOnceItRuns) {
    engine::SceneManager::Register("Next", [this] { SceneWithButton(); });
    TransitionAnima& view = TransitionAnima::I();
    bool loaded = false;
    view.Hide([&loaded] { loaded = engine::SceneManager::LoadScene("Next"); });
    h.RunFor(TransitionAnima::kFadeSeconds + 0.02);
    ASSERT_TRUE(loaded);
    h.Step(2);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Next");
    EXPECT_EQ(TransitionAnima::State(), TransitionAnimaType::Show);
    // The view must survive the scene change. Otherwise the reference taken before the load would
    // dangle in the checks below.
    EXPECT_EQ(&TransitionAnima::I(), &view);
    h.RunFor(TransitionAnima::kFadeSeconds + 0.02);
    EXPECT_EQ(view.CoverAlpha(), 0.0f);
    ASSERT_TRUE(h.Click("canvas/ok"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::SceneObject::Find("TransitionAnimaCovered"), nullptr);
}

}  // namespace
