// The rating prompt window and the play-time notice, against the scripted phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BuiltInResources.h"
#include "engine/Device.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/LangModule.h"
#include "sdk/AntiAddiction.h"
#include "sdk/AppUserManager.h"
#include "sdk/EvaluateUI.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/ReportManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/ScriptedPhone.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::GlobalData;
using QRXSDK::AntiAddiction;
using QRXSDK::EvaluateStyle;
using QRXSDK::EvaluateUI;
using testing_support::LogCapture;

// Gives each test a started SDK, a temporary folder for its files and a phone with an empty call
// record. The window is reached through the static EvaluateUI::Instance(), and its counters live
// in GlobalData, so a test that needs a second fresh window has to reset both itself.
class RatingPromptTest : public ::testing::Test {
protected:
    // Order matters: the folders and the resource store are set before anything is loaded, and the
    // debug answer is scripted before InitSDK because it is read while the tools manager wakes.
    // The calls made during the start are cleared last, so tests see their own calls alone.
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        engine::BuiltInResources::SetStoreFile(testing_support::PackedFixture::BuiltInStore());
        GameFramework::UserDataPrefs::OnInit();
        phone.Answer("isDebugVersion", true);
        QRXSDK::QRXSDKManager::InitSDK();
        QRXSDK::ReportManager::useReportType = QRXSDK::UseReportType::ALL;
        phone.ClearCalls();
    }

    // The keyed events and pages the window asked the phone for, in order.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const platform::PhoneCall& call : platform::Phone::Calls()) {
            // An event is written as its first two argument values joined by a colon, such as
            // "xingpinjia:open1". Other platform calls are skipped, so they cannot upset the exact
            // comparisons in the tests.
            if (call.method == "onEvent") {
                calls.push_back(call.args.at(0).second + ":" + call.args.at(1).second);
            } else if (call.method == "showEvaluate" || call.method == "showFeedback") {
                calls.push_back(call.method);
            }
        }
        return calls;
    }

    // Gives null when the path is missing or the object has no button. The window must have been
    // shown before, since Instance() is used without a check.
    static engine::Button* ButtonNamed(const std::string& path) {
        engine::Transform* found = EvaluateUI::Instance()->root->GetTransform()->Find(path);
        return found != nullptr ? found->GetObject()->GetComponent<engine::Button>() : nullptr;
    }
    // Reads the object's own active flag, not that of its parents, so a part can count as shown
    // while the whole window is hidden. The path has to exist.
    static bool Shown(const std::string& path) {
        return EvaluateUI::Instance()->root->GetTransform()->Find(path)->GetObject()->ActiveSelf();
    }

    // Members are destroyed in reverse order, so the harness, declared first, outlives the folder
    // and the phone.
    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::ScriptedPhone phone;
};

TEST_F(RatingPromptTest, ShowingsAreCountedAndTheThirdEndsThePrompt) {
    int closed = 0;
    EvaluateUI::ShowEvaluateUI("2.5", [&closed] { ++closed; });
    ASSERT_NE(EvaluateUI::Instance(), nullptr);
    // A showing is counted when the window opens, not when the player reacts, while the prompt
    // stays unfinished until a rating is given or the third showing is reached.
    EXPECT_EQ(GlobalData::ShowEvaluateUICount(), 1);
    EXPECT_EQ(GlobalData::IsShowEvaluate(), 0);
    EXPECT_TRUE(Shown("Panel/New"));
    EXPECT_FALSE(Shown("Panel/Old"));
    EXPECT_FALSE(Shown("Panel/New/Choise"));
    EXPECT_FALSE(Shown("Panel/New/NewBtnTrue"));

    // The next button runs the close callback and hides the window without destroying it, so the
    // same root can be shown again.
    ButtonNamed("Panel/New/NewBtnNext")->OnClick().Invoke();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(EvaluateUI::Instance()->root->ActiveSelf());

    // A later value does not change the layout; the screen is reused.
    engine::SceneObject* first = EvaluateUI::Instance()->root.Get();
    // On a new window "1" would give the old layout. Here the existing window keeps the style it
    // was built with.
    EvaluateUI::ShowEvaluateUI("1", {});
    EXPECT_EQ(EvaluateUI::Instance()->style, EvaluateStyle::new2Point5);
    EXPECT_EQ(EvaluateUI::Instance()->root.Get(), first);
    EXPECT_TRUE(first->ActiveSelf());
    EvaluateUI::ShowEvaluateUI("2.5", {});
    EXPECT_EQ(GlobalData::ShowEvaluateUICount(), 3);
    // The flag was 0 after the first showing. The third one sets it to 1 without any star being
    // pressed.
    EXPECT_EQ(GlobalData::IsShowEvaluate(), 1);
    // The number after "open" is the running count. The second window was still open when the
    // third was requested, so no close event stands between open2 and open3.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"xingpinjia:open1", "xingpinjia:close", "xingpinjia:open2",
                                                 "xingpinjia:open3"}));
    // Saved: a fresh read of the preferences finds the count.
    GameFramework::UserDataPrefs::OnInit();
    EXPECT_EQ(GlobalData::ShowEvaluateUICount(), 3);
}

