// A whole level of content/ played by the scripted player at a fixed 1/60 s step: the framework,
// the tables and the game's controllers started on the build's packed content, the play scene
// loaded and the first level started as the loading screen's start button starts it. Timed: the
// frames of the level only, from the character's start to the level's end. Reported as counters: frames per
// CPU second ("frames_per_s") and the multiple of real time they make ("x_real_time"), beside the
// same counters for bare engine frames of an empty world in the same run.
//
// The streaming folder is $TOWER_STREAMING, else app/streaming beside the bench folder of the
// build (where the build packs content/).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/SaveWriter.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/PoolControl.h"
#include "framework/resources/MineGameLogicModule.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesInfo.h"
#include "game/BlockPanelLinks.h"
#include "game/ConfigMgr.h"
#include "game/CurrencyControl.h"
#include "game/LevelControl.h"
#include "game/PlayerControl.h"
#include "game/PlayerState.h"
#include "platform/ScriptedPlayer.h"
#include "tests/support/LoadingModulesBoot.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kStartFrames = 600;
constexpr int kLevelFrames = 60 * 120;

fs::path BuildApp() {
    if (const char* set = std::getenv("TOWER_STREAMING"); set != nullptr && *set != '\0') {
        return fs::path(set).parent_path();
    }
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app").lexically_normal();
}

bool RunUntil(bool (*done)(), int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        engine::Loop::RunFrame(kFrameStep);
    }
    return done();
}

bool HasCharacter() {
    return static_cast<bool>(GameName::PlayerControl::I()->player);
}

bool Ended() {
    return GameName::LevelControl::I()->success ||
           GameName::PlayerControl::I()->PlayerState() == GameName::PlayerState::DeadState;
}

std::shared_ptr<GameFramework::ResourcesInfo> Load(const char* asset) {
    std::shared_ptr<GameFramework::ResourcesInfo> loaded;
    GameFramework::ResLoadHelper::LoadAsset(
        asset, [&loaded](const std::shared_ptr<GameFramework::ResourcesInfo>& info) { loaded = info; });
    for (int i = 0; i < kStartFrames && !loaded; ++i) {
        engine::Loop::RunFrame(kFrameStep);
    }
    return loaded;
}

// The layer file's pairs "a,b" joined by "_" do not collide.
void IgnoreLayers(const std::string& pairs) {
    for (std::size_t at = 0; at < pairs.size();) {
        const std::size_t end = std::min(pairs.find('_', at), pairs.size());
        const std::string pair = pairs.substr(at, end - at);
        if (const std::size_t comma = pair.find(','); comma != std::string::npos) {
            engine::Physics::IgnoreLayerCollision(std::stoi(pair.substr(0, comma)),
                                                  std::stoi(pair.substr(comma + 1)));
        }
        at = end + 1;
    }
}

// The game up to its first level's start; false when it does not get there.
bool StartFirstLevel(const fs::path& app, const fs::path& data) {
    engine::ResetRegistry::ResetAll();
    engine::Random::Seed(7);
    engine::Device::SetFolders((data / "data").string(), (data / "persistent").string(),
                               (app / "streaming").string());
    GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
    GameFramework::AppSetting::IsReleaseAB = true;
    GameFramework::UserDataPrefs::OnInit();
    GameFramework::GlobalData::SetLoginUserID("7");
    GameFramework::GamePath::Instance().FindMineGamePath();
    auto* logic = GameFramework::GameFrameEntry::GetModule<GameFramework::MineGameLogicModule>();
    engine::SceneObject* bootObject = engine::SceneObject::Create("LoadingModulesBoot");
    engine::MarkPersistent(bootObject);
    auto* boot = bootObject->AddComponent<testing_support::LoadingModulesBoot>();
    boot->Begin();
    for (int i = 0; i < kStartFrames && !boot->IsReady(); ++i) {
        engine::Loop::RunFrame(kFrameStep);
    }
    const auto config = Load("data/config");
    const auto layers = Load("data/LayerCollisionMatrix.bytes");
    if (!boot->IsReady() || !config || !layers) {
        return false;
    }
    GameName::ConfigMgr::Instance().SetConfigABRes(config);
    GameName::ConfigMgr::Instance().Initialize();
    if (GameName::ConfigMgr::Instance().CheckConfigs()) {
        return false;
    }
    if (const auto* text = dynamic_cast<const engine::TextAsset*>(layers->mainObject().get())) {
        IgnoreLayers(text->Text());
    }
    logic->RegisterLogicCtr(GameName::LevelControl::I());
    logic->RegisterLogicCtr(GameName::CurrencyControl::I());
    logic->RegisterLogicCtr(GameName::PlayerControl::I());
    logic->RegisterLogicCtr(GameFramework::PoolControl::I());
    logic->InitCtrl();
    GameName::BlockPanelLinks::Install();
    bool loaded = false;
    GameFramework::ResLoadHelper::LoadScene(
        "MainPlayScene", [&loaded](const std::shared_ptr<GameFramework::ResourcesInfo>&) { loaded = true; });
    for (int i = 0; i < kStartFrames && !loaded; ++i) {
        engine::Loop::RunFrame(kFrameStep);
    }
    if (!loaded) {
        return false;
    }
    GameName::LevelControl::I()->StartLevel(true, {});
    return RunUntil(HasCharacter, kStartFrames);
}

void BM_LevelPlayedByTheScriptedPlayer(benchmark::State& state) {
    const fs::path app = BuildApp();
    if (!fs::exists(app / "streaming" / "Android")) {
        state.SkipWithError(("no packed content at " + (app / "streaming").string()).c_str());
        return;
    }
    const fs::path data =
        fs::temp_directory_path() / ("tower_bench_level_play_" + std::to_string(::getpid()));
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::int64_t frames = 0;
    std::int64_t failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last level's saves, still queued for the writer thread, land before their folder goes.
        GameFramework::SaveWriter::Instance().Flush();
        fs::remove_all(data);
        const bool started = StartFirstLevel(app, data);
        platform::ScriptedPlayer player({.seed = 7});
        state.ResumeTiming();
        int frame = 0;
        for (; started && frame < kLevelFrames && !Ended(); ++frame) {
            player.Tick();
            engine::Loop::RunFrame(kFrameStep);
        }
        frames += frame;
        failures += (started && GameName::LevelControl::I()->success) ? 0 : 1;
    }
    engine::ResetRegistry::ResetAll();
    engine::Log::ResetSink();
    fs::remove_all(data);
    if (failures > 0) {
        state.SkipWithError("the level did not end in success");
        return;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) * kFrameStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelPlayedByTheScriptedPlayer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: bare frames of an empty world, the loop's own cost.
void BM_EmptyWorldFrames(benchmark::State& state) {
    engine::ResetRegistry::ResetAll();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Loop::RunFrame(kFrameStep);
        ++frames;
    }
    engine::ResetRegistry::ResetAll();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) * kFrameStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyWorldFrames);

}  // namespace
