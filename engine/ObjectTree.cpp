/*
 * Carries trees of scene objects between three forms: JSON, a flat list of nodes, and live objects
 * in the world. Reader and Writer handle the JSON, Capture flattens a live object, and BuildPlaced
 * creates live objects from the list. In the list a parent comes before its children and links are
 * indices. Inside a node, component number 0 is the Transform, number k is components[k - 1], and
 * kObject stands for the object itself. Reading, capturing and building each take two passes,
 * because a reference may point at something that comes later in the tree.
 */
#include "engine/ObjectTree.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/AssetJson.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {
namespace {

// Deeper trees are refused rather than risk the call stack.
constexpr int kMaxDepth = 200;
// Shared by Reader and Writer, so that what one writes the other finds. A full reference looks
// like {"$ref": "Body/Arm", "index": 1}.
constexpr std::string_view kRefKey = "$ref";

// Packs index and generation into one map key. Index 1 with generation 2 gives 0x100000002, so two
// handles that reuse an index under different generations stay apart.
std::uint64_t Key(Handle h) {
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}

// Fields put aside until the nodes are complete. `component` is the plain position in
// TreeNode::components, without the shift by one that TreeReference uses. `fields` points into the
// caller's JSON, which therefore has to stay alive and unchanged until ReadFields is done.
struct PendingFields {
    int node;
    int component;
    const nlohmann::json* fields;
};

// Call ReadNode for each root, then ReadFields, then TakeNodes. Faults come in two grades: Fail
// ends the reading and the whole tree is refused, while Problem notes a line and goes on without
// the component, field or item in question.
class Reader {
public:
    // Both pointers may be null, in which case the messages are dropped. `scene` decides how
    // reference paths are read.
    Reader(bool scene, std::vector<std::string>* problems, std::string* error)
        : scene_(scene), problems_(problems), error_(error) {}