TEST_F(RatingPromptTest, StylesFromTheOnlineValue) {
    // Known values map to their own style. Anything else, such as "3.5" or "abc", falls back to
    // new2Point5, and "0" stands for no prompt at all.
    const std::pair<std::string, EvaluateStyle> cases[] = {
        {"", EvaluateStyle::new2Point5},    {"0", EvaluateStyle::Close},
        {"1", EvaluateStyle::old},          {"2.4", EvaluateStyle::new2Point4},
        {"2.5", EvaluateStyle::new2Point5}, {"2.51", EvaluateStyle::new2Point51},
        {"3.5", EvaluateStyle::new2Point5}, {"abc", EvaluateStyle::new2Point5},
    };
    for (const auto& [value, style] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(EvaluateUI::StyleOf(value), style);
    }
}

// (layout, stars) -> the pages asked for, the lit images, and whether yes and no are offered.
TEST_F(RatingPromptTest, StarPresses) {
    // The lit count is compared only in rows where yes and no are offered, since the other rows
    // close the window at once.
    struct Case {
        const char* value;
        const char* star;
        std::vector<std::string> calls;
        std::size_t lit;
        bool offered;
    };
    // The layout sets how many stars lead straight to the rating page. Under "2.5" it takes 5, so
    // 4 stars light four images and offer yes and no; under "2.4" 4 stars are already enough,
    // while 1 star is not.
    const Case cases[] = {
        {"2.5", "4", {"xingpinjia:open1", "xingpinjia:click4"}, 4, true},
        {"2.5", "5", {"xingpinjia:open1", "xingpinjia:click5", "showEvaluate"}, 5, false},
        {"2.4", "4", {"xingpinjia:open1", "xingpinjia:click4", "showEvaluate"}, 5, false},
        {"2.4", "1", {"xingpinjia:open1", "xingpinjia:click1"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " stars " + c.star);
        // Without the reset the first row's layout would be reused for all rows. Setting the
        // counters back to 0 makes each row begin with open1.
        EvaluateUI::Reset();
        GlobalData::SetIsShowEvaluate(0);
        GlobalData::SetShowEvaluateUICount(0);
        phone.ClearCalls();
        int closed = 0;
        EvaluateUI::ShowEvaluateUI(c.value, [&closed] { ++closed; });
        ButtonNamed(std::string("Panel/New/NoChoise/") + c.star)->OnClick().Invoke();
        // If this press counted, a click3 event would appear in the list.
        ButtonNamed("Panel/New/NoChoise/3")->OnClick().Invoke();  // a second press is ignored
        EXPECT_EQ(Calls(), c.calls);
        // The star press alone finishes the prompt, before yes or no has been answered.
        EXPECT_EQ(GlobalData::IsShowEvaluate(), 1);
        // A direct rating closes the window at once, while an offered choice keeps it open until a
        // button is pressed.
        EXPECT_EQ(closed, c.offered ? 0 : 1);
        if (c.offered) {
            std::size_t lit = 0;
            // Lit stars are separate images that are switched on, so counting the active ones
            // gives the rating shown.
            for (const auto& image : EvaluateUI::Instance()->starImages) {
                lit += image->GetObject()->ActiveSelf() ? 1 : 0;
            }
            EXPECT_EQ(lit, c.lit);
            EXPECT_TRUE(Shown("Panel/New/Choise"));
            EXPECT_TRUE(Shown("Panel/New/NewBtnTrue"));
            EXPECT_TRUE(Shown("Panel/New/NewBtnFasle"));
            EXPECT_FALSE(Shown("Panel/New/NewBtnNext"));
            phone.ClearCalls();
            // After a low rating, yes leads to the feedback page instead of the rating page, and
            // now the close callback runs.
            ButtonNamed("Panel/New/NewBtnTrue")->OnClick().Invoke();
            EXPECT_EQ(Calls(), std::vector<std::string>{"showFeedback"});
            EXPECT_EQ(closed, 1);
        }
    }
}

TEST_F(RatingPromptTest, OldAndAskLayouts) {
    EvaluateUI::ShowEvaluateUI("1", {});
    EXPECT_TRUE(Shown("Panel/Old"));
    // Only the presence of a title is checked, so its wording can change without breaking the
    // test.
    EXPECT_EQ(EvaluateUI::Instance()
                  ->root->GetTransform()
                  ->Find("Panel/Old/txtTitle")
                  ->GetObject()
                  ->GetComponent<engine::Text>()
                  ->GetText()
                  .empty(),
              false);
    // The old layout reports under its own key, "pingjia", and sends a like event before the
    // rating page is opened.
    ButtonNamed("Panel/Old/btnGoEvaluate")->OnClick().Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"pingjia:open1", "pingjia:like", "showEvaluate"}));
    EXPECT_EQ(GlobalData::IsShowEvaluate(), 1);

    // A new window is needed here, because the existing one would keep the old layout whatever
    // value is passed.
    EvaluateUI::Reset();
    GlobalData::SetIsShowEvaluate(0);
    phone.ClearCalls();
    EvaluateUI::ShowEvaluateUI("2.51", {});
    EXPECT_TRUE(Shown("Panel/XunWenpingjia"));
    ButtonNamed("Panel/XunWenpingjia/btnXwGoEvaluate")->OnClick().Invoke();
    EXPECT_EQ(Calls(), std::vector<std::string>{"showEvaluate"});  // the ask layout sends no events
    EXPECT_EQ(GlobalData::IsShowEvaluate(), 1);
}

