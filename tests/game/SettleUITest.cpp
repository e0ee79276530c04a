/*
 * Runs the screen shown at the end of a level inside a prepared world of screens, with a scripted
 * phone behind the SDK. Tests set the saved level index, open the screen as a success or a
 * failure, click its buttons by path, and then read the widgets, the counters in world.calls and
 * the phone's call log. Time matters throughout: the Retry button waits on a game-time delay, and
 * videos are answered after a delay of their own. The index, the wallet and the time scale are
 * shared state, so a test sets those it depends on before it opens the screen.
 */
#include "game/SettleUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/FileManager.h"
#include "framework/core/GamePath.h"
#include "framework/resources/DataManagerPool.h"
#include "game/CurrencyManager.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/UIVideoBtn.h"
#include "tests/game/PlayUITestWorld.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using GameName::UI::MainMenu::SettleUI;

// Path of the open screen in the scene; the tests append a button's name to it for h.Click.
constexpr const char* kRoot = "GFUICanvas/UIRoot/UIWindow/SettleUI";

// A missing object counts as not shown, so a negative check also passes when the reference is
// empty.
bool Shown(const engine::SceneObject* object) {
    return object != nullptr && object->ActiveSelf();
}
// Takes references to objects and to components alike; for a component the object that carries it
// is asked. The branch is chosen at compile time, so T needs just the members its own branch uses.
template <class T>
bool Shown(const engine::Ref<T>& ref) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        return Shown(ref.Get());
    } else {
        return ref && ref->GetObject()->ActiveSelf();
    }
}

class SettleUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a world that is not ready.
        ASSERT_TRUE(world.ready);
        QRXSDK::QRXSDKManager::InitSDK();
        h.Step(2);
        phone.ClearCalls();
    }
    // The time scale is static and outlives the fixture. TearDown also runs after a failed
    // assertion in the test body, so a stopped clock is not passed on to the next test.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // The advert calls the phone received since the last look: "banner", "interst".
    std::vector<std::string> Adverts() {
        std::vector<std::string> adverts;
        for (const std::string& call : phone.Calls()) {
            if (call.find("showBannerStatic") != std::string::npos) {
                adverts.emplace_back("banner");
            } else if (call.find("showInterstitialStatic") != std::string::npos) {
                adverts.emplace_back("interst");
            }
        }
        // Reading empties the whole phone log, not just the advert calls, so each look covers the
        // time since the last one.
        phone.ClearCalls();
        return adverts;
    }
    // How the phone answers every video request from now on: "0" watched, else not, `after` s later.
    void VideoAnswer(const std::string& result, double after = 1.0) {
        // The result goes into the JSON as it is, so it must not contain a quote. The phone fills
        // {flag} from the request, which lets the reply name the video it belongs to. A delay of
        // 1.0 is written as 1.000000, still a valid number.
        ASSERT_TRUE(phone.UseProfile(
            R"({"videos": {"showVideoStatic": [{"callback": "afterVideo", "data": {"videoFlag": "{flag}", "result": ")" +
            result + R"("}, "after": )" + std::to_string(after) + "}]}}"));
    }

    testing_support::Harness h;
    testing_support::LogCapture log;
    testing_support::ScriptedPhone phone;
    // Members are built in the order of declaration, so the harness must stand above the world
    // that is given it.
    screens_test::ScreensWorld world{h};
};

