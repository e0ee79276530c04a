/*
 * Keeps a mesh and a list of weights in step, and registers both as JSON fields. Whichever arrives
 * first, SetSharedMesh and SetBlendShapeWeights fit the list to the mesh's blend shape count as
 * soon as both are known. Single weights are then read and written by index, with the bounds taken
 * from the list and not from the mesh.
 */
#include "engine/SkinnedMeshRenderer.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/TypeRegistry.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // resize keeps the leading weights and fills new places with 0: weights 10, 20, 30 become 10,
    // 20 for a mesh of two shapes and 10, 20, 30, 0 for one of four. A null mesh empties the list
    // but leaves the local bounds as they were.
    weights_.resize(mesh_ ? static_cast<std::size_t>(mesh_->BlendShapeCount()) : 0, 0.0f);
    if (mesh_) {
        SetLocalBounds(mesh_->GetBounds());
    }
}

void SkinnedMeshRenderer::SetBlendShapeWeights(std::vector<float> weights) {
    // The whole list is checked before anything is stored, so one bad weight leaves the old
    // weights untouched.
    for (const float w : weights) {
        if (!std::isfinite(w)) {
            Log::Error("SkinnedMeshRenderer: a blend shape weight of '" + Name() + "' must be finite");
            return;
        }
    }
    // Without a mesh the list keeps the length it came with; SetSharedMesh cuts or pads it later.
    if (mesh_) {
        weights.resize(static_cast<std::size_t>(mesh_->BlendShapeCount()), 0.0f);
    }
    weights_ = std::move(weights);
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

TOWER_REGISTER_TYPE(engine::SkinnedMeshRenderer, type) {
    type.Base<Renderer>()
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
                // Without a mesh the count is 0 and an empty array is written, even if weights are
                // waiting for one.
                const int count = r.SharedMesh() ? r.SharedMesh()->BlendShapeCount() : 0;
                for (int i = 0; i < count; ++i) {
                    out.push_back(r.GetBlendShapeWeight(i));
                }
                return out;
            },
            [](SkinnedMeshRenderer& r, const nlohmann::json& v) {
                if (!v.is_array()) {
                    return false;
                }
                std::vector<float> weights;
                for (const nlohmann::json& w : v) {
                    // is_number has to come first, since get<double> throws on a string or an
                    // object.
                    if (!w.is_number() || !std::isfinite(w.get<double>())) {
                        return false;
                    }
                    weights.push_back(w.get<float>());
                }
                r.SetBlendShapeWeights(std::move(weights));
                return true;
            });
}

}  // namespace engine
