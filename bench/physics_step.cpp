// One fixed physics step of the game's tower: panels of 12 thin kinematic blocks (each with a box
// collider and a rigid body, as the game's blocks have) and one falling ball, at 40 panels and at
// 400; still, and turned a little before every step (the player drags it). The baselines read every
// block's world pose and box in a plain loop: the least any step must do. A still tower should cost
// a step next to nothing; a turned one no more than a small factor over its baseline.
// The flying case is a shattered panel's pieces under a turned tower: bodies that fly and spin,
// half of them without colliders, on a layer that ignores itself; its baseline advances as many
// poses in a plain loop.
// The tweened case is the still tower of 40 panels with one of its blocks moved up and down a little
// before every step (as a tween moves a block): a step should cost in proportion to that block.
// The pooled case is the same pieces away from a still tower of 40 panels, one of them put back in
// the pool and another taken out before every step (as the game recycles them): a step should cost
// in proportion to the pieces, not to the tower.
// The pressed case is the character dashing into a ring of still blocks: moved down by its
// transform two units a step (as the game moves it) and put back on top of the block it meets, the
// contact going on; its baseline runs one box test of the character against each block.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Collider.h"
#include "engine/CollisionShape.h"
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

// The tower turns by a degree before each step.
void Turn(SceneObject* tower, int& degrees) {
    degrees = (degrees + 1) % 360;
    tower->GetTransform()->SetLocalRotation(engine::Quat::Euler(0, static_cast<float>(degrees), 0));
}

void StepTower(benchmark::State& state, bool turned) {
    const int panels = static_cast<int>(state.range(0));
    SceneObject* tower = nullptr;
    BuildTower(panels, &tower);
    engine::Rigidbody* ball = AddBall();
    engine::Physics::Simulate(0.02f);  // warms the step's buffers
    int degrees = 0;
    for (auto _ : state) {
        if (turned) {
            Turn(tower, degrees);
        }
        KeepBallInTower(ball, panels);
        engine::Physics::Simulate(0.02f);
    }
    benchmark::DoNotOptimize(ball->Position());
    state.SetItemsProcessed(state.iterations() * panels * kBlocksPerPanel);
    engine::ResetRegistry::ResetAll();
}

void ReadPoses(benchmark::State& state, bool turned) {
    const int panels = static_cast<int>(state.range(0));
    SceneObject* tower = nullptr;
    const std::vector<engine::BoxCollider*> blocks = BuildTower(panels, &tower);
    int degrees = 0;
    for (auto _ : state) {
        if (turned) {
            Turn(tower, degrees);
        }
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

void BM_PhysicsStep(benchmark::State& state) {
    StepTower(state, false);
}

void BM_PoseBaseline(benchmark::State& state) {
    ReadPoses(state, false);
}

void BM_TurnedPhysicsStep(benchmark::State& state) {
    StepTower(state, true);
}

void BM_TurnedPoseBaseline(benchmark::State& state) {
    ReadPoses(state, true);
}

constexpr int kPieceLayer = 12;

// Pieces under a panel under a tower turned about its axis, each flying off with its own spin.
std::vector<engine::Rigidbody*> BuildFlyingPieces(int count) {
    engine::Physics::IgnoreLayerCollision(kPieceLayer, kPieceLayer);
    SceneObject* tower = SceneObject::Create("Tower");
    tower->GetTransform()->SetRotation(engine::Quat::Euler(0, 40.0f, 0));
    SceneObject* panel = SceneObject::Create("Panel", tower->GetTransform());
    panel->GetTransform()->SetLocalPosition({0, -6.0f, 0});
    panel->GetTransform()->SetLocalRotation(engine::Quat::Euler(0, 15.0f, 0));
    std::vector<engine::Rigidbody*> pieces;
    for (int i = 0; i < count; ++i) {
        SceneObject* piece = SceneObject::Create("Piece", panel->GetTransform());
        piece->SetLayer(kPieceLayer);
        const engine::Quat turn = engine::Quat::Euler(0, 30.0f * static_cast<float>(i), 0);
        piece->GetTransform()->SetLocalRotation(turn);
        piece->GetTransform()->SetLocalPosition(turn * Vec3(2.0f, 0, 0));
        auto* box = piece->AddComponent<engine::BoxCollider>();
        box->SetSize({0.55f, 0.3f, 1.0f});
        box->SetEnabled(i % 2 == 0);
        auto* body = piece->AddComponent<engine::Rigidbody>();
        // No gravity and no drag: the pieces keep their pace however long the run (a spin that
        // decays for minutes would end in subnormal numbers, which the game never meets).
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        const auto f = static_cast<float>(i % 7);
        body->SetVelocity({1.0f + f, 2.0f - f, 0.5f * f});
        body->SetAngularVelocity({0.5f + f, 3.0f - f, 1.0f});
        pieces.push_back(body);
    }
    return pieces;
}

void BM_FlyingPiecesStep(benchmark::State& state) {
    const std::vector<engine::Rigidbody*> pieces = BuildFlyingPieces(static_cast<int>(state.range(0)));
    engine::Physics::Simulate(0.02f);
    for (auto _ : state) {
        engine::Physics::Simulate(0.02f);
    }
    benchmark::DoNotOptimize(pieces.front()->Position());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pieces.size()));
    engine::ResetRegistry::ResetAll();
}

