#include "debug/GMWindow.h"

#include <algorithm>
#include <charconv>

#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "framework/resources/DataManagerPool.h"
#include "game/ConfigMgr.h"
#include "game/LevelControl.h"
#include "game/LevelManger.h"
#include "game/PlayerControl.h"
#include "sdk/AppInfoManager.h"

TOWER_REGISTER_TYPE(GameFramework::GMWindow, type) {
    type.Base<engine::Component>();
}

namespace GameFramework {
namespace {

constexpr std::array<float, 5> kSpeeds{0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

std::int64_t LevelRows() {
    return static_cast<std::int64_t>(GameName::ConfigMgr::Instance().dicLevel.size());
}

}  // namespace

void GMWindow::Open() {
    showGM = true;
    SetUiEvents(false);
}

void GMWindow::Close() {
    showGM = false;
    SetUiEvents(true);
}

void GMWindow::OnDisable() {
    // The game's UI must not stay deaf when the window goes while open.
    SetUiEvents(true);
}

void GMWindow::SetUiEvents(bool on) {
    if (on) {
        for (const engine::Ref<engine::BaseRaycaster>& ref : switchedOff_) {
            if (engine::BaseRaycaster* raycaster = ref.Get()) {
                raycaster->SetEnabled(true);
            }
        }
        switchedOff_.clear();
        return;
    }
    for (engine::BaseRaycaster* raycaster : engine::EventSystem::Raycasters()) {
        raycaster->SetEnabled(false);
        switchedOff_.emplace_back(raycaster);
    }
}

void GMWindow::SelectSpeed(int index) {
    if (index < 0 || index >= static_cast<int>(kSpeeds.size()) || index == gameSpeedIdx) {
        return;
    }
    gameSpeedIdx = index;
    engine::Time::SetTimeScale(kSpeeds[static_cast<std::size_t>(index)]);
}

void GMWindow::SetChannelA() {
    QRXSDK::AppInfoManager::SetAppChannelId(0);
}

void GMWindow::SetChannelB() {
    QRXSDK::AppInfoManager::SetAppChannelId(1);
}

bool GMWindow::EditLevelField(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
        return false;
    }
    levelid = std::to_string(std::clamp(value, 1, kMaxLevel));
    return true;
}

bool GMWindow::PlayerExists() {
    return static_cast<bool>(GameName::PlayerControl::I()->player);
}

void GMWindow::PressSetLevel() {
    if (!PlayerExists()) {
        return;
    }
    const std::shared_ptr<GameName::LevelManger> levels =
        DataManagerPool::Instance().GetModel<GameName::LevelManger>();
    if (!levels) {
        return;
    }
    std::int32_t n = 1;
    std::from_chars(levelid.data(), levelid.data() + levelid.size(), n);
    n = std::clamp(n, 1, kMaxLevel);
    levels->SetCurrentLevel(n - 1);
    if (LevelRows() < n) {
        levels->ReSetRandomLevelID();
    }
    GameName::LevelControl::I()->ClearLastLevel();
}

void GMWindow::PressRestart() {
    if (!PlayerExists()) {
        return;
    }
    GameName::LevelControl::I()->ClearLastLevel();
}

void GMWindow::PressNextLevel() {
    if (!PlayerExists()) {
        return;
    }
    const std::shared_ptr<GameName::LevelManger> levels =
        DataManagerPool::Instance().GetModel<GameName::LevelManger>();
    if (!levels) {
        return;
    }
    const std::int32_t current = levels->GetCurrentLevelIndex();
    // The index of level kMaxLevel is the last one; a saved negative index restarts at 0.
    if (current >= kMaxLevel - 1) {
        return;
    }
    const std::int32_t next = std::max(current, -1) + 1;
    levels->SetCurrentLevel(next);
    if (LevelRows() < static_cast<std::int64_t>(next) + 1) {
        levels->ReSetRandomLevelID();
    }
    GameName::LevelControl::I()->ClearLastLevel();
}

void GMWindow::PressSuper() {
    if (!PlayerExists()) {
        return;
    }
    GameName::PlayerControl::I()->GMSetSuper();
    Close();
}

}  // namespace GameFramework