TEST_F(RatingPromptTest, AWindowThatCannotBeBuiltIsNotCounted) {
    // The store is pointed at a file that does not exist after the normal set-up, so building the
    // window is the step that fails. The count and the open event have to come after that step, or
    // a player would lose one of the three showings without seeing anything.
    engine::BuiltInResources::SetStoreFile(temp.File("none.store"));
    LogCapture log;
    EvaluateUI::ShowEvaluateUI("2.5", {});
    EXPECT_TRUE(log.Contains("评价界面资源加载失败"));
    EXPECT_EQ(GlobalData::ShowEvaluateUICount(), 0);
    EXPECT_TRUE(Calls().empty());
}

// Builds on the rating fixture for its started SDK and works on the notice component that the user
// manager holds in AntiAddictionPrefab.
class PlayTimeNoticeTest : public RatingPromptTest {
protected:
    void SetUp() override {
        // The base set-up has to run first because it starts the SDK that the user manager belongs
        // to.
        RatingPromptTest::SetUp();
        user = QRXSDK::AppUserManager::Instance();
        ASSERT_NE(user, nullptr);
        notice = user->AntiAddictionPrefab->GetComponent<AntiAddiction>();
    }
    // The notice tests need both sides to be Chinese: the phone's system language and the app's
    // own. The library is a bit mask with one bit per language, so shifting 1 by the ZH_CN value
    // builds a library with that language alone.
    void ChinesePhone() {
        phone.Answer("getSystemLanguage", 1);
        GameFramework::LangModule::GetAPPLangType(static_cast<GameFramework::LocalELangLibrary>(
                                                      1 << static_cast<int>(GameFramework::ELangType::ZH_CN)),
                                                  GameFramework::ELangType::ZH_CN);
    }
    QRXSDK::AppUserManager* user = nullptr;
    AntiAddiction* notice = nullptr;
};

TEST_F(PlayTimeNoticeTest, ShownOnceOnAChinesePhoneThenClosedForGood) {
    phone.Answer("getUnderAgeLimitLevelStatic", 0);
    // The first frame picks the text from the age limit, and a level of 0 gives the text for age
    // 8. It also hides the notice, so a show has to come after it.
    h.Step();  // its first frame: prepared and hidden
    EXPECT_FALSE(notice->GetObject()->ActiveSelf());
    EXPECT_EQ(notice->txtContent, AntiAddiction::tipsBy8);

    // Closing is ignored until the notice has been shown, so an early close does not use up its
    // one showing.
    notice->CloseAntiAddiction();  // before any show: nothing
    EXPECT_FALSE(AntiAddiction::IsCloseAntiAddiction);

    ChinesePhone();
    notice->ShowAntiAddiction(engine::Color{1, 0, 0, 1}, "");
    EXPECT_TRUE(AntiAddiction::IsShowAntiAddiction);
    EXPECT_TRUE(notice->GetObject()->ActiveSelf());
    auto* text = notice->AntiAddictionTxt->GetObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), AntiAddiction::tipsBy8);
    EXPECT_EQ(text->GetColor(), (engine::Color{1, 0, 0, 1}));

    // The text travels left at constant speed once its end point is set.
    const float start = notice->AntiAddictionTxt->AnchoredPosition().x;
    h.Step(30);
    EXPECT_LT(notice->AntiAddictionTxt->AnchoredPosition().x, start);

    LogCapture log;
    // The notice is still on screen here, and a second request is refused with a log line instead
    // of restarting it.
    notice->ShowAntiAddiction(engine::Color{1, 1, 1, 1}, "");
    EXPECT_TRUE(log.Contains("已经显示过防沉迷提示了"));
    notice->CloseAntiAddiction();
    EXPECT_TRUE(AntiAddiction::IsCloseAntiAddiction);
    EXPECT_FALSE(notice->GetObject()->ActiveSelf());
    // Closing does not make it available again: the object stays hidden after another request.
    notice->ShowAntiAddiction(engine::Color{1, 1, 1, 1}, "");
    EXPECT_TRUE(log.Contains("已经显示过防沉迷提示了"));
    EXPECT_FALSE(notice->GetObject()->ActiveSelf());
}

