// The real game from the start-up scene on content/, played only through the screen as a player
// plays it: the loading screen's start button, a finger on the tower (the scripted player's, or
// drags of the test's own towards a deadly block) and the result screen's buttons, each pressed
// through the event system at the centre of the real button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/BuiltInResources.h"
#include "engine/Device.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/SdkServices.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/BuiltInResourcePacker.h"
#include "game/CurrencyControl.h"
#include "game/CurrencyManager.h"
#include "game/LevelControl.h"
#include "game/LoadingUI.h"
#include "game/MineGameMainStartup.h"
#include "game/PlayUI.h"
#include "game/PlayerControl.h"
#include "game/SettleUI.h"
#include "platform/Phone.h"
#include "platform/ScriptedPlayer.h"
#include "sdk/UIVideoBtn.h"
#include "tests/support/GameStart.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::GameFrameEntry;
using GameName::LevelControl;
using GameName::PlayerControl;
using GameName::PlayerState;
using GameName::UI::MainMenu::LoadingUI;
using GameName::UI::MainMenu::PlayUI;
using GameName::UI::MainMenu::SettleUI;
using testing_support::PathOf;

constexpr int kStartFrames = 600;
// A level of the content takes well under a minute of game time.
constexpr int kLevelFrames = 60 * 90;
// A window of the UI module once its objects are there.
template <class Screen>
std::shared_ptr<Screen> Open() {
    const auto screen = GameFrameEntry::GetModule<GameFramework::UIModule>()->GetUI<Screen>();
    return screen && screen->gameObject ? screen : nullptr;
}

template <class T>
bool Shown(const engine::Ref<T>& ref) {
    return ref && ref->GetObject()->ActiveInHierarchy();
}

float Wrap180(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    a = a < 0.0f ? a + 360.0f : a;
    return a > 180.0f ? a - 360.0f : a;
}

float AngleOf(engine::Vec3 v) {
    return std::atan2(v.x, v.z) * 57.2957795f;
}

class PlayByButtonsTest : public ::testing::Test {
protected:
    // As the program starts the game on the build's content, with a fresh persistent folder.
    void Start() {
        const auto store = testing_support::PrepareGameStart(temp, testing_support::ReleaseContent());
        ASSERT_TRUE(store.ok) << ::testing::PrintToString(store.errors);
        GameFramework::SdkServices::Instance().InitSDK();
        const auto report = GameName::MineGameMainStartup::Run([this] { h.Step(); }, kStartFrames);
        ASSERT_TRUE(report.started) << report.failure;
    }

    // A tap on a shown button, through the event system.
    template <class T>
    bool Press(const engine::Ref<T>& button) {
        return Shown(button) && h.Click(PathOf(button->GetObject()));
    }
    bool Press(const engine::SceneObject* object) {
        return object != nullptr && object->ActiveInHierarchy() && h.Click(PathOf(object));
    }

    // The loading screen's start button, then the bar's values frame by frame until the screen
    // closes itself at the level's start.
    std::vector<float> PressStartAndWatchTheBar() {
        std::vector<float> bar;
        const auto loading = Open<LoadingUI>();
        if (!loading || !Press(loading->Get("btn_start"))) {
            ADD_FAILURE() << "no start button to press";
            return bar;
        }
        const engine::Ref<engine::Slider> slider(loading->Get<engine::Slider>("Prog"));
        h.RunUntil(
            [&] {
                if (!slider) {
                    return true;
                }
                if (bar.empty() || bar.back() != slider->Value()) {
                    bar.push_back(slider->Value());
                }
                return false;
            },
            kStartFrames);
        return bar;
    }

    static engine::SceneObject* Character() { return PlayerControl::I()->player.Get(); }
    static bool Playing() { return Character() != nullptr && Open<LoadingUI>() == nullptr; }
    static bool Succeeded() { return LevelControl::I()->success; }
    static bool Died() { return PlayerControl::I()->PlayerState() == PlayerState::DeadState; }
    static bool Ended() { return Succeeded() || Died(); }

    // The scripted player plays until the level ends and lifts its finger; false when the level
    // does not end in its time.
    bool PlayToTheEnd(platform::ScriptedPlayer& player) {
        int frame = 0;
        for (; frame < kLevelFrames && !Ended(); ++frame) {
            player.Tick();
            h.Step();
        }
        player.Release();
        h.Step();
        return frame < kLevelFrames;
    }

    // The result screen once it shows the button `button`.
    std::shared_ptr<SettleUI> ResultScreenShowing(engine::Ref<engine::Button> SettleUI::*button, int frames) {
        std::shared_ptr<SettleUI> screen;
        h.RunUntil(
            [&] {
                screen = Open<SettleUI>();
                return screen && Shown((*screen).*button);
            },
            frames);
        return screen && Shown((*screen).*button) ? screen : nullptr;
    }

