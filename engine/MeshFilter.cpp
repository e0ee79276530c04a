/*
 * Gives an object its mesh, shared until GetMesh is first called, and describes the mesh as a JSON
 * field for the type registry.
 */
#include "engine/MeshFilter.h"

#include "engine/AssetJson.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/TypeRegistry.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    shared_ = std::move(mesh);
    // The new mesh may be shared again, so the next GetMesh has to copy it.
    ownCopy_ = false;
}

Mesh* MeshFilter::GetMesh() {
    if (!shared_) {
        return nullptr;
    }
    if (!ownCopy_) {
        // Other holders keep the old mesh; later calls return this same copy.
        shared_ = std::make_shared<Mesh>(*shared_);
        ownCopy_ = true;
    }
    return shared_.get();
}

TOWER_REGISTER_TYPE(engine::MeshFilter, type) {
    type.Base<Component>().Field(
        "mesh", typeid(Mesh),
        [](const MeshFilter& f) { return f.SharedMesh() ? f.SharedMesh()->ToJson() : nlohmann::json(); },
        [](MeshFilter& f, const nlohmann::json& v) {
            // Null empties the field and counts as success; a malformed mesh returns false and
            // leaves the old one.
            if (v.is_null()) {
                f.SetSharedMesh(nullptr);
                return true;
            }
            auto mesh = Mesh::FromJson(v);
            if (!mesh) {
                return false;
            }
            f.SetSharedMesh(std::make_shared<Mesh>(std::move(*mesh)));
            return true;
        });
}

}  // namespace engine
