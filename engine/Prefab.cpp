/*
 * Wraps an object tree as an asset and keeps the asset's name and the name of the tree's first
 * node, its root, the same. The setters also accept an empty tree, which is what releasing the
 * content leaves, and then skip the root.
 */
#include "engine/Prefab.h"

#include "engine/AssetJson.h"

namespace engine {

// Bases are built before members, so the name is read before the tree is moved from.
Prefab::Prefab(ObjectTree tree)
    : Asset(kKind, tree.IsEmpty() ? std::string() : tree.Nodes().front().name), tree_(std::move(tree)) {}

void Prefab::SetName(std::string name) {
    if (!tree_.IsEmpty()) {
        tree_.Nodes().front().name = name;
    }
    Asset::SetName(std::move(name));
}

void Prefab::SetActive(bool active) {
    if (!tree_.IsEmpty()) {
        tree_.Nodes().front().active = active;
    }
}

std::shared_ptr<Prefab> Prefab::FromJson(std::string name, const nlohmann::json& content,
                                         std::vector<std::string>* problems, std::string* error) {
    const nlohmann::json* root = asset_json::Member(content, "root");
    if (!root) {
        if (error) {
            *error = "a template needs its \"root\" object";
        }
        return nullptr;
    }
    std::optional<ObjectTree> tree = ObjectTree::FromTemplateJson(*root, problems, error);
    if (!tree) {
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>(std::move(*tree));
    prefab->SetName(std::move(name));
    return prefab;
}

}  // namespace engine
