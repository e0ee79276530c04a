#pragma once

#include <SDL.h>

namespace desktop {

// Turns the window's events into the engine's input, as a person's finger on the phone: the left
// button pressed, dragged and released is touch 0 (so the UI event system takes it as a tap or a
// drag), the mouse's own buttons, position and wheel go along, Escape is the phone's back key,
// typed text, Backspace and Return reach the immediate-mode GUI's text fields, and the window's
// size is the screen's. The screen's dpi follows the window so that a drag
// across it moves as far, in inches, as the same drag across the phone: the phone is the
// screen's size and dpi when the input is made.
class WindowInput {
public:
    WindowInput();

    // Takes every waiting event. Returns false once the window was asked to close.
    bool Pump();
    // One event; false when it asks to close.
    bool Handle(const SDL_Event& event);
    // The screen's size becomes `width` x `height` pixels.
    void Resize(int width, int height);

    int PhoneWidth() const { return phoneWidth_; }
    float PhoneDpi() const { return phoneDpi_; }
    bool Dragging() const { return dragging_; }

private:
    int phoneWidth_;
    float phoneDpi_;
    bool dragging_ = false;
};

}  // namespace desktop
