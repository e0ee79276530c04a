// One tween step of 1,000 running tweens of local positions, beside the same interpolation written
// as a plain loop over the same transforms (the goal: at most 1.5 times the plain loop).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDuration = 1.0f;

std::vector<engine::Transform*> MakeTransforms(int count) {
    std::vector<engine::Transform*> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Transform* t = engine::SceneObject::Create("box")->GetTransform();
        t->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        out.push_back(t);
    }
    return out;
}

engine::Vec3 EndOf(int i) {
    return {static_cast<float>(i), 10.0f, 5.0f};
}

void BM_TweenStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<engine::Transform*> transforms = MakeTransforms(count);
    for (int i = 0; i < count; ++i) {
        engine::Tween::LocalMove(transforms[static_cast<std::size_t>(i)], EndOf(i), kDuration)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::TweenManager::Step(kFrame, kFrame);  // every tween takes its start
    for (auto _ : state) {
        engine::TweenManager::Step(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::ResetRegistry::ResetAll();
}

// The same endless yoyo of each transform from its start to its end with the default ease.
void BM_PlainInterpolationLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<engine::Transform*> transforms = MakeTransforms(count);
    // Each motion keeps its own loops per second, as a tween does.
    struct Motion {
        engine::Vec3 from;
        engine::Vec3 to;
        double perSecond = 0.0;
        double elapsed = 0.0;
    };
    std::vector<Motion> motions;
    for (int i = 0; i < count; ++i) {
        motions.push_back(
            {transforms[static_cast<std::size_t>(i)]->LocalPosition(), EndOf(i), 1.0 / kDuration, 0.0});
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < motions.size(); ++i) {
            Motion& m = motions[i];
            m.elapsed += kFrame;
            const double loops = m.elapsed * m.perSecond;
            const double loop = std::max(0.0, std::ceil(loops - 1e-6 * m.perSecond) - 1.0);
            double share = std::clamp(loops - loop, 0.0, 1.0);
            if (static_cast<long long>(loop) % 2 == 1) {
                share = 1.0 - share;
            }
            const float eased = engine::EaseValue(engine::kDefaultEase, static_cast<float>(share));
            transforms[i]->SetLocalPosition(m.from + (m.to - m.from) * eased);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_TweenStep)->Arg(1000);
BENCHMARK(BM_PlainInterpolationLoop)->Arg(1000);

}  // namespace
