/*
 * Makes a mesh wobble around a hit point with a damped spring on each vertex near it. Start copies
 * the vertices, BeginAni picks those near the hit, and Update moves them with Step while BeginAAni
 * is set, writing the result to the mesh. StopAni ends this, and the next Update puts the rest
 * shape back once. Points and vertices are in the object's local space, apart from the hit given
 * to BeginAni.
 */
#include "game/QElasticScript.h"

#include <algorithm>

#include "engine/Mesh.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::QElasticScript, type) {
    type.Base<engine::Component>()
        .Field("force", &GameName::QElasticScript::force)
        .Field("forceOffset", &GameName::QElasticScript::forceOffset)
        .Field("springForce", &GameName::QElasticScript::springForce)
        .Field("damping", &GameName::QElasticScript::damping)
        .Field("effectR", &GameName::QElasticScript::effectR);
}

namespace GameName {

void QElasticScript::Start() {
    targetMeshHolder = GetComponent<engine::MeshFilter>();
    engine::Mesh* mesh = targetMeshHolder ? targetMeshHolder->GetMesh() : nullptr;
    if (mesh == nullptr) {
        return;
    }
    // One copy stays as the rest shape; the other is moved by Step.
    originalVertices = mesh->Vertices();
    displacedVertices = mesh->Vertices();
    verticesCount = static_cast<std::int32_t>(originalVertices.size());
    vertexVelocities.assign(originalVertices.size(), engine::Vec3::Zero());
}

std::vector<std::int32_t> QElasticScript::AffectedIndices(engine::Vec3 centre,
                                                          const std::vector<engine::Vec3>& vertices,
                                                          float radius) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // The edge counts: with radius 0.5 a vertex at exactly 0.5 is taken.
        if (engine::Vec3::Distance(centre, vertices[i]) <= radius) {
            out.push_back(static_cast<std::int32_t>(i));
        }
    }
    return out;
}

void QElasticScript::BeginAni(engine::Vec3 hit) {
    pos = hit;
    engine::Transform* self = GetTransform();
    beginPos = self->InverseTransformPoint(hit);
    // The offset is added along world up before the conversion, so its direction does not turn
    // with the object.
    actingForcePoint = self->InverseTransformPoint(hit + engine::Vec3::Up() * forceOffset);
    BeginAAni = true;
    verticesEffectedIndex = AffectedIndices(beginPos, displacedVertices, effectR);
}

void QElasticScript::StopAni() {
    BeginAAni = false;
    StopNow = false;
}

void QElasticScript::Step(float dt, const Springs& springs, engine::Vec3 forcePoint,
                          const std::vector<std::int32_t>& affected,
                          const std::vector<engine::Vec3>& original, std::vector<engine::Vec3>& displaced,
                          std::vector<engine::Vec3>& velocities) {
    const std::size_t count = std::min({original.size(), displaced.size(), velocities.size()});
    for (const std::int32_t index : affected) {
        const auto i = static_cast<std::size_t>(index);
        if (index < 0 || i >= count) {
            continue;
        }
        const engine::Vec3 d = displaced[i] - forcePoint;
        // The push fades with distance from the force point: with force 10 at distance 2 it is 10
        // / (4 + 1) = 2, adding 0.04 to the velocity at dt 0.02.
        velocities[i] = velocities[i] + d.Normalized() * (springs.force / (d.SqrMagnitude() + 1.0f)) * dt;
    }
    for (const std::int32_t index : affected) {
        const auto i = static_cast<std::size_t>(index);
        if (index < 0 || i >= count) {
            continue;
        }
        velocities[i] = velocities[i] + (original[i] - displaced[i]) * springs.springForce * dt;
        // With damping 5 and dt 0.02 a tenth of the velocity is lost. damping * dt has to stay
        // below 1, or the velocity turns round.
        velocities[i] = velocities[i] * (1.0f - springs.damping * dt);
        displaced[i] = displaced[i] + velocities[i] * dt;
    }
}

void QElasticScript::Update() {
    engine::Mesh* mesh = targetMeshHolder ? targetMeshHolder->GetMesh() : nullptr;
    if (mesh == nullptr) {
        return;
    }
    if (!BeginAAni) {
        // StopNow makes the reset happen once per stop; the velocities go to zero so the next hit
        // starts from rest.
        if (!StopNow) {
            mesh->SetVertices(originalVertices);
            displacedVertices = mesh->Vertices();
            vertexVelocities.assign(displacedVertices.size(), engine::Vec3::Zero());
            mesh->RecalculateNormals();
            StopNow = true;
        }
        return;
    }
    // The three floats fill Springs by position, so their order matters.
    Step(engine::Time::DeltaTime(), {force, springForce, damping}, actingForcePoint, verticesEffectedIndex,
         originalVertices, displacedVertices, vertexVelocities);
    mesh->SetVertices(displacedVertices);
    mesh->RecalculateNormals();
}

}  // namespace GameName