    // Adds the node and then, recursively, its children. `parent` is an index into nodes_, or -1
    // for a root. After a false return the reader is left half filled, and the callers give it up.
    bool ReadNode(const nlohmann::json& json, int parent, int depth) {
        // A root has depth 0, so depth 200 is still read and 201 is refused.
        if (depth > kMaxDepth) {
            return Fail("the tree is deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        if (!json.is_object()) {
            return Fail("an object of the tree is not a JSON object");
        }
        // The name is the one required member, since reference paths are made of names. The others
        // keep the defaults of TreeNode when absent.
        const nlohmann::json* name = asset_json::Member(json, "name");
        if (!name || !name->is_string()) {
            return Fail("an object of the tree has no \"name\"");
        }
        TreeNode node;
        node.name = name->get<std::string>();
        node.parent = parent;
        // A copy of the name, so the error texts further down still work after the node has been
        // moved into nodes_.
        const std::string where = "'" + node.name + "'";
        if (const nlohmann::json* active = asset_json::Member(json, "active")) {
            if (!active->is_boolean()) {
                return Fail(where + ": \"active\" is true or false");
            }
            node.active = active->get<bool>();
        }
        if (const nlohmann::json* tag = asset_json::Member(json, "tag")) {
            if (!tag->is_string()) {
                return Fail(where + ": \"tag\" is a text");
            }
            node.tag = tag->get<std::string>();
        }
        if (const nlohmann::json* layer = asset_json::Member(json, "layer")) {
            if (!layer->is_number_integer() || *layer < 0 || *layer > 31) {
                return Fail(where + ": \"layer\" is a whole number from 0 to 31");
            }
            node.layer = layer->get<int>();
        }
        if (const nlohmann::json* transform = asset_json::Member(json, "transform")) {
            if (!transform->is_object()) {
                return Fail(where + ": \"transform\" is an object");
            }
            if (const nlohmann::json* position = asset_json::Member(*transform, "position")) {
                const auto v = asset_json::ToVec3(*position);
                if (!v) {
                    return Fail(where + ": the position is [x, y, z]");
                }
                node.position = *v;
            }
            if (const nlohmann::json* rotation = asset_json::Member(*transform, "rotation")) {
                const auto q = asset_json::ToQuat(*rotation);
                if (!q) {
                    return Fail(where + ": the rotation is [x, y, z, w] or Euler angles [x, y, z]");
                }
                node.rotation = *q;
            }
            if (const nlohmann::json* scale = asset_json::Member(*transform, "scale")) {
                const auto v = asset_json::ToVec3(*scale);
                if (!v) {
                    return Fail(where + ": the scale is [x, y, z]");
                }
                node.scale = *v;
            }
        }
        // The place this node will take once it is pushed. It is fixed here because the pending
        // fields and the children both refer to it.
        const int index = static_cast<int>(nodes_.size());
        // Collected locally and joined to pending_ only after the node is stored, so pending_
        // never names a node that is not in nodes_.
        std::vector<PendingFields> fields;
        if (const nlohmann::json* components = asset_json::Member(json, "components")) {
            if (!components->is_array()) {
                return Fail(where + ": \"components\" is a list");
            }
            for (const nlohmann::json& entry : *components) {
                const nlohmann::json* type = asset_json::Member(entry, "type");
                if (!type || !type->is_string()) {
                    return Fail(where + ": every component needs its \"type\"");
                }
                const nlohmann::json* enabled = asset_json::Member(entry, "enabled");
                const nlohmann::json* values = asset_json::Member(entry, "fields");
                // Checked before the type is looked up: a malformed entry refuses the tree even
                // when its type would have been skipped.
                if ((enabled && !enabled->is_boolean()) || (values && !values->is_object())) {
                    return Fail(where +
                                ": a component's \"enabled\" is true or false and its \"fields\" an object");
                }
                const std::string& typeName = type->get_ref<const std::string&>();
                const TypeInfo* info = TypeRegistry::Find(typeName);
                // An unknown type costs only this component. The ones after it move up a place, so
                // positions and reference indices count just the components that were kept.
                if (!info || !info->IsA<Component>() || !info->IsCreatable()) {
                    Problem(where + ": the component type '" + typeName + "' is not a registered component");
                    continue;
                }
                TreeComponent component;
                component.type = info;
                component.enabled = !enabled || enabled->get<bool>();
                if (values) {
                    // The size before the push is the position this component is about to get.
                    fields.push_back({index, static_cast<int>(node.components.size()), values});
                }
                node.components.push_back(std::move(component));
            }
        }
        nodes_.push_back(std::move(node));
        pending_.insert(pending_.end(), fields.begin(), fields.end());
        // The parent's entry in children_ exists already, as it was added before the parent's
        // children were read.
        if (parent >= 0) {
            children_[static_cast<std::size_t>(parent)].push_back(index);
        } else {
            roots_.push_back(index);
        }
        // Keeps children_ parallel to nodes_. It has to come before the recursion, which adds
        // entries for the children and writes into this one.
        children_.emplace_back();
        if (const nlohmann::json* children = asset_json::Member(json, "children")) {
            if (!children->is_array()) {
                return Fail(where + ": \"children\" is a list");
            }
            for (const nlohmann::json& child : *children) {
                // Reading a child may reallocate nodes_ and children_, so the parent is handed
                // down as an index and not as a reference.
                if (!ReadNode(child, index, depth + 1)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Once every node is there, the fields, whose references may point anywhere in the tree.
    void ReadFields() {
        for (const PendingFields& pending : pending_) {
            // Holding references is fine in this pass, because nodes_ and the component lists no
            // longer grow.
            TreeNode& node = nodes_[static_cast<std::size_t>(pending.node)];
            TreeComponent& component = node.components[static_cast<std::size_t>(pending.component)];
            // The prefix of every message about this component; the field's name follows, as in
            // "'Tower', Game.Spawner.speed".
            const std::string where = "'" + node.name + "', " + std::string(component.type->FullName()) + ".";
            ReadFieldsOf(*component.type, *pending.fields, where, component, &component.lists);
        }
    }

    // Empties the reader, so it comes last: paths could no longer be followed afterwards.
    std::vector<TreeNode> TakeNodes() { return std::move(nodes_); }

private:
    // The fields of a component or of a struct item (`lists` null: no struct lists in there).
    template <class Target>
    void ReadFieldsOf(const TypeInfo& type, const nlohmann::json& values, const std::string& where,
                      Target& out, std::vector<TreeStructList>* lists) {
        // Works for a TreeComponent and a TreeStructItem alike, since both have values, references
        // and assets. Fields that the JSON does not mention get no entry, so the built component
        // keeps what its constructor gave them.
        const std::vector<TypeInfo::FieldOf>& fields = type.AllFields();
        for (const auto& [name, value] : values.items()) {
            const std::string at = where + name;
            const TypeInfo::FieldOf* field = TypeInfo::FindIn(fields, name);
            if (!field) {
                Problem(at + ": the type has no such field");
                continue;
            }
            switch (field->field->Kind()) {
                case FieldKind::Value:
                    // Stored as raw JSON, without a check that it suits the field. That shows when
                    // it is set, in SetFields or CheckFieldValues.
                    out.values[name] = value;
                    break;
                case FieldKind::Reference:
                case FieldKind::ReferenceList:
                    ReadReferenceField(*field->field, name, value, at, out.references);
                    break;
                case FieldKind::Asset:
                    ReadAssetField(name, value, at, out.assets);
                    break;
                case FieldKind::StructList:
                    // Items are read with `lists` null, which limits struct lists to one level.
                    if (!lists) {
                        Problem(at + ": a struct list inside a struct list is not read");
                    } else {
                        ReadStructList(*field->field, name, value, at, *lists);
                    }
                    break;
            }
        }
    }

    void ReadReferenceField(const FieldInfo& field, const std::string& name, const nlohmann::json& value,
                            const std::string& where, std::vector<TreeReferenceField>& out) {
        const FieldInfo::References& access = *field.ReferenceAccess();
        TreeReferenceField references{name, {}};
        bool ok = true;
        if (field.Kind() == FieldKind::Reference) {
            // Null is recorded as a reference without targets, so building clears the field. A
            // reference that cannot be read is not recorded at all, and the field keeps its
            // default.
            if (!value.is_null()) {
                ok = ReadReference(value, access.target, where, references.targets);
            }
        } else if (value.is_array()) {
            for (const nlohmann::json& item : value) {
                if (item.is_null()) {
                    // A null or unreadable item still takes its place as an empty target, so the
                    // others keep their positions: [A, unknown, B] gives three targets with the
                    // middle one empty.
                    references.targets.emplace_back();
                } else if (!ReadReference(item, access.target, where, references.targets)) {
                    references.targets.emplace_back();
                }
            }
        } else if (!value.is_null()) {
            // Null in place of the array is accepted as an empty list; other kinds of value are a
            // problem and leave the field alone.
            Problem(where + ": a list of references is a JSON array");
            ok = false;
        }
        if (ok) {
            out.push_back(std::move(references));
        }
    }

    void ReadAssetField(const std::string& name, const nlohmann::json& value, const std::string& where,
                        std::vector<TreeAssetField>& out) {
        // With neither a reference nor a live asset the entry means an empty field, which is what
        // null asks for.
        TreeAssetField asset{name, std::nullopt, nullptr};
        if (!value.is_null()) {
            // Only the reference is parsed here. The asset itself is looked up when the tree is
            // built, so a missing one is not noticed while reading.
            asset.reference = AssetReference::FromJson(value);
            if (!asset.reference) {
                Problem(where +
                        ": an asset is {\"$resource\": path} or {\"$asset\": path}, with an optional "
                        "\"sprite\" name");
                return;
            }
        }
        out.push_back(std::move(asset));
    }

    void ReadStructList(const FieldInfo& field, const std::string& name, const nlohmann::json& value,
                        const std::string& where, std::vector<TreeStructList>& out) {
        // The element type's own field list is needed to sort the members of an item into values,
        // references and assets.
        const TypeInfo* element = TypeRegistry::Find(field.StructAccess()->element);
        if (!element) {
            Problem(where + ": the structure " + TypeRegistry::FullNameOf(field.StructAccess()->element) +
                    " of the list is not registered");
            return;
        }
        if (!value.is_null() && !value.is_array()) {
            Problem(where + ": a struct list is a JSON array of objects");
            return;
        }
        // Null ends up as a list without items, and building then empties the field.
        TreeStructList list{name, {}};
        if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string at = where + "[" + std::to_string(i) + "]";
                TreeStructItem item;
                // A bad item is reported but still added with nothing set, so the items after it
                // keep the index they have in the JSON.
                if (!value[i].is_object()) {
                    Problem(at + ": an item of a struct list is a JSON object");
                } else {
                    // Messages from inside an item name its position, for example "'Tower',
                    // Game.Spawner.waves[1].count".
                    ReadFieldsOf(*element, value[i], at + ".", item, nullptr);
                }
                list.items.push_back(std::move(item));
            }
        }
        out.push_back(std::move(list));
    }

    // Returns false in every case, so that a caller can write `return Fail(...)`.
    bool Fail(std::string why) {
        if (error_) {
            *error_ = std::move(why);
        }
        return false;
    }

    void Problem(std::string what) {
        if (problems_) {
            problems_->push_back(std::move(what));
        }
    }

    // Names need not be unique among siblings: the first match in tree order is taken. -1 when
    // there is none.
    int ChildNamed(const std::vector<int>& among, std::string_view name) const {
        for (const int candidate : among) {
            if (nodes_[static_cast<std::size_t>(candidate)].name == name) {
                return candidate;
            }
        }
        return -1;
    }

    // A template's paths start below its root ("" is the root); a scene's start with a root's name.
    int FollowPath(std::string_view path) const {
        if (roots_.empty()) {
            return -1;
        }
        // In a scene `at` stays -1 for the first part, which makes the loop look among the roots;
        // a template starts at its single root instead.
        int at = -1;
        if (!scene_) {
            at = roots_.front();
            if (path.empty() || path == ".") {
                return at;
            }
        }
        // Takes one part per round. "Body/Arm" in a template looks for "Body" under the root, cuts
        // off five characters, and then looks for "Arm" under the node found. With no slash left,
        // substr takes the whole rest and the result is returned.
        while (true) {
            const std::size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            at = ChildNamed(at < 0 ? roots_ : children_[static_cast<std::size_t>(at)], part);
            // A part that is not found ends the search at once, so `at` can be negative at the top
            // of the loop only in the first round.
            if (at < 0 || slash == std::string_view::npos) {
                return at;
            }
            path.remove_prefix(slash + 1);
        }
    }

    bool ReadReference(const nlohmann::json& value, std::type_index target, const std::string& where,
                       std::vector<TreeReference>& out) {
        // Appends to `out` only on success. The list case in ReadReferenceField relies on this
        // when it adds an empty target for a failed item.
        const nlohmann::json* path = asset_json::Member(value, kRefKey);
        const nlohmann::json* index = asset_json::Member(value, "index");
        if (!path || !path->is_string() || (index && (!index->is_number_integer() || *index < 0))) {
            Problem(where + ": a reference is {\"$ref\": path} with an optional \"index\" of 0 or more");
            return false;
        }
        const std::string& text = path->get_ref<const std::string&>();
        const int node = FollowPath(text);
        if (node < 0) {
            Problem(where + ": the path '" + text + "' leads to no object of the " +
                    (scene_ ? "scene" : "template"));
            return false;
        }
        TreeReference reference;
        reference.node = node;
        // A field for an object or a Transform needs no search, since a node has exactly one of
        // each; an "index" is checked for its form but makes no difference.
        if (target == typeid(SceneObject)) {
            reference.component = TreeReference::kObject;
        } else if (target == typeid(Transform)) {
            reference.component = 0;
        } else {
            // The index counts only components that fit the field. With components Collider,
            // Script, Collider and a Collider field, index 1 passes the first, skips the script,
            // and stops at position 2, which is stored as component 3.
            const int wanted = index ? index->get<int>() : 0;
            int seen = 0;
            const auto& components = nodes_[static_cast<std::size_t>(node)].components;
            for (std::size_t i = 0; i < components.size(); ++i) {
                // The order of the two tests matters: `seen` may go up only for a component that
                // fits.
                if (components[i].type->IsA(target) && seen++ == wanted) {
                    reference.component = static_cast<int>(i) + 1;
                    break;
                }
            }
            // Still kObject means that the loop found nothing, since a hit stores 1 or more.
            if (reference.component == TreeReference::kObject) {
                Problem(where + ": '" + text + "' has no component " + TypeRegistry::FullNameOf(target) +
                        (wanted > 0 ? " of index " + std::to_string(wanted) : ""));
                return false;
            }
        }
        out.push_back(reference);
        return true;
    }

    bool scene_;
    // Neither this nor error_ is owned; both belong to the caller and may be null.
    std::vector<std::string>* problems_;
    std::string* error_;
    std::vector<TreeNode> nodes_;
    // For each node the indices of its children, in file order.
    std::vector<std::vector<int>> children_;
    std::vector<int> roots_;
    std::vector<PendingFields> pending_;
};

// Keeps a reference to the nodes instead of a copy, so a writer must not outlive the tree it was
// made from.
class Writer {
public:
    Writer(const std::vector<TreeNode>& nodes, bool scene)
        : nodes_(nodes), scene_(scene), children_(nodes.size()) {
        // Nodes know only their parent, so the child lists are gathered here. Going through the
        // nodes in order keeps siblings in their order.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].parent >= 0) {
                children_[static_cast<std::size_t>(nodes[i].parent)].push_back(static_cast<int>(i));
            }
        }
    }

    nlohmann::json Node(int index, int depth) const {
        const TreeNode& node = nodes_[static_cast<std::size_t>(index)];
        nlohmann::json out{
            {"name", node.name}, {"active", node.active}, {"tag", node.tag}, {"layer", node.layer}};
        out["transform"] = {{"position", asset_json::FromVec3(node.position)},
                            {"rotation", asset_json::FromQuat(node.rotation)},
                            {"scale", asset_json::FromVec3(node.scale)}};
        if (!node.components.empty()) {
            nlohmann::json components = nlohmann::json::array();
            for (const TreeComponent& component : node.components) {
                nlohmann::json fields = Fields(*component.type, component);
                const std::vector<TypeInfo::FieldOf>& described = component.type->AllFields();
                // Struct lists are handled here and not in Fields, because Fields also serves the
                // items, which have no lists of their own.
                for (const TreeStructList& list : component.lists) {
                    const TypeInfo::FieldOf* field = TypeInfo::FindIn(described, list.name);
                    const TypeInfo* element = field && field->field->StructAccess()
                                                  ? TypeRegistry::Find(field->field->StructAccess()->element)
                                                  : nullptr;
                    // A list whose field or element type is no longer described is left out, as
                    // there is nothing to interpret its items with.
                    if (!element) {
                        continue;
                    }
                    nlohmann::json items = nlohmann::json::array();
                    for (const TreeStructItem& item : list.items) {
                        items.push_back(Fields(*element, item));
                    }
                    fields[list.name] = std::move(items);
                }
                nlohmann::json entry{{"type", component.type->FullName()}, {"fields", std::move(fields)}};
                // Written only when false; the reader takes a component without "enabled" as
                // enabled.
                if (!component.enabled) {
                    entry["enabled"] = false;
                }
                components.push_back(std::move(entry));
            }
            out["components"] = std::move(components);
        }
        // The same limit as in the reader: a node at depth 200 is written without its children, so
        // the result can be read again.
        if (depth < kMaxDepth && !children_[static_cast<std::size_t>(index)].empty()) {
            nlohmann::json children = nlohmann::json::array();
            for (const int child : children_[static_cast<std::size_t>(index)]) {
                children.push_back(Node(child, depth + 1));
            }
            out["children"] = std::move(children);
        }
        return out;
    }

private:
    // The values, references and assets of a component or a struct item. A copied live asset has
    // no name to write, so it is written as null.
    template <class Source>
    nlohmann::json Fields(const TypeInfo& type, const Source& source) const {
        // Begins with a copy of the plain values; references and assets then join them under their
        // field names, which is the flat form ReadFieldsOf takes apart again.
        nlohmann::json fields = source.values;
        const std::vector<TypeInfo::FieldOf>& described = type.AllFields();
        for (const TreeReferenceField& references : source.references) {
            const TypeInfo::FieldOf* field = TypeInfo::FindIn(described, references.name);
            if (!field || !field->field->ReferenceAccess()) {
                continue;
            }
            const std::type_index target = field->field->ReferenceAccess()->target;
            // A single reference is written as one object or null, a list as an array in which an
            // empty or outside target is null and so keeps its place.
            if (field->field->Kind() == FieldKind::Reference) {
                fields[references.name] = references.targets.empty()
                                              ? nlohmann::json()
                                              : Reference(references.targets.front(), target);
            } else {
                nlohmann::json list = nlohmann::json::array();
                for (const TreeReference& reference : references.targets) {
                    list.push_back(Reference(reference, target));
                }
                fields[references.name] = std::move(list);
            }
        }
        for (const TreeAssetField& asset : source.assets) {
            fields[asset.name] = asset.reference ? asset.reference->ToJson() : nlohmann::json();
        }
        return fields;
    }

    std::string PathOf(int index) const {
        std::string path;
        for (int at = index; at >= 0; at = nodes_[static_cast<std::size_t>(at)].parent) {
            const TreeNode& node = nodes_[static_cast<std::size_t>(at)];
            // A template's paths leave out the root's name. For Arm under Body under the root
            // Tower the result is "Body/Arm" in a template and "Tower/Body/Arm" in a scene; the
            // template's root itself gets "".
            if (node.parent < 0 && !scene_) {
                break;
            }
            path = path.empty() ? node.name : node.name + "/" + path;
        }
        return path;
    }

    // The index counts the components before the target that fit the field, as the reader does.
    nlohmann::json Reference(const TreeReference& target, std::type_index fieldTarget) const {
        // A target outside the tree has no path that a reader could follow, so it is written as
        // null.
        if (!target.IsInside()) {
            return nullptr;
        }
        nlohmann::json out{{kRefKey, PathOf(target.node)}};
        // For the object itself and for its Transform the type of the field already says what is
        // meant, so the path is enough.
        if (target.component > 0) {
            const auto& components = nodes_[static_cast<std::size_t>(target.node)].components;
            int index = 0;
            // Component 3 is components[2], so positions 0 and 1 are looked at. For Collider,
            // Script, Collider and a Collider field one of them fits, which gives index 1.
            for (int i = 0; i + 1 < target.component; ++i) {
                if (components[static_cast<std::size_t>(i)].type->IsA(fieldTarget)) {
                    ++index;
                }
            }
            // Zero is what the reader assumes without an "index", so it is left out.
            if (index > 0) {
                out["index"] = index;
            }
        }
        return out;
    }

    const std::vector<TreeNode>& nodes_;
    bool scene_;
    std::vector<std::vector<int>> children_;
};

}  // namespace

// Problems do not stop the reading: a tree is returned together with whatever lines were noted.
// Only a failure in the structure gives nullopt, with the reason in `error`.
std::optional<ObjectTree> ObjectTree::FromTemplateJson(const nlohmann::json& root,
                                                       std::vector<std::string>* problems,
                                                       std::string* error) {
    Reader reader(false, problems, error);
    if (!reader.ReadNode(root, -1, 0)) {
        return std::nullopt;
    }
    reader.ReadFields();
    ObjectTree tree;
    tree.nodes_ = reader.TakeNodes();
    return tree;
}

std::optional<ObjectTree> ObjectTree::FromSceneJson(const nlohmann::json& scene,
                                                    std::vector<std::string>* problems, std::string* error) {
    const nlohmann::json* roots = asset_json::Member(scene, "roots");
    if (!roots || !roots->is_array()) {
        if (error) {
            *error = "a scene is {\"roots\": [object, ...]}";
        }
        return std::nullopt;
    }
    // One reader takes all the roots, and the fields wait until the last root is in, so a
    // reference may lead from one root's tree into another's.
    Reader reader(true, problems, error);
    for (const nlohmann::json& root : *roots) {
        if (!reader.ReadNode(root, -1, 0)) {
            return std::nullopt;
        }
    }
    reader.ReadFields();
    ObjectTree tree;
    tree.nodes_ = reader.TakeNodes();
    // Remembered for the message in SetFields, which speaks of a scene object or of a template.
    tree.scene_ = true;
    return tree;
}

// Starts at node 0, which is a root because parents come first. An empty tree gives null.
nlohmann::json ObjectTree::ToTemplateJson() const {
    if (nodes_.empty()) {
        return nullptr;
    }
    return Writer(nodes_, false).Node(0, 0);
}

nlohmann::json ObjectTree::ToSceneJson() const {
    // A single writer serves the whole scene, so paths can cross from one root to another; each
    // root starts again at depth 0.
    const Writer writer(nodes_, true);
    nlohmann::json roots = nlohmann::json::array();
    for (const int root : Roots()) {
        roots.push_back(writer.Node(root, 0));
    }
    return {{"roots", std::move(roots)}};
}

std::vector<int> ObjectTree::Roots() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].parent < 0) {
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

ObjectTree ObjectTree::Capture(const SceneObject& root) {
    // A reference as found on the live component, put aside until every node has its number.
    // `component` counts from 1 here, like TreeReference::component. `list` stays -1 for a field
    // of the component itself.
    struct RawReferences {
        int node;
        int component;
        std::string name;
        bool toObject;
        std::vector<Handle> handles;
        // In a struct list: the list's place among the component's lists, and the item.
        int list = -1;
        std::size_t item = 0;
    };
    ObjectTree tree;
    // From a live object's handle to its node in the copy. The map below does the same for
    // components and gives the node and the component number.
    std::unordered_map<std::uint64_t, int> objectNodes;
    std::unordered_map<std::uint64_t, std::pair<int, int>> componentPlaces;
    std::vector<RawReferences> raw;

    // An explicit stack takes the place of recursion, so a deep hierarchy does not use up the call
    // stack. The captured object gets parent -1 even when it has a parent in the world.
    std::vector<std::pair<const SceneObject*, int>> stack{{&root, -1}};
    while (!stack.empty()) {
        // A copy, not a reference, because the entry is popped straight away.
        const auto [object, parent] = stack.back();
        stack.pop_back();
        const int index = static_cast<int>(tree.nodes_.size());
        TreeNode node;
        node.name = object->Name();
        node.active = object->ActiveSelf();
        node.tag = object->Tag();
        node.layer = object->Layer();
        node.parent = parent;
        const Transform* transform = object->GetTransform();
        // Local values throughout, so the captured root keeps its placement relative to the parent
        // it had.
        node.position = transform->LocalPosition();
        node.rotation = transform->LocalRotation();
        node.scale = transform->LocalScale();
        objectNodes[Key(detail::HandleOf(object))] = index;
        componentPlaces[Key(detail::HandleOf(transform))] = {index, 0};
        // Starts at 1 because the Transform was just recorded as number 0 and its data sits in the
        // node itself.
        for (int k = 1; k < object->ComponentCount(); ++k) {
            Component* component = object->GetComponentAt(k);
            if (!component || component->IsDestroyed()) {
                continue;
            }
            // typeid of the dereferenced pointer gives the component's actual class, not
            // Component.
            const TypeInfo* type = TypeRegistry::Find(typeid(*component));
            if (!type || !type->IsA<Component>() || !type->IsCreatable()) {
                Log::Warning("Instantiate: the component " + TypeRegistry::FullNameOf(typeid(*component)) +
                             " of '" + object->Name() +
                             "' is not registered as a component; the copy goes without it");
                continue;
            }
            TreeComponent copy;
            copy.type = type;
            copy.enabled = component->Enabled();
            // Counted from the components kept so far and not from k: when the component at k = 1
            // is skipped, the one at k = 2 gets place 1. Building numbers them the same way.
            const int place = static_cast<int>(node.components.size()) + 1;
            componentPlaces[Key(detail::HandleOf(component))] = {index, place};
            // The address of the complete object. ViewAs starts from it to reach the base class
            // that declares a field, which need not lie at the same address.
            void* most = dynamic_cast<void*>(component);
            for (const TypeInfo::FieldOf& field : type->AllFields()) {
                void* owner = type->ViewAs(most, field.owner->CppType());
                if (!owner) {
                    continue;
                }
                const std::string name(field.field->Name());
                switch (field.field->Kind()) {
                    case FieldKind::Value:
                        copy.values[name] = field.field->Get(owner);
                        break;
                    case FieldKind::Reference:
                    case FieldKind::ReferenceList: {
                        const FieldInfo::References& access = *field.field->ReferenceAccess();
                        // Handles, not targets, because the object referred to may not have been
                        // visited yet.
                        raw.push_back(
                            {index, place, name, access.target == typeid(SceneObject), access.get(owner)});
                        break;
                    }
                    case FieldKind::Asset:
                        // The live asset is kept as a shared pointer without a reference, so
                        // building a copy needs no lookup.
                        copy.assets.push_back({name, std::nullopt, field.field->AssetAccess()->get(owner)});
                        break;
                    case FieldKind::StructList: {
                        const FieldInfo::Structs& access = *field.field->StructAccess();
                        const TypeInfo* element = TypeRegistry::Find(access.element);
                        if (!element) {
                            break;
                        }
                        // The list's index in copy.lists, taken before the push. References inside
                        // the items use it to find their way back after the walk.
                        const int list = static_cast<int>(copy.lists.size());
                        TreeStructList items{name, {}};
                        for (std::size_t i = 0; i < access.size(owner); ++i) {
                            const void* at = access.atConst(owner, i);
                            TreeStructItem item;
                            for (const TypeInfo::FieldOf& member : element->AllFields()) {
                                const void* part =
                                    element->ViewAs(const_cast<void*>(at), member.owner->CppType());
                                const std::string memberName(member.field->Name());
                                if (!part) {
                                    continue;
                                }
                                // Values, references and assets are copied; a struct list inside
                                // an item matches none of these branches and is left out, as in
                                // the reader.
                                if (member.field->Kind() == FieldKind::Value) {
                                    item.values[memberName] = member.field->Get(part);
                                } else if (const auto* refs = member.field->ReferenceAccess()) {
                                    raw.push_back({index, place, memberName,
                                                   refs->target == typeid(SceneObject), refs->get(part), list,
                                                   i});
                                } else if (const auto* assets = member.field->AssetAccess()) {
                                    item.assets.push_back({memberName, std::nullopt, assets->get(part)});
                                }
                            }
                            items.items.push_back(std::move(item));
                        }
                        copy.lists.push_back(std::move(items));
                        break;
                    }
                }
            }
            node.components.push_back(std::move(copy));
        }
        tree.nodes_.push_back(std::move(node));
        // Pushed from last to first, so that the first child is popped next. Children A, B, C are
        // visited in that order, and whatever is below A comes before B.
        for (int c = transform->ChildCount() - 1; c >= 0; --c) {
            stack.emplace_back(transform->GetChild(c)->GetObject(), index);
        }
    }

    // With both maps complete, each handle is either translated into a place in the copy or kept
    // as it is. A copy therefore refers to its own parts where the original did, and to the same
    // outside objects as the original.
    for (RawReferences& references : raw) {
        TreeReferenceField field{references.name, {}};
        for (const Handle handle : references.handles) {
            TreeReference target;
            // The type of the field decides which map is asked, and a hit for an object leaves
            // `component` at kObject.
            if (references.toObject) {
                if (const auto it = objectNodes.find(Key(handle)); it != objectNodes.end()) {
                    target.node = it->second;
                } else {
                    target.outside = handle;
                }
            } else if (const auto it = componentPlaces.find(Key(handle)); it != componentPlaces.end()) {
                target.node = it->second.first;
                target.component = it->second.second;
            } else {
                target.outside = handle;
            }
            field.targets.push_back(target);
        }
        // Back from the number counted from 1 to the position in the vector.
        TreeComponent& component = tree.nodes_[static_cast<std::size_t>(references.node)]
                                       .components[static_cast<std::size_t>(references.component - 1)];
        if (references.list < 0) {
            component.references.push_back(std::move(field));
        } else {
            component.lists[static_cast<std::size_t>(references.list)]
                .items[references.item]
                .references.push_back(std::move(field));
        }
    }
    return tree;
}

std::vector<SceneObject*> ObjectTree::Build(Transform* parent) const {
    return BuildPlaced(parent, nullptr, nullptr);
}

// Only roots take the world position and rotation; the nodes below them follow with their local
// values.
std::vector<SceneObject*> ObjectTree::Build(Transform* parent, Vec3 worldPosition, Quat worldRotation) const {
    return BuildPlaced(parent, &worldPosition, &worldRotation);
}

std::vector<SceneObject*> ObjectTree::BuildPlaced(Transform* parent, const Vec3* worldPosition,
                                                  const Quat* worldRotation) const {
    if (nodes_.empty()) {
        return {};
    }
    if (parent && parent->GetObject()->IsDestroyed()) {
        Log::Error("Instantiate: the parent '" + parent->Name() + "' is destroyed");
        return {};
    }
    World& world = World::Get();
    // From here on each way out has to pass EndBuild, including the early return below.
    world.BeginBuild();
    // Nothing of the game runs until EndBuild (components wake then), so the pointers stay good.
    std::vector<SceneObject*> objects(nodes_.size(), nullptr);
    // Numbered like TreeReference::component: entry 0 is the Transform and entry k belongs to
    // components[k - 1].
    std::vector<std::vector<Component*>> components(nodes_.size());
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const TreeNode& node = nodes_[i];
        // The parent's object exists already, as its node comes earlier in the list.
        Transform* under =
            node.parent < 0 ? parent : objects[static_cast<std::size_t>(node.parent)]->GetTransform();
        SceneObject* object = SceneObject::Create(node.name, under);
        if (!object) {
            world.EndBuild();
            return roots;
        }
        objects[i] = object;
        if (node.parent < 0) {
            roots.push_back(object);
        }
        object->SetTag(node.tag);
        object->SetLayer(node.layer);
        object->SetActive(node.active);
        Transform* transform = object->GetTransform();
        transform->SetLocalPosition(node.position);
        transform->SetLocalRotation(node.rotation);
        transform->SetLocalScale(node.scale);
        // Comes after the local values and overrides the position and rotation among them; the
        // scale stays local. The two pointers are either both set or both null.
        if (node.parent < 0 && worldPosition) {
            transform->SetPosition(*worldPosition);
            transform->SetRotation(*worldRotation);
        }
        components[i].push_back(transform);
        for (const TreeComponent& component : node.components) {
            Component* added = object->AddComponent(component.type->Create<Component>());
            // Done before EndBuild, so the component is already disabled by the time components
            // wake.
            if (added && !component.enabled) {
                added->SetEnabled(false);
            }
            // A null is stored as well. Leaving it out would shift the numbers of the components
            // after it, and references would reach the wrong ones.
            components[i].push_back(added);
        }
    }
    // Turns a place in the tree into the handle of the object just built there. An outside target
    // passes through unchanged, and a component that could not be added gives an empty handle.
    const auto handleOf = [&](const TreeReference& target) {
        if (!target.IsInside()) {
            return target.outside;
        }
        if (target.component == TreeReference::kObject) {
            return detail::HandleOf(objects[static_cast<std::size_t>(target.node)]);
        }
        const Component* to =
            components[static_cast<std::size_t>(target.node)][static_cast<std::size_t>(target.component)];
        return to ? detail::HandleOf(to) : Handle{};
    };
    // A second pass, since a reference may lead to a node that is built later than its owner.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const TreeNode& node = nodes_[i];
        for (std::size_t j = 0; j < node.components.size(); ++j) {
            Component* component = components[i][j + 1];
            if (!component) {
                continue;
            }
            const TreeComponent& data = node.components[j];
            // A function rather than a string, so the text is put together only when there is
            // something to report.
            const auto where = [&node, &data] {
                return "'" + node.name + "', " + std::string(data.type->FullName()) + ".";
            };
            void* most = dynamic_cast<void*>(component);
            const std::vector<TypeInfo::FieldOf>& fields = data.type->AllFields();
            SetFields(*data.type, fields, most, data, where, i, handleOf);
            for (const TreeStructList& list : data.lists) {
                const TypeInfo::FieldOf* field = TypeInfo::FindIn(fields, list.name);
                void* owner = field ? data.type->ViewAs(most, field->owner->CppType()) : nullptr;
                const FieldInfo::Structs* access = field ? field->field->StructAccess() : nullptr;
                const TypeInfo* element = access ? TypeRegistry::Find(access->element) : nullptr;
                if (!owner || !element) {
                    continue;
                }
                // Emptied first so that every item is newly made. If a constructor filled the list
                // with three items and the tree has two, resizing straight to 2 would keep two
                // with the constructor's values.
                access->resize(owner, 0);
                access->resize(owner, list.items.size());
                const std::vector<TypeInfo::FieldOf>& elementFields = element->AllFields();
                for (std::size_t k = 0; k < list.items.size(); ++k) {
                    const auto itemWhere = [&where, &list, k] {
                        return where() + list.name + "[" + std::to_string(k) + "].";
                    };
                    // The list's storage is not resized again until its items are filled, so the
                    // address from at() holds for the call.
                    SetFields(*element, elementFields, access->at(owner, k), list.items[k], itemWhere, i,
                              handleOf);
                }
            }
        }
    }
    // Taken while the pointers are still good. After EndBuild a root may be gone, and a handle can
    // be asked about that where a pointer cannot.
    std::vector<Handle> rootHandles;
    rootHandles.reserve(roots.size());
    for (const SceneObject* root : roots) {
        rootHandles.push_back(detail::HandleOf(root));
    }
    world.EndBuild();
    // A component may destroy its object at once as it wakes.
    roots.clear();
    for (const Handle handle : rootHandles) {
        if (SceneObject* root = world.ResolveObject(handle)) {
            roots.push_back(root);
        }
    }
    return roots;
}

