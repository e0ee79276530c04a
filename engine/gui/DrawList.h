#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/gui/GuiStyle.h"
#include "engine/gui/RichText.h"

namespace engine::gui {

// What one GUI pass draws, in drawing order, for a renderer to consume. Rectangles are in screen
// pixels with the origin at the top left (the GUI scale is already applied); `clip` bounds what
// a command may cover.
struct DrawCommand {
    enum class Kind { FilledRect, Text, Image };
    Kind kind = Kind::FilledRect;
    Rect rect;
    Rect clip;
    // FilledRect: the fill; Image: the tint.
    Color color = Color::White();
    // Text: the runs in order; the renderer places them within `rect` by `alignment`.
    std::vector<TextRun> runs;
    // Pixels, with the GUI scale applied.
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    // Image: the texture's name.
    std::string image;
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine::gui
