#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace GameName {

// The game's start from the framework's start-up scene to the open loading screen (its start
// button shown), one frame at a time, as the headless program and the end-to-end tests run it.
class MineGameMainStartup {
public:
    struct Module {
        std::string name;
        int priority = 0;
        bool initialised = false;
    };
    struct Report {
        bool started = false;
        // Why the start did not finish; empty once started.
        std::string failure;
        // Frames run, the first one included, and the process's CPU time in the frames after the
        // first.
        int frames = 0;
        double cpuMillisecondsAfterFirstFrame = 0.0;
        // The entry's modules in list order, and the order the main object initialised them in.
        std::vector<Module> modules;
        std::vector<std::string> initialisedOrder;
        // Every table of the configuration bundle with its record count.
        std::vector<std::pair<std::string, std::size_t>> tables;
    };

    // Loads the start-up scene, then runs `runFrame` until the loading screen is open or
    // `maxFrames` frames have run, and reports.
    static Report Run(const std::function<void()>& runFrame, int maxFrames);

    // Whether the loading screen is open with its start button shown.
    static bool LoadingScreenOpen();
};

}  // namespace GameName