void BM_FlyingPosesBaseline(benchmark::State& state) {
    struct Pose {
        Vec3 position;
        engine::Quat rotation;
        Vec3 velocity;
        Vec3 spin;
    };
    std::vector<Pose> poses;
    for (int i = 0; i < state.range(0); ++i) {
        const auto f = static_cast<float>(i % 7);
        poses.push_back({{}, {}, {1.0f + f, 2.0f - f, 0.5f * f}, {0.5f + f, 3.0f - f, 1.0f}});
    }
    for (auto _ : state) {
        for (Pose& p : poses) {
            const float spin = p.spin.Magnitude();
            p.rotation = (engine::Quat::AngleAxis(spin * 0.02f * 57.2957795f, p.spin / spin) * p.rotation)
                             .Normalized();
            p.position += p.velocity * 0.02f;
        }
        benchmark::DoNotOptimize(poses.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(poses.size()));
}

void BM_TweenedBlockStep(benchmark::State& state) {
    const std::vector<engine::BoxCollider*> blocks = BuildTower(40);
    engine::Rigidbody* ball = AddBall();
    engine::Transform* moved = blocks[blocks.size() / 2]->GetTransform();
    const Vec3 home = moved->LocalPosition();
    engine::Physics::Simulate(0.02f);
    int phase = 0;
    for (auto _ : state) {
        phase = (phase + 1) % 20;
        const float lift = 0.05f * static_cast<float>(phase < 10 ? phase : 20 - phase);
        moved->SetLocalPosition(home + Vec3(0, lift, 0));
        KeepBallInTower(ball, 40);
        engine::Physics::Simulate(0.02f);
    }
    benchmark::DoNotOptimize(ball->Position());
    engine::ResetRegistry::ResetAll();
}

void BM_PooledPiecesStep(benchmark::State& state) {
    const std::vector<engine::Rigidbody*> pieces = BuildFlyingPieces(static_cast<int>(state.range(0)));
    SceneObject* tower = nullptr;
    BuildTower(40, &tower);
    tower->GetTransform()->SetPosition({50.0f, 0, 0});
    engine::Physics::Simulate(0.02f);
    std::size_t next = 0;
    SceneObject* pooled = nullptr;
    for (auto _ : state) {
        if (pooled) {
            pooled->SetActive(true);
        }
        pooled = pieces[next]->GetObject();
        pooled->SetActive(false);
        next = (next + 1) % pieces.size();
        engine::Physics::Simulate(0.02f);
    }
    benchmark::DoNotOptimize(pieces.front()->Position());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pieces.size()));
    engine::ResetRegistry::ResetAll();
}

// A ring of 12 still blocks turned 30 degrees apart, as a price layer lies, and the character's
// box resting on the first; answers the character.
SceneObject* BuildPressedRing(std::vector<engine::BoxCollider*>* blocks = nullptr) {
    for (int i = 0; i < kBlocksPerPanel; ++i) {
        SceneObject* block = SceneObject::Create("Block");
        const engine::Quat turn = engine::Quat::Euler(0, 30.0f * static_cast<float>(i), 0);
        block->GetTransform()->SetRotation(turn);
        block->GetTransform()->SetPosition(turn * Vec3(0, 0, 1.5f));
        auto* box = block->AddComponent<engine::BoxCollider>();
        box->SetSize({0.8f, 0.3f, 1.5f});
        block->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        if (blocks) {
            blocks->push_back(box);
        }
    }
    SceneObject* character = SceneObject::Create("Character");
    character->GetTransform()->SetPosition({0, 0.4f, 1.5f});
    character->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* body = character->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    return character;
}

void BM_PressedIntoBlocksStep(benchmark::State& state) {
    engine::Transform* character = BuildPressedRing()->GetTransform();
    engine::Physics::Simulate(0.02f);
    for (auto _ : state) {
        character->SetPosition(character->Position() - Vec3(0, 2.0f, 0));
        engine::Physics::Simulate(0.02f);
    }
    benchmark::DoNotOptimize(character->Position());
    engine::ResetRegistry::ResetAll();
}

void BM_PressedBoxTestsBaseline(benchmark::State& state) {
    std::vector<engine::BoxCollider*> blocks;
    const engine::CollisionShape character =
        BuildPressedRing(&blocks)->GetComponent<engine::BoxCollider>()->WorldShape();
    std::vector<engine::BoxPairTest> tests;
    for (const engine::BoxCollider* block : blocks) {
        tests.emplace_back(character, block->WorldShape());
    }
    for (auto _ : state) {
        int touching = 0;
        for (const engine::BoxPairTest& test : tests) {
            touching += test.Overlap(character.center, engine::Physics::kContactOffset, nullptr) ? 1 : 0;
        }
        benchmark::DoNotOptimize(touching);
    }
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_PoseBaseline)->Arg(40)->Arg(400);
BENCHMARK(BM_PhysicsStep)->Arg(40)->Arg(400);
BENCHMARK(BM_TurnedPoseBaseline)->Arg(40)->Arg(400);
BENCHMARK(BM_TurnedPhysicsStep)->Arg(40)->Arg(400);
BENCHMARK(BM_FlyingPosesBaseline)->Arg(72);
BENCHMARK(BM_FlyingPiecesStep)->Arg(72);
BENCHMARK(BM_PooledPiecesStep)->Arg(72);
BENCHMARK(BM_TweenedBlockStep);
BENCHMARK(BM_PressedBoxTestsBaseline);
BENCHMARK(BM_PressedIntoBlocksStep);

}  // namespace
