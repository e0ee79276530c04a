#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

// The game's command line:
//   --headless        no window, even when a display is there
//   --window          a window or nothing: failing to open one ends the run (exit status 1)
//   --level N         start at the 1-based level N
//   --frames N        stop after N frames
//   --seed N          the random source's seed, so that a run replays
//   --screenshot FILE a PNG of the frame after the last one (with --frames, of that frame)
//   --profile FILE    the stand-in phone's device profile (JSON)
struct RunOptions {
    // The name the program's lines start with: its file name.
    std::string program = "balltower";
    bool headless = false;
    bool windowRequired = false;
    std::optional<int> level;
    std::optional<int> frames;
    std::optional<std::uint32_t> seed;
    std::string screenshot;
    std::string profile;

    // Null, with one line saying what is wrong in `error`, for a command line that is not one.
    static std::optional<RunOptions> Parse(int argc, const char* const* argv, std::string& error);

    static constexpr const char* kUsage =
        "usage: balltower [--headless | --window] [--level N] [--frames N] [--seed N] "
        "[--screenshot FILE] [--profile FILE]";
};

}  // namespace desktop
