#pragma once

#include <memory>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class Mesh;

// A renderer of a mesh shaped by blend shapes: one weight per blend shape of its mesh, by index (0
// until set; any finite value, as the shape's art defines what a weight means). An index the mesh
// does not have, or a weight that is not finite, is refused with an error line. Its local bounds
// are the mesh's.
class SkinnedMeshRenderer final : public Renderer {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    // Weights are kept for the indices the new mesh still has; the local bounds become the mesh's.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    // The weights of the first indices at once (content sets them so, maybe before the mesh);
    // refused (error line) when one is not finite. Those past the mesh's count are dropped once
    // the mesh is known.
    void SetBlendShapeWeights(std::vector<float> weights);

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<float> weights_;
};

}  // namespace engine
