/*
 * Verifies how the UI canvas, notch insets and cameras adapt to the screen's shape, with a small
 * rotation test at the end. The screen size is set first, since the components read it when they
 * wake or start. The canvas compares the screen with its reference resolution to choose the fitter
 * mode and the scaler's match value, and the notch component then insets a full-screen rectangle
 * on long screens. Results also land in the static AppSetting, which outlives a single canvas, so
 * each case checks the values its own canvas wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/AppSetting.h"
#include "framework/presentation/AdaptiveBangs.h"
#include "framework/presentation/CameraAdjust.h"
#include "framework/presentation/CanvasAdaptive.h"
#include "framework/presentation/Rotate.h"
#include "framework/presentation/ScreenFitCamera.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AspectRatioFitter;
using GameFramework::AppSetting;
using Mode = engine::AspectRatioFitter::AspectMode;

// Builds the canvas and the notch rectangle for a test. MakeCanvas has to run before MakeBangs,
// which parents its rectangle to the latest canvas.
class ScreenAdaptationTest : public ::testing::Test {
protected:
    // A UI canvas designed at `reference`, adapted when it wakes.
    GameFramework::CanvasAdaptive* MakeCanvas(engine::Vec2 reference) {
        engine::Canvas* canvas = ui_test::MakeCanvas("UICanvas");
        auto* scaler = canvas->GetObject()->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Set before CanvasAdaptive is added, because that component reads the design size as soon
        // as it wakes.
        scaler->SetReferenceResolution(reference);
        canvas_ = canvas;
        return canvas->GetObject()->AddComponent<GameFramework::CanvasAdaptive>();
    }
    // A full-screen rectangle under the canvas with the notch component, started.
    engine::RectTransform* MakeBangs(bool need, bool doubleEnded) {
        engine::SceneObject* object = engine::SceneObject::Create("Safe", canvas_->GetTransform());
        auto* rect = engine::RectTransform::Require(object);
        // Anchors at opposite corners with zero offsets make the rectangle fill its parent, so any
        // inset shows up directly as a non-zero offset.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        // Adding a component to an active object would wake it before the two flags are set.
        object->SetActive(false);
        auto* bangs = object->AddComponent<GameFramework::AdaptiveBangs>();
        bangs->IsNeedAdaptiveBangs = need;
        bangs->IsDoubleEnded = doubleEnded;
        object->SetActive(true);
        // The inset is applied when the component starts, which takes a frame.
        h.Step();
        return rect;
    }

    testing_support::Harness h;
    // The canvas made last, not owned here. It is null before the first MakeCanvas and stale once
    // a test destroys the canvas.
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(ScreenAdaptationTest, ScreenSizesDecideFitterModeMatchAndNotchInset) {
    struct Case {
        int width, height;
        engine::Vec2 reference;
        Mode mode;
        float match;
        int inset;
        engine::Vec2 offsetMin, offsetMax;  // with the inset applied at both ends
    };
    // The inset depends on the long side over the short one: 2340 / 1080 = 2.167 gets 85, exactly
    // 2.0 gets none. The mode depends on width over height compared with the design: 1536 / 2048 =
    // 0.75 is wider than 720 / 1280 = 0.5625, so the height takes control.
    const Case cases[] = {
        // A 2.222 phone: a notch inset of 85 at the top and bottom.
        {1080, 2400, {720, 1280}, Mode::WidthControlsHeight, 0.0f, 85, {0, 85}, {0, -85}},
        // Exactly 2.0: no inset.
        {1080, 2160, {720, 1280}, Mode::WidthControlsHeight, 0.0f, 0, {0, 0}, {0, 0}},
        {1080, 2340, {720, 1280}, Mode::WidthControlsHeight, 0.0f, 85, {0, 85}, {0, -85}},
        // A tablet is wider than the design: the height controls the width.
        {1536, 2048, {720, 1280}, Mode::HeightControlsWidth, 1.0f, 0, {0, 0}, {0, 0}},
        // A landscape design insets the left and right ends.
        {2400, 1080, {1280, 720}, Mode::WidthControlsHeight, 0.0f, 85, {85, 0}, {-85, 0}},
        {2160, 1080, {1280, 720}, Mode::WidthControlsHeight, 0.0f, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        // A new capture per case, so that a message logged by an earlier size cannot satisfy the
        // checks below.
        testing_support::LogCapture log;
        auto* adaptive = MakeCanvas(c.reference);
        EXPECT_EQ(AppSetting::IsPortrait, c.reference.x < c.reference.y);
        const auto* fitter = adaptive->GetObject()->GetComponent<AspectRatioFitter>();
        ASSERT_NE(fitter, nullptr);
        EXPECT_EQ(fitter->GetAspectMode(), c.mode);
        // The ratio is width over height, so a portrait screen gives less than 1: 1080 / 2400 =
        // 0.45.
        EXPECT_FLOAT_EQ(fitter->AspectRatio(), static_cast<float>(c.width) / static_cast<float>(c.height));
        EXPECT_FLOAT_EQ(adaptive->GetObject()->GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(),
                        c.match);

        const engine::RectTransform* rect = MakeBangs(true, true);
        EXPECT_EQ(AppSetting::BangsPixel, c.inset);
        EXPECT_EQ(AppSetting::IsBangs, c.inset != 0);
        // The bottom-left offset grows inwards with a positive sign and the top-right one with a
        // negative sign, hence 85 and -85.
        EXPECT_TRUE(ui_test::Near(rect->OffsetMin(), c.offsetMin));
        EXPECT_TRUE(ui_test::Near(rect->OffsetMax(), c.offsetMax));
        EXPECT_TRUE(log.Contains("宽高比："));
        EXPECT_TRUE(log.Contains("刘海屏适配高度:" + std::to_string(c.inset)));
        // Destroyed at once rather than at the end of the frame, so the old canvas does not react
        // to the next case's screen size.
        engine::DestroyImmediate(canvas_->GetObject());
    }
}

TEST_F(ScreenAdaptationTest, TheNotchMovesOnlyTheTopEndWhenSingleAndNothingWhenNotAsked) {
    engine::Screen::SetSize(1080, 2400);
    MakeCanvas({720, 1280});
    const engine::RectTransform* single = MakeBangs(true, false);
    EXPECT_TRUE(ui_test::Near(single->OffsetMin(), {0, 0}));
    EXPECT_TRUE(ui_test::Near(single->OffsetMax(), {0, -85}));
    const engine::RectTransform* untouched = MakeBangs(false, true);
    // Opting out leaves the rectangle alone, but the screen's inset is still known globally, as
    // the next check shows.
    EXPECT_TRUE(ui_test::Near(untouched->OffsetMax(), {0, 0}));
    EXPECT_EQ(AppSetting::BangsPixel, 85);
    // Long side over short side: 2400 / 1080 = 2.2222.
    EXPECT_NEAR(GameFramework::AdaptiveBangs::currScreenRote, 2.2222f, 1e-4f);
}

TEST_F(ScreenAdaptationTest, AResizeSwitchesTheFitterInTheNextFrame) {
    engine::Screen::SetSize(1080, 2340);
    auto* adaptive = MakeCanvas({720, 1280});
    const auto* fitter = adaptive->GetObject()->GetComponent<AspectRatioFitter>();
    EXPECT_EQ(fitter->GetAspectMode(), Mode::WidthControlsHeight);
    engine::Screen::SetSize(1536, 2048);
    // Setting the size alone changes nothing; the canvas compares sizes during its frame update.
    EXPECT_EQ(fitter->GetAspectMode(), Mode::WidthControlsHeight);
    h.Step();
    EXPECT_EQ(fitter->GetAspectMode(), Mode::HeightControlsWidth);
    EXPECT_FLOAT_EQ(adaptive->AspectWhRatio, 0.75f);
}

TEST_F(ScreenAdaptationTest, CamerasFitTheDesign) {
    struct Case {
        int width, height;
        bool orthographic;
        float before, adjusted, fitted;  // CameraAdjust; ScreenFitCamera from size 5
    };
    // A screen narrower than the 720 x 1280 design enlarges the view: (2340 / 1080) / (1280 / 720)
    // = 1.21875. The tablet's factor would be 0.75, but the view is not shrunk. The fitted sizes
    // match 3.6 times height over width: 7.8 and 6.4, while the tablet's 4.8 is below the starting
    // 5, so 5 stays.
    const Case cases[] = {
        {1080, 2340, false, 60.0f, 60.0f * 1.21875f, 0.0f},
        {1080, 2340, true, 5.0f, 5.0f * 1.21875f, 7.8f},
        {1080, 1920, true, 5.0f, 5.0f, 6.4f},
        {1536, 2048, true, 5.0f, 5.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        engine::SceneObject* object = engine::SceneObject::Create("Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(c.orthographic);
        camera->SetFieldOfView(c.before);
        // Both values are set, whatever the projection; only the one that the projection uses is
        // checked.
        camera->SetOrthographicSize(c.before);
        object->AddComponent<GameFramework::CameraAdjust>();
        h.Step();
        EXPECT_NEAR(c.orthographic ? camera->OrthographicSize() : camera->FieldOfView(), c.adjusted, 1e-4f);
        // ScreenFitCamera is tried on orthographic cameras only, so the 0.0 in the perspective row
        // is never read.
        if (!c.orthographic) {
            continue;
        }
        engine::SceneObject* fit = engine::SceneObject::Create("Fit");
        auto* fitCamera = fit->AddComponent<engine::Camera>();
        fitCamera->SetOrthographic(true);
        fitCamera->SetOrthographicSize(5.0f);
        fit->AddComponent<GameFramework::ScreenFitCamera>();
        h.Step();
        EXPECT_NEAR(fitCamera->OrthographicSize(), c.fitted, 1e-3f);
    }
}

TEST_F(ScreenAdaptationTest, RotateTurnsAHundredDegreesASecondOfScaledTime) {
    engine::SceneObject* object = engine::SceneObject::Create("Spin");
    object->GetTransform()->SetEulerAngles({0, 10, 0});
    auto* rotate = object->AddComponent<GameFramework::Rotate>();
    h.Step();
    // Sampled after the first step, so the result depends on the turn since then and not on how
    // the component picks its starting angle.
    const float started = rotate->angle.y;
    h.RunFor(0.5);
    // Half a second at 100 degrees a second is 50. The tolerance of 2.5 allows for one frame more
    // or less, which is 2 degrees at 0.02 s.
    EXPECT_NEAR(rotate->angle.y - started, 50.0f, 2.5f);
    engine::Time::SetTimeScale(0.0f);
    const float paused = rotate->angle.y;
    h.Step(5);
    EXPECT_FLOAT_EQ(rotate->angle.y, paused);
}

}  // namespace
