/*
 * Hands out copies of materials with stencil settings added, sharing one copy among callers that
 * ask for the same base and settings. Add searches a list held for the whole process and either
 * counts another holder or builds a copy; Remove must be called once for each Add, and the last
 * one drops the entry.
 */
#include "engine/ui/StencilMaterial.h"

#include <algorithm>

#include "engine/Material.h"
#include "engine/ResetRegistry.h"

namespace engine {

std::vector<StencilMaterial::Entry>& StencilMaterial::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::shared_ptr<Material> StencilMaterial::Add(const std::shared_ptr<Material>& base,
                                               const StencilState& state) {
    if (!base) {
        return nullptr;
    }
    std::vector<Entry>& entries = Entries();
    for (Entry& entry : entries) {
        // Bases are matched by pointer, not by content. A hit returns the copy as it was built, so
        // later changes to the base do not reach it.
        if (entry.base == base && entry.state == state) {
            ++entry.holders;
            return entry.material;
        }
    }
    auto material = std::make_shared<Material>(base->Name() + " (stencil)", base->Shader());
    material->SetMainColor(base->MainColor());
    for (const auto& [name, value] : base->Floats()) {
        material->SetFloat(name, value);
    }
    for (const auto& [name, value] : base->Colors()) {
        material->SetColor(name, value);
    }
    // Written after the base's floats so that these settings win over properties of the same name.
    material->SetFloat("_Stencil", static_cast<float>(state.reference));
    material->SetFloat("_StencilOp", static_cast<float>(state.operation));
    material->SetFloat("_StencilComp", static_cast<float>(state.compare));
    material->SetFloat("_StencilReadMask", state.readMask);
    material->SetFloat("_StencilWriteMask", state.writeMask);
    material->SetFloat("_ColorMask", state.colorWriteMask);
    // Holding the base keeps its address from being reused by another material while the entry
    // exists. The count starts at 1 for this caller.
    entries.push_back({base, state, material, 1});
    return material;
}

void StencilMaterial::Remove(const std::shared_ptr<Material>& material) {
    if (!material) {
        return;
    }
    std::vector<Entry>& entries = Entries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& entry) { return entry.material == material; });
    if (it != entries.end() && --it->holders <= 0) {
        // Erasing releases only the cache's reference; the material lives on while others hold it,
        // but StateOf no longer knows it.
        entries.erase(it);
    }
}

std::optional<StencilState> StencilMaterial::StateOf(const Material* material) {
    for (const Entry& entry : Entries()) {
        if (entry.material.get() == material) {
            return entry.state;
        }
    }
    return std::nullopt;
}

TOWER_REGISTER_RESET(
    EngineUiStencilMaterials, [] { StencilMaterial::ClearAll(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