// Fills one component or one struct item at `most`, in the order values, references, assets.
// Fields that `data` does not name are not touched. `node` serves only to name the root in an
// error line.
template <class Fields, class Source, class Where, class HandleOf>
void ObjectTree::SetFields(const TypeInfo& type, const Fields& fields, void* most, const Source& data,
                           const Where& where, std::size_t node, const HandleOf& handleOf) const {
    for (const auto& [name, value] : data.values.items()) {
        const TypeInfo::FieldOf* field = TypeInfo::FindIn(fields, name);
        void* owner = field ? type.ViewAs(most, field->owner->CppType()) : nullptr;
        // An unknown field and a value that does not suit it end in the same warning, and the
        // remaining fields are still set.
        if (!owner || !field->field->Set(owner, value)) {
            Log::Warning("Instantiate: " + where() + name + " does not take " + value.dump());
        }
    }
    for (const TreeReferenceField& references : data.references) {
        const TypeInfo::FieldOf* field = TypeInfo::FindIn(fields, references.name);
        void* owner = field ? type.ViewAs(most, field->owner->CppType()) : nullptr;
        const FieldInfo::References* access = field ? field->field->ReferenceAccess() : nullptr;
        if (!owner || !access) {
            continue;
        }
        std::vector<Handle> handles;
        handles.reserve(references.targets.size());
        // Empty targets are passed on as empty handles, so a list keeps its length and order.
        for (const TreeReference& target : references.targets) {
            handles.push_back(handleOf(target));
        }
        access->set(owner, handles);
    }
    for (const TreeAssetField& asset : data.assets) {
        const TypeInfo::FieldOf* field = TypeInfo::FindIn(fields, asset.name);
        void* owner = field ? type.ViewAs(most, field->owner->CppType()) : nullptr;
        const FieldInfo::Assets* access = field ? field->field->AssetAccess() : nullptr;
        if (!owner || !access) {
            continue;
        }
        // A tree read from JSON has references and a captured one has live assets; where there is
        // a reference, it decides.
        std::shared_ptr<Asset> value = asset.live;
        if (asset.reference) {
            value = asset.reference->Resolve(access->kind);
        }
        // A null value is reported only when a reference should have led to an asset. An entry
        // without reference and live asset just clears the field, with no error unless the setter
        // refuses the null.
        if (!access->set(owner, value) || (asset.reference && !value)) {
            access->set(owner, nullptr);
            Log::Error("Instantiate: " + std::string(scene_ ? "the scene object '" : "the template '") +
                       RootNameOf(node) + "', " + where() + asset.name + ": no " +
                       std::string(ToString(access->kind)) + " at " +
                       (asset.reference ? asset.reference->Describe() : std::string("the copied asset")) +
                       "; the field stays empty");
        }
    }
}