TEST_F(PlayTimeNoticeTest, TheBandsPlaceAndWidth) {
    engine::SceneObject* parent = engine::SceneObject::Create("UIMessage");
    parent->AddComponent<engine::RectTransform>();
    auto* band = notice->GetObject()->GetComponent<engine::RectTransform>();
    // With the flag false the band is placed from the bottom of the area: -(1280 - 100) gives y =
    // -1180, and the width is the full 720. The call also moves the notice under the given parent.
    notice->InitAntiAddiction(parent->GetTransform(), engine::Rect{0, 0, 720, 1280}, false, -50);
    EXPECT_EQ(band->AnchoredPosition().y, -(1280.0f - 100.0f));
    EXPECT_EQ(band->GetRect().width, 720.0f);
    EXPECT_EQ(notice->GetObject()->GetTransform()->Parent(), parent->GetTransform());

    GameFramework::AppSetting::IsBangs = true;
    GameFramework::AppSetting::IsPortrait = false;
    GameFramework::AppSetting::BangsPixel = 30;
    // In landscape with a notch the band grows by the notch on both sides: 1280 + 2 * 30 = 1340.
    // With the flag true, y is taken as given, so 12 stays 12.
    notice->InitAntiAddiction(parent->GetTransform(), engine::Rect{0, 0, 1280, 720}, true, 12);
    EXPECT_EQ(band->GetRect().width, 1340.0f);
    EXPECT_EQ(band->AnchoredPosition().y, 12.0f);
    GameFramework::AppSetting::IsBangs = false;
}

TEST_F(PlayTimeNoticeTest, TheAgeBadgeShowsThePlatformsRating) {
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    for (const char* name : {"8", "12", "16"}) {
        pictures.push_back(std::make_shared<engine::Sprite>(nullptr, engine::Rect{}, engine::Vec2{}, name));
    }
    // Pairs a platform level with an index into the pictures, where -1 means the badge is hidden.
    // Level 18 has no picture of its own and falls back to index 0.
    const std::pair<int, int> cases[] = {{0, -1}, {8, 0}, {12, 1}, {16, 2}, {18, 0}};
    for (const auto& [level, picture] : cases) {
        SCOPED_TRACE(level);
        // The answer is scripted before the badge's first frame, which is when the badge reads it.
        phone.Answer("getUnderAgeLimitLevelStatic", level);
        engine::SceneObject* object = engine::SceneObject::Create("badge");
        object->AddComponent<engine::RectTransform>();
        auto* image = object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        auto* badge = object->AddComponent<QRXSDK::UnderAgeLimitLevel>();
        // The button and pictures are assigned after the component is added but before the step,
        // so they are in place when its first frame uses them.
        badge->m_button = button;
        badge->imgs = pictures;
        h.Step();
        EXPECT_EQ(object->ActiveSelf(), picture >= 0);
        if (picture >= 0) {
            EXPECT_EQ(image->GetSprite(), pictures[static_cast<std::size_t>(picture)]);
            // Clearing the record makes sure that the last call seen below comes from the press
            // and not from the badge's set-up.
            phone.ClearCalls();
            button->OnClick().Invoke();
            EXPECT_EQ(platform::Phone::Calls().back().method, "showEligibleAgeAlertStatic");
        }
    }
    LogCapture log;
    // A badge on an object without a button has to report this in the log and get through its
    // first frame.
    engine::SceneObject::Create("bare")->AddComponent<QRXSDK::UnderAgeLimitLevel>();
    h.Step();
    EXPECT_TRUE(log.Contains("SDK:适龄提醒按钮未找到"));
}

}  // namespace
