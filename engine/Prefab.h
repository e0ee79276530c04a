#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/ObjectTree.h"

namespace engine {

// An object template: a tree of objects that Instantiate copies. The template's name is the name
// of its root object.
class Prefab final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Prefab;

    // The tree must have a root.
    explicit Prefab(ObjectTree tree);

    const ObjectTree& Tree() const { return tree_; }
    // Renames the root too.
    void SetName(std::string name) override;
    // The root's own active flag; copies made afterwards take it.
    bool ActiveSelf() const { return !tree_.IsEmpty() && tree_.Nodes().front().active; }
    void SetActive(bool active);

    // {"root": node} in the object-tree form.
    nlohmann::json ContentToJson() const override { return {{"root", tree_.ToTemplateJson()}}; }
    // The root takes `name`. Smaller faults of the tree go to `problems` (see ObjectTree).
    static std::shared_ptr<Prefab> FromJson(std::string name, const nlohmann::json& content,
                                            std::vector<std::string>* problems, std::string* error = nullptr);

private:
    void ReleaseContent() override { tree_ = ObjectTree(); }

    ObjectTree tree_;
};

}  // namespace engine
