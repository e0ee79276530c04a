#include "engine/MeshFilter.h"

#include "engine/AssetJson.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    shared_ = std::move(mesh);
    ownCopy_ = false;
}

Mesh* MeshFilter::GetMesh() {
    if (!shared_) {
        return nullptr;
    }
    if (!ownCopy_) {
        shared_ = std::make_shared<Mesh>(*shared_);
        ownCopy_ = true;
    }
    return shared_.get();
}

Bounds WorldBounds(const Transform& transform, const Bounds& bounds) {
    const Vec3 lo = bounds.Min();
    const Vec3 hi = bounds.Max();
    Bounds out(transform.TransformPoint(lo), Vec3::Zero());
    for (int corner = 1; corner < 8; ++corner) {
        out.Encapsulate(transform.TransformPoint(
            {(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z}));
    }
    return out;
}

Bounds MeshRenderer::GetBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) {
        return Bounds(GetTransform()->Position(), Vec3::Zero());
    }
    return WorldBounds(*GetTransform(), filter->SharedMesh()->GetBounds());
}

TOWER_REGISTER_TYPE(engine::MeshFilter, type) {
    type.Base<Component>().Field(
        "mesh", typeid(Mesh),
        [](const MeshFilter& f) { return f.SharedMesh() ? f.SharedMesh()->ToJson() : nlohmann::json(); },
        [](MeshFilter& f, const nlohmann::json& v) {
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

TOWER_REGISTER_TYPE(engine::MeshRenderer, type) {
    type.Base<Component>();
}

}  // namespace engine
