// The game's executable: in a window when a display is there, headless otherwise (desktop/
// DesktopHost.h has the command line). It starts the game from the framework's start-up scene on
// the build's packed content (app/streaming beside it) until the loading screen is open, then
// prints the frames and CPU time that took, the modules and the tables, or why the game did not
// start (exit status 1). In a window the game then goes on until the window closes; headless it
// ends there, unless --frames asks for more. A bad command line or device profile is exit
// status 2.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "desktop/DesktopHost.h"
#include "desktop/RunOptions.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/SdkServices.h"
#include "game/MineGameMainStartup.h"
#include "platform/Phone.h"

namespace {

constexpr int kMaxFrames = 1200;

// The engine's warnings and errors go to stderr; its information lines are left out.
void QuietLog() {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) {
            std::fprintf(stderr, "[%s] %.*s\n", std::string(engine::ToString(level)).c_str(),
                         static_cast<int>(line.size()), line.data());
        }
    });
}

// The stand-in phone answers from the device profile in `path`.
bool UseProfile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "balltower: the device profile %s cannot be read\n", path.c_str());
        return false;
    }
    return platform::Phone::UseProfile(text.str());
}

int Fail(const std::string& why) {
    std::printf("balltower: the game did not start: %s\n", why.c_str());
    return 1;
}

// What the start brought: its frames and CPU time, the platform's messages, the modules and the
// tables.
void Print(const GameName::MineGameMainStartup::Report& report) {
    std::printf(
        "balltower: started %s from the start-up scene to the open loading screen in %d frames "
        "(%.2f s of game time); %.1f ms of CPU after the first frame.\n",
        GameFramework::AppSetting::MineGameName().c_str(), report.frames, engine::Time::TimeSinceStartup(),
        report.cpuMillisecondsAfterFirstFrame);
    for (const std::string& message : platform::Phone::SentMessages()) {
        std::printf("  the platform sent %s\n", message.c_str());
    }
    std::printf("  modules, in priority order:\n");
    for (const auto& module : report.modules) {
        std::printf("    %-34s %4d  %s\n", module.name.c_str(), module.priority,
                    module.initialised ? "initialised" : "not initialised");
    }
    std::printf("  tables of the configuration bundle:\n");
    for (const auto& [table, records] : report.tables) {
        std::printf("    %-34s %4zu records\n", table.c_str(), records);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = desktop::RunOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "balltower: %s\n", error.c_str());
        return 2;
    }
    if (options->seed) {
        engine::Random::Seed(*options->seed);
    }
    const std::filesystem::path home = std::filesystem::absolute(argv[0]).lexically_normal().parent_path();
    engine::Device::SetFolders(home.string(), (home / "persistent").string(), (home / "streaming").string());
    engine::Device::SetPlatform(engine::PlatformKind::Android);
    // The phone keeps the engine's preferences beside the application's own files.
    engine::PreferenceStore::SetFolder(home / "persistent");
    engine::Time::SetTargetFrameRate(60);
    // As the application's start-up does on the phone: the build's bundle list is enciphered.
    GameFramework::AppSetting::EPlatformType = GameFramework::EReleasePlatform::RPAndroid;
    GameFramework::AppSetting::IsReleaseAB = true;
    QuietLog();
    if (!options->profile.empty() && !UseProfile(options->profile)) {
        return 2;
    }

    int status = 0;
    bool headlessDone = false;
    desktop::RunHooks hooks;
    hooks.start = [&](bool windowed, const desktop::RunHooks::Step& step) {
        // As the application's start-up does before the first scene.
        GameFramework::SdkServices::Instance().InitSDK();
        const GameName::MineGameMainStartup::Report report =
            GameName::MineGameMainStartup::Run([&step] { step(); }, kMaxFrames);
        if (!report.started) {
            status = Fail(report.failure);
            return false;
        }
        Print(report);
        // Headless, the run ends with the start unless it is to run a number of frames.
        headlessDone = !windowed && !options->frames;
        return true;
    };
    hooks.afterFrame = [&headlessDone] {
        return !headlessDone;
    };
    const int run = desktop::Run(*options, hooks);
    return status != 0 ? status : run;
}
