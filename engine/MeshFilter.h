#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {

class Mesh;

// Holds an object's mesh. Several filters may share one mesh; GetMesh gives this object its own
// copy the first time (from then on the filter holds the copy), so that deforming it leaves the
// others alone.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return shared_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // The object's own copy; null when there is no mesh at all.
    Mesh* GetMesh();

private:
    std::shared_ptr<Mesh> shared_;
    bool ownCopy_ = false;
};

}  // namespace engine
