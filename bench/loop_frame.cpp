// One frame of the loop with 1,000 active components, each with a small Update, FixedUpdate and
// LateUpdate, and one routine per ten components waiting a frame at a time; beside a bare loop
// making the same virtual calls and coroutine resumes, so the loop's bookkeeping shows as the
// ratio of the two.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"

// Outside an anonymous namespace, so that the compiler cannot see that nothing derives from it and
// the baseline's calls stay virtual.
namespace bench_loop {

class Spinner : public engine::Component {
public:
    int updates = 0;

    // Public, so that the baseline can call the same hooks itself.
    void Update() override {
        ++updates;
        engine::Transform* t = GetTransform();
        t->SetLocalPosition(t->LocalPosition() + engine::Vec3(0.0f, 0.001f, 0.0f));
    }
    void FixedUpdate() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

}  // namespace bench_loop

namespace {

using bench_loop::Spinner;

engine::Routine Ticker(int* ticks) {
    while (true) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}

void BM_LoopFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int ticks = 0;
    for (int i = 0; i < count; ++i) {
        Spinner* s = engine::SceneObject::Create("spinner")->AddComponent<Spinner>();
        if (i % 10 == 0) {
            s->StartRoutine(Ticker(&ticks));
        }
    }
    engine::Loop::RunFrame(0.02);  // starts them all
    for (auto _ : state) {
        engine::Loop::RunFrame(0.02);
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * count);
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_LoopFrame)->Arg(1000);

// The engine's own cost of a frame with nothing in it: the steps, the systems, the clocks.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Loop::RunFrame(0.02);
    for (auto _ : state) {
        engine::Loop::RunFrame(0.02);
    }
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_EmptyFrame);

engine::Routine Brief(int* ticks) {
    co_await engine::NextFrame();
    ++*ticks;
}

// Short routines, as the game starts them: each frame starts `range` routines on one host that wait
// one frame and end; the scheduler's own cost per started routine shows beside an empty frame.
void BM_RoutinesStartedAndEnded(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int ticks = 0;
    Spinner* host = engine::SceneObject::Create("host")->AddComponent<Spinner>();
    engine::Loop::RunFrame(0.02);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            host->StartRoutine(Brief(&ticks));
        }
        engine::Loop::RunFrame(0.02);
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * count);
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_RoutinesStartedAndEnded)->Arg(20);

// The baseline: the same components' hooks called from a plain list, and coroutines that
// suspend once a frame.
struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() {
            return BareRoutine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    explicit BareRoutine(std::coroutine_handle<promise_type> h) : handle(h) {}
    BareRoutine(BareRoutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~BareRoutine() {
        if (handle) {
            handle.destroy();
        }
    }
    std::coroutine_handle<promise_type> handle;
};

BareRoutine BareTicker(int* ticks) {
    while (true) {
        co_await std::suspend_always{};
        ++*ticks;
    }
}

void BM_BareLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int ticks = 0;
    std::vector<Spinner*> objects;
    std::vector<BareRoutine> routines;
    for (int i = 0; i < count; ++i) {
        objects.push_back(engine::SceneObject::Create("spinner")->AddComponent<Spinner>());
        if (i % 10 == 0) {
            routines.push_back(BareTicker(&ticks));
        }
    }
    for (auto _ : state) {
        for (Spinner* object : objects) {
            object->FixedUpdate();
        }
        for (Spinner* object : objects) {
            object->Update();
        }
        for (BareRoutine& routine : routines) {
            routine.handle.resume();
        }
        for (Spinner* object : objects) {
            object->LateUpdate();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * count);
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_BareLoop)->Arg(1000);

}  // namespace
