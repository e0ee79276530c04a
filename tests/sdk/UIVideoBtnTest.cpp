/*
 * Plays video buttons through taps on a simulated clock and compares the reports, toasts and
 * platform calls they cause. A button takes its behaviour from the data row named by videoID, such
 * as whether it shows at once or has a sound. A tap passes the cool-down checks, is reported and
 * told to the click listeners, and goes on to the video when the button is Active; the result
 * comes back later through the play callback. Events() hands over what was noted since its last
 * call, so a comparison covers just the steps since then.
 */
#include "sdk/UIVideoBtn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "sdk/QRXVideoBtn.h"
#include "sdk/SDKExtension.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/sdk/VideoBtnFixture.h"

namespace {

using QRXSDK::BtnReportState;
using QRXSDK::BtnState;
using QRXSDK::QRXSDKManager;
using QRXSDK::UIVideoBtn;
using Strings = std::vector<std::string>;

// Counts its sounds instead of playing them.
class QuietUIVideoBtn final : public UIVideoBtn {
public:
    int sounds = 0;

protected:
    void PlayAudio() override { ++sounds; }
};

class UIVideoBtnTest : public video_btn_test::VideoBtnFixture {
protected:
    void SetUp() override {
        VideoBtnFixture::SetUp();
        canvas = ui_test::MakeCanvas("Canvas");
    }

    // A button of the row `id` at `screen`, woken with its row as a template would have it.
    QuietUIVideoBtn* MakeButton(const std::string& name, std::int32_t id, engine::Rect screen) {
        engine::RectTransform* rect = ui_test::MakeRect(name, canvas, screen);
        // The object is inactive while the component is added and videoID is set, so the button
        // wakes in SetActive(true) and finds its row then. On an active object it would wake
        // before its id was known.
        rect->GetObject()->SetActive(false);
        rect->GetObject()->AddComponent<engine::Image>();
        auto* button = rect->GetObject()->AddComponent<QuietUIVideoBtn>();
        button->videoID = id;
        rect->GetObject()->SetActive(true);
        return button;
    }

