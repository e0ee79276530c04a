/*
 * Runs the in-level display inside a live game world and checks what it shows: level badges, power
 * gauge, progress marker, combo pop-ups, flying food and the settings panel. Every test opens the
 * display in a ScreensWorld, which has set the character's power to 20 on a scale of 0 to 100 with
 * the super threshold at 50; many expected numbers rest on these values. Input then arrives
 * through the level's links, the character's setter, a dispatched message, a click or a direct
 * call. The harness moves time in steps of 0.02 s, so a step count stands for a duration.
 */
#include "game/PlayUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/GlobalData.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/UpdateManager.h"
#include "game/GlobalEventType.h"
#include "sdk/QRXSDKManager.h"
#include "tests/game/PlayUITestWorld.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using GameName::PlayerControl;
using GameName::UI::MainMenu::PlayUI;

constexpr const char* kRoot = "GFUICanvas/UIRoot/UIWindow/PlayUI";

// A null reference counts as not shown. A true result therefore proves two things, that the object
// was bound and that it is active; a false one does not tell the two cases apart.
bool Shown(const engine::Ref<engine::SceneObject>& object) {
    return object && object->ActiveSelf();
}
template <class T>
bool Shown(const engine::Ref<T>& component) {
    return component && component->GetObject()->ActiveSelf();
}
// The reference is used without a check, so it must be bound before a position is read through it.
engine::Vec3 Local(const engine::Ref<engine::SceneObject>& object) {
    return object->GetTransform()->LocalPosition();
}
template <class T>
engine::Vec3 Local(const engine::Ref<T>& component) {
    return component->GetTransform()->LocalPosition();
}

class PlayUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // world whose window module did not come up.
        ASSERT_TRUE(world.ready);
        QRXSDK::QRXSDKManager::InitSDK();
        h.Step(2);
        // Forgets the calls recorded during SDK start, so BannerCalls counts from the point where
        // the test itself begins.
        phone.ClearCalls();
    }
    // Goes through the global dispatcher rather than calling the display, so the display's own
    // subscription is tested along with its reaction.
    void Combo(std::int32_t count) {
        GameFramework::MsgDispatcher::SendMessage(GameName::GlobalEventType::OnCombo,
                                                  GameFramework::MsgArgs{count});
    }
    // The combo pop-ups under the display's root: the template and its copies.
    int Popups() const {
        int count = 0;
        const engine::Transform* root = display->transform.Get();
        for (int i = 0; i < root->ChildCount(); ++i) {
            // The CanvasGroup is what tells a pop-up from the root's other children. Just direct
            // children are looked at, so a group nested deeper does not add to the count.
            count += root->GetChild(i)->GetObject()->GetComponent<engine::CanvasGroup>() != nullptr ? 1 : 0;
        }
        return count;
    }
    int BannerCalls() const {
        int count = 0;
        for (const std::string& call : phone.Calls()) {
            // A call counts when its recorded text contains the method name anywhere, whatever
            // else the entry holds.
            count += call.find("showBannerStatic") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Declaration order matters: world is built from h and keeps a reference to it, so h has to
    // come first. Destruction runs backwards, so display is released before world, and world
    // before h.
    testing_support::Harness h;
    testing_support::LogCapture log;
    testing_support::ScriptedPhone phone;
    screens_test::ScreensWorld world{h};
    std::shared_ptr<PlayUI> display;
};

TEST_F(PlayUITest, OpensWithTheLevelsBadgesTheGaugeAndTheThresholdMarker) {
    // The index is set before opening because the badges and the banner are checked right after
    // it. Index 2 counts from zero, so the badges read 2 + 1 = 3 and 2 + 2 = 4.
    world.level->levelManger->SetCurrentLevel(2);
    display = world.OpenPlayUI();
    ASSERT_TRUE(display);
    EXPECT_EQ(PlayUI::instace(), display);
    EXPECT_EQ(PlayerControl::I()->Display(), display);
    EXPECT_EQ(display->StartLevelText->GetText(), "3");
    EXPECT_EQ(display->EndLevelText->GetText(), "4");
    EXPECT_EQ(display->StartLevelText->GetColor(), engine::Color(1, 1, 1, 1));
    // The next level's badge starts grey and turns white at SetEndState, which is checked further
    // down.
    EXPECT_NEAR(display->EndLevelText->GetColor().r, 170.0f / 255.0f, 1e-4);
    EXPECT_TRUE(Shown(display->TipPart));
    EXPECT_TRUE(Shown(display->PowerProgressPart));
    // Threshold 50 of 100: 50 / 100 x 650 + 100.
    EXPECT_FLOAT_EQ(Local(display->PowerLight).y, 425.0f);
    // The power at once: 20 of 100.
    EXPECT_FLOAT_EQ(display->PowerProgressFillImage->FillAmount(), 0.2f);
    EXPECT_EQ(display->PowerText->GetText(), "20");
    // The glow's height follows the fill: 0.2 x 670 - 40 = 94. It is already in place while still
    // hidden, so a later rise starts it at the right spot.
    EXPECT_NEAR(Local(display->kesto_eff_nengliang02).y, 0.2f * 670.0f - 40.0f, 1e-3);
    EXPECT_FALSE(Shown(display->kesto_eff_nengliang02));
    EXPECT_FLOAT_EQ(display->LevelProgressFillImage->FillAmount(), 0.0f);
    // Index 2 reaches the banner's threshold.
    EXPECT_EQ(BannerCalls(), 1);
    // The one entry is the combo template, which waits in the pool like its later copies.
    EXPECT_EQ(display->pool.size(), 1u);

    // The level's own calls reach the open display: the tip goes at the first steering, the end
    // lights the next badge and puts the marker at the bar's end.
    world.level->links->SetTipDisplay(false);
    EXPECT_FALSE(Shown(display->TipPart));
    world.level->links->SetEndState();
    EXPECT_EQ(display->EndLevelText->GetColor(), engine::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(Local(display->Player).x, 556.0f);
    world.level->links->SetBeginState();
    EXPECT_TRUE(Shown(display->TipPart));
    EXPECT_FLOAT_EQ(Local(display->Player).x, 0.0f);

    // Closed: nothing reaches it any more.
    world.ui->Close<PlayUI>();
    // Gives the close time to finish before the shared instance and the character's link to the
    // display are read.
    h.Step(2);
    EXPECT_EQ(PlayUI::instace(), nullptr);
    EXPECT_EQ(PlayerControl::I()->Display(), nullptr);
    // With the display gone, neither the message nor the level's call may fail. There is no value
    // left to compare, so getting through both calls is the check.
    Combo(1);
    world.level->links->SetTipDisplay(false);
}

// Opening by namespace and name must give the same instance as the typed Show, and the game's own
// name works as the first part of the namespace just as GameName does. A second open returns the
// existing display rather than building another.
TEST_F(PlayUITest, TheLoadingScreensNameOpensTheSameDisplay) {
    const auto opened = world.ui->Open("GameName.UI.MainMenu", "PlayUI");
    ASSERT_TRUE(opened);
    ASSERT_TRUE(h.RunUntil([] { return PlayUI::instace() && PlayUI::instace()->hasInit; }, 60));
    EXPECT_EQ(PlayUI::instace(), opened);
    EXPECT_EQ(world.ui->Show<PlayUI>(), opened);
    EXPECT_EQ(opened->UIPath(), "MainMenu/PlayUI");
    EXPECT_EQ(world.ui->Open("Proj_vhmqa.UI.MainMenu", "PlayUI"), opened);
    // The loading screen waits for it this way before the first level starts.
    GameFramework::UpdateManager::Instance()->StartRoutine(opened->AwaitIEnumerator());
    h.Step(2);
}

TEST_F(PlayUITest, ProgressAndPowerOnTheHarnessClock) {
    // Index 0 is below the banner threshold of 2, so opening must not ask for a banner.
    world.level->levelManger->SetCurrentLevel(0);
    display = world.OpenPlayUI();
    ASSERT_TRUE(display);
    EXPECT_EQ(BannerCalls(), 0);

    display->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(display->LevelProgressFillImage->FillAmount(), 0.5f);
    // The marker travels 556 units along the bar: 0.5 x 556 = 278, and full progress puts it at
    // 556.
    EXPECT_FLOAT_EQ(display->Player->GetRectTransform()->AnchoredPosition().x, 278.0f);
    display->SetProgress(1.0f);
    EXPECT_FLOAT_EQ(display->Player->GetRectTransform()->AnchoredPosition().x, 556.0f);

    // A rise through the character's power: the gauge moves over 0.2 s with its glows, then
    // shows the number.
    PlayerControl::I()->CurrentPower(26);
    EXPECT_TRUE(Shown(display->kesto_eff_nengliang01));
    EXPECT_TRUE(Shown(display->kesto_eff_nengliang02));
    // The number stays at the old value while the bar moves; it changes when the motion ends.
    EXPECT_EQ(display->PowerText->GetText(), "20");
    h.Step(5);
    const float midway = display->PowerProgressFillImage->FillAmount();
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.26f);
    // Eleven steps in all make 0.22 s, just past the 0.2 s motion, so the end values are exact: 26
    // / 100 = 0.26.
    h.Step(6);
    EXPECT_FLOAT_EQ(display->PowerProgressFillImage->FillAmount(), 0.26f);
    EXPECT_EQ(display->PowerText->GetText(), "26");
    EXPECT_FALSE(Shown(display->kesto_eff_nengliang01));
    EXPECT_FALSE(Shown(display->kesto_eff_nengliang02));
    EXPECT_NEAR(Local(display->kesto_eff_nengliang02).y, 0.26f * 670.0f - 40.0f, 1e-3);

    // A fall is shown at once.
    PlayerControl::I()->CurrentPower(23);
    EXPECT_FLOAT_EQ(display->PowerProgressFillImage->FillAmount(), 0.23f);
    EXPECT_EQ(display->PowerText->GetText(), "23");

    // The revive countdown as the character shows it.
    for (const char* step : {"2", "1", ""}) {
        PlayerControl::I()->Display()->SetCountdown(step);
        EXPECT_EQ(display->CountdownText->GetText(), step);
    }
}

TEST_F(PlayUITest, TheGaugesLookFollowsTheSuperState) {
    display = world.OpenPlayUI();
    ASSERT_TRUE(display);
    // One row of character state with the look expected from it. The rows run on the same display,
    // so each also checks the change from the row before.
    struct Case {
        std::int32_t power;
        bool alreadyLongSupered;
        bool isSuper;
        bool superLook;
    };
    const Case cases[] = {
        {50, false, false, true},   // the threshold itself
        {49, false, false, false},  // below it
        {60, true, false, false},   // the long super used up: back to normal
        {60, true, true, true},     // a short super keeps the look
        {30, false, false, false},
    };
    PlayerControl& player = *PlayerControl::I();
    for (const Case& c : cases) {
        // The fields are written directly, since the setter would start a super state by itself at
        // the threshold and disturb the row.
        player.currentPower = c.power;
        player.AlreadyLongSupered = c.alreadyLongSupered;
        player.isSuper = c.isSuper;
        if (c.isSuper) {
            display->PowerSetSuperState();
        }
        display->RefreshPowerState(0);
        EXPECT_EQ(Shown(display->kesto_eff_nengliang03), c.superLook) << c.power;
        EXPECT_EQ(Shown(display->kesto_eff_nengliang04), c.superLook) << c.power;
        EXPECT_EQ(display->PowerText->GetColor(),
                  c.superLook ? engine::Color(1, 1, 1, 1)
                              : engine::Color(175 / 255.0f, 97 / 255.0f, 13 / 255.0f, 1))
            << c.power;
    }
}

TEST_F(PlayUITest, CombosRiseFadeAndReturnToThePool) {
    display = world.OpenPlayUI();
    ASSERT_TRUE(display);
    Combo(2);
    EXPECT_TRUE(Shown(display->vhmqa_eff_PJ_great));
    EXPECT_FALSE(Shown(display->vhmqa_eff_PJ_good));
    EXPECT_FALSE(Shown(display->vhmqa_eff_PJ_perfect));
    engine::SceneObject* first = display->Combo->GetObject();
    EXPECT_EQ(first->GetTransform()->GetChild(0)->GetObject()->GetComponent<engine::Text>()->GetText(), "x2");
    // The template itself serves the first combo, which leaves the pool empty until that pop-up
    // finishes. The next combos in the meantime need copies.
    EXPECT_TRUE(display->pool.empty());
    h.Step(10);
    Combo(7);
    EXPECT_TRUE(Shown(display->vhmqa_eff_PJ_perfect));
    Combo(3);
    // Three pop-ups within 0.5 s: the template and two copies, each on top when it starts.
    EXPECT_EQ(Popups(), 3);
    const engine::Transform* root = display->transform.Get();
    // The last child of the root is the newest pop-up, because each one is moved to the end when
    // it starts.
    const engine::SceneObject* last = root->GetChild(root->ChildCount() - 1)->GetObject();
    EXPECT_EQ(last->GetTransform()->GetChild(0)->GetObject()->GetComponent<engine::Text>()->GetText(), "x3");

    // The first rises 300 over 0.5 s, stays opaque for 0.5 s, then fades out over 0.5 s.
    h.Step(15);
    EXPECT_FLOAT_EQ(first->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 644.0f);
    EXPECT_FLOAT_EQ(first->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    // Now 40 steps, 0.8 s, after the first combo: inside the fade, which runs from 0.5 s to 1.0 s.
    h.Step(15);
    EXPECT_LT(first->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    // At 55 steps, 1.1 s, the first has finished and is back in the pool. The other two started 10
    // steps later and end at step 60, so they are still out.
    h.Step(15);
    EXPECT_FLOAT_EQ(first->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(display->pool.size(), 1u);
    h.Step(25);
    EXPECT_EQ(display->pool.size(), 3u);

    // A later combo reuses the first idle one and starts it again from the bottom.
    Combo(4);
    EXPECT_EQ(Popups(), 3);
    EXPECT_EQ(first->GetTransform()->GetChild(0)->GetObject()->GetComponent<engine::Text>()->GetText(), "x4");
    EXPECT_FLOAT_EQ(first->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 344.0f);
    EXPECT_FLOAT_EQ(first->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(PlayUITest, EatenFoodFliesToTheGaugeWhichThenRises) {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    // Placed back from the origin, the camera sees the world's centre in the middle of the screen,
    // which the start position below relies on.
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    world.level->SceneCamera = cameraObject->AddComponent<engine::Camera>();
    display = world.OpenPlayUI();
    ASSERT_TRUE(display);
    const int children = display->transform->ChildCount();
    // Written to the field so that the gauge does not move yet; the rise has to come from the
    // landing of the food.
    PlayerControl::I()->currentPower = 26;
    display->FlyEatting(6, {0.0f, 0.0f});
    ASSERT_EQ(display->transform->ChildCount(), children + 1);
    engine::SceneObject* copy = display->transform->GetChild(children)->GetObject();
    EXPECT_TRUE(copy->ActiveSelf());
    // The world's centre is the screen's centre: the copy starts at the root's origin.
    EXPECT_NEAR(copy->GetTransform()->LocalPosition().x, 0.0f, 1e-3);
    EXPECT_NEAR(copy->GetTransform()->LocalPosition().y, 0.0f, 1e-3);
    h.Step(10);
    EXPECT_EQ(display->PowerText->GetText(), "20");
    // After 26 steps, 0.52 s, the flight is over and its copy has left the root, so the copy
    // pointer must not be used from here on.
    h.Step(16);
    EXPECT_EQ(display->transform->ChildCount(), children);
    // The landing starts the usual 0.2 s rise, which needs 10 steps; the eleventh gives a margin.
    h.Step(11);
    EXPECT_FLOAT_EQ(display->PowerProgressFillImage->FillAmount(), 0.26f);
    EXPECT_EQ(display->PowerText->GetText(), "26");
}

TEST_F(PlayUITest, TheSettingsPanelSlidesAndTheSoundSwitchToggles) {
    // Set before opening so that the switch starts in its open look whatever volume an earlier
    // test left behind.
    GameFramework::GlobalData::SetSoundGameVolume(1.0f);
    display = world.OpenPlayUI();
    ASSERT_TRUE(display);
    EXPECT_TRUE(Shown(display->audio_open));
    EXPECT_FALSE(Shown(display->audio_close));
    EXPECT_EQ(display->settingContent->AnchoredPosition(), (engine::Vec2{0, 433}));

    ASSERT_TRUE(h.Click(std::string(kRoot) + "/btn_setting"));
    h.RunFor(0.6);
    EXPECT_TRUE(display->show_setting);
    EXPECT_EQ(display->settingContent->AnchoredPosition(), (engine::Vec2{0, 0}));

    ASSERT_TRUE(h.Click(std::string(kRoot) + "/settingMask/settingContent/btn_audio"));
    EXPECT_EQ(GameFramework::GlobalData::SoundGameVolume(), 0.0f);
    EXPECT_FALSE(Shown(display->audio_open));
    EXPECT_TRUE(Shown(display->audio_close));
    ASSERT_TRUE(h.Click(std::string(kRoot) + "/settingMask/settingContent/btn_audio"));
    EXPECT_EQ(GameFramework::GlobalData::SoundGameVolume(), 1.0f);
    EXPECT_TRUE(Shown(display->audio_open));

    // Two quick presses: the second one's motion wins.
    ASSERT_TRUE(h.Click(std::string(kRoot) + "/btn_setting"));
    // The panel is open here, so the first press starts closing it and the second flips it back to
    // open while that slide is still under way. An old motion left running could leave the panel
    // at the wrong height.
    ASSERT_TRUE(h.Click(std::string(kRoot) + "/btn_setting"));
    h.RunFor(0.6);
    EXPECT_TRUE(display->show_setting);
    EXPECT_EQ(display->settingContent->AnchoredPosition(), (engine::Vec2{0, 0}));
}

}  // namespace
