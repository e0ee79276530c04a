/*
 * Tests a jelly-like mesh effect in which each vertex follows the object on a damped spring. The
 * spring is first checked alone against hand-computed numbers, then the component is run on a
 * two-vertex mesh whose object is moved between steps. Vertices are displaced by an amount that
 * depends on their height within the renderer's bounds and on the effect intensity. Springs and
 * component each have a sleeping state: the component falls asleep after its springs have, and
 * from then on it ignores movement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/presentation/RubberEffect.h"
#include "tests/support/Harness.h"

namespace {

using GameFramework::RubberEffect;
using GameFramework::RubberType;

TEST(RubberSpringTest, TheFirstStepOfTheDefaultSpringAndItsRest) {
    RubberEffect::VertexRubber spring({1, 0, 0}, 1.0f, 0.2f, 0.7f);
    spring.update({0, 0, 0});
    // The spring is 1 away from its target at mass 1, so the step is -1 * 0.2 * 0.7 = -0.14, and
    // the position goes from 1 to 0.86.
    EXPECT_NEAR(spring.vel.x, -0.14f, 1e-6f);
    EXPECT_NEAR(spring.pos.x, 0.86f, 1e-6f);
    EXPECT_FALSE(spring.sleeping());
    // The limit turns a spring that never settles into a failed check instead of an endless loop.
    for (int i = 0; i < 200 && !spring.sleeping(); ++i) {
        spring.update({0, 0, 0});
    }
    ASSERT_TRUE(spring.sleeping());
    // An exact comparison: on falling asleep the spring lands on the target itself, not merely
    // near it.
    EXPECT_EQ(spring.pos, (engine::Vec3{0, 0, 0}));
    // A new target does not wake a sleeping spring, so the position must stay where it was.
    spring.update({5, 0, 0});
    EXPECT_EQ(spring.pos, (engine::Vec3{0, 0, 0}));
}

TEST(RubberSpringTest, AMassOfZeroStepsWithTheMinimumAndStillComesToRest) {
    RubberEffect::VertexRubber spring({1, 0, 0}, 0.0f, 0.2f, 0.7f);
    for (int i = 0; i < 500 && !spring.sleeping(); ++i) {
        spring.update({0, 0, 0});
        // Dividing by a mass of zero would give infinity or NaN, which would then spread to every
        // later step.
        ASSERT_TRUE(std::isfinite(spring.pos.x));
    }
    EXPECT_TRUE(spring.sleeping());
}

class RubberEffectTest : public ::testing::Test {
protected:
    // A mesh of two vertices, at the bottom and the top of a unit box.
    RubberEffect* Make(RubberType preset = RubberType::Custom) {
        object = engine::SceneObject::Create("Block");
        // Kept inactive while it is assembled, so the effect wakes only when the mesh, the bounds
        // and the preset are all in place.
        object->SetActive(false);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices({{0, 0, 0}, {0, 1, 0}});
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<engine::MeshRenderer>()->SetLocalBounds({{0, 0.5f, 0}, {1, 1, 1}});
        auto* rubber = object->AddComponent<RubberEffect>();
        rubber->m_Presets = preset;
        object->SetActive(true);
        // Kept so that tests can tell the original mesh from the effect's own copy and see that it
        // is unchanged.
        shared = mesh;
        return rubber;
    }
    // Looks the mesh up on each call because the effect replaces the filter's mesh when it starts.
    // The reference is valid only as long as that mesh is.
    const std::vector<engine::Vec3>& Drawn() const {
        return object->GetComponent<engine::MeshFilter>()->SharedMesh()->Vertices();
    }

    testing_support::Harness h;
    engine::SceneObject* object = nullptr;
    std::shared_ptr<engine::Mesh> shared;
};

TEST_F(RubberEffectTest, PresetsOverwriteTheSettingsAndCheckPresetLimitsThem) {
    struct Case {
        RubberType type;
        float intensity, damping, mass, stiffness;
    };
    // The first four rows replace all four settings. The Custom row keeps the caller's values
    // within limits: intensity 4 becomes 1, mass -3 and stiffness -1 become 0, and damping -2
    // passes through untouched.
    const Case cases[] = {
        {RubberType::RubberDuck, 1.0f, 0.85f, 2.0f, 0.5f}, {RubberType::HardRubber, 0.5f, 0.9f, 8.0f, 0.5f},
        {RubberType::Jelly, 1.0f, 0.95f, 1.0f, 0.95f},     {RubberType::SoftLatex, 1.0f, 0.25f, 0.9f, 0.3f},
        {RubberType::Custom, 1.0f, -2.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RubberEffect rubber;
        rubber.m_Presets = c.type;
        rubber.m_Mass = -3.0f;
        rubber.m_Stiffness = -1.0f;
        rubber.m_Damping = -2.0f;
        rubber.m_EffectIntensity = 4.0f;
        rubber.checkPreset();
        EXPECT_FLOAT_EQ(rubber.m_EffectIntensity, c.intensity);
        EXPECT_FLOAT_EQ(rubber.m_Damping, c.damping);
        EXPECT_FLOAT_EQ(rubber.m_Mass, c.mass);
        EXPECT_FLOAT_EQ(rubber.m_Stiffness, c.stiffness);
    }
}

TEST_F(RubberEffectTest, TheTopSwaysWhenTheObjectMovesAndTheBottomStays) {
    RubberEffect* rubber = Make();
    h.Step();  // started: awake, on a mesh of its own
    EXPECT_FALSE(rubber->sleeping);
    EXPECT_NE(object->GetComponent<engine::MeshFilter>()->SharedMesh(), shared);
    object->GetTransform()->SetPosition({1, 0, 0});
    h.Step();
    const auto& drawn = Drawn();
    // At the bottom of the bounds the weight is zero, so this vertex follows the object rigidly.
    EXPECT_EQ(drawn[0], (engine::Vec3{0, 0, 0}));
    // The top vertex's spring started one unit behind and moved 0.14 of it.
    EXPECT_NEAR(drawn[1].x, -0.86f, 1e-5f);
    EXPECT_NEAR(drawn[1].y, 1.0f, 1e-5f);
    // Other objects may draw the shared mesh, so the deformation must not reach it.
    EXPECT_EQ(shared->Vertices()[1], (engine::Vec3{0, 1, 0}));

    h.RunFor(3.0);
    EXPECT_TRUE(rubber->sleeping);
    // Once at rest, the mesh has its original shape again relative to the moved object.
    EXPECT_NEAR(Drawn()[1].x, 0.0f, 1e-5f);
}

TEST_F(RubberEffectTest, AStillObjectSleepsOneStepAfterItsSpringsRestAndStaysAsleep) {
    RubberEffect* rubber = Make(RubberType::Jelly);
    h.Step();
    h.Step();  // every spring at its target falls asleep
    EXPECT_FALSE(rubber->sleeping);
    // The component notices that all its springs are asleep only one step after they fell asleep.
    h.Step();
    EXPECT_TRUE(rubber->sleeping);
    object->GetTransform()->SetPosition({3, 0, 0});
    h.Step(3);
    EXPECT_TRUE(rubber->sleeping);
    // The object moved by 3, but a sleeping effect leaves the vertices alone, so the top shows no
    // lag.
    EXPECT_EQ(Drawn()[1], (engine::Vec3{0, 1, 0}));
}

TEST_F(RubberEffectTest, AFlatBoxUsesThePlainIntensity) {
    RubberEffect* rubber = Make();
    // With a height of 0 there is nothing to divide a vertex's height by. The bounds are replaced
    // before the first step because that is when the effect starts.
    object->GetComponent<engine::MeshRenderer>()->SetLocalBounds({{0, 0, 0}, {1, 0, 1}});
    rubber->m_EffectIntensity = 0.5f;
    h.Step();
    object->GetTransform()->SetPosition({1, 0, 0});
    h.Step();
    // Both vertices halfway between rest and their springs (0.86 behind).
    EXPECT_NEAR(Drawn()[0].x, -0.43f, 1e-5f);
    EXPECT_NEAR(Drawn()[1].x, -0.43f, 1e-5f);
}

}  // namespace
