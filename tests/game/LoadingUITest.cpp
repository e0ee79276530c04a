// The loading screen's two rules that need no window: the bar's two phases and when the sound
// icon shows "on". The screen itself is played end to end in tests/e2e.
#include "game/LoadingUI.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GameName::UI::MainMenu::LoadingUI;

TEST(LoadingBarTest, TheSceneFillsTheFirstFifthAndTheLevelTheRest) {
    struct Case {
        float progress;
        float scene;
        float level;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 0.2f},   {0.25f, 0.05f, 0.4f}, {0.5f, 0.1f, 0.6f},
        {0.9f, 0.18f, 0.92f}, {1.0f, 0.2f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_FLOAT_EQ(LoadingUI::SceneBarValue(c.progress), c.scene);
        EXPECT_FLOAT_EQ(LoadingUI::LevelBarValue(c.progress), c.level);
    }
}

// The sound button silences any volume but 0, so the icon must show "on" for every such volume,
// not only for exactly 1.
TEST(SoundSwitchTest, AnyVolumeAboveZeroShowsSoundOn) {
    struct Case {
        float volume;
        bool on;
    };
    for (const Case c : std::vector<Case>{{0.0f, false}, {0.01f, true}, {0.5f, true}, {1.0f, true}}) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(LoadingUI::IsSoundOn(c.volume), c.on);
    }
}

}  // namespace
