#pragma once

#include <functional>

#include "desktop/RunOptions.h"

namespace desktop {

// What the game does around the host's frames.
struct RunHooks {
    // The host's one frame: the window's input, the wait for the target frame rate and the frame
    // itself; false, running none, once the window has closed. Frames run through it count
    // towards --frames like the run's own.
    using Step = std::function<bool()>;
    // Once the screen's size is known, before the run's own frames, told whether the run has a
    // window; a start that needs frames of its own runs them through `step`. False ends the run
    // (exit status 1).
    std::function<bool(bool windowed, const Step& step)> start;
    // After each of the run's own frames; false ends the run.
    std::function<bool()> afterFrame;
};

// Runs the game: in a window when a display is there (unless --headless), off-screen otherwise.
//
// The window is the phone's screen scaled to fit the display, resizable; mouse and keys become
// the engine's input (WindowInput), each frame is drawn at the render step and shown, and frames
// take their real time through the engine's clock, no faster than the engine's target frame rate.
// Without a display or the CJK font, or when SDL cannot make the window, one line says so and the
// run goes on headless; with --window it ends there instead (exit status 1).
//
// Headless, frames take a fixed step of one target frame (1/60 s without a target) and nothing is
// drawn, except the frame a screenshot is asked for, drawn off-screen on SDL's dummy video driver.
//
// The run ends when the window closes, after --frames frames, or when afterFrame says so; then
// --screenshot writes the last frame as a PNG (an error line and exit status 1 when it cannot).
int Run(const RunOptions& options, const RunHooks& hooks);

}  // namespace desktop
