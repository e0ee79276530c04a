/*
 * Drives the ad manager against a scripted phone and checks what reaches the platform, what the
 * game's callbacks get and what is logged. A test sets the phone's answers, calls the manager,
 * then runs the harness clock, since video results, interstitial callbacks and messages sent by
 * the phone arrive in later frames. The phone records its calls as text, and the tests compare
 * these strings, arguments included. Settings such as the package kind and the ignore switch are
 * static, so tests that change them put them back. The feed ad tests add a small canvas panel to
 * the same fixture to check layout and rectangles.
 */
#include "sdk/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalData.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/resources/OutletObjects.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKExtension.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using GameFramework::GlobalData;
using QRXSDK::AdsManager;
using QRXSDK::QRXSDKManager;
using QRXSDK::SDKExtension;
using QRXSDK::SDKOpenFunction;
using QRXSDK::VideFlag;
using testing_support::ScriptedPhone;

// Flag2 reaches the platform as 1, and the same number comes back to the callback as the string
// "1".
constexpr const char* kShowVideo = "com.vostrel.ad.AdsManagerTemplate.showVideoStatic(flag=1)";

class AdsManagerTest : public ::testing::Test {
protected:
    // The manager is fetched after start-up and one frame. The calls recorded up to then are
    // cleared, so a test sees only those it causes itself.
    void SetUp() override {
        QRXSDKManager::InitSDK();
        h.Step();
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        phone.ClearCalls();
    }

    // A video request whose answers come from `videos`, the profile's "videos" entry.
    void UseVideoAnswers(const std::string& videos) {
        // The entry is a JSON list with one object for each answer to a request; an empty list
        // means the phone never answers.
        ASSERT_TRUE(phone.UseProfile(R"({"videos": {"showVideoStatic": )" + videos + "}}"));
    }

    // Matches by substring over the whole recorded line and keeps the order of the calls. A method
    // name that is part of a longer one would match both.
    std::vector<std::string> CallsOf(std::string_view method) const {
        std::vector<std::string> found;
        for (const std::string& call : phone.Calls()) {
            if (call.find(method) != std::string::npos) {
                found.push_back(call);
            }
        }
        return found;
    }

    testing_support::Harness h;
    ScriptedPhone phone;
    AdsManager* ads = nullptr;
};

std::string Answer(const char* result, double after) {
    // Answer("0", 3) gives a call of afterVideo with result "0" after 3.000000 seconds. The {flag}
    // part is left in the text for the phone, and the tests expect the requested flag in its
    // place.
    return R"({"callback": "afterVideo", "data": {"videoFlag": "{flag}", "result": ")" + std::string(result) +
           R"("}, "after": )" + std::to_string(after) + "}";
}

