// One frame of the update manager with 1,000 handlers beside the same calls made from a plain
// vector of std::function, so the manager's bookkeeping (removal check, empty and owner checks,
// the engine's call of the component) shows as the ratio of the two. The frame with no handlers
// is the loop's own cost, to subtract.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/PlainCallLoop.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "framework/core/UpdateManager.h"

namespace {

using bench::BM_PlainFunctionLoop;
using bench::Counter;
using GameFramework::UpdateHandle;
using GameFramework::UpdateManager;

void BM_UpdateManagerFrame(benchmark::State& state) {
    const auto handlers = static_cast<int>(state.range(0));
    std::vector<Counter> counters(handlers);
    for (Counter& counter : counters) {
        UpdateManager::AddHandle(UpdateHandle::Bind<&Counter::Bump>(&counter));
    }
    UpdateManager::Instance();
    engine::Loop::RunFrame(0.02);  // starts the component
    for (auto _ : state) {
        engine::Loop::RunFrame(0.02);
    }
    benchmark::DoNotOptimize(counters.data());
    state.SetItemsProcessed(state.iterations() * handlers);
    engine::ResetRegistry::ResetAll();
}

}  // namespace

BENCHMARK(BM_UpdateManagerFrame)->Arg(0)->Arg(1000);
BENCHMARK(BM_PlainFunctionLoop)->Arg(1000);
