// Spawning and recycling 10,000 tower blocks from a warm scene object pool, beside copying them from
// the template and destroying them without a pool. One iteration is a whole round: every object out
// and placed under the tower, then every object back.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Quat.h"
#include "engine/Renderer.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/presentation/PoolControl.h"

namespace {

// A block as the tower uses it: a body child with a renderer, 2 units out.
engine::SceneObject* MakeBlock() {
    engine::SceneObject* block = engine::SceneObject::Create("NormalBlock");
    engine::SceneObject* body = engine::SceneObject::Create("Body", block->GetTransform());
    body->GetTransform()->SetLocalPosition({0, 0, 2});
    body->AddComponent<engine::MeshRenderer>();
    return block;
}

engine::Vec3 PlaceOf(int i) {
    return {0.0f, -3.0f * static_cast<float>(i / 24), 0.0f};
}

engine::Quat TurnOf(int i) {
    return engine::Quat::Euler(0.0f, 15.0f * static_cast<float>(i % 24), 0.0f);
}

void BM_PoolSpawnRecycle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::SceneObject* prefab = MakeBlock();
    engine::Transform* tower = engine::SceneObject::Create("Tower")->GetTransform();
    GameFramework::PoolControl& pool = *GameFramework::PoolControl::I();
    pool.OnInit();
    pool.CreatePool(prefab, count);
    std::vector<engine::SceneObject*> out(static_cast<std::size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            out[static_cast<std::size_t>(i)] =
                pool.Spawn(prefab, tower, PlaceOf(i), engine::Vec3::One(), TurnOf(i));
        }
        for (engine::SceneObject* object : out) {
            pool.Recycle(object);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::ResetRegistry::ResetAll();
}

void BM_InstantiateDestroy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::SceneObject* prefab = MakeBlock();
    engine::Transform* tower = engine::SceneObject::Create("Tower")->GetTransform();
    std::vector<engine::SceneObject*> out(static_cast<std::size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* copy = engine::Instantiate(prefab, tower);
            engine::Transform* transform = copy->GetTransform();
            transform->SetLocalPosition(PlaceOf(i));
            transform->SetLocalRotation(TurnOf(i));
            out[static_cast<std::size_t>(i)] = copy;
        }
        for (engine::SceneObject* object : out) {
            engine::DestroyImmediate(object);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_PoolSpawnRecycle)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateDestroy)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
