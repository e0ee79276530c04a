// The game's executable, headless. It starts the game from the framework's start-up scene on the
// build's packed content (app/streaming beside it) until the loading screen is open, then prints
// the frames and CPU time that took, the modules and the tables, or why the game did not start
// (exit status 1). "--seed N" fixes the random source so that a run replays; a bad argument is
// exit status 2.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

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
constexpr double kFrameStep = 1.0 / 60.0;

// The engine's warnings and errors go to stderr; its information lines are left out.
void QuietLog() {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) {
            std::fprintf(stderr, "[%s] %.*s\n", std::string(engine::ToString(level)).c_str(),
                         static_cast<int>(line.size()), line.data());
        }
    });
}

// "--seed N" fixes the random source, so that a run replays; anything else is refused.
bool ReadArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--seed" && i + 1 < argc) {
            const std::string text = argv[++i];
            std::uint32_t seed = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (error != std::errc() || end != text.data() + text.size()) {
                std::fprintf(stderr, "balltower: --seed takes a whole number from 0 to 4294967295, not %s\n",
                             text.c_str());
                return false;
            }
            engine::Random::Seed(seed);
            continue;
        }
        std::fprintf(stderr, "balltower: unknown argument %s (usage: balltower [--seed N])\n",
                     argument.c_str());
        return false;
    }
    return true;
}

int Fail(const std::string& why) {
    std::printf("balltower: the game did not start: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!ReadArguments(argc, argv)) {
        return 2;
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
    // As the application's start-up does before the first scene.
    GameFramework::SdkServices::Instance().InitSDK();

    const GameName::MineGameMainStartup::Report report =
        GameName::MineGameMainStartup::Run([] { engine::Loop::RunFrame(kFrameStep); }, kMaxFrames);
    if (!report.started) {
        return Fail(report.failure);
    }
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
    return 0;
}