    // A finger of the test's own turns the tower until a deadly block of the nearest ring below
    // that has one lies under the character, taking gaps through the rings above it. True once
    // the character has died; it lifts the finger then.
    bool SteerIntoADeadlyBlock(int frames) {
        const LevelControl& level = *LevelControl::I();
        const float degreesPerPixel = LevelControl::TurnDegrees(1.0f, level.dpi, level.rotateWeight);
        const engine::Vec2 pressAt{540.0f, 960.0f};
        engine::Vec2 finger = pressAt;
        bool down = false;
        for (int frame = 0; frame < frames && !Died(); ++frame) {
            if (const std::optional<float> turn = TurnToADeadlyBlock()) {
                if (!down) {
                    finger = pressAt;
                    h.TouchBegin(0, finger);
                    down = true;
                } else if (std::abs(*turn) > 1.0f) {
                    finger.x += std::clamp(*turn / degreesPerPixel, -60.0f, 60.0f);
                    h.TouchMove(0, finger);
                }
            }
            h.Step();
        }
        if (down) {
            h.TouchEnd(0, finger);
        }
        h.Step(2);
        return Died();
    }

    // The turn that brings the deadly block of the ring below under the character, or the ring's
    // safest gap when it has none; nothing without a ring below.
    static std::optional<float> TurnToADeadlyBlock() {
        const engine::SceneObject* character = engine::SceneObject::FindWithTag("Player");
        if (character == nullptr) {
            return std::nullopt;
        }
        const std::optional<platform::ScriptedPlayer::View> view = platform::ScriptedPlayer::Look(*character);
        if (!view) {
            return std::nullopt;
        }
        for (const engine::SceneObject* block : engine::SceneObject::FindObjectsWithTag("barrier")) {
            const engine::Transform* t = block->GetTransform();
            if (block->ActiveInHierarchy() && std::abs(t->Position().y - view->ringY) < 0.5f) {
                return Wrap180(view->characterAngle - AngleOf(t->Rotation() * engine::Vec3::Forward()));
            }
        }
        return view->turn;
    }

