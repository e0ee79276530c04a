// The start of the framework on the build's packed content/: from the version module's OnInit
// (LoadingModulesBoot initialises the version, asset-bundle and resources modules one a frame,
// without the start-up scene) to the configuration bundle "data/config" loaded through the facade. Reported:
// the CPU and real time of the whole road and, as counters, the frames it takes.
//
// The streaming folder is $TOWER_STREAMING, else app/streaming beside the bench folder of the
// build (where the build packs content/). Whether the list is enciphered is found out from it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/FileManager.h"
#include "framework/core/KeywordEncryption.h"
#include "framework/resources/ResLoadHelper.h"
#include "tests/support/LoadingModulesBoot.h"

namespace {

namespace fs = std::filesystem;

// The game of content/pack.json.
constexpr const char* kGame = "Proj_vhmqa";
constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kMaxFrames = 600;

std::string StreamingFolder() {
    if (const char* set = std::getenv("TOWER_STREAMING"); set != nullptr && *set != '\0') {
        return set;
    }
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path() / "app" / "streaming").lexically_normal().string();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder's list deciphers under the build's key when the build packed it enciphered.
bool ListIsEnciphered(const std::string& streaming) {
    GameFramework::KeywordEncryption::Reset();
    const std::string table =
        ReadAll(streaming + "/Android/" + GameFramework::KeywordEncryption::TableFileName().data());
    GameFramework::KeywordEncryption::LoadTable(
        {reinterpret_cast<const std::uint8_t*>(table.data()), table.size()});
    const std::string list =
        ReadAll(streaming + "/Android/" + GameFramework::KeywordEncryption::GetValue(kGame) + "/ABFiles.txt");
    GameFramework::KeywordEncryption::Reset();
    return GameFramework::FileManager::DecryptString(
               {reinterpret_cast<const std::uint8_t*>(list.data()), list.size()})
        .has_value();
}

void BM_StartUpToConfigLoaded(benchmark::State& state) {
    const std::string streaming = StreamingFolder();
    if (!fs::exists(streaming + "/Android")) {
        state.SkipWithError(("no packed content at " + streaming + " (set TOWER_STREAMING)").c_str());
        return;
    }
    const bool releaseList = ListIsEnciphered(streaming);
    // The lines are still formatted, but not written out.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::int64_t frames = 0;
    std::int64_t failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::ResetRegistry::ResetAll();
        engine::Device::SetFolders(streaming + "/data", streaming + "/persistent", streaming);
        GameFramework::AppSetting::SetMineGameName(kGame);
        GameFramework::AppSetting::IsReleaseAB = releaseList;
        auto* object = engine::SceneObject::Create("LoadingModulesBoot");
        engine::MarkPersistent(object);
        auto* boot = object->AddComponent<testing_support::LoadingModulesBoot>();
        bool loaded = false;
        boot->onReady = [&loaded] {
            GameFramework::ResLoadHelper::LoadAsset(
                "data/config", [&loaded](const std::shared_ptr<GameFramework::ResourcesInfo>& info) {
                    loaded = info != nullptr;
                    benchmark::DoNotOptimize(info ? info->LoadAsset<engine::TextAsset>(nullptr, "LevelConfig")
                                                  : nullptr);
                });
        };
        state.ResumeTiming();

        boot->Begin();
        int frame = 0;
        while (!loaded && frame < kMaxFrames) {
            engine::Loop::RunFrame(kFrameStep);
            ++frame;
        }
        frames += frame;
        failures += loaded ? 0 : 1;
    }
    engine::ResetRegistry::ResetAll();
    engine::Log::ResetSink();
    if (failures > 0) {
        state.SkipWithError("data/config did not load");
        return;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["enciphered_list"] = releaseList ? 1 : 0;
}
BENCHMARK(BM_StartUpToConfigLoaded)->Unit(benchmark::kMicrosecond);

}  // namespace
