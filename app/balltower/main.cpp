// The game's executable: in a window when a display is there, headless otherwise (desktop/
// DesktopHost.h has the command line). It starts the game from the framework's start-up scene on
// the build's packed content (app/streaming beside it) until the loading screen is open, then
// prints the frames and CPU time that took, the modules and the tables, or why the game did not
// start (exit status 1). In a window the game then goes on until the window closes. Headless, the
// scripted player presses the start button and plays the first levels (or --frames frames), going
// on by the result screen's buttons, printing each level's result, coins, frames and CPU time. A bad command
// line or device profile is exit status 2.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "desktop/DesktopHost.h"
#include "desktop/RunOptions.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/SdkServices.h"
#include "framework/presentation/UIModule.h"
#include "game/LevelControl.h"
#include "game/LoadingUI.h"
#include "game/MineGameMainStartup.h"
#include "game/PlayerControl.h"
#include "game/PlayerState.h"
#include "game/SettleUI.h"
#include "platform/Phone.h"
#include "platform/ScriptedPlayer.h"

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

// Headless, the person holding the phone is the scripted player: it taps the loading screen's start
// button, plays the first levels one after the other and a line per level says how it went. After
// a level it taps the result screen's Next as soon as it shows, or Retry after a failure (it
// watches no video).
class HeadlessPlay {
public:
    explicit HeadlessPlay(std::uint32_t seed) : player_({.seed = seed}) {}

    // After each frame; false once the levels are played, or when the first does not start.
    bool AfterFrame() {
        using GameName::LevelControl;
        using GameName::PlayerControl;
        switch (stage_) {
            case Stage::Tap:
                if (!Tap(StartButton())) {
                    return true;
                }
                stage_ = Stage::Loading;
                waited_ = 0;
                return true;
            case Stage::Loading:
                // The character of the level just left goes at the end of the frame of the tap.
                if (PlayerControl::I()->player && PlayerControl::I()->player.Get() != left_.Get()) {
                    stage_ = Stage::Playing;
                    level_ = LevelControl::I()->CurrentLevelIndex() + 1;
                    frames_ = 0;
                    cpuStart_ = std::clock();
                } else if (++waited_ > kStartFrames) {
                    std::printf("balltower: level %d did not start within %d frames\n", played_ + 1,
                                kStartFrames);
                    return false;
                }
                return true;
            case Stage::Playing: {
                const bool success = LevelControl::I()->success;
                const bool dead = PlayerControl::I()->PlayerState() == GameName::PlayerState::DeadState;
                if (!success && !dead && ++frames_ < kLevelFrames) {
                    player_.Tick();
                    return true;
                }
                player_.Release();
                const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart_) / CLOCKS_PER_SEC;
                std::printf("  level %d: %s, %d coins, %d frames, %.1f ms of CPU\n", level_,
                            success ? "success"
                            : dead  ? "failed"
                                    : "unfinished",
                            LevelControl::I()->currentCoin, frames_, cpu);
                std::fflush(stdout);
                // A level that neither ends nor fails within its time ends the run.
                if (++played_ >= kLevels || (!success && !dead)) {
                    return false;
                }
                stage_ = Stage::Result;
                waited_ = 0;
                left_ = PlayerControl::I()->player;
                return true;
            }
            case Stage::Result:
                if (Tap(ResultButton())) {
                    stage_ = Stage::Loading;
                    waited_ = 0;
                } else if (!pressed_ && ++waited_ > kResultFrames) {
                    std::printf("balltower: the result screen showed no button to go on within %d frames\n",
                                kResultFrames);
                    return false;
                }
                return true;
        }
        return false;
    }

private:
    enum class Stage { Tap, Loading, Playing, Result };
    static constexpr int kLevels = 5;
    static constexpr int kStartFrames = 600;
    static constexpr int kLevelFrames = 60 * 120;
    // The result screen opens 1.5 s after a level ends; Retry shows 2 s after that.
    static constexpr int kResultFrames = 600;

    static const engine::SceneObject* StartButton() {
        const auto loading = GameFramework::GameFrameEntry::GetModule<GameFramework::UIModule>()
                                 ->GetUI<GameName::UI::MainMenu::LoadingUI>();
        return loading ? loading->Get("btn_start") : nullptr;
    }

    // Next on the result screen of a level won, Retry on that of a level lost, once shown.
    static const engine::SceneObject* ResultButton() {
        const auto result = GameFramework::GameFrameEntry::GetModule<GameFramework::UIModule>()
                                ->GetUI<GameName::UI::MainMenu::SettleUI>();
        if (!result || !result->gameObject) {
            return nullptr;
        }
        const engine::Button* button = result->success ? result->NextButton.Get() : result->RetryButton.Get();
        return button != nullptr ? button->GetObject() : nullptr;
    }

    // A tap on a shown button: down in one frame, up in the next. True once it is up.
    bool Tap(const engine::SceneObject* button) {
        if (pressed_) {
            engine::Input::QueueTouch(0, engine::TouchPhase::Ended, tapAt_);
            pressed_ = false;
            return true;
        }
        const auto* rect = button != nullptr && button->ActiveInHierarchy()
                               ? button->GetComponent<engine::RectTransform>()
                               : nullptr;
        if (rect == nullptr) {
            return false;
        }
        const engine::Canvas* canvas = engine::Canvas::Of(button);
        const auto corners = rect->ScreenCorners(canvas != nullptr ? canvas->EventCamera() : nullptr);
        tapAt_ = (corners[0] + corners[2]) * 0.5f;
        engine::Input::QueueTouch(0, engine::TouchPhase::Began, tapAt_);
        pressed_ = true;
        return false;
    }

    platform::ScriptedPlayer player_;
    Stage stage_ = Stage::Tap;
    bool pressed_ = false;
    engine::Vec2 tapAt_;
    // The character of the level the result screen's button leaves.
    engine::Ref<engine::SceneObject> left_;
    int waited_ = 0;
    int level_ = 0;
    int played_ = 0;
    int frames_ = 0;
    std::clock_t cpuStart_ = 0;
};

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
    std::optional<HeadlessPlay> play;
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
        if (!windowed) {
            play.emplace(options->seed.value_or(1));
        }
        return true;
    };
    hooks.afterFrame = [&play] {
        return !play || play->AfterFrame();
    };
    const int run = desktop::Run(*options, hooks);
    return status != 0 ? status : run;
}