// Climbs the parent links; a root gives its own name. The reference stays valid as long as the
// tree's nodes do.
const std::string& ObjectTree::RootNameOf(std::size_t node) const {
    std::size_t at = node;
    while (nodes_[at].parent >= 0) {
        at = static_cast<std::size_t>(nodes_[at].parent);
    }
    return nodes_[at].name;
}

// Names what the tree would look up when built, without resolving it. Assets captured live have no
// reference and do not appear.
std::vector<ObjectTree::AssetUse> ObjectTree::AssetReferences() const {
    std::vector<AssetUse> out;
    const auto collect = [&out](const std::vector<TreeAssetField>& assets, const std::string& where) {
        for (const TreeAssetField& asset : assets) {
            if (asset.reference) {
                out.push_back({where + asset.name, *asset.reference});
            }
        }
    };
    for (const TreeNode& node : nodes_) {
        for (const TreeComponent& data : node.components) {
            const std::string where = "'" + node.name + "', " + std::string(data.type->FullName()) + ".";
            collect(data.assets, where);
            for (const TreeStructList& list : data.lists) {
                for (std::size_t k = 0; k < list.items.size(); ++k) {
                    collect(list.items[k].assets, where + list.name + "[" + std::to_string(k) + "].");
                }
            }
        }
    }
    return out;
}

