// One fixed physics step of the game's tower: panels of 12 thin kinematic blocks (each with a box
// collider and a rigid body, as the game's blocks have) and one falling ball, at 40 panels and at
// 400; still, and turned a little before every step (the player drags it). The baselines read every
// block's world pose and box in a plain loop: the least any step must do. A still tower should cost
// a step next to nothing; a turned one no more than a small factor over its baseline.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/ResetRegistry.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr int kBlocksPerPanel = 12;
constexpr float kPanelSpacing = 3.0f;

// Builds the tower; answers the blocks' colliders.
std::vector<engine::BoxCollider*> BuildTower(int panels, SceneObject** root = nullptr) {
    std::vector<engine::BoxCollider*> blocks;
    SceneObject* tower = SceneObject::Create("Tower");
    if (root) {
        *root = tower;
    }
    for (int p = 0; p < panels; ++p) {
        SceneObject* panel = SceneObject::Create("Panel", tower->GetTransform());
        panel->GetTransform()->SetLocalPosition({0, -kPanelSpacing * static_cast<float>(p), 0});
        for (int i = 0; i < kBlocksPerPanel; ++i) {
            SceneObject* block = SceneObject::Create("Block", panel->GetTransform());
            const engine::Quat turn = engine::Quat::Euler(0, 30.0f * static_cast<float>(i), 0);
            block->GetTransform()->SetLocalRotation(turn);
            block->GetTransform()->SetLocalPosition(turn * Vec3(2.0f, 0, 0));
            auto* box = block->AddComponent<engine::BoxCollider>();
            box->SetSize({1.0f, 0.1f, 0.6f});
            block->AddComponent<engine::Rigidbody>()->SetKinematic(true);
            blocks.push_back(box);
        }
    }
    return blocks;
}

// A ball going up and down through the gaps between the blocks (at 15 degrees), so that every
// step sweeps it past panels.
engine::Rigidbody* AddBall() {
    SceneObject* ball = SceneObject::Create("Ball");
    const Vec3 gap = engine::Quat::Euler(0, 15.0f, 0) * Vec3(2.0f, 0, 0);
    ball->GetTransform()->SetPosition({gap.x, 1.0f, gap.z});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, -20.0f, 0});
    return body;
}

void KeepBallInTower(engine::Rigidbody* ball, int panels) {
    const float y = ball->Position().y;
    const float bottom = -kPanelSpacing * static_cast<float>(panels);
    if (y < bottom && ball->Velocity().y < 0.0f) {
        ball->SetVelocity({0, 20.0f, 0});
    } else if (y > 1.0f && ball->Velocity().y > 0.0f) {
        ball->SetVelocity({0, -20.0f, 0});
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    BuildTower(panels);
    engine::Rigidbody* ball = AddBall();
    engine::Physics::Simulate(0.02f);  // warms the step's buffers
    for (auto _ : state) {
        KeepBallInTower(ball, panels);
        engine::Physics::Simulate(0.02f);
    }
    benchmark::DoNotOptimize(ball->Position());
    state.SetItemsProcessed(state.iterations() * panels * kBlocksPerPanel);
    engine::ResetRegistry::ResetAll();
}

void BM_PoseBaseline(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    const std::vector<engine::BoxCollider*> blocks = BuildTower(panels);
    for (auto _ : state) {
        float sum = 0.0f;
        for (const engine::BoxCollider* box : blocks) {
            const engine::Bounds b = box->GetBounds();
            sum += b.center.y + b.size.x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * panels * kBlocksPerPanel);
    engine::ResetRegistry::ResetAll();
}

// The tower turns by a degree before each step.
void Turn(SceneObject* tower, int& degrees) {
    degrees = (degrees + 1) % 360;
    tower->GetTransform()->SetLocalRotation(engine::Quat::Euler(0, static_cast<float>(degrees), 0));
}

void BM_TurnedPhysicsStep(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    SceneObject* tower = nullptr;
    BuildTower(panels, &tower);
    engine::Rigidbody* ball = AddBall();
    engine::Physics::Simulate(0.02f);
    int degrees = 0;
    for (auto _ : state) {
        Turn(tower, degrees);
        KeepBallInTower(ball, panels);
        engine::Physics::Simulate(0.02f);
    }
    benchmark::DoNotOptimize(ball->Position());
    state.SetItemsProcessed(state.iterations() * panels * kBlocksPerPanel);
    engine::ResetRegistry::ResetAll();
}

void BM_TurnedPoseBaseline(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    SceneObject* tower = nullptr;
    const std::vector<engine::BoxCollider*> blocks = BuildTower(panels, &tower);
    int degrees = 0;
    for (auto _ : state) {
        Turn(tower, degrees);
        float sum = 0.0f;
        for (const engine::BoxCollider* box : blocks) {
            const engine::Bounds b = box->GetBounds();
            sum += b.center.y + b.size.x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * panels * kBlocksPerPanel);
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_PoseBaseline)->Arg(40)->Arg(400);
BENCHMARK(BM_PhysicsStep)->Arg(40)->Arg(400);
BENCHMARK(BM_TurnedPoseBaseline)->Arg(40)->Arg(400);
BENCHMARK(BM_TurnedPhysicsStep)->Arg(40)->Arg(400);

}  // namespace
