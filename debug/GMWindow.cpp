/*
 * Draws a cheat window over the game and carries out its buttons for game speed, channel, level
 * and GMSetSuper. OnGUI reads the toggle and opens or closes the window; opening switches off the
 * UI raycasters, so the game's interface does not react underneath, and closing or disabling
 * brings them back. The level buttons and GMSetSuper do nothing without a player.
 */
#include "debug/GMWindow.h"

#include <algorithm>
#include <charconv>

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/gui/Gui.h"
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

// SelectSpeed indexes this with the number of the pressed grid button, so the order must match the
// labels in gameSpeedArray.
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

// Switching off records each raycaster it touches, and switching on enables just the recorded
// ones, skipping references that have become null. Clearing the list makes a second switch-on,
// such as OnDisable after Close, do nothing.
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

void GMWindow::OnGUI() {
    using engine::gui::Gui;
    const float savedScale = Gui::Scale();
    // At scale 2 the screen measures half its pixels in GUI units, hence the halved sizes below.
    // On 1080 by 1920 the toggle spans x 490 to 540, the right edge, and the window is 540 by 935,
    // starting under the toggle at y 25.
    Gui::SetScale(2);
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    engine::gui::Style toggle = Gui::CurrentSkin().toggle;
    toggle.fontSize = 20;
    toggle.richText = true;
    const bool value =
        Gui::Toggle({width * 0.5f - 50, 0, 50, 25}, showGM, "<color=#00ff00>GM</color>", toggle);
    // Acting only on a change keeps Open from recording the raycasters again on every pass.
    if (value != showGM) {
        if (value) {
            Open();
        } else {
            Close();
        }
    }
    if (showGM) {
        // Rebuilt every pass: the window cannot be moved.
        Gui::FixedWindow(1, {0, 25, width * 0.5f, height * 0.5f - 25}, "GMWindow",
                         [this](int id) { DrawMyWindow(id); });
    }
    Gui::SetScale(savedScale);
}

void GMWindow::DrawMyWindow(int /*windowID*/) {
    using engine::gui::Gui;
    using engine::gui::Width;
    const std::vector<std::string> speeds(gameSpeedArray.begin(), gameSpeedArray.end());
    Gui::BeginHorizontal();
    const int chosen =
        Gui::SelectionGrid(gameSpeedIdx, speeds, static_cast<int>(speeds.size()), Gui::CurrentSkin().button);
    Gui::Label("设置游戏速度");
    const bool close = Gui::Button("关闭", {Width(50)});
    Gui::EndHorizontal();
    if (chosen != gameSpeedIdx) {
        SelectSpeed(chosen);
    }
    if (close) {
        Close();
    }

    Gui::BeginHorizontal();
    if (Gui::Button("设置成A包")) {
        SetChannelA();
    }
    if (Gui::Button("设置成B包")) {
        SetChannelB();
    }
    Gui::EndHorizontal();

    Gui::BeginHorizontal();
    const std::string edited = Gui::TextField(levelid);
    if (edited != levelid) {
        EditLevelField(edited);
    }
    // All three results are collected before acting, so the row is laid out completely first and
    // at most one action runs per pass.
    const bool setLevel = Gui::Button("设置关卡");
    const bool restart = Gui::Button("重新开始");
    const bool next = Gui::Button("下一关");
    Gui::EndHorizontal();
    if (setLevel) {
        PressSetLevel();
    } else if (restart) {
        PressRestart();
    } else if (next) {
        PressNextLevel();
    }

    Gui::Space(10);
    if (Gui::Button("冲刺")) {
        PressSuper();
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

// Accepts only text that is a whole 32-bit number, then clamps it: "0" becomes "1" and "007"
// becomes "7". Empty text, "12a" or an overflowing number returns false and leaves levelid as it
// was, so the field shows the old level again.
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
    // A failed parse leaves this 1 in place.
    std::int32_t n = 1;
    std::from_chars(levelid.data(), levelid.data() + levelid.size(), n);
    n = std::clamp(n, 1, kMaxLevel);
    // The field counts from 1 and the stored index from 0: level 31 stores index 30. If the table
    // has only 30 rows, the check below then calls ReSetRandomLevelID.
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
    // The stored level index is left alone here, unlike in the two other level actions.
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
    // Index 4 gives 5, while -7 is first raised to -1 and gives 0. Raising it before the addition
    // is what makes every negative index land on the first level.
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
    // Closing also gives the game's UI its raycasters back.
    Close();
}

}  // namespace GameFramework
