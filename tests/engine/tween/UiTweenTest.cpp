/*
 * Checks the tweens that drive UI properties: anchored position, fill amount, graphic colour and
 * canvas group alpha. The fixture puts the three components on one panel, so several tweens can
 * run side by side and each test can see that they leave one another's values alone. Values are
 * read after single 0.02 s frames and compared with hand-worked halfway and end points.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::CanvasGroup;
using engine::Color;
using engine::Ease;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Tween;
using engine::Vec2;

namespace {

class UiTweenTest : public ::testing::Test {
protected:
    UiTweenTest() {
        SceneObject* o = SceneObject::Create("panel");
        rect = o->AddComponent<RectTransform>();
        image = o->AddComponent<Image>();
        group = o->AddComponent<CanvasGroup>();
    }

    // Declared first, so the harness is up before the constructor body creates the panel.
    testing_support::Harness h;  // 0.02 s frames
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
};

// Each tween runs 0.04 s, linear: halfway after one frame, at its end after two.
TEST_F(UiTweenTest, UiTweensMoveFillFadeAndColourTheirTargetsAndNothingElse) {
    rect->SetAnchoredPosition({10, 20});
    image->SetColor({1, 0.5f, 0.25f, 1});
    image->SetFillAmount(0.0f);
    group->SetAlpha(1.0f);
    Tween::AnchorPos(rect, {30, 40}, 0.04f).SetEase(Ease::Linear);
    Tween::Fill(image, 1.0f, 0.04f).SetEase(Ease::Linear);
    Tween::Fade(image, 0.0f, 0.04f).SetEase(Ease::Linear);
    Tween::Fade(group, 0.5f, 0.04f).SetEase(Ease::Linear);
    h.Step();
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(20, 30));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    // The fade changes alpha alone: red, green and blue keep their uneven starting values, which
    // would show any mix-up of channels.
    EXPECT_EQ(image->GetColor(), Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
    h.Step();
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(30, 40));
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    EXPECT_EQ(image->GetColor(), Color(1, 0.5f, 0.25f, 0.0f));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);

    // The y alone leaves x to other code; the whole colour goes together, on real time too.
    Tween::AnchorPosY(rect, 0.0f, 0.04f).SetEase(Ease::Linear);
    Tween::GraphicColor(image, {0, 0, 0, 1}, 0.04f).SetEase(Ease::Linear).SetUnscaledTime();
    // Stops game time after both tweens are made, so the frame below moves the unscaled colour and
    // leaves the height at 40.
    engine::Time::SetTimeScale(0.0f);
    h.Step();
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(30, 40));
    // Halfway from (1, 0.5, 0.25, 0) to (0, 0, 0, 1), alpha included.
    EXPECT_EQ(image->GetColor(), Color(0.5f, 0.25f, 0.125f, 0.5f));
    engine::Time::SetTimeScale(1.0f);
    // Moves x while the height tween is under way. The two frames after it bring y to 0 and must
    // keep this 5.
    rect->SetAnchoredPosition({5, 40});
    h.Step(2);
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(5, 0));
}

TEST_F(UiTweenTest, AnEndValueOfTheRightKindOnlyAndADestroyedTargetStopsTheTween) {
    testing_support::LogCapture log;
    Tween move = Tween::AnchorPos(rect, {30, 40}, 0.04f).SetEase(Ease::Linear);
    move.ChangeEndValue(Vec2(0, 100));
    // Refused, so the end stays at (0, 100) from the line above and one frame of two gives (0,
    // 50).
    move.ChangeEndValue(Color::Red());
    EXPECT_TRUE(log.Contains("does not take a colour"));
    h.Step();
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(0, 50));

    Tween fade = Tween::Fade(group, 0.0f, 0.04f);
    int completions = 0;
    fade.OnComplete([&] { ++completions; });
    // Destroys just the component, not its object: the tween depends on the component it writes
    // to. Three frames would have been enough to complete it.
    engine::DestroyImmediate(group);
    h.Step(3);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tween::Fill(nullptr, 1.0f, 1.0f).IsActive());
}

}  // namespace