// Each way the phone answers a rewarded video: the callback runs once at most, with the right
// outcome, and the watching flag does not stay set.
TEST_F(AdsManagerTest, RewardedVideoAnswersGrantOnceAndNeverLeaveTheVideoOpen) {
    struct Case {
        const char* what;
        std::string videos;
        double runFor;
        std::vector<std::pair<std::string, bool>> results;
    };
    // Only result "0" counts as watched. A time-out reports failure with an empty flag, not the
    // requested one, and uses up the callback: in the late row the answer comes 5 seconds after it
    // and adds nothing.
    const Case cases[] = {
        {"finished", "[" + Answer("0", 3) + "]", 5, {{"1", true}}},
        {"skipped", "[" + Answer("1", 3) + "]", 5, {{"1", false}}},
        {"failed", "[" + Answer("2", 1) + "]", 5, {{"1", false}}},
        {"never: the time-out fails it", "[]", AdsManager::kVideoAnswerTimeout + 1, {{"", false}}},
        {"late: after the time-out, nothing more",
         "[" + Answer("0", AdsManager::kVideoAnswerTimeout + 5) + "]",
         AdsManager::kVideoAnswerTimeout + 10,
         {{"", false}}},
        {"twice: the second answer grants nothing",
         "[" + Answer("0", 2) + ", " + Answer("0", 3) + "]",
         5,
         {{"1", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseVideoAnswers(c.videos);
        phone.ClearCalls();
        // The cases follow each other within seconds, so the usual gap between requests would drop
        // every video after the first.
        ads->ShowVideoInterval = 0.0f;
        std::vector<std::pair<std::string, bool>> results;
        ads->ShowVide(VideFlag::Flag2, [&results](const std::string& flag, bool success) {
            results.emplace_back(flag, success);
        });
        // Long enough for the request to go out, and well before the earliest answer at 1 second,
        // so the watching flag is seen while it is set.
        h.RunFor(0.3);
        EXPECT_EQ(phone.Calls(), std::vector<std::string>{kShowVideo});
        EXPECT_TRUE(GlobalData::IsLookVideo);
        h.RunFor(c.runFor);
        EXPECT_EQ(results, c.results);
        EXPECT_FALSE(GlobalData::IsLookVideo);
    }
}

TEST_F(AdsManagerTest, VideoRequestsWithinTenSecondsAreDropped) {
    std::vector<std::string> results;
    const auto record = [&results](const char* name) {
        return [&results, name](const std::string&, bool success) {
            results.push_back(std::string(name) + (success ? ":ok" : ":no"));
        };
    };
    ads->ShowVide(VideFlag::Flag2, record("first"));
    h.RunFor(5.0);
    ads->ShowVide(VideFlag::Flag2, record("second"));
    h.RunFor(4.0);
    EXPECT_EQ(results, std::vector<std::string>{"first:ok"});
    EXPECT_EQ(CallsOf("showVideoStatic").size(), 1u);

    h.RunFor(1.1);
    ads->ShowVide(VideFlag::Flag2, record("third"));
    h.RunFor(4.0);
    EXPECT_EQ(results, (std::vector<std::string>{"first:ok", "third:ok"}));
}

// A version package, and a debug build skipping videos: success 0.2 s later without the platform.
void ExpectVideoWithoutThePlatform(bool versionPackage) {
    {
        // Has its own harness and phone instead of the fixture's, because the settings and answers
        // below have to be in place before InitSDK runs.
        testing_support::Harness h;
        ScriptedPhone phone;
        GameFramework::AppSetting::IsVersionPackage = versionPackage;
        phone.Answer("isDebugVersion", true);
        phone.Answer("getDesignModeStatic", 1);
        GlobalData::SetJumpVideo(true);
        QRXSDKManager::InitSDK();
        h.Step();
        AdsManager* ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        std::vector<std::pair<std::string, bool>> results;
        ads->ShowVide(VideFlag::Flag3, [&results](const std::string& flag, bool success) {
            results.emplace_back(flag, success);
        });
        // Checks at 0.1 and then 0.3 seconds fall on either side of the 0.2 second delay, which
        // shows that the callback neither runs inside ShowVide nor waits for an answer.
        h.RunFor(0.1);
        EXPECT_TRUE(results.empty());
        h.RunFor(0.2);
        EXPECT_EQ(results, (std::vector<std::pair<std::string, bool>>{{"2", true}}));
        const std::vector<std::string> calls = phone.Calls();
        // Reaching the end means that no recorded call was a video request, so the success came
        // from the manager alone.
        EXPECT_EQ(calls.end(), std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
                      return c.find("showVideoStatic") != std::string::npos;
                  }));
        EXPECT_FALSE(GlobalData::IsLookVideo);
        // Under review only a version package has videos ready.
        EXPECT_EQ(AdsManager::isVideoReady(), versionPackage);
        // Both settings outlive this harness and would otherwise change how later tests' videos
        // behave.
        GameFramework::AppSetting::IsVersionPackage = false;
        GlobalData::SetJumpVideo(false);
    }
}

TEST(AdsManagerSkipTest, AVersionPackageCountsVideosWatched) {
    ExpectVideoWithoutThePlatform(true);
}

TEST(AdsManagerSkipTest, ADebugBuildSkippingVideosCountsThemWatched) {
    ExpectVideoWithoutThePlatform(false);
}

TEST_F(AdsManagerTest, VideoButtonStatusUnderReviewStoresNotReadyAndIsPassedOn) {
    phone.Answer("getDesignModeStatic", 1);
    // With the platform's answer at 1 this function reads as not open, and that state decides how
    // the next status message is stored.
    ASSERT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::DesignMode, true));
    std::vector<std::string> statuses;
    GameFramework::MsgDispatcher::AddEventListener(
        "VideoButtonStatus", [&statuses](const GameFramework::MsgArgs* args) {
            // The status travels as a std::string inside a std::any; any_cast throws if the stored
            // type is anything else, even a string literal.
            statuses.push_back(args != nullptr ? std::any_cast<std::string>(args->at(0)) : "none");
        });
    phone.Send("setVideoButtonStatus", R"({"status":"2"})");
    h.Step();
    EXPECT_EQ(statuses, std::vector<std::string>{"2"});
    // The same status "2" turns the video function on but leaves it not ready here. After the
    // answer changes to 0, it stores ready as well.
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::AdsVideo, false));
    EXPECT_FALSE(SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady, false));

    phone.Answer("getDesignModeStatic", 0);
    // Called for its effect, with the result dropped: it sits between the new answer and the
    // repeated message so that the message meets the changed mode.
    SDKExtension::IsOpen(SDKOpenFunction::DesignMode, true);
    phone.Send("setVideoButtonStatus", R"({"status":"2"})");
    h.Step();
    EXPECT_TRUE(SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady, false));
}

