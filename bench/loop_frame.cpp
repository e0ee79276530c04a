// One frame of the loop with 1,000 active components, each with a small Update, FixedUpdate and
// LateUpdate, and one routine per ten components waiting a frame at a time; beside a bare loop
// making the same virtual calls and coroutine resumes, so the loop's bookkeeping shows as the
// ratio of the two.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Loop.h"
#include "engine/Renderer.h"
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

// A component that only counts its enables, as bodies and colliders take note of theirs.
class Switch : public engine::Component {
public:
    int switches = 0;

protected:
    void OnEnable() override { ++switches; }
    void OnDisable() override { ++switches; }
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

// An inactive tree of 1,471 objects as a level's reward group has them (30 rows of 12 blocks, each
// block with two components and three bare marker children), made inactive before it wakes.
engine::SceneObject* MakeRewardTree() {
    engine::SceneObject* root = engine::SceneObject::Create("group");
    root->SetActive(false);
    root->AddComponent<bench_loop::Switch>();
    for (int row = 0; row < 30; ++row) {
        engine::SceneObject* layer = engine::SceneObject::Create("row", root->GetTransform());
        layer->AddComponent<bench_loop::Switch>();
        for (int block = 0; block < 12; ++block) {
            engine::SceneObject* b = engine::SceneObject::Create("block", layer->GetTransform());
            b->AddComponent<bench_loop::Switch>();
            b->AddComponent<bench_loop::Switch>();
            for (int marker = 0; marker < 3; ++marker) {
                engine::SceneObject::Create("marker", b->GetTransform());
            }
        }
    }
    return root;
}

// Activating and deactivating such a tree: with one tree it stays in the cache; with 64 trees
// cycled, each activation finds its tree cold in memory, as the game's one activation a level does.
void BM_ActivateRewardTree(benchmark::State& state) {
    const int trees = static_cast<int>(state.range(0));
    std::vector<engine::SceneObject*> roots;
    for (int i = 0; i < trees; ++i) {
        roots.push_back(MakeRewardTree());
    }
    engine::Loop::RunFrame(0.02);
    std::size_t next = 0;
    for (auto _ : state) {
        engine::SceneObject* root = roots[next];
        next = (next + 1) % roots.size();
        root->SetActive(true);
        root->SetActive(false);
    }
    state.SetItemsProcessed(state.iterations() * 1471);
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_ActivateRewardTree)->Arg(1)->Arg(64);

// A tree as a passed panel of the tower has it: 12 blocks of five components, each with one child
// of one more.
engine::SceneObject* MakePanelTree() {
    engine::SceneObject* root = engine::SceneObject::Create("panel");
    root->AddComponent<bench_loop::Switch>();
    for (int block = 0; block < 12; ++block) {
        engine::SceneObject* b = engine::SceneObject::Create("block", root->GetTransform());
        for (int c = 0; c < 5; ++c) {
            b->AddComponent<bench_loop::Switch>();
        }
        engine::SceneObject::Create("piece", b->GetTransform())->AddComponent<bench_loop::Switch>();
    }
    return root;
}

// Destroying such trees at once, 256 made beforehand (untimed), so that most are cold in memory by
// their turn, as the game's panels are when they go. Per tree.
void BM_DestroyPanelTrees(benchmark::State& state) {
    constexpr int kTrees = 256;
    std::vector<engine::SceneObject*> roots;
    for (auto _ : state) {
        state.PauseTiming();
        roots.clear();
        for (int i = 0; i < kTrees; ++i) {
            roots.push_back(MakePanelTree());
        }
        state.ResumeTiming();
        for (engine::SceneObject* root : roots) {
            engine::DestroyImmediate(root);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTrees);
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_DestroyPanelTrees);

// Looking a component up by type on an object with six others before it, as the game asks a piece
// for its body: by a final type (the renderer), beside the same component by its base type, which
// takes a cast through the bases of every component on the way.
template <class T>
void BM_GetComponent(benchmark::State& state) {
    engine::SceneObject* object = engine::SceneObject::Create("piece");
    for (int i = 0; i < 5; ++i) {
        object->AddComponent<bench_loop::Switch>();
    }
    object->AddComponent<engine::MeshRenderer>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->GetComponent<T>());
    }
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_GetComponent<engine::MeshRenderer>);
BENCHMARK(BM_GetComponent<engine::Renderer>);

}  // namespace
