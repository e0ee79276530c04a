#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/AssetReference.h"
#include "engine/Quat.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"

namespace engine {

class FieldInfo;
class SceneObject;
class Transform;
class TypeInfo;

// Where a reference field of a tree points.
struct TreeReference {
    static constexpr int kObject = -1;

    // The node inside the tree, or -1.
    int node = -1;
    // On that node: kObject for the object itself, 0 for its Transform, i for components[i - 1].
    int component = kObject;
    // A live target outside the tree: only copies of live objects keep these.
    Handle outside;

    bool IsInside() const { return node >= 0; }
};

struct TreeReferenceField {
    std::string name;
    std::vector<TreeReference> targets;
};

struct TreeAssetField {
    std::string name;
    // How the template names the asset; nothing for an empty field, or in a copy of a live object.
    std::optional<AssetReference> reference;
    // The asset that a copy of a live object carries over.
    std::shared_ptr<Asset> live;
};

// One item of a struct list: its fields as a component's are kept.
struct TreeStructItem {
    nlohmann::json values = nlohmann::json::object();
    std::vector<TreeReferenceField> references;
    std::vector<TreeAssetField> assets;
};

struct TreeStructList {
    std::string name;
    std::vector<TreeStructItem> items;
};

struct TreeComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    // Value fields by name, as the type registry reads and writes them.
    nlohmann::json values = nlohmann::json::object();
    std::vector<TreeReferenceField> references;
    std::vector<TreeAssetField> assets;
    std::vector<TreeStructList> lists;
};

struct TreeNode {
    std::string name;
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    // The index of the parent node, -1 for a root.
    int parent = -1;
    std::vector<TreeComponent> components;
};

// Object trees as data: what a template (one root) or a scene (its roots) is made of, and how a
// live object is copied. Templates in content and bundles, scenes in bundles and copies of live
// objects all pass through it.
//
// The JSON form of a node (the ".prefab" form; a scene is {"roots": [node, ...]}):
//   {"name": "Ball", "active": true, "tag": "Untagged", "layer": 0,
//    "transform": {"position": [x, y, z], "rotation": [x, y, z, w] or Euler degrees [x, y, z],
//                  "scale": [x, y, z]},
//    "components": [{"type": "Game.Mover", "enabled": true, "fields": {"speed": 2, ...}}],
//    "children": [node, ...]}
// Everything but the name of a child is optional. Component types and their fields are those of
// the type registry; a component type must declare engine::Component as a base. A field that
// holds an object or a component is written {"$ref": "path"} (a list of them for a list field,
// null for none): the path of names from the template's root ("" is the root itself, "Body/Eye"
// a grandchild) or, in a scene, from the name of a root object ("Player/Body"). A component
// field takes the first component of its type on that object, or the one given by "index"
// (0, 1, ... among those of its type). A field that holds an asset names it (AssetReference.h:
// {"$resource": path}, {"$asset": path, "sprite": name}, or null); the asset is looked up each
// time the tree is built, and one that cannot be found is an error line naming the template and
// the field, which stays empty. A struct list is a list of objects, each with the fields of the
// structure in the forms above: [{"Name": "btnTrue", "Object": {"$ref": "Buttons/True"}}].
class ObjectTree {
public:
    ObjectTree() = default;

    // Reads a template (one root node). A form that is no object tree fails with `error`; smaller
    // faults (an unknown component type or field, a value that does not fit, a path that leads
    // nowhere) leave that piece out and are listed in `problems`.
    static std::optional<ObjectTree> FromTemplateJson(const nlohmann::json& root,
                                                      std::vector<std::string>* problems, std::string* error);
    // Reads a scene: {"roots": [node, ...]}.
    static std::optional<ObjectTree> FromSceneJson(const nlohmann::json& scene,
                                                   std::vector<std::string>* problems, std::string* error);
    // The JSON forms. References to objects outside the tree are written as null.
    nlohmann::json ToTemplateJson() const;
    nlohmann::json ToSceneJson() const;

    // The tree of a live object and everything below it. Components whose type is not registered
    // as a creatable component cannot be copied: they are left out with a warning line.
    // References into the tree are kept as places in it, references outside as the live targets.
    static ObjectTree Capture(const SceneObject& root);

    // Makes the objects: the roots go under `parent` (or, with none, to the root of the active
    // scene, or of the scene being built), with the placement of the tree as local placement. The
    // components wake once every object exists and every field is set. References into the tree
    // point at the new objects; those outside at their targets when these still live. Answers
    // the roots in order, leaving out any that was destroyed at once as it woke; empty when
    // nothing could be made.
    std::vector<SceneObject*> Build(Transform* parent = nullptr) const;
    // The same with the roots placed at a world position and rotation before anything wakes.
    std::vector<SceneObject*> Build(Transform* parent, Vec3 worldPosition, Quat worldRotation) const;

    // Tries every value field on a fresh component of its type, without building anything, and
    // lists the values that do not fit (for tools that check content before it ships).
    std::vector<std::string> CheckFieldValues() const;

    // Every asset that the tree's fields name, with where ("'Icon', UI.Image.sprite").
    struct AssetUse {
        std::string where;
        AssetReference reference;
    };
    std::vector<AssetUse> AssetReferences() const;

    const std::vector<TreeNode>& Nodes() const { return nodes_; }
    std::vector<TreeNode>& Nodes() { return nodes_; }
    // The nodes without a parent, in order.
    std::vector<int> Roots() const;
    bool IsEmpty() const { return nodes_.empty(); }

private:
    std::vector<SceneObject*> BuildPlaced(Transform* parent, const Vec3* worldPosition,
                                          const Quat* worldRotation) const;
    // Sets the fields of a built component or struct item (`most` its most derived object, `fields`
    // the type's AllFields). `where` makes the start of a warning line; it is called only for one.
    template <class Fields, class Source, class Where, class HandleOf>
    void SetFields(const TypeInfo& type, const Fields& fields, void* most, const Source& data,
                   const Where& where, std::size_t node, const HandleOf& handleOf) const;
    const std::string& RootNameOf(std::size_t node) const;

    // Nodes in depth-first order: a node's children follow it, in sibling order.
    std::vector<TreeNode> nodes_;
    // Read from a scene's form (for messages).
    bool scene_ = false;
};

}  // namespace engine