TEST_F(SettleUITest, SuccessAndFailureLayoutsWithTheLevelJustPlayed) {
    struct Case {
        bool success;
        std::int32_t index;  // the saved index when the screen opens
        const char* title;
    };
    // After finishing level 3 the index has moved on to 3; a failure in level 3 leaves it at 2.
    for (const Case c : {Case{true, 3, "Level 3"}, Case{false, 2, "Level 3"}}) {
        world.level->levelManger->SetCurrentLevel(c.index);
        const auto screen = world.OpenSettleUI(7, c.success);
        ASSERT_TRUE(screen) << c.success;
        // Success shows the index itself, 3, while failure shows the index plus one, 2 + 1, so
        // both cases name the level just played.
        EXPECT_EQ(screen->LevelText->GetText(), c.title);
        EXPECT_EQ(screen->RewardText->GetText(), "7");
        EXPECT_EQ(Shown(screen->SuccessGo), c.success);
        EXPECT_EQ(Shown(screen->RewardIcon), c.success);
        EXPECT_EQ(Shown(screen->NextButton), c.success);
        EXPECT_EQ(Shown(screen->Kesto_Effect_caidai), c.success);
        EXPECT_EQ(Shown(screen->FailGo), !c.success);
        EXPECT_EQ(Shown(screen->ad_relive), !c.success);
        EXPECT_FALSE(Shown(screen->RetryButton));
        // Retry is hidden in both layouts, but after a failure a running delay will bring it up;
        // after a success there is no timer.
        EXPECT_EQ(screen->delayTimer != 0, !c.success);
        EXPECT_TRUE(log.Contains("ad open status True"));
        world.ui->Close<SettleUI>();
        h.Step(2);
    }
}

TEST_F(SettleUITest, TheCoinsShownAreTheWalletsChangeAndTheSavedRecord) {
    // The wallet holds 30 before the level pays its 12. The reward text must show the 12 alone and
    // the coins text the sum, 42.
    GameName::CurrencyControl::I()->AddCoins(30);
    world.level->levelManger->SetCurrentLevel(0);
    world.level->currentCoin = 12;
    world.level->LevelSuccess();
    std::shared_ptr<SettleUI> screen;
    // LevelSuccess does not hand back the screen, so frames run until the UI holds it and its
    // object exists. The title then reads "Level 1" because success moved the index from 0 to 1.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            screen = world.ui->GetUI<SettleUI>();
            return screen && screen->gameObject;
        },
        120));
    EXPECT_EQ(screen->RewardText->GetText(), "12");
    EXPECT_EQ(screen->CoinsText->GetText(), "42");
    EXPECT_EQ(screen->LevelText->GetText(), "Level 1");
    // The save comes first, because the last check looks for the number in the stored record and
    // not just in memory.
    GameFramework::DataManagerPool::Instance().SaveData();
    const auto manager = GameFramework::DataManagerPool::Instance().GetModel<GameName::CurrencyManager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->Data().coinNum, 42);
    EXPECT_NE(manager->ReadLocalData().find("42"), std::string::npos);
}

TEST_F(SettleUITest, RetryAppearsAfterTwoSecondsOfGameTime) {
    world.level->levelManger->SetCurrentLevel(1);
    const auto screen = world.OpenSettleUI(0, false);
    ASSERT_TRUE(screen);
    // A stopped game holds the delay.
    engine::Time::SetTimeScale(0.0f);
    // These 3 s would be more than enough if the delay ran on real time. With the scale back at 1,
    // 1.9 s is still short of two seconds and 2.1 s is past them.
    h.RunFor(3.0);
    EXPECT_FALSE(Shown(screen->RetryButton));
    engine::Time::SetTimeScale(1.0f);
    h.RunFor(1.9);
    EXPECT_FALSE(Shown(screen->RetryButton));
    h.RunFor(0.2);
    EXPECT_TRUE(Shown(screen->RetryButton));
}

