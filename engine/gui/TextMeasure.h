#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Vec2.h"
#include "engine/gui/GuiStyle.h"

namespace engine::gui {

// Text sizes in GUI units. Without a renderer's font the GUI uses fixed metrics: half the font
// size for a narrow character, the full size for a wide (CJK) one, lines 1.25 font sizes apart.
// A renderer installs its font's measure so that layout and drawing agree.
class TextMeasure {
public:
    // The width of one line of plain text.
    using LineWidth = std::function<float(std::string_view line, int fontSize, bool bold)>;
    static void Install(LineWidth measure);
    static float Width(std::string_view line, int fontSize, bool bold);
    static float LineHeight(int fontSize) { return static_cast<float>(fontSize) * 1.25f; }
    // The lines of plain text within `wrapWidth` (no wrapping when it is 0 or less), broken at
    // line ends and, when wrapping, between words or, in a word too long, between characters.
    static std::vector<std::string_view> Lines(std::string_view text, int fontSize, bool bold,
                                               float wrapWidth);
    // The size of rich text drawn in `style`, padding included.
    static Vec2 CalcSize(std::string_view text, const Style& style, float wrapWidth = 0);
    static void Reset();
};

}  // namespace engine::gui
