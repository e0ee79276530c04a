// The game's executable: in a window when a display is there, headless otherwise (desktop/
// DesktopHost.h has the command line). It boots the framework from its start-up scene on the
// build's packed content (app/streaming beside it): the stand-in phone's hub sends its start-game
// request, the boot initialises the loading modules and loads the main scene, whose main object
// initialises every module and reads the configuration tables. It then prints the modules and the
// tables, or why the game did not start (exit status 1); headless without --frames it ends
// there. A bad command line or device profile is exit status 2.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/balltower/StandInMain.h"
#include "desktop/DesktopHost.h"
#include "desktop/RunOptions.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameworkLoad.h"
#include "framework/core/SdkServices.h"
#include "framework/resources/VersionMondule.h"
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

// The main scene's root object gets the stand-in main object as soon as the scene is there.
void AttachStandInMain() {
    engine::Loop::AddHook(engine::FrameStep::AsyncWork, [] {
        if (engine::SceneManager::ActiveSceneName() != GameFramework::GameFrameworkLoad::kMineGameMainScene) {
            return;
        }
        for (engine::SceneObject* root : engine::SceneManager::ActiveScene().RootObjects()) {
            if (root->Name() == "MineGameMain" && root->GetComponent<balltower::StandInMain>() == nullptr) {
                root->AddComponent<balltower::StandInMain>();
            }
        }
    });
}

balltower::StandInMain* FindStandInMain() {
    for (engine::SceneObject* root : engine::SceneManager::PersistentScene().RootObjects()) {
        if (auto* main = root->GetComponent<balltower::StandInMain>()) {
            return main;
        }
    }
    return nullptr;
}

std::string ModuleName(const GameFramework::GameFrameModule& module) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(module));
    return type != nullptr ? std::string(type->FullName()) : "?";
}

// Where the start stands, for a start that did not finish.
std::string Stage() {
    auto modules = GameFramework::GameFrameEntry::GetAllModule();
    if (modules.empty()) {
        return "waiting for the platform's start-game request";
    }
    for (; !modules.empty(); modules.pop()) {
        if (!modules.front()->IsInitialized) {
            return "initialising " + ModuleName(*modules.front());
        }
    }
    if (engine::SceneManager::ActiveSceneName() != GameFramework::GameFrameworkLoad::kMineGameMainScene) {
        return "loading the scene MineGameMain";
    }
    return "reading the configuration tables";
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

// What the start brought: the platform's messages, the modules and the tables.
void Report(const balltower::StandInMain& main, int frames) {
    std::printf(
        "balltower: started %s from the start-up scene in %d frames (%.2f s); the scene %s is active.\n",
        GameFramework::AppSetting::MineGameName().c_str(), frames, engine::Time::TimeSinceStartup(),
        engine::SceneManager::ActiveSceneName().c_str());
    for (const std::string& message : platform::Phone::SentMessages()) {
        std::printf("  the platform sent %s\n", message.c_str());
    }
    std::printf("  modules, in priority order:\n");
    for (auto modules = GameFramework::GameFrameEntry::GetAllModule(); !modules.empty(); modules.pop()) {
        const GameFramework::GameFrameModule& module = *modules.front();
        std::printf("    %-34s %4d  %s\n", ModuleName(module).c_str(), module.Priority(),
                    module.IsInitialized ? "initialised" : "not initialised");
    }
    std::printf("  tables of the configuration bundle:\n");
    for (const auto& [table, records] : main.tables) {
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
    AttachStandInMain();

    int status = 0;
    int frame = 0;
    bool started = false;
    bool windowed = false;
    desktop::RunHooks hooks;
    hooks.start = [&windowed](bool inWindow, const desktop::RunHooks::Step&) {
        windowed = inWindow;
        // As the application's start-up does before the first scene.
        GameFramework::SdkServices::Instance().InitSDK();
        GameFramework::GameFrameworkLoad::LoadScene();
        return true;
    };
    hooks.afterFrame = [&] {
        ++frame;
        if (started) {
            return true;
        }
        if (const auto* version = GameFramework::GameFrameEntry::HaveModule<GameFramework::VersionMondule>();
            version != nullptr && version->HasLoadError()) {
            status = Fail(version->LoadError());
            return false;
        }
        balltower::StandInMain* main = FindStandInMain();
        if (main != nullptr && !main->failure.empty()) {
            status = Fail(main->failure);
            return false;
        }
        if (main == nullptr || !main->tablesRead) {
            if (frame >= kMaxFrames) {
                status = Fail("not within " + std::to_string(kMaxFrames) + " frames, " + Stage());
                return false;
            }
            return true;
        }
        started = true;
        Report(*main, frame);
        // Headless, the run ends once the game has started, unless it is to run a number of frames.
        return windowed || options->frames.has_value();
    };
    const int run = desktop::Run(*options, hooks);
    return status != 0 ? status : run;
}