TEST_F(AdsManagerTest, InterstitialsWaitForTheFirstShowTimeAndSkipRemovedAds) {
    // The app is said to have run for 60 seconds. That is short of a first show time of 120, so
    // the ad is refused, while a first show time of 0 lets it through.
    phone.Answer("getDurationTimeStatic", 60);
    std::vector<std::string> events;
    const auto close = [&events] {
        events.push_back("close");
    };
    const auto play = [&events](bool played) {
        events.push_back(played ? "played" : "not played");
    };

    testing_support::LogCapture log;
    ads->SetFirstInterstTimes(120);
    ads->ShowInterst(close, play);
    // The refusal arrives before ShowInterst returns, and the close callback does not run for an
    // ad that was never shown.
    EXPECT_EQ(events, std::vector<std::string>{"not played"});
    EXPECT_TRUE(CallsOf("showInterstitialStatic").empty());
    EXPECT_TRUE(log.Contains("Ads:App运行时长为[60],设置的插屏第一次显示时间为[120] 是否显示插屏[False]"));

    events.clear();
    ads->SetFirstInterstTimes(0);
    ads->GameName = "Tower,LevelModel";
    ads->ShowInterst(close, play);
    EXPECT_EQ(CallsOf("showInterstitialStatic"),
              std::vector<std::string>{
                  "com.vostrel.ad.AdsManagerTemplate.showInterstitialStatic(game=Tower,LevelModel)"});
    h.RunFor(2.5);
    // The platform call was already recorded when ShowInterst returned; the two callbacks need the
    // clock to run and come in this order.
    EXPECT_EQ(events, (std::vector<std::string>{"played", "close"}));

    events.clear();
    phone.ClearCalls();
    phone.Answer("isOpenRemoveAds", true);
    ads->ShowInterst(close, play);
    ads->ShowBanner(0, true);
    h.RunFor(2.5);
    // With ads removed neither callback runs, so a caller cannot count on hearing back from
    // ShowInterst.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(CallsOf("showInterstitialStatic").empty());
    EXPECT_TRUE(CallsOf("showBannerStatic").empty());
}

