#include "engine/SkinnedMeshRenderer.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    weights_.resize(mesh_ ? static_cast<std::size_t>(mesh_->BlendShapeCount()) : 0, 0.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weights_.size()) {
        Log::Error("SkinnedMeshRenderer: '" + Name() + "' has no blend shape " + std::to_string(index));
        return 0.0f;
    }
    return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || static_cast<std::size_t>(index) >= weights_.size()) {
        Log::Error("SkinnedMeshRenderer: '" + Name() + "' has no blend shape " + std::to_string(index));
        return;
    }
    if (!std::isfinite(weight)) {
        Log::Error("SkinnedMeshRenderer: a blend shape weight of '" + Name() + "' must be finite");
        return;
    }
    weights_[static_cast<std::size_t>(index)] = weight;
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    if (!mesh_) {
        return Bounds(GetTransform()->Position(), Vec3::Zero());
    }
    return WorldBounds(*GetTransform(), mesh_->GetBounds());
}

TOWER_REGISTER_TYPE(engine::SkinnedMeshRenderer, type) {
    type.Base<Component>()
        .Field(
            "mesh", typeid(Mesh),
            [](const SkinnedMeshRenderer& r) {
                return r.SharedMesh() ? r.SharedMesh()->ToJson() : nlohmann::json();
            },
            [](SkinnedMeshRenderer& r, const nlohmann::json& v) {
                if (v.is_null()) {
                    r.SetSharedMesh(nullptr);
                    return true;
                }
                auto mesh = Mesh::FromJson(v);
                if (!mesh) {
                    return false;
                }
                r.SetSharedMesh(std::make_shared<Mesh>(std::move(*mesh)));
                return true;
            })
        .Field(
            "blendShapeWeights", typeid(std::vector<float>),
            [](const SkinnedMeshRenderer& r) {
                nlohmann::json out = nlohmann::json::array();
                const int count = r.SharedMesh() ? r.SharedMesh()->BlendShapeCount() : 0;
                for (int i = 0; i < count; ++i) {
                    out.push_back(r.GetBlendShapeWeight(i));
                }
                return out;
            },
            [](SkinnedMeshRenderer& r, const nlohmann::json& v) {
                const int count = r.SharedMesh() ? r.SharedMesh()->BlendShapeCount() : 0;
                if (!v.is_array() || static_cast<int>(v.size()) > count) {
                    return false;
                }
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (!v[i].is_number() || !std::isfinite(v[i].get<float>())) {
                        return false;
                    }
                    r.SetBlendShapeWeight(static_cast<int>(i), v[i].get<float>());
                }
                return true;
            });
}

}  // namespace engine
