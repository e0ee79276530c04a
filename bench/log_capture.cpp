// 100,000 log messages from 4 threads into the log viewer (through the engine's log hub, then
// drained on the main thread: interning, collapse, counts, samples), beside the same entries
// pushed into a plain vector under one lock. The capture alone shows the hub's and the queue's
// cost over the plain vector; the drain adds the viewer's bookkeeping.
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "debug/LogViewerWindow.h"
#include "engine/Log.h"
#include "engine/LogHub.h"
#include "engine/ResetRegistry.h"

namespace {

constexpr int kThreads = 4;
constexpr int kPerThread = 25000;
// Repeats, as real logs have: 500 distinct texts per thread.
constexpr int kDistinct = 500;

// The first thread to call this builds the table while other callers wait on the static's
// initialisation; after that it is only read, so the threads share it without a lock.
const std::vector<std::vector<std::string>>& Texts() {
    static const std::vector<std::vector<std::string>> texts = [] {
        std::vector<std::vector<std::string>> all(kThreads);
        for (int t = 0; t < kThreads; ++t) {
            for (int i = 0; i < kDistinct; ++i) {
                // The thread number keeps the texts of different threads apart: thread 2's entry 7
                // is "worker 2 loaded bundle 7", and the four threads have 2,000 distinct texts
                // between them.
                all[static_cast<std::size_t>(t)].push_back("worker " + std::to_string(t) + " loaded bundle " +
                                                           std::to_string(i));
            }
        }
        return all;
    }();
    return texts;
}

// Calls `log` from all the threads at once, so the callable must do its own locking. It returns
// only when every message has been logged, which lets callers read the results right after it.
template <class Log>
void RunThreads(const Log& log) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied because the loop goes on changing it; `log` can be held by reference
        // because the joins below come before the return.
        threads.emplace_back([t, &log] {
            const std::vector<std::string>& texts = Texts()[static_cast<std::size_t>(t)];
            for (int i = 0; i < kPerThread; ++i) {
                // Cycles through the thread's texts, so each one is logged 25,000 / 500 = 50
                // times.
                log(texts[static_cast<std::size_t>(i % kDistinct)]);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void Quiet() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

void BM_LogViewerCaptureAndDrain(benchmark::State& state) {
    Quiet();
    for (auto _ : state) {
        state.PauseTiming();
        // A new window for each iteration, made with the clock stopped, so no entries carry over
        // from the round before.
        auto window = std::make_unique<GameFramework::LogViewerWindow>();
        window->Initialize({});
        state.ResumeTiming();
        RunThreads(
            [](const std::string& text) { engine::LogHub::Log(engine::LogType::Log, text, "at Worker()"); });
        // Runs after the joins, so this one timed call finds all the threads' messages already
        // logged.
        window->OnUpdate(0.016f, 0.016f);
        benchmark::DoNotOptimize(window->logs.size());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    engine::ResetRegistry::ResetAll();
    state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
}

void BM_LogViewerCaptureOnly(benchmark::State& state) {
    Quiet();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<GameFramework::LogViewerWindow>();
        window->Initialize({});
        state.ResumeTiming();
        RunThreads(
            [](const std::string& text) { engine::LogHub::Log(engine::LogType::Log, text, "at Worker()"); });
        // OnUpdate is not called here, so the drain stays out of the timing.
        benchmark::DoNotOptimize(window->ThreadedLogCount());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    engine::ResetRegistry::ResetAll();
    state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
}

struct Entry {
    int type;
    std::string condition;
    std::string stack;
};

void BM_PlainLockedVector(benchmark::State& state) {
    for (auto _ : state) {
        // The vector starts empty in every iteration, so its growth is part of the measured time.
        std::mutex mutex;
        std::vector<Entry> entries;
        RunThreads([&](const std::string& text) {
            std::lock_guard lock(mutex);
            // Both strings are copied while the lock is held.
            entries.push_back({3, text, "at Worker()"});
        });
        benchmark::DoNotOptimize(entries.size());
        state.PauseTiming();
        // Destroys the entries and their strings off the clock.
        entries = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
}

}  // namespace

// Real time, because the work is done on threads the benchmark starts itself, which the main
// thread's CPU time would miss.
BENCHMARK(BM_LogViewerCaptureAndDrain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LogViewerCaptureOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainLockedVector)->Unit(benchmark::kMillisecond)->UseRealTime();
