/*
 * Drives the small input behaviours of the presentation layer through simulated touches and checks
 * what they report. The fixture makes a 400 by 400 screen with one canvas, places the component
 * under test on a 200 by 200 image, and lets the harness feed touches and advance frames.
 * Listeners append to a shared log, so a test can compare both which events came and in what
 * order. Two further tests at the end need no canvas: one looks up model nodes, the other watches
 * the app start through a counting service object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/AppSetting.h"
#include "framework/core/SdkServices.h"
#include "framework/presentation/APPInfo.h"
#include "framework/presentation/ButtonScale.h"
#include "framework/presentation/ClickIsOverUI.h"
#include "framework/presentation/LongPressEventTrigger.h"
#include "framework/presentation/ModelClick.h"
#include "framework/presentation/ModelOutlet.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Lines = std::vector<std::string>;

class BehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(400, 400);
        canvas = ui_test::MakeCanvas("canvas");
    }

    // The component shares its object with an image, which gives it an area that touches can hit.
    // Two objects made in one test cover the same rectangle.
    template <class T>
    T* Make(const std::string& name) {
        return ui_test::MakeImage(name, canvas, {0, 0, 200, 200})->GetObject()->AddComponent<T>();
    }
    // Holds a touch at the trigger's centre until `seconds` have passed.
    void Hold(double seconds) {
        // The finger stays down afterwards; a test that needs the release must send it itself.
        h.TouchBegin(0, {100, 100});
        h.RunFor(seconds);
    }

    testing_support::Harness h;
    engine::Canvas* canvas = nullptr;
    Lines log;
};

// The second trigger lies on the same rectangle as the first, and the final log also shows that
// the first one added no entry during the second click.
TEST_F(BehavioursTest, ATapRaisesOnlyTheClickOfTheClickTrigger) {
    auto* press = Make<GameFramework::LongPressEventTrigger>("press");
    press->onLongPress.AddListener([this] { log.push_back("long"); });
    ASSERT_TRUE(h.Click("canvas/press"));
    EXPECT_TRUE(log.empty());

    auto* both = Make<GameFramework::LongPressOrClickEventTrigger>("both");
    both->onLongPress.AddListener([this] { log.push_back("long"); });
    both->onClick.AddListener([this] { log.push_back("click"); });
    ASSERT_TRUE(h.Click("canvas/both"));
    EXPECT_EQ(log, (Lines{"click"}));
}

TEST_F(BehavioursTest, HoldingStillFiresOnceInTheFirstFramePastTheThresholdAndNoClickFollows) {
    auto* both = Make<GameFramework::LongPressOrClickEventTrigger>("both");
    // Stays at -1 if the event does not come, which makes the lower bound on the frame count fail.
    int firedAt = -1;
    both->onLongPress.AddListener([&] {
        log.push_back("long");
        firedAt = engine::Time::FrameCount();
    });
    both->onClick.AddListener([this] { log.push_back("click"); });
    h.TouchBegin(0, {100, 100});
    h.Step();  // pressed in this frame
    const int pressedAt = engine::Time::FrameCount();
    // Far longer than the threshold: 2.0 s is 100 frames of 0.02 s, so an event that repeated
    // while held would show up as further log entries.
    h.RunFor(2.0);
    h.TouchEnd(0, {100, 100});
    // Two frames after the release leave room for a late click to reach the log before it is
    // compared.
    h.Step(2);
    EXPECT_EQ(log, (Lines{"long"}));
    // 0.7 s is 35 frames of 0.02 s; whether the 35th already counts as past it is a matter of
    // the clock's rounding.
    EXPECT_GE(firedAt - pressedAt, 35);
    EXPECT_LE(firedAt - pressedAt, 36);
}

TEST_F(BehavioursTest, AtTimeScaleZeroTheLongPressNeverFires) {
    auto* press = Make<GameFramework::LongPressEventTrigger>("press");
    press->onLongPress.AddListener([this] { log.push_back("long"); });
    engine::Time::SetTimeScale(0);
    Hold(2.0);
    EXPECT_TRUE(log.empty());
    // Shows that the touch did arrive, so the empty log comes from the stopped clock and not from
    // a missed press.
    EXPECT_TRUE(press->IsPointerDown());
}

// Calls the handlers directly with made-up event data, because the result depends on the last move
// alone. A move of 15 clears the pending press, while 10 leaves it pending even after the release;
// leaving the element then clears it in both cases.
TEST_F(BehavioursTest, AReleaseThatMovedTooFarCancelsThePendingPress) {
    struct Case {
        float lastMove;
        bool pending;
    };
    for (const Case c : {Case{15, false}, Case{10, true}}) {
        auto* press = Make<GameFramework::LongPressEventTrigger>("press");
        engine::PointerEventData data;
        press->OnPointerDown(data);
        data.delta = {c.lastMove, 0};
        press->OnPointerUp(data);
        EXPECT_EQ(press->IsPointerDown(), c.pending) << c.lastMove;
        press->OnPointerExit(data);
        EXPECT_FALSE(press->IsPointerDown());
        // The next case makes an object of the same name in the same place.
        engine::DestroyImmediate(press->GetObject());
    }
}

TEST_F(BehavioursTest, ButtonScaleShrinksOnPressOnlyWhileInteractable) {
    auto* button = Make<engine::Button>("button");
    auto* scale = button->GetObject()->AddComponent<GameFramework::ButtonScale>();
    button->SetInteractable(false);
    h.TouchBegin(0, {100, 100});
    h.Step(10);
    // Compared exactly, since a scale that was not touched has no rounding; the later checks allow
    // for the animation's arithmetic.
    EXPECT_EQ(button->GetTransform()->LocalScale(), Vec3::One());
    h.TouchEnd(0, {100, 100});
    h.Step(10);
    button->SetInteractable(true);
    h.TouchBegin(0, {100, 100});
    // Ten frames are enough for the shrink to reach its end value of 0.8.
    h.Step(10);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 0.8f, 1e-4f);
    h.TouchEnd(0, {100, 100});
    h.Step(10);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    // The remembered base must not pick up the shrunken scale, or later presses would shrink from
    // 0.8 instead of 1.
    EXPECT_EQ(scale->BaseScale(), Vec3::One());
}

TEST_F(BehavioursTest, ARepeatingButtonPulsesOncePerHold) {
    auto* scale = Make<GameFramework::ButtonScale>("repeat");
    scale->IsRepeating = true;
    engine::Transform* target = scale->GetTransform();
    h.TouchBegin(0, {100, 100});
    h.Step(5);
    EXPECT_EQ(target->LocalScale(), Vec3::One());  // no press scaling
    scale->OnHold();
    h.Step(2);
    scale->OnHold();  // ignored: the pulse still runs
    // Three frames into the first pulse. Had the second OnHold restarted it, the check after four
    // more frames would find a pulse only five frames old instead of seven.
    h.Step();
    EXPECT_LT(target->LocalScale().x, 0.95f);
    h.Step(4);
    EXPECT_NEAR(target->LocalScale().x, 1.0f, 1e-4f);
    // The earlier pulse has ended, so this call starts a new one although the finger was not
    // lifted in between.
    scale->OnHold();
    h.Step(2);
    EXPECT_LT(target->LocalScale().x, 0.95f);
}

TEST_F(BehavioursTest, OverUIThroughOneCanvasOrAll) {
    const auto& over = GameFramework::ClickIsOverUI::Instance();
    ui_test::MakeImage("panel", canvas, {0, 0, 100, 100});
    auto* hidden = ui_test::MakeImage("hidden", canvas, {200, 200, 100, 100});
    hidden->SetRaycastTarget(false);
    EXPECT_TRUE(over.IsPointerOverUIObject(Vec2{50, 50}));
    EXPECT_TRUE(over.IsPointerOverUIObject(canvas, Vec2{50, 50}));
    EXPECT_FALSE(over.IsPointerOverUIObject(250, 250));  // only a non-raycast element there
    // Built by hand instead of through MakeCanvas. Its panel covers the queried point, so the
    // false answer cannot come from a lack of elements there.
    SceneObject* bare = SceneObject::Create("bare");
    auto* other = bare->AddComponent<engine::Canvas>();
    ui_test::MakeImage("panel", other, {0, 0, 100, 100});
    EXPECT_FALSE(over.IsPointerOverUIObject(other, Vec2{50, 50}));  // no raycaster of its own
}

TEST_F(BehavioursTest, ModelClickCastsNewTouchesIntoTheWorldAndCanIgnoreUI) {
    SceneObject* eye = SceneObject::Create("Main Camera");
    // The tag marks this as the main camera; the test hands no camera to ModelClick.
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    SceneObject* model = SceneObject::Create("model");
    model->GetTransform()->SetPosition({0, 0, 10});
    model->AddComponent<engine::SphereCollider>()->SetRadius(2);
    auto* click = model->AddComponent<GameFramework::ModelClick>();
    int clicks = 0;
    click->onClick.AddListener([&clicks] { ++clicks; });
    // The middle of the 400 by 400 screen, so the ray runs straight ahead to the sphere of radius
    // 2 placed 10 units away.
    h.TouchBegin(0, {200, 200});
    h.Step();
    h.TouchEnd(0, {200, 200});
    h.Step();
    EXPECT_EQ(clicks, 1);
    h.TouchBegin(0, {5, 5});  // misses the model
    h.Step();
    h.TouchEnd(0, {5, 5});
    h.Step();
    EXPECT_EQ(clicks, 1);

    // Under a UI element: ignored while the check is on.
    ui_test::MakeImage("cover", canvas, {150, 150, 100, 100});
    h.TouchBegin(0, {200, 200});
    h.Step();
    h.TouchEnd(0, {200, 200});
    h.Step();
    EXPECT_EQ(clicks, 1);
    click->needCheck = false;
    h.TouchBegin(0, {200, 200});
    h.Step();
    // The count rises while the finger is still down, so the click belongs to the start of the
    // touch.
    EXPECT_EQ(clicks, 2);
}

TEST(ModelOutletTest, NodesByNameBuiltOnce) {
    testing_support::Harness h;
    SceneObject* model = SceneObject::Create("model");
    SceneObject* head = SceneObject::Create("Head", model->GetTransform());
    auto* outlet = model->AddComponent<GameFramework::ModelOutlet>();
    outlet->OutletInfos.push_back({"head", head->GetTransform()});
    // This first lookup fills the map. It has to come before the list is cleared, or the next
    // lookup would find nothing.
    EXPECT_EQ(outlet->GetNode("head"), head->GetTransform());
    outlet->OutletInfos.clear();  // the map is kept
    EXPECT_EQ(outlet->GetNode("head"), head->GetTransform());
    EXPECT_EQ(outlet->GetNode("tail"), nullptr);
    // A missing node yields null here as well, so callers can ask for a component without checking
    // the node first.
    EXPECT_EQ(outlet->GetComponent<engine::Camera>("tail"), nullptr);
}

// Overrides just the start call; the other services keep the behaviour of the base class.
class CountingSdk final : public GameFramework::SdkServices {
public:
    void InitSDK() override { ++inits; }
    int inits = 0;
};

TEST(APPInfoTest, InitializeAppStartsTheBridgeAndSetsTheRelease) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    CountingSdk sdk;
    GameFramework::SdkServices* previous = GameFramework::SdkServices::Install(&sdk);
    GameFramework::APPInfo::InitializeApp();
    // Restored before the checks, because sdk is a local object and must not stay installed after
    // the test returns.
    GameFramework::SdkServices::Install(previous);
    EXPECT_EQ(sdk.inits, 1);
    EXPECT_TRUE(log.Contains("InitAppInfo"));
    EXPECT_EQ(GameFramework::AppSetting::EPlatformType, GameFramework::EReleasePlatform::RPAndroid);
    EXPECT_TRUE(GameFramework::AppSetting::IsReleaseAB);
}

}  // namespace