TEST_F(AdsManagerTest, PassThroughsWriteTheirLinesAndStayQuietWhileIgnored) {
    // State 2 lets SetRemoveAds_M go on to the platform. State 1, set after the loop, makes it
    // stop with a message that ads are already removed.
    phone.Answer("getRemoveAdsState", 2);
    phone.Answer("getBannerSizeScale", 0.5f);
    struct Case {
        std::function<void()> run;
        std::string line;
    };
    // The log texts are matched character for character, including double colons and trailing
    // spaces. Queries with no answer set in this test log 0 or False.
    const Case cases[] = {
        {[] { AdsManager::ShowBannerStatic(1); }, "调用安卓showBannerStatic: pos[1]"},
        {[this] { ads->ShowBanner(0, true); }, "调用安卓showBannerStatic: pos[0]filterHighMemorySDK[True]"},
        {[] { AdsManager::HideBannerStatic(); }, "调用安卓hideBannerStatic: "},
        {[] { AdsManager::ShowVideoStatic(2); }, "调用安卓showVideoStatic:  flag[2]"},
        {[] { AdsManager::GetAdsStatusStatic(2, 99); },
         "调用安卓getAdsStatusStatic:: scene[2]id[99] 返回值为：[0]"},
        {[] { AdsManager::RemoveAdsWidgetStatic(4); }, "调用安卓removeAdsWidgetStatic: index[4]"},
        {[] { AdsManager::SetAdsVisibleStatic(4, false); },
         "调用安卓setAdsVisibleStatic: index[4]visible[False]"},
        {[this] { ads->SetRemoveAds_M(); }, "调用安卓setRemoveAdsStatic: "},
        {[] { AdsManager::SetRestoreAdsStatic(); }, "调用安卓setRestoreAdsStatic: "},
        {[] { AdsManager::GetVideoStatus(); }, "调用安卓getVideoStatus::  返回值为：[0]"},
        {[] { AdsManager::GetBannerSizeScale(1); }, "调用安卓getBannerSizeScale:: pos[1] 返回值为：[0.5]"},
        {[] { AdsManager::DelayShowBigAdsStatic(); }, "调用安卓delayShowBigAdsStatic::  返回值为：[False]"},
        {[] { AdsManager::RequestGameOverBigAdsStatic(); }, "调用安卓requestGameOverBigAdsStatic: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new capture for each case keeps a line logged by an earlier case from satisfying this
        // one.
        testing_support::LogCapture log;
        c.run();
        EXPECT_TRUE(log.Contains(c.line));
    }
    phone.Answer("getRemoveAdsState", 1);
    testing_support::LogCapture log;
    ads->SetRemoveAds_M();
    EXPECT_TRUE(log.Contains("Ads:已经处于去广告状态了"));

    GameFramework::AppSetting::IsIgnoreSDK = true;
    phone.ClearCalls();
    // Runs the same calls again with the SDK ignored. The empty call list is checked after the two
    // readiness queries, so it covers them too.
    for (const Case& c : cases) {
        c.run();
    }
    EXPECT_FALSE(AdsManager::IsCanShowVideo());
    EXPECT_FALSE(AdsManager::isVideoReady());
    EXPECT_TRUE(phone.Calls().empty());
    GameFramework::AppSetting::IsIgnoreSDK = false;
}

TEST(AdsManagerRectTest, PlatformRectanglesCountFromTheTopAndTruncate) {
    testing_support::Harness h;
    // The corners are top-left, bottom-left, top-right and bottom-right, with y counted upwards.
    // On a 1920 high screen the top is 1920 - 1820 = 100, the width 600.2 - 100.9 = 499.3 becomes
    // 499, and the height 299.5 becomes 299.
    const auto rect = AdsManager::CalculationPlatformRect(
        {{{100.9f, 1820.0f}, {100.9f, 1520.5f}, {600.2f, 1820.0f}, {600.2f, 1520.5f}}});
    EXPECT_EQ(rect, (std::array<std::int32_t, 4>{100, 100, 499, 299}));
}

// A feed ad placeholder on an overlay canvas: root, its picture with a text, its footer, a flake.
class FeedAdTest : public AdsManagerTest {
protected:
    void SetUp() override {
        // The canvas and panels come after the base set-up, so the manager and the cleared phone
        // are ready before any feed test starts.
        AdsManagerTest::SetUp();
        auto* canvasObject = engine::SceneObject::Create("Canvas");
        engine::RectTransform::Require(canvasObject);
        canvasObject->AddComponent<engine::Canvas>();
        // The root spans y 200 to 600. The picture fills its upper 300 units and the footer its
        // lower 100, so together they cover it exactly.
        root = Panel("Feed", canvasObject, {100, 200}, {500, 400});
        picture = Panel("PictureRect", root->GetObject(), {0, 100}, {500, 300});
        picture->GetObject()->AddComponent<engine::Image>();
        footer = Panel("FooterRect", root->GetObject(), {0, 0}, {500, 100});
        footer->GetObject()->AddComponent<engine::Image>();
        auto* label = engine::SceneObject::Create("Label", picture->GetTransform());
        engine::RectTransform::Require(label);
        text = label->AddComponent<engine::Text>();
        snowflake = engine::SceneObject::Create("SnowflakeImg", root->GetTransform());
        engine::RectTransform::Require(snowflake);
    }

    // A rectangle anchored at its parent's lower-left corner.
    static engine::RectTransform* Panel(const char* name, engine::SceneObject* parent, engine::Vec2 at,
                                        engine::Vec2 size) {
        auto* object = engine::SceneObject::Create(name, parent->GetTransform());
        engine::RectTransform* rect = engine::RectTransform::Require(object);
        // With both anchors and the pivot at the corner, the anchored position is the rectangle's
        // lower-left point and the size delta its real size, which keeps the expected rectangles
        // easy to work out.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return rect;
    }

    // Reads the component's own switch, not whether the object is active, and needs an Image on
    // the object; of these panels only picture and footer have one.
    bool ImageOn(engine::RectTransform* rect) const {
        return rect->GetObject()->GetComponent<engine::Image>()->Enabled();
    }

    engine::RectTransform* root = nullptr;
    engine::RectTransform* picture = nullptr;
    engine::RectTransform* footer = nullptr;
    engine::Text* text = nullptr;
    engine::SceneObject* snowflake = nullptr;
};

TEST_F(FeedAdTest, StatusesLayThePanelOutAndTheRectanglesGoToThePlatform) {
    phone.Answer("showAdsStatic", 7);
    phone.Answer("getAdsStatusStatic", 0);
    ads->currInformationFlowId = 3;
    // Status 0 means nothing to show: the call returns -1, asks the platform for nothing and
    // leaves the stored id 3 alone, while the panel is still put into its placeholder look.
    EXPECT_EQ(ads->ShowInformationFlow(root), -1);
    EXPECT_EQ(ads->currInformationFlowId, 3);
    EXPECT_TRUE(CallsOf("showAdsStatic").empty());
    // The set-up makes no such child, so finding it shows that ShowInformationFlow added it,
    // switched off.
    engine::Transform* mask = picture->GetTransform()->Find("PictureMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->GetObject()->ActiveSelf());
    EXPECT_TRUE(ImageOn(picture));
    EXPECT_FALSE(ImageOn(footer));
    EXPECT_FALSE(snowflake->ActiveSelf());
    EXPECT_EQ(text->GetColor().a, 0.0f);

    phone.Answer("getAdsStatusStatic", 3);
    // The nine numbers reach the platform as three triples: title, action background and action
    // text.
    ads->SetInformationFlowUIColor(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(ads->ShowInformationFlow(root), 7);
    EXPECT_EQ(ads->currInformationFlowId, 7);
    EXPECT_EQ(text->GetColor().a, 1.0f);
    EXPECT_TRUE(ImageOn(footer));
    // The root's top-left is (100, 600) on a 1920 high screen; the others are relative to it.
    EXPECT_EQ(CallsOf("showAdsStatic"),
              std::vector<std::string>{
                  "com.vostrel.game.feed.Cocos2dxAdsViewHelper.showAdsStatic(scene=2,id=99,"
                  "rootRect=[100,1320,500,400],pictureRect=[0,0,500,300],footerRect=[0,300,500,"
                  "100],titleColor=[1,2,3],actionBackgroundColor=[4,5,6],actionColor=[7,8,9])"});

    phone.Answer("getAdsStatusStatic", 4);
    ads->ShowInformationFlow(root);
    // The calls were not cleared since status 3, so a count of 2 means that status 4 showed the ad
    // once more.
    EXPECT_EQ(CallsOf("showAdsStatic").size(), 2u);
}

TEST_F(FeedAdTest, ARemovedFeedAdForgetsItsId) {
    phone.Answer("getAdsStatusStatic", 2);
    phone.Answer("showAdsStatic", 5);
    ASSERT_EQ(ads->ShowInformationFlow(root), 5);
    phone.Send("requestGameOverBigAdsCallback", R"({"result":"1"})");
    // Switched on after the message was sent and found off after the step, so the message is acted
    // on in the frame and not inside Send. Result "1" hides the flake but keeps the ad and its id.
    snowflake->SetActive(true);
    h.Step();
    EXPECT_FALSE(snowflake->ActiveSelf());
    EXPECT_EQ(ads->currInformationFlowId, 5);

    phone.Send("requestGameOverBigAdsCallback", R"({"result":"3"})");
    h.Step();
    EXPECT_EQ(CallsOf("removeAdsWidgetStatic"),
              std::vector<std::string>{
                  "com.vostrel.game.feed.Cocos2dxAdsViewHelper.removeAdsWidgetStatic(index=5)"});
    // Result "3" removes the widget by its stored id, then resets the id to -1 and puts the
    // placeholder look back. That -1 is what stops the second removal below.
    EXPECT_EQ(ads->currInformationFlowId, -1);
    EXPECT_TRUE(ImageOn(picture));
    EXPECT_FALSE(ImageOn(footer));

    // Nothing left to remove or to lay out again.
    testing_support::LogCapture log;
    phone.Send("requestGameOverBigAdsCallback", R"({"result":"3"})");
    phone.Send("notifyScreenSizeChanged", "{}");
    h.RunFor(0.5);
    EXPECT_EQ(CallsOf("removeAdsWidgetStatic").size(), 1u);
    EXPECT_TRUE(log.Contains("Ads:请求移除信息流失败，信息流ID为小于0"));
}

// Gives the new layout its objects by name. The list is filled in by the test after the component
// is added, and OutletInfos hands out a reference to it, not a copy.
class TestOutlet final : public engine::Component, public GameFramework::IUIoutlet {
public:
    engine::SceneObject* MgameObject() const override { return GetObject(); }
    const std::vector<GameFramework::OutletInfo>& OutletInfos() const override { return infos; }
    std::vector<GameFramework::OutletInfo> infos;
};

TEST_F(FeedAdTest, AScreenSizeChangeShowsTheAdAgainInItsOwnLayout) {
    auto* mask = Panel("PictureMask", picture->GetObject(), {0, 0}, {500, 300})->GetObject();
    auto* afterAd = engine::SceneObject::Create("afterAd", root->GetTransform());
    root->GetObject()->AddComponent<TestOutlet>()->infos = {{"afterAd", "", afterAd},
                                                            {"PictureRect", "", picture->GetObject()},
                                                            {"FooterRect", "", footer->GetObject()},
                                                            {"PictureMask", "", mask},
                                                            {"SnowflakeImg", "", snowflake}};
    phone.Answer("getAdsStatusStatic", 3);
    phone.Answer("showAdsStatic", 8);
    ASSERT_EQ(ads->ShowInformationFlowNew(root), 8);
    EXPECT_TRUE(afterAd->ActiveSelf());
    // Leaves only the calls caused by the size change, so the single show counted below is the
    // repeated one.
    phone.ClearCalls();

    // The status changes between the two shows so that the layouts differ: status 3 had afterAd
    // on, and status 1 turns it off. This shows that the repeat asks for the status again.
    phone.Answer("getAdsStatusStatic", 1);
    phone.Send("notifyScreenSizeChanged", "{}");
    // The ad is taken down and shown again some time after the message, so a stretch of frames is
    // run, not just one.
    h.RunFor(0.5);
    EXPECT_EQ(CallsOf("removeAdsWidgetStatic").size(), 1u);
    EXPECT_EQ(CallsOf("showAdsStatic").size(), 1u);
    EXPECT_TRUE(ads->isUseNewInfoFlow);
    // The second layout hides afterAd and switches objects, not images.
    EXPECT_FALSE(afterAd->ActiveSelf());
    EXPECT_FALSE(picture->GetObject()->ActiveSelf());
    EXPECT_TRUE(mask->ActiveSelf());
}

}  // namespace
