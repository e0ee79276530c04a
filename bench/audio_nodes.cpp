// One frame with 200 parallel nodes, each playing a looping sound, and one change of the sound
// volume that every action applies to its source, beside the same 200 sources playing the same
// clip with their volumes set in a plain loop. Both run the whole engine frame, so the ratio shows
// what the node system adds: the per-frame handlers, the message to 200 listeners, the lookups.
// The clips come from tests/fixtures/audio, packed into a temporary folder once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/AudioCompositeBase.h"
#include "framework/presentation/AudioManager.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/BundlePacker.h"
#include "framework/resources/BundleServices.h"
#include "framework/resources/LoadHelper.h"

namespace {

namespace fs = std::filesystem;
using namespace GameFramework;

constexpr int kNodes = 200;
constexpr double kStep = 0.02;
// The id under which the one table row is registered and by which every node plays it, so the two
// uses must agree.
constexpr int kAudioId = 1;

// Packs on the first call and hands the same result to both benchmarks, so the packing happens
// outside their timed loops. The fixtures are found relative to this source file, two levels up
// from it, and the process id in the output folder keeps runs at the same time apart.
const BundlePackResult& Packed() {
    static const BundlePackResult result = [] {
        const fs::path root = fs::path(__FILE__).parent_path().parent_path();
        const fs::path out = fs::temp_directory_path() / ("tower_bench_audio_" + std::to_string(::getpid()));
        BundlePackOptions options;
        options.contentFolder = (root / "tests/fixtures/audio").string();
        options.streamingFolder = (out / "streaming").string();
        options.platformName = "Android";
        BundlePackResult packed = BundlePacker::Pack(options);
        if (!packed.ok) {
            throw std::runtime_error("packing tests/fixtures/audio failed");
        }
        return packed;
    }();
    return result;
}

// A ready asset-bundle module over the packed clips.
class ClipWorld {
public:
    ClipWorld() : services_(std::make_unique<BundleServices>(Packed().bundleFolder)) {
        AppSetting::SetMineGameName("AudioGame");
        services_->ReadStreamingPatchManifest(Packed().list.ToText());
        // The source lambda captures a plain pointer while services_ keeps the ownership, so the
        // destructor has to clear the source before that member is released.
        BundleServices* services = services_.get();
        AssetBundleManager::SetBundleServicesSource([services] { return services; });
        bool ready = false;
        GameFrameEntry::Initialize(*GameFrameEntry::GetModule<AssetbundleModule>(),
                                   [&ready] { ready = true; });
        RunUntil([&] { return ready; });
    }
    ~ClipWorld() {
        AssetBundleManager::SetBundleServicesSource({});
        engine::ResetRegistry::ResetAll();
    }
    ClipWorld(const ClipWorld&) = delete;
    ClipWorld& operator=(const ClipWorld&) = delete;

    template <class Done>
    static void RunUntil(Done done) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // again after the loop, so completion in the 200th frame still counts. The limit is 200
        // steps of 0.02, or 4 units of engine time.
        for (int frame = 0; frame < 200 && !done(); ++frame) {
            engine::Loop::RunFrame(kStep);
        }
        if (!done()) {
            throw std::runtime_error("the audio bench did not get ready");
        }
    }

private:
    std::unique_ptr<BundleServices> services_;
};

void BM_AudioNodesFrame(benchmark::State& state) {
    // Declared first and therefore destroyed last: the nodes are released before the world's
    // destructor resets the engine.
    ClipWorld world;
    AudioData row;
    row.id = kAudioId;
    row.VoiceType = VoiceType::Sound;
    row.Atype = 1;
    row.Ptype = static_cast<int>(AudioActionType::Loop);
    // The same 0.8 as rowVolume in the bare benchmark, so that both sides start from equal row
    // volumes.
    row.Vol = 0.8f;
    row.ResPath = "Audio/music/bgm.mp3";
    AudioManager& manager = AudioManager::Instance();
    manager.InitAudioManager({row});
    int started = 0;
    MsgDispatcher::AddEventListener("AudioPlayStart",
                                    EventHandler([&started](const MsgArgs*) { ++started; }));
    std::vector<std::shared_ptr<AudioCompositeBase>> nodes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(manager.CreateNode(AudioCompositeType::Parallel, nullptr));
        nodes.back()->Play(AudioIds{kAudioId});
    }
    // Waits for one start message per node, which keeps loading and starting the sounds out of the
    // timed loop.
    ClipWorld::RunUntil([&] { return started == kNodes; });
    float volume = 0.5f;
    for (auto _ : state) {
        // Alternates between 1.0 and 0.5 (1.5 - 0.5 = 1.0, then 1.5 - 1.0 = 0.5), so each
        // iteration brings a real change of volume and never repeats the previous value.
        volume = 1.5f - volume;
        manager.SetMusicGameVolume(VoiceType::Sound, volume);
        engine::Loop::RunFrame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

// The baseline: it loads the clip once, shares it among the sources and sets their volumes
// directly, with no nodes, table row or messages involved.
void BM_BareSourcesFrame(benchmark::State& state) {
    ClipWorld world;
    const auto clipTask = LoadHelper::LoadSound("Audio/music/bgm.mp3");
    ClipWorld::RunUntil([&] { return clipTask.IsDone(); });
    // A finished task can still hold no result, and a result can hold a null clip; both end as
    // null here, and the benchmark is skipped instead of timing silent sources.
    const std::shared_ptr<engine::AudioClip> clip = clipTask.Result() ? *clipTask.Result() : nullptr;
    if (!clip) {
        state.SkipWithError("no clip");
        return;
    }
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < kNodes; ++i) {
        auto* object = engine::SceneObject::Create("loop_" + std::to_string(i), root->GetTransform());
        auto* source = object->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
        sources.push_back(source);
    }
    // One untimed frame lets the new sources go through their first update before measuring
    // begins.
    engine::Loop::RunFrame(kStep);
    const float rowVolume = 0.8f;
    float volume = 0.5f;
    for (auto _ : state) {
        volume = 1.5f - volume;
        for (engine::AudioSource* source : sources) {
            // Multiplies row volume and group volume by hand, giving 0.8 * 1.0 = 0.8 and 0.8 * 0.5
            // = 0.4 in turn.
            source->SetVolume(rowVolume * volume);
        }
        engine::Loop::RunFrame(kStep);
    }
    // Counts one item per source and frame, as the node benchmark does per node, so the two item
    // rates compare directly.
    state.SetItemsProcessed(state.iterations() * kNodes);
}

}  // namespace

BENCHMARK(BM_AudioNodesFrame);
BENCHMARK(BM_BareSourcesFrame);
