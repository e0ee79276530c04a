#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/MeshFilter.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"

namespace GameName {

// A jelly deformation of the object's own mesh: from BeginAni on, the vertices near the hit are
// pushed away from a point just above it and pulled back to rest by a damped spring; StopAni
// puts the mesh back at rest on the next frame. Nothing in the game starts it yet.
class QElasticScript final : public engine::Component {
public:
    bool BeginAAni = false;
    bool StopNow = true;
    engine::Vec3 pos;
    engine::Vec3 beginPos;
    engine::Vec3 actingForcePoint;
    engine::Ref<engine::MeshFilter> targetMeshHolder;
    std::vector<engine::Vec3> originalVertices;
    std::vector<engine::Vec3> displacedVertices;
    std::vector<engine::Vec3> vertexVelocities;
    std::int32_t verticesCount = 0;
    std::vector<std::int32_t> verticesEffectedIndex;
    float force = 10.0f;
    float forceOffset = 0.1f;
    float springForce = 20.0f;
    float damping = 1.0f;
    float effectR = 0.5f;

    // `hit` is a world point.
    void BeginAni(engine::Vec3 hit);
    void StopAni();

    // The indices, ascending, of the vertices within `radius` of `centre`.
    static std::vector<std::int32_t> AffectedIndices(engine::Vec3 centre,
                                                     const std::vector<engine::Vec3>& vertices, float radius);
    struct Springs {
        float force;
        float springForce;
        float damping;
    };
    // One step of `dt` for the affected vertices: the push away from `forcePoint`, then the
    // spring back to `original`, the damping and the move.
    static void Step(float dt, const Springs& springs, engine::Vec3 forcePoint,
                     const std::vector<std::int32_t>& affected, const std::vector<engine::Vec3>& original,
                     std::vector<engine::Vec3>& displaced, std::vector<engine::Vec3>& velocities);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace GameName
