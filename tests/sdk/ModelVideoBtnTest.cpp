/*
 * Taps a 3D object through simulated touches and checks what its video button reports, plays and
 * shows. The set-up places a main camera in a 400 by 400 screen, and a chest with a sphere
 * collider is put in front of it, so a touch at the centre hits and one near the corner misses.
 * Taps, readiness messages and passing time then change the button, and the tests compare its
 * state, the recorded events and the log. Reading the events also empties them, so an expected
 * list covers only what happened since the previous read.
 */
#include "sdk/ModelVideoBtn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "framework/core/MsgDispatcher.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/sdk/VideoBtnFixture.h"

namespace {

using QRXSDK::BtnState;
using QRXSDK::ModelVideoBtn;
using Strings = std::vector<std::string>;

// Records the sounds it is asked to play.
class QuietModelVideoBtn final : public ModelVideoBtn {
public:
    std::vector<std::int32_t> sounds;

protected:
    // Does not call the base version, so the sound is only noted. It reads the id from the
    // button's current row, which must therefore exist whenever this is reached.
    void PlayAudio() override { sounds.push_back(videoBtnData()->AudioId); }
};

// The screen's centre, where the camera sees the chest.
constexpr engine::Vec2 kOnChest{200, 200};
constexpr engine::Vec2 kBeside{5, 5};

class ModelVideoBtnTest : public video_btn_test::VideoBtnFixture {
protected:
    void SetUp() override {
        VideoBtnFixture::SetUp();
        engine::Screen::SetSize(400, 400);
        engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>();
    }

    // The object stays inactive until the collider and videoID are set, so the button has its id
    // when it is first activated. A sphere of radius 2 at distance 10 covers the middle of the
    // view but not the corner.
    QuietModelVideoBtn* MakeChest(std::int32_t id) {
        engine::SceneObject* chest = engine::SceneObject::Create("Chest");
        chest->SetActive(false);
        chest->GetTransform()->SetPosition({0, 0, 10});
        chest->AddComponent<engine::SphereCollider>()->SetRadius(2);
        auto* button = chest->AddComponent<QuietModelVideoBtn>();
        button->videoID = id;
        chest->SetActive(true);
        return button;
    }

    // The step between the two touches puts press and release in different frames, and the last
    // step lets the release be handled before the caller checks anything.
    void Tap(engine::Vec2 down, engine::Vec2 up) {
        h.TouchBegin(0, down);
        h.Step();
        h.TouchEnd(0, up);
        h.Step();
    }

