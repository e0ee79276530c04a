#pragma once

// The baseline of the dispatch benchmarks: the same calls made from a plain vector of
// std::function, so that a dispatcher's bookkeeping shows as the ratio of the two.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace bench {

struct Counter {
    long count = 0;
    void Bump() { ++count; }
};

// state.range(0) calls a round.
inline void BM_PlainFunctionLoop(benchmark::State& state) {
    const auto calls = static_cast<int>(state.range(0));
    std::vector<Counter> counters(calls);
    std::vector<std::function<void()>> functions;
    for (Counter& counter : counters) {
        functions.emplace_back([&counter] { counter.Bump(); });
    }
    for (auto _ : state) {
        for (const std::function<void()>& function : functions) {
            function();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.data());
    state.SetItemsProcessed(state.iterations() * calls);
}

}  // namespace bench
