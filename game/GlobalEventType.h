#pragma once

#include <string_view>

namespace GameName {

// The game's own message names; the others are the framework's.
struct GlobalEventType {
    // One bool: the application lost focus.
    static constexpr std::string_view GamePause = "GamePause";
    // No arguments: the character of a level has been loaded.
    static constexpr std::string_view StartGame = "StartGame";
    // One integer: the combo count.
    static constexpr std::string_view OnCombo = "OnCombo";
};

}  // namespace GameName