    static void Status(const char* status) {
        GameFramework::MsgDispatcher::SendMessage("VideoButtonStatus",
                                                  GameFramework::MsgArgs{std::string(status)});
    }
};

TEST_F(ModelVideoBtnTest, APressAndReleaseOnTheObjectClicksItThroughTheRayQuery) {
    QuietModelVideoBtn* chest = MakeChest(1);
    h.Step();
    EXPECT_EQ(chest->btnstate(), BtnState::Active);
    h.RunFor(1.0);
    EXPECT_EQ(Events(), (Strings{"video_show", "track1", "track2"}));

    // Pressed on it and released beside it, or the other way round: no click.
    Tap(kOnChest, kBeside);
    Tap(kBeside, kOnChest);
    EXPECT_EQ(Events(), Strings{});
    EXPECT_TRUE(chest->sounds.empty());

    Tap(kOnChest, kOnChest);
    h.RunFor(0.3);
    EXPECT_TRUE(log.Contains("点击OnMouseDown"));
    EXPECT_EQ(Events(), (Strings{"track3", "video_click", "video_play", "showVideo"}));
    // The model button plays even the row's "no sound".
    EXPECT_EQ(chest->sounds, std::vector<std::int32_t>{-1});

    // With the flag off the tap adds no track3 or video_click; the events below come from the
    // earlier video finishing. By now 5.3 s have passed since that click, so the 5 s cool-down
    // cannot be what stops this one.
    chest->UseThisMousDwon = false;
    h.RunFor(5.0);
    Tap(kOnChest, kOnChest);
    EXPECT_EQ(Events(),
              (Strings{"video_success", "videoalive|Tower", "videoalive_Tower|relive", "track1", "track2"}));
}

// A UI video holds the UI buttons for 5 s, not the model ones, and the reverse.
TEST_F(ModelVideoBtnTest, EachKindHasItsOwnPlayCoolDown) {
    engine::Canvas* canvas = ui_test::MakeCanvas("Canvas");
    engine::RectTransform* rect = ui_test::MakeRect("Revive", canvas, {500, 500, 100, 100});
    rect->GetObject()->SetActive(false);
    rect->GetObject()->AddComponent<engine::Image>();
    rect->GetObject()->AddComponent<QRXSDK::UIVideoBtn>()->videoID = 1;
    rect->GetObject()->SetActive(true);
    MakeChest(2);
    h.RunFor(1.1);
    // Throws away the events of both buttons appearing, so that the next read starts at the
    // clicks.
    Events();

    ASSERT_TRUE(h.Click("Canvas/Revive"));
    Tap(kOnChest, kOnChest);
    EXPECT_TRUE(QRXSDK::UIVideoBtn::IsPlayVideoCoolingDown());
    EXPECT_TRUE(ModelVideoBtn::IsPlayVideoCoolingDown());
    EXPECT_FALSE(log.Contains("目前正处于视频播放CD中"));
    // Both asked; the ads manager takes one video request in 10 s.
    h.RunFor(0.3);
    EXPECT_EQ(Events(), (Strings{"track3", "video_click", "video_play", "track3", "video_click", "video_play",
                                 "showVideo"}));
    Tap(kOnChest, kOnChest);
    EXPECT_TRUE(log.Contains("目前正处于视频播放CD中:"));
}

TEST_F(ModelVideoBtnTest, ReadinessArrivesAsTheVideoButtonStatusMessage) {
    QuietModelVideoBtn* chest = MakeChest(1);
    h.Step();
    phone.Send("setVideoButtonStatus", R"({"status": "1"})");
    h.Step();
    EXPECT_EQ(chest->btnstate(), BtnState::ActiveNotClick);
    Status("2");
    EXPECT_EQ(chest->btnstate(), BtnState::Active);
    // An unknown status and a message without arguments both leave the state as it was, here
    // Active from the "2" before.
    Status("7");
    GameFramework::MsgDispatcher::SendMessage("VideoButtonStatus");
    EXPECT_EQ(chest->btnstate(), BtnState::Active);
    Status("0");
    EXPECT_EQ(chest->btnstate(), BtnState::Hide);
    EXPECT_FALSE(chest->GetObject()->ActiveSelf());

    // Gone, it hears nothing more.
    engine::DestroyImmediate(chest->GetObject());
    Status("2");
    h.Step();
}

TEST_F(ModelVideoBtnTest, ConditionRowsAndMissingRows) {
    QuietModelVideoBtn* offer = MakeChest(3);
    EXPECT_FALSE(offer->GetObject()->ActiveSelf());
    EXPECT_TRUE(offer->CheckCanShowVideo());
    EXPECT_TRUE(offer->GetObject()->ActiveSelf());
    EXPECT_EQ(offer->btnstate(), BtnState::Active);
    EXPECT_EQ(Events(), (Strings{"track1", "video_show", "track2"}));
    h.Step();
    Status("0");  // not listening: a Condition button is shown on request only
    EXPECT_TRUE(offer->GetObject()->ActiveSelf());

    // Id 42 has no row: the button hides, and a direct click then plays no sound and reports
    // nothing.
    offer->ResetVideoBtnData(42);
    EXPECT_FALSE(offer->GetObject()->ActiveSelf());
    offer->ClickVideoBtn();
    EXPECT_TRUE(offer->sounds.empty());
    EXPECT_EQ(Events(), Strings{});
}

}  // namespace
