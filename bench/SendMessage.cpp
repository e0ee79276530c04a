// SendMessage to 1, 4 and 32 listeners beside the same calls made from a plain vector of
// std::function, so the dispatcher's bookkeeping (name lookup, list hold, owner check) shows as
// the ratio of the two.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/PlainCallLoop.h"
#include "framework/core/MsgDispatcher.h"

namespace {

using bench::BM_PlainFunctionLoop;
using GameFramework::EventHandler;
using GameFramework::MsgArgs;
using GameFramework::MsgDispatcher;

struct Counter {
    long count = 0;
    void OnMessage(const MsgArgs*) { ++count; }
};

void BM_SendMessage(benchmark::State& state) {
    const auto listeners = static_cast<int>(state.range(0));
    std::vector<Counter> counters(listeners);
    MsgDispatcher::ClearEvent();
    for (Counter& counter : counters) {
        MsgDispatcher::AddEventListener("GamePause", EventHandler::Bind<&Counter::OnMessage>(&counter));
    }
    for (auto _ : state) {
        MsgDispatcher::SendMessage("GamePause");
    }
    benchmark::DoNotOptimize(counters.data());
    MsgDispatcher::ClearEvent();
    state.SetItemsProcessed(state.iterations() * listeners);
}

// The same listeners called from a plain vector of the dispatcher's own delegates: what is left of
// the ratio to this one is the dispatcher's bookkeeping alone, without the cost of a delegate call
// over a std::function call.
void BM_PlainDelegateLoop(benchmark::State& state) {
    const auto listeners = static_cast<int>(state.range(0));
    std::vector<Counter> counters(listeners);
    std::vector<EventHandler> handlers;
    for (Counter& counter : counters) {
        handlers.push_back(EventHandler::Bind<&Counter::OnMessage>(&counter));
    }
    for (auto _ : state) {
        for (const EventHandler& handler : handlers) {
            handler(nullptr);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.data());
    state.SetItemsProcessed(state.iterations() * listeners);
}

}  // namespace

BENCHMARK(BM_SendMessage)->Arg(1)->Arg(4)->Arg(32);
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(4)->Arg(32);
BENCHMARK(BM_PlainDelegateLoop)->Arg(1)->Arg(4)->Arg(32);