// Tries the stored values on throwaway components, so faults show without building the tree.
// References and assets are not covered. The messages have the form of the warnings in SetFields,
// for instance "'Tower', Game.Spawner.speed does not take \"fast\"".
std::vector<std::string> ObjectTree::CheckFieldValues() const {
    std::vector<std::string> problems;
    const auto check = [&problems](const TypeInfo& type, void* most, const nlohmann::json& values,
                                   const std::string& where) {
        const std::vector<TypeInfo::FieldOf>& fields = type.AllFields();
        for (const auto& [name, value] : values.items()) {
            const TypeInfo::FieldOf* field = TypeInfo::FindIn(fields, name);
            void* owner = field ? type.ViewAs(most, field->owner->CppType()) : nullptr;
            if (!owner || !field->field->Set(owner, value)) {
                problems.push_back(where + name + " does not take " + value.dump());
            }
        }
    };
    for (const TreeNode& node : nodes_) {
        for (const TreeComponent& data : node.components) {
            if (data.values.empty() && data.lists.empty()) {
                continue;
            }
            // Belongs to no object and is destroyed at the end of this round, together with the
            // values set on it.
            const std::unique_ptr<Component> scratch = data.type->Create<Component>();
            if (!scratch) {
                continue;
            }
            const std::string where = "'" + node.name + "', " + std::string(data.type->FullName()) + ".";
            check(*data.type, dynamic_cast<void*>(scratch.get()), data.values, where);
            const std::vector<TypeInfo::FieldOf>& fields = data.type->AllFields();
            for (const TreeStructList& list : data.lists) {
                const TypeInfo::FieldOf* field = TypeInfo::FindIn(fields, list.name);
                const FieldInfo::Structs* access = field ? field->field->StructAccess() : nullptr;
                const TypeInfo* element = access ? TypeRegistry::Find(access->element) : nullptr;
                void* owner =
                    field ? data.type->ViewAs(dynamic_cast<void*>(scratch.get()), field->owner->CppType())
                          : nullptr;
                if (!element || !owner) {
                    continue;
                }
                // The items must exist before values can be tried on them, because at() hands out
                // the address of an element in the scratch component.
                access->resize(owner, list.items.size());
                for (std::size_t k = 0; k < list.items.size(); ++k) {
                    check(*element, access->at(owner, k), list.items[k].values,
                          where + list.name + "[" + std::to_string(k) + "].");
                }
            }
        }
    }
    return problems;
}

}  // namespace engine