    testing_support::Harness h{1.0 / 60.0};
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(PlayByButtonsTest, StartPlayTheFirstLevelAndGoOnWithNext) {
    engine::Random::Seed(2024);
    Start();
    const std::int32_t walletBefore = GameName::CurrencyControl::I()->GetCoins();

    // The scene's share of the bar (its load reports once, done), then one step a panel of level
    // 1's twelve.
    const std::vector<float> bar = PressStartAndWatchTheBar();
    std::vector<float> table = {0.0f, 0.2f};
    for (int panel = 1; panel <= 12; ++panel) {
        table.push_back(0.2f + 0.8f * static_cast<float>(panel) / 12.0f);
    }
    ASSERT_EQ(bar.size(), table.size()) << ::testing::PrintToString(bar);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_NEAR(bar[i], table[i], 1e-5f) << i;
    }
    ASSERT_TRUE(h.RunUntil(Playing, kStartFrames));
    const auto display = PlayUI::instace();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->StartLevelText->GetText(), "1");

    platform::ScriptedPlayer player({.seed = 2024});
    ASSERT_TRUE(PlayToTheEnd(player));
    ASSERT_TRUE(Succeeded());
    const std::int32_t levelCoins = LevelControl::I()->currentCoin;
    EXPECT_GT(levelCoins, 0);

    // The result screen's reward is the wallet's change, its wallet the saved record.
    const auto screen = ResultScreenShowing(&SettleUI::NextButton, 180);
    ASSERT_TRUE(screen);
    const std::int32_t wallet = GameName::CurrencyControl::I()->GetCoins();
    EXPECT_EQ(screen->RewardText->GetText(), std::to_string(levelCoins));
    EXPECT_EQ(wallet - walletBefore, levelCoins);
    EXPECT_EQ(screen->CoinsText->GetText(), std::to_string(wallet));
    EXPECT_EQ(screen->LevelText->GetText(), "Level 1");
    GameName::CurrencyManager saved;
    ASSERT_TRUE(std::filesystem::exists(saved.LocalFilePath()));
    EXPECT_THAT(saved.LocalFilePath(), ::testing::StartsWith(temp.Path().string()));
    const auto record = nlohmann::json::parse(saved.ReadLocalData(), nullptr, false);
    ASSERT_TRUE(record.is_object()) << saved.ReadLocalData();
    EXPECT_EQ(record.value("coinNum", -1), wallet);

    // Next builds level 2 and the character starts on it.
    const engine::Ref<engine::SceneObject> first(Character());
    ASSERT_TRUE(Press(screen->NextButton));
    EXPECT_EQ(Open<SettleUI>(), nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Playing() && Character() != first.Get(); }, kStartFrames));
    EXPECT_EQ(LevelControl::I()->CurrentLevelIndex(), 1);
    EXPECT_EQ(PlayUI::instace()->StartLevelText->GetText(), "2");
    EXPECT_FALSE(Ended());
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(PlayByButtonsTest, AFailureRevivesThroughAVideoAndTheNextFailureIsRetried) {
    engine::Random::Seed(7);
    Start();
    PressStartAndWatchTheBar();
    ASSERT_TRUE(h.RunUntil(Playing, kStartFrames));
    // Levels 1 to 4 hold no deadly block: the scripted player wins them, Next after each.
    platform::ScriptedPlayer player({.seed = 7});
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(PlayToTheEnd(player));
        ASSERT_TRUE(Succeeded());
        const auto screen = ResultScreenShowing(&SettleUI::NextButton, 180);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(Press(screen->NextButton));
        ASSERT_TRUE(h.RunUntil(Playing, kStartFrames));
    }
    ASSERT_EQ(LevelControl::I()->CurrentLevelIndex(), 4);
    const std::int32_t wallet = GameName::CurrencyControl::I()->GetCoins();

    // The first failure: the result screen offers the revive video at once, Retry not yet.
    ASSERT_TRUE(SteerIntoADeadlyBlock(kLevelFrames));
    std::shared_ptr<SettleUI> screen = ResultScreenShowing(&SettleUI::NextButton, 1);
    EXPECT_FALSE(screen);
    ASSERT_TRUE(h.RunUntil(
        [&] {
            screen = Open<SettleUI>();
            return screen && Shown(screen->btn_ad_relive) &&
                   screen->btn_ad_relive->btnstate() == QRXSDK::BtnState::Active;
        },
        180));
    EXPECT_FALSE(Shown(screen->RetryButton));
    EXPECT_EQ(screen->LevelText->GetText(), "Level 5");
    EXPECT_EQ(screen->CoinsText->GetText(), std::to_string(wallet));
    const engine::Ref<engine::SceneObject> character(Character());

    // The phone plays the video to its end; the same character revives and falls again after
    // its countdown, the screen closed before Retry could show.
    platform::Phone::ClearCalls();
    ASSERT_TRUE(Press(screen->btn_ad_relive));
    screen.reset();
    ASSERT_TRUE(h.RunUntil([] { return Open<SettleUI>() == nullptr; }, 600));
    EXPECT_EQ(Character(), character.Get());
    EXPECT_THAT(platform::Phone::CallTexts(), ::testing::Contains(::testing::HasSubstr("showVideoStatic")));
    ASSERT_TRUE(h.RunUntil([] { return PlayerControl::I()->PlayerState() == PlayerState::DropState; }, 240));
    EXPECT_EQ(LevelControl::I()->CurrentLevelIndex(), 4);

    // The second failure: no revive this time; Retry after its delay starts level 5 afresh.
    ASSERT_TRUE(SteerIntoADeadlyBlock(kLevelFrames));
    screen = ResultScreenShowing(&SettleUI::RetryButton, 60 * 4);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(Press(screen->RetryButton));
    EXPECT_EQ(Open<SettleUI>(), nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Playing() && Character() != character.Get(); }, kStartFrames));
    EXPECT_EQ(LevelControl::I()->CurrentLevelIndex(), 4);
    EXPECT_FALSE(Ended());
    EXPECT_EQ(GameName::CurrencyControl::I()->GetCoins(), wallet);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ::testing::IsEmpty());
}

// Next pressed the moment it shows, level after level: every level ends (levels 1 to 4 hold no
// deadly block and are won).
class NextAtOnceTest : public PlayByButtonsTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(NextAtOnceTest, EveryLevelStartedByNextEnds) {
    const std::uint32_t seed = GetParam();
    engine::Random::Seed(seed);
    Start();
    PressStartAndWatchTheBar();
    ASSERT_TRUE(h.RunUntil(Playing, kStartFrames));
    platform::ScriptedPlayer player({.seed = seed});
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(PlayToTheEnd(player));
        if (level < 5) {
            ASSERT_TRUE(Succeeded());
        }
        if (!Succeeded()) {
            break;
        }
        const auto screen = ResultScreenShowing(&SettleUI::NextButton, 180);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(Press(screen->NextButton));
        ASSERT_TRUE(h.RunUntil(Playing, kStartFrames));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, NextAtOnceTest, ::testing::Values(2024u, 7u, 1u, 9u));

}  // namespace
