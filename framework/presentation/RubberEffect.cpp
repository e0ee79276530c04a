/*
 * Deforms a private copy of the object's mesh with one spring per vertex. Start applies the
 * preset, makes the copy and builds the springs; FixedUpdate steps them in world space and writes
 * the blended vertices to the copy. OriginalMesh supplies the rest shape and is only read. Until
 * Start has set it, FixedUpdate does nothing.
 */
#include "framework/presentation/RubberEffect.h"

#include <algorithm>

#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::RubberEffect, type) {
    using T = RubberEffect;
    type.Base<engine::Component>()
        .Field("m_Presets", &T::m_Presets)
        .Field("m_EffectIntensity", &T::m_EffectIntensity)
        .Field("m_Damping", &T::m_Damping)
        .Field("m_Mass", &T::m_Mass)
        .Field("m_Stiffness", &T::m_Stiffness);
}

namespace {

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

RubberEffect::VertexRubber::VertexRubber(engine::Vec3 restPosition, float mass_, float stiffness_,
                                         float damping_)
    : mass(mass_), stiffness(stiffness_), damping(damping_), pos(restPosition), target(restPosition) {}

// From pos 0 towards 1 with mass 1, stiffness 0.2 and damping 0.7, the first step gives force 0.2,
// acc 0.2, vel 0.14 and pos 0.14; the second gives force 0.172, vel 0.2184 and pos 0.3584. Time
// does not enter, so the speed of the wobble follows the physics step rate.
void RubberEffect::VertexRubber::update(engine::Vec3 target_) {
    if (v_sleeping) {
        return;
    }
    force = (target_ - pos) * stiffness;
    acc = force / std::max(mass, kMinMass);
    vel = (vel + acc) * damping;
    pos = pos + vel;
    if ((vel + force + acc).Magnitude() < STOP_LIMIT) {
        v_sleeping = true;
        // Snapping to the target removes the small remainder that the damping would otherwise
        // leave.
        pos = target_;
    }
}

// A preset other than Custom overwrites all four values, so hand-set ones last only with Custom.
// The limits below apply in either case.
void RubberEffect::checkPreset() {
    switch (m_Presets) {
        case RubberType::Custom:
            break;
        case RubberType::RubberDuck:
            m_EffectIntensity = 1.0f, m_Damping = 0.85f, m_Mass = 2.0f, m_Stiffness = 0.5f;
            break;
        case RubberType::HardRubber:
            m_EffectIntensity = 0.5f, m_Damping = 0.9f, m_Mass = 8.0f, m_Stiffness = 0.5f;
            break;
        case RubberType::Jelly:
            m_EffectIntensity = 1.0f, m_Damping = 0.95f, m_Mass = 1.0f, m_Stiffness = 0.95f;
            break;
        case RubberType::SoftLatex:
            m_EffectIntensity = 1.0f, m_Damping = 0.25f, m_Mass = 0.9f, m_Stiffness = 0.3f;
            break;
    }
    m_Mass = std::max(m_Mass, 0.0f);
    m_Stiffness = std::max(m_Stiffness, 0.0f);
    m_EffectIntensity = std::clamp(m_EffectIntensity, 0.0f, 1.0f);
}

// Sleep has two levels, and both must be cleared: the component's flag stops FixedUpdate as a
// whole, and each spring's own flag makes it skip that vertex.
void RubberEffect::WakeUp() {
    for (VertexRubber& spring : vr) {
        spring.Wake();
    }
    sleeping = false;
}

void RubberEffect::RebuildSprings() {
    vr.clear();
    if (!WorkingMesh) {
        return;
    }
    const engine::Transform* transform = GetTransform();
    const std::vector<engine::Vec3>& vertices = WorkingMesh->Vertices();
    vr.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Springs live in world space: when the object moves they stay behind, and that distance
        // is the wobble.
        vr.emplace_back(transform->TransformPoint(vertices[i]), m_Mass, m_Stiffness, m_Damping);
        vr.back().indexId = static_cast<int>(i);
    }
}

void RubberEffect::OnEnable() {
    const engine::Transform* transform = GetTransform();
    last_world_position = transform->Position();
    last_world_rotation = transform->Rotation();
    WorkingMesh.reset();
    if (engine::MeshFilter* filter = GetComponent<engine::MeshFilter>(); filter && filter->GetMesh()) {
        WorkingMesh = filter->SharedMesh();
    }
    // Springs restart at the object's present place, so a move made while disabled causes no jolt.
    RebuildSprings();
}

void RubberEffect::Start() {
    checkPreset();
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->SharedMesh()) {
        return;
    }
    OriginalMesh = filter->SharedMesh();
    // The shared mesh may serve other objects, so only a copy is deformed.
    WorkingMesh = std::make_shared<engine::Mesh>(*OriginalMesh);
    filter->SetSharedMesh(WorkingMesh);
    RebuildSprings();
    renderer = GetComponent<engine::Renderer>();
    WakeUp();
}

void RubberEffect::FixedUpdate() {
    if (sleeping || !OriginalMesh || !WorkingMesh) {
        return;
    }
    const engine::Transform* transform = GetTransform();
    const std::vector<engine::Vec3>& rest = OriginalMesh->Vertices();
    // Starting from the rest shape puts the vertices skipped below exactly at rest.
    V3_WorkingMesh = rest;
    std::size_t asleep = 0;
    float top = 0.0f;
    float height = 0.0f;
    if (const engine::Renderer* r = renderer.Get()) {
        // Height in the box grades the effect. For a box from y 0 to 2 and an intensity of 1, a
        // vertex at 2 gets 1, at 0.5 it gets 0.25 and at 0 it gets 0. Without a renderer, height
        // stays 0.
        const engine::Bounds bounds = r->WorldBounds();
        top = bounds.Max().y;
        height = bounds.size.y;
    }
    for (VertexRubber& spring : vr) {
        if (spring.sleeping()) {
            ++asleep;
            continue;
        }
        const auto index = static_cast<std::size_t>(spring.indexId);
        if (index >= rest.size()) {
            continue;
        }
        const engine::Vec3 target = transform->TransformPoint(rest[index]);
        // Copied at each step, so changed settings reach springs that already exist.
        spring.mass = m_Mass;
        spring.stiffness = m_Stiffness;
        spring.damping = m_Damping;
        // A flat box has no height to grade by: every vertex takes the plain intensity.
        spring.intensity =
            height > 0.0f ? m_EffectIntensity * (1.0f - (top - target.y) / height) : m_EffectIntensity;
        spring.update(target);
        const engine::Vec3 local = transform->InverseTransformPoint(spring.pos);
        // A target outside the box would grade below 0 or above 1; the clamp keeps the vertex
        // between its rest position and its spring.
        V3_WorkingMesh[index] = Lerp(rest[index], local, std::clamp(spring.intensity, 0.0f, 1.0f));
    }
    WorkingMesh->SetVertices(V3_WorkingMesh);
    const engine::Vec3 position = transform->Position();
    const engine::Quat rotation = transform->Rotation();
    // The squared limit of 1e-10 stands for a move of 0.00001 units. Springs are counted before
    // they are stepped, so one that falls asleep now counts in the next step, and the mesh written
    // in the last step is the exact rest shape.
    if ((position - last_world_position).SqrMagnitude() < 1e-10f &&
        engine::Quat::Dot(rotation, last_world_rotation) > 0.999999f && asleep == vr.size()) {
        sleeping = true;
        return;
    }
    last_world_position = position;
    last_world_rotation = rotation;
}

}  // namespace GameFramework
