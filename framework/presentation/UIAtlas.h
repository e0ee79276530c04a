#pragma once

#include <string_view>

namespace GameFramework {

// The shared UI atlases, "UIAtlas/" + name + ".spriteatlas".
struct UIAtlas {
    static constexpr std::string_view PublickIcon = "PublickIcon";
    static constexpr std::string_view PublickBg = "PublickBK";
    static constexpr std::string_view ItemIcon = "ItemIcon";
};

}  // namespace GameFramework
