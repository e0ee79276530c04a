#include "game/PlayerControlLinks.h"

#include "game/BlockPanel.h"
#include "game/LevelControl.h"

namespace GameName::PlayerControlLinks {
namespace {

template <class Level>
void Success(Level& level) {
    if constexpr (requires { level.LevelSuccess(); }) {
        level.LevelSuccess();
    }
}

template <class Level>
void Failure(Level& level) {
    if constexpr (requires { level.LevelFailure(); }) {
        level.LevelFailure();
    }
}

template <class Level>
float EndPos(const Level& level) {
    if constexpr (requires { static_cast<float>(level.EndPosY()); }) {
        return static_cast<float>(level.EndPosY());
    } else if constexpr (requires { static_cast<float>(level.EndPosY); }) {
        return static_cast<float>(level.EndPosY);
    } else {
        return 0.0f;
    }
}

template <class Level>
std::int32_t PanelCount(const Level& level) {
    if constexpr (requires { static_cast<std::int32_t>(level.BlockArrayCount()); }) {
        return static_cast<std::int32_t>(level.BlockArrayCount());
    } else if constexpr (requires { static_cast<std::int32_t>(level.BlockArrayCount); }) {
        return static_cast<std::int32_t>(level.BlockArrayCount);
    } else {
        return 0;
    }
}

template <class Panel>
void Approach(Panel& panel) {
    if constexpr (requires { panel.OnPlayerApproachPanel(); }) {
        panel.OnPlayerApproachPanel();
    }
}

}  // namespace

void LevelSuccess() {
    Success(*GameFramework::ControlBase<LevelControl>::I());
}

void LevelFailure() {
    Failure(*GameFramework::ControlBase<LevelControl>::I());
}

float LevelEndPosY() {
    return EndPos(*GameFramework::ControlBase<LevelControl>::I());
}

std::int32_t LevelBlockArrayCount() {
    return PanelCount(*GameFramework::ControlBase<LevelControl>::I());
}

void OnPlayerApproachPanel(BlockPanel* panel) {
    if (panel != nullptr) {
        Approach(*panel);
    }
}

std::int32_t EndingPresentGold(engine::SceneObject* /*present*/) {
    return 0;
}

}  // namespace GameName::PlayerControlLinks
