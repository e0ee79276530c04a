// Building the largest level's tower at once and one panel per frame, beside reading its file
// alone: the build's own cost is the difference.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Destroy.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/presentation/PoolControl.h"
#include "game/BlockBase.h"
#include "game/CoinScript.h"
#include "game/HamburgerScript.h"
#include "game/LevelGenerate.h"

namespace {

using GameName::LevelGenerate;

constexpr int kPanels = 40;
constexpr double kFrame = 1.0 / 60.0;

// Forty panels like the last level's: three gap slots, four deadly blocks, food and a coin.
std::string LargestLevel() {
    nlohmann::json level = nlohmann::json::array();
    for (int p = 0; p < kPanels; ++p) {
        // The parentheses matter: they make an array of 24 zeros, while braces would make the
        // two-element array [24, 0].
        nlohmann::json obs(24, 0);
        nlohmann::json empty(24, false);
        nlohmann::json food(24, 0);
        nlohmann::json coins(24, 0);
        // Panel 5 starts its gap at 35 % 24 = 11, so slots 11 to 13 are empty, the blocks stand at
        // 16, 20, 0 and 4, and the coin is at 10. As 7 and 24 share no factor, the gap visits all
        // 24 slots before it repeats.
        const int gap = (p * 7) % 24;
        for (int s = 0; s < 3; ++s) {
            empty[(gap + s) % 24] = true;
        }
        // The first panel gets no deadly blocks. On the others the offsets 5, 9, 13 and 17 from
        // the gap's start miss both the gap (0 to 2) and the coin (23), and the values alternate
        // between 1 and 2.
        for (int d = 0; p > 0 && d < 4; ++d) {
            obs[(gap + 5 + d * 4) % 24] = 1 + d % 2;
        }
        food[gap] = 2;
        coins[(gap + 23) % 24] = 1;
        level.push_back({{"obs", obs}, {"empty", empty}, {"Hamburgs", food}, {"coins", coins}});
    }
    return level.dump();
}

// Makes an inactive object with one child, to serve as a pattern for the generator. The caller
// adds the script for its kind.
engine::SceneObject* Template(const char* name) {
    engine::SceneObject* t = engine::SceneObject::Create(name);
    t->SetActive(false);
    engine::SceneObject::Create("Body", t->GetTransform());
    return t;
}

LevelGenerate* MakeGenerator() {
    GameFramework::PoolControl::I()->OnInit();
    engine::SceneObject* object = engine::SceneObject::Create("LevelGenerate");
    // Kept inactive while the fields are filled in, so that the generator has its root and all its
    // templates by the time its object becomes active.
    object->SetActive(false);
    auto* gen = object->AddComponent<LevelGenerate>();
    gen->panelRoot = engine::SceneObject::Create("PanelRoot", object->GetTransform())->GetTransform();
    gen->noramlBlock = Template("Normal");
    gen->noramlBlock->AddComponent<GameName::NormalBlockScript>();
    gen->barrierBolock = Template("Barrier");
    gen->barrierBolock->AddComponent<GameName::BarrierBlockScript>();
    gen->barrierBolock_2 = Template("Barrier2");
    gen->barrierBolock_2->AddComponent<GameName::BarrierBlockScript>();
    gen->hamburgerPrefab = Template("Food");
    gen->hamburgerPrefab->AddComponent<GameName::HamburgerScript>();
    gen->coinPrefab = Template("Coin");
    gen->coinPrefab->AddComponent<GameName::CoinScript>();
    object->SetActive(true);
    return gen;
}

void BM_ReadLevelFile(benchmark::State& state) {
    const std::string text = LargestLevel();
    for (auto _ : state) {
        // Reads from memory, not from disk, so this is the cost of parsing alone.
        auto panels = LevelGenerate::ParseLevel(text, nullptr);
        benchmark::DoNotOptimize(panels);
    }
}

void BM_GenerateLevelAtOnce(benchmark::State& state) {
    const std::string text = LargestLevel();
    LevelGenerate* gen = MakeGenerator();
    for (auto _ : state) {
        // Parsed again in each iteration on purpose: the same work is timed alone in
        // BM_ReadLevelFile and can be subtracted. The result is dereferenced, so the text has to
        // be a valid level.
        gen->panels = *LevelGenerate::ParseLevel(text, nullptr);
        gen->OnGenerateLevel();
        // The old panels go at the end of a frame, as in the game.
        engine::Loop::RunFrame(kFrame);
    }
    // Runs after the timed loop, so the next benchmark sets up its own generator after a reset.
    engine::ResetRegistry::ResetAll();
}

void BM_GenerateLevelPerFrame(benchmark::State& state) {
    const std::string text = LargestLevel();
    LevelGenerate* gen = MakeGenerator();
    for (auto _ : state) {
        gen->panels = *LevelGenerate::ParseLevel(text, nullptr);
        bool done = false;
        // The callback holds a reference to the local flag. The loop below does not leave this
        // scope until the callback has set it, so the reference stays valid.
        gen->OnGenerateLevelAsync([&done] { done = true; }, {});
        while (!done) {
            // The time includes the frames themselves, and with one panel per frame the forty
            // panels need many of them.
            engine::Loop::RunFrame(kFrame);
        }
    }
    engine::ResetRegistry::ResetAll();
}

}  // namespace

BENCHMARK(BM_ReadLevelFile);
BENCHMARK(BM_GenerateLevelAtOnce);
BENCHMARK(BM_GenerateLevelPerFrame);
