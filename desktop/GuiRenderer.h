#pragma once

#include <SDL.h>

namespace desktop {

class TextRenderer;

// Draws what the last immediate-mode GUI pass drew (the debug console), over everything else:
// filled rectangles in their colour and texts run after run in their colours, each within its
// clip. Images name textures the GUI has no store for, and are left out.
class GuiRenderer {
public:
    explicit GuiRenderer(TextRenderer& texts) : texts_(texts) {}

    void Draw(SDL_Renderer* renderer);
    int DrawnCommands() const { return drawn_; }

private:
    TextRenderer& texts_;
    int drawn_ = 0;
};

}  // namespace desktop
