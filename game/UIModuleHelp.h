#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace GameName {

// Window chores of the game.
class UIModuleHelp {
public:
    // Closes every open window of the window layer, except the one named `exceptWin` when that
    // is not empty; windows of other layers stay open.
    static void CloseAllWithUIWindow(std::string_view exceptWin);

    // Scratch list of the names to close, empty between calls.
    static inline std::vector<std::string> readyCloseWindows;
};

}  // namespace GameName
