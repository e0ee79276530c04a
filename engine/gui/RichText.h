#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine::gui {

// One stretch of text with one look.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The markup the GUI understands: <b>...</b>, <color=#rrggbb>, <color=#rrggbbaa> and
// <color=name> (white, black, red, green, blue, yellow, cyan, magenta, grey, gray, orange)
// closed by </color>. A tag that is not one of these stays as text, as does an unmatched close.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, bool baseBold);
    // The text without its markup.
    static std::string Plain(std::string_view text);
    // A colour name or "#rrggbb" / "#rrggbbaa"; false when it is neither.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine::gui
