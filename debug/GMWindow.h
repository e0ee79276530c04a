#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class BaseRaycaster;
}

namespace GameFramework {

// The game-master window for testers: game speed, channel A or B, jump to, restart or skip a
// level, force the long super state. A scene carries it; it does not check the build kind. While
// it is open the scene's UI raycasters are off, so touches on it never reach the game's UI.
// Level numbers are kept in [1, kMaxLevel], so a jump never saves a negative index and a skip at
// the top never overflows. Main thread only.
class GMWindow : public engine::Component {
public:
    static constexpr std::int32_t kMaxLevel = std::numeric_limits<std::int32_t>::max() - 1;
    static constexpr std::array<std::string_view, 5> gameSpeedArray{"0.25", "0.5", "1", "2", "4"};

    bool showGM = false;
    // Always the text of a whole number in [1, kMaxLevel].
    std::string levelid = "1";
    int gameSpeedIdx = 2;

    void Open();
    void Close();

    // The speed grid's choice: stores it and sets the time scale. Out of range: ignored.
    void SelectSpeed(int index);
    // "设置成A包" and "设置成B包".
    void SetChannelA();
    void SetChannelB();
    // An edit of the level field: a whole 32-bit number is taken, clamped to [1, kMaxLevel];
    // anything else is refused and the field keeps the last valid number. Returns whether taken.
    bool EditLevelField(std::string_view text);
    // "设置关卡", "重新开始", "下一关" and "冲刺"; each does nothing while no character exists.
    void PressSetLevel();
    void PressRestart();
    void PressNextLevel();
    void PressSuper();

    // The "GM" toggle in the top right corner and, while open, the window (GUI scale 2).
    void OnGUI() override;
    void DrawMyWindow(int windowID);

    void OnDisable() override;

private:
    static bool PlayerExists();
    void SetUiEvents(bool on);

    std::vector<engine::Ref<engine::BaseRaycaster>> switchedOff_;
};

}  // namespace GameFramework