TEST_F(SettleUITest, NextAndRetryStartTheLevelAndShowAdvertsByLevel) {
    struct Case {
        bool success;
        std::int32_t index;
        std::vector<std::string> adverts;
    };
    const Case cases[] = {
        {true, 2, {"banner"}},             // Next after level 2: banner only
        {true, 4, {"banner", "interst"}},  // Next after level 4: both
        {true, 1, {}},
        {false, 4, {"interst"}},  // Retry on level 5: the interstitial, never a banner
        {false, 3, {}},
    };
    // Grows by one for each case, so the check below proves exactly one more destroy per click.
    int destroys = 0;
    for (const Case& c : cases) {
        world.level->levelManger->SetCurrentLevel(c.index);
        const auto screen = world.OpenSettleUI(3, c.success);
        ASSERT_TRUE(screen);
        if (!c.success) {
            // Retry must be on screen before it can be clicked, and 2.1 s is just past its delay.
            h.RunFor(2.1);
        }
        // Throws away what the phone heard while the screen was opening, so the adverts compared
        // below come from the click.
        Adverts();
        ASSERT_TRUE(h.Click(std::string(kRoot) + (c.success ? "/NextButton" : "/RetryButton"))) << c.index;
        EXPECT_EQ(world.calls->destroys, ++destroys);
        EXPECT_EQ(Adverts(), c.adverts) << c.success << " " << c.index;
        EXPECT_EQ(world.ui->GetUI<SettleUI>(), nullptr);
        // Starting the level leaves the saved index alone; a success had already moved it on
        // before the screen opened.
        EXPECT_EQ(world.level->CurrentLevelIndex(), c.index);
        h.Step(2);
    }
    EXPECT_TRUE(log.Contains("显示插屏"));
}

TEST_F(SettleUITest, ARewardedVideoRevivesAndRemovesTheRetryDelay) {
    world.level->levelManger->SetCurrentLevel(2);
    std::shared_ptr<SettleUI> screen = world.OpenSettleUI(0, false);
    ASSERT_TRUE(screen);
    const std::string button = std::string(kRoot) + "/ad_relive/btn_ad_relive";
    ASSERT_TRUE(
        h.RunUntil([&] { return screen->btn_ad_relive->btnstate() == QRXSDK::BtnState::Active; }, 120));

    // A video that is not watched to the end changes nothing.
    VideoAnswer("1");
    ASSERT_TRUE(h.Click(button));
    // The reply comes 1 s after the request, so by 1.2 s the refusal has arrived and must have had
    // no effect.
    h.RunFor(1.2);
    EXPECT_EQ(world.calls->relives, 0);
    EXPECT_EQ(world.ui->GetUI<SettleUI>(), screen);

    // Watched (past the ads' 10 s between two video requests): the character revives and the
    // screen closes before Retry could show, its delay removed.
    h.RunFor(9.0);
    EXPECT_TRUE(Shown(screen->RetryButton));
    world.ui->Close<SettleUI>();
    h.Step(2);
    auto* time = GameFramework::GameFrameEntry::GetModule<GameFramework::TimeModule>();
    // Counted with the screen closed, as the base line: an open failure screen adds one timer, its
    // Retry delay, and the count must return to this number afterwards.
    const std::size_t timers = time->ActiveEngineTimerCount();
    screen = world.OpenSettleUI(0, false);
    ASSERT_TRUE(screen);
    const float opened = engine::Time::TimeSinceStartup();
    h.Step();
    EXPECT_EQ(time->ActiveEngineTimerCount(), timers + 1);
    ASSERT_TRUE(
        h.RunUntil([&] { return screen->btn_ad_relive->btnstate() == QRXSDK::BtnState::Active; }, 120));
    // A reply after 0.2 s leaves room for the revival to come inside the two seconds before Retry
    // would show.
    VideoAnswer("0", 0.2);
    ASSERT_TRUE(h.Click(button));
    ASSERT_TRUE(h.RunUntil([&] { return world.calls->relives == 1; }, 200));
    EXPECT_FALSE(Shown(screen->RetryButton));
    EXPECT_LT(engine::Time::TimeSinceStartup() - opened, 2.0f);
    EXPECT_EQ(world.ui->GetUI<SettleUI>(), nullptr);
    // One more frame runs before the timers are counted again.
    h.Step();
    EXPECT_EQ(time->ActiveEngineTimerCount(), timers);
}

}  // namespace
