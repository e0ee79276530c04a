// One frame of the loop with 1,000 active components, each with a small Update, FixedUpdate and
// LateUpdate, and one routine per ten components waiting a frame at a time.
#include <benchmark/benchmark.h>

#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

class Spinner : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        engine::Transform* t = GetTransform();
        t->SetLocalPosition(t->LocalPosition() + engine::Vec3(0.0f, 0.001f, 0.0f));
    }
    void FixedUpdate() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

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

}  // namespace