    engine::Canvas* canvas = nullptr;
};

// A revive button through a video and its cool-downs, every click a tap through the event system.
TEST_F(UIVideoBtnTest, StatesReportsAndCoolDownsOnTheHarnessClock) {
    QuietUIVideoBtn* button = MakeButton("Revive", 1, {100, 100, 200, 80});
    std::vector<bool> clicks;
    std::vector<bool> watched;
    button->AddVideoBtnEvent([&clicks](bool active) { clicks.push_back(active); });
    button->AddVideoPlayCallBack([&watched](bool success) { watched.push_back(success); });
    EXPECT_EQ(Events(), Strings{"video_show"});
    h.Step();
    // Bound to AdsVideo on its first frame, and told that a video is ready.
    EXPECT_EQ(button->btnstate(), BtnState::Active);
    EXPECT_EQ(QRXSDKManager::Instance()->FunctionBtns(QRXSDK::SDKOpenFunction::AdsVideo),
              std::vector<engine::Button*>{button});
    h.RunFor(1.0);
    EXPECT_EQ(Events(), (Strings{"track1", "track2"}));
    EXPECT_EQ(button->btnReportState(), BtnReportState::Ready);

    // Set before the tap that starts the video: 0 makes it end as watched, 1 as failed, as in the
    // next test.
    VideoAnswer("0");
    ASSERT_TRUE(h.Click("Canvas/Revive"));
    h.RunFor(0.3);
    EXPECT_EQ(Events(), (Strings{"track3", "video_click", "video_play", "showVideo"}));
    EXPECT_EQ(clicks, std::vector<bool>{true});
    EXPECT_EQ(button->sounds, 0);  // the row has no sound
    EXPECT_TRUE(UIVideoBtn::IsPlayVideoCoolingDown());

    // Within the 5 s play cool-down a tap only logs.
    log.Clear();
    ASSERT_TRUE(h.Click("Canvas/Revive"));
    // A little over 0.3 s of the 5 has passed since the video began, so 4.6 is left.
    EXPECT_TRUE(log.Contains("目前正处于视频播放CD中:4.6"));
    EXPECT_EQ(Events(), Strings{});
    EXPECT_EQ(clicks.size(), 1u);

    // Watched to the end: the success reports, the listener; the row shows again after each video.
    h.RunFor(1.0);
    EXPECT_EQ(watched, std::vector<bool>{true});
    EXPECT_EQ(Events(), (Strings{"video_success", "videoalive|Tower", "videoalive_Tower|relive"}));
    EXPECT_EQ(button->btnReportState(), BtnReportState::None);
    h.RunFor(1.1);
    EXPECT_EQ(Events(), (Strings{"track1", "track2"}));
    // The runs since the first tap add up to 0.3 + 1.0 + 1.1 + 2.6 = 5.0 s, the whole play
    // cool-down.
    h.RunFor(2.6);
    EXPECT_FALSE(UIVideoBtn::IsPlayVideoCoolingDown());

    // No video ready: a tap is reported and heard as not active, the toast says why, no video.
    QRXSDKManager::Instance()->ChangeVideoBtnState(false);
    EXPECT_EQ(button->btnstate(), BtnState::ActiveNotClick);
    ASSERT_TRUE(h.Click("Canvas/Revive"));
    // Neither video_play nor showVideo: in ActiveNotClick the click stops after its report and the
    // toast. No play cool-down starts either, so the next tap is held by the separate 1 s click
    // cool-down, with 0.9 left.
    EXPECT_EQ(Events(), (Strings{"track3", "video_click", "toast"}));
    EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
    // A second tap within 1 s only logs; after it, taps count again.
    log.Clear();
    ASSERT_TRUE(h.Click("Canvas/Revive"));
    EXPECT_TRUE(log.Contains("目前正处于视频点击CD中0.9"));
    EXPECT_EQ(Events(), Strings{});
    h.RunFor(1.0);
    ASSERT_TRUE(h.Click("Canvas/Revive"));
    EXPECT_EQ(Events(), (Strings{"track3", "video_click", "toast"}));

    // Ready again: Active without a second readiness report; hidden on request.
    QRXSDKManager::Instance()->ChangeVideoBtnState(true);
    EXPECT_EQ(button->btnstate(), BtnState::Active);
    EXPECT_EQ(Events(), Strings{});
    button->SetButtonState(BtnState::Hide);
    EXPECT_FALSE(button->GetObject()->ActiveSelf());
}

TEST_F(UIVideoBtnTest, AFailedVideoAndTheFiveSecondsSharedByUIButtons) {
    QuietUIVideoBtn* gift = MakeButton("Gift", 2, {0, 0, 100, 100});
    QuietUIVideoBtn* revive = MakeButton("Revive", 1, {200, 0, 100, 100});
    std::vector<bool> watched;
    gift->AddVideoPlayCallBack([&watched](bool success) { watched.push_back(success); });
    // Long enough for the delayed readiness reports of both buttons; Events() then drops them, so
    // the list below holds the tap and its video alone.
    h.RunFor(1.1);
    Events();
    VideoAnswer("1");
    ASSERT_TRUE(h.Click("Canvas/Gift"));
    EXPECT_EQ(gift->sounds, 1);
    // Another UI video button is held by the same play cool-down.
    log.Clear();
    ASSERT_TRUE(h.Click("Canvas/Revive"));
    EXPECT_TRUE(log.Contains("目前正处于视频播放CD中:"));
    h.RunFor(1.5);
    EXPECT_EQ(watched, std::vector<bool>{false});
    // One track3 and one video_click for two taps: the held tap on Revive left no report.
    EXPECT_EQ(Events(), (Strings{"track3", "video_click", "video_play", "showVideo", "video_fail"}));
    EXPECT_EQ(revive->btnReportState(), BtnReportState::Ready);
    EXPECT_EQ(gift->btnReportState(), BtnReportState::Ready);  // shows once: no new reports
}

TEST_F(UIVideoBtnTest, AClickListenerThatDestroysTheButtonEndsTheClick) {
    QuietUIVideoBtn* button = MakeButton("Revive", 1, {100, 100, 200, 80});
    h.Step();
    // The listeners run after the click is reported and before video_play, so the button may be
    // gone when they return, and the click must go no further.
    button->AddVideoBtnEvent([button](bool) { engine::DestroyImmediate(button->GetObject()); });
    Events();
    ASSERT_TRUE(h.Click("Canvas/Revive"));
    // Longer than the 0.3 s within which the first test sees showVideo, so a late play request
    // would show up.
    h.RunFor(0.5);
    EXPECT_EQ(engine::SceneObject::Find("Canvas/Revive"), nullptr);
    EXPECT_EQ(Events(), (Strings{"track3", "video_click"}));
}

TEST_F(UIVideoBtnTest, ConditionButtonsShowOnRequestWhenAVideoIsReady) {
    // Row 3 hides its button on waking, although MakeButton has just activated the object, and
    // nothing is reported until CheckCanShowVideo is called.
    QuietUIVideoBtn* button = MakeButton("Offer", 3, {0, 0, 100, 100});
    EXPECT_FALSE(button->GetObject()->ActiveSelf());
    EXPECT_EQ(Events(), Strings{});

    phone.Answer("isVideoReadyStatic", false);
    // A refused check still reports track1 and moves the state to ActiveNotClick. The granted one
    // below reports track1 again, then shows the button and adds track2 at once, without the usual
    // delay.
    EXPECT_FALSE(button->CheckCanShowVideo());
    EXPECT_FALSE(button->GetObject()->ActiveSelf());
    EXPECT_EQ(button->btnstate(), BtnState::ActiveNotClick);
    EXPECT_EQ(Events(), Strings{"track1"});

    phone.Answer("isVideoReadyStatic", true);
    EXPECT_TRUE(button->CheckCanShowVideo());
    EXPECT_TRUE(button->GetObject()->ActiveSelf());
    EXPECT_EQ(button->btnstate(), BtnState::Active);
    EXPECT_EQ(button->btnReportState(), BtnReportState::Ready);
    EXPECT_EQ(Events(), (Strings{"track1", "video_show", "track2"}));
    h.RunFor(1.1);
    EXPECT_EQ(Events(), Strings{});  // not bound, no delayed report
    EXPECT_TRUE(QRXSDKManager::Instance()->FunctionBtns(QRXSDK::SDKOpenFunction::AdsVideo).empty());

    // The same row again only logs; a row that does not exist hides the button.
    log.Clear();
    button->ResetVideoBtnData(3);
    EXPECT_TRUE(log.Contains("设置的ID与已有的ID是一样的=[3]"));
    EXPECT_TRUE(button->GetObject()->ActiveSelf());
    button->ResetVideoBtnData(99);
    EXPECT_FALSE(button->GetObject()->ActiveSelf());
    // The phone still answers that a video is ready, so this false comes from the missing row.
    EXPECT_FALSE(button->CheckCanShowVideo());
}

TEST_F(UIVideoBtnTest, WithoutARowOrWithVideosOffTheButtonHidesAndClicksDoNothing) {
    QuietUIVideoBtn* unknown = MakeButton("Unknown", 42, {0, 0, 100, 100});
    EXPECT_FALSE(unknown->GetObject()->ActiveSelf());
    EXPECT_TRUE(log.Contains("未找到视频按钮数据===[42]"));
    engine::PointerEventData tap;
    // Called directly, since a tap through the event system cannot reach a hidden object.
    unknown->OnPointerClick(tap);
    EXPECT_EQ(Events(), Strings{});

    phone.Answer("isShowVideoStatic", false);
    QRXSDK::SDKExtension::IsOpen(QRXSDK::SDKOpenFunction::AdsVideo, true);
    // Row 2 shows its button in the shared cool-down test, so here it is the switched-off video
    // function that hides it. The phone's answer has to be in place before the button wakes, as it
    // decides then.
    QuietUIVideoBtn* off = MakeButton("Off", 2, {0, 0, 100, 100});
    EXPECT_FALSE(off->IsCanShowAdsVideo());
    EXPECT_FALSE(off->GetObject()->ActiveSelf());
    EXPECT_FALSE(off->CheckCanShowVideo());
}

// The plain button has two events: OnClick is raised in Active, TSonClick in ActiveNotClick. In
// Hide the tap still lands, as Click returns true, but neither event is raised; the object stays
// active, unlike that of a hidden UIVideoBtn.
TEST(QRXVideoBtnTest, ClicksFollowItsState) {
    testing_support::Harness h;
    engine::Canvas* canvas = ui_test::MakeCanvas("Canvas");
    engine::RectTransform* rect = ui_test::MakeRect("Plain", canvas, {0, 0, 100, 100});
    rect->GetObject()->AddComponent<engine::Image>();
    auto* button = rect->GetObject()->AddComponent<QRXSDK::QRXVideoBtn>();
    ASSERT_TRUE(button->TSonClick());
    Strings heard;
    button->OnClick().AddListener([&heard] { heard.push_back("click"); });
    button->TSonClick()->AddListener([&heard] { heard.push_back("not ready"); });

    const struct {
        BtnState state;
        Strings heard;
    } cases[] = {
        {BtnState::Active, {"click"}},
        {BtnState::ActiveNotClick, {"not ready"}},
        {BtnState::Hide, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        heard.clear();
        button->SetButtonState(c.state);
        ASSERT_TRUE(h.Click("Canvas/Plain"));
        EXPECT_EQ(heard, c.heard);
    }

    testing_support::LogCapture log;
    heard.clear();
    engine::BaseEventData submit;
    // The state is still Hide from the last case, so submit raises OnClick without regard to it.
    button->OnSubmit(submit);
    EXPECT_EQ(heard, Strings{"click"});
    EXPECT_TRUE(log.Contains("QRXVideoBtn+OnSubmit"));

    // Destroys the component alone; the frame after it runs with its object and canvas still
    // there.
    engine::DestroyImmediate(button);
    h.Step();
}

}  // namespace
