/*
 * Lists loaded objects for inspection by walking the scenes and then asking registered callbacks
 * for more. Each full listing visits the loaded scenes, then the persistent one, depth first from
 * their roots, and lets each source append to the same vector. The filtered listing is built from
 * the full one. Sources live in one process-wide state, keyed by the id given at registration,
 * until they are removed or a reset clears them.
 */
#include "engine/RuntimeObjects.h"

#include <typeindex>
#include <utility>

#include "engine/Component.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {

namespace {

struct State {
    int nextId = 0;
    std::vector<std::pair<int, RuntimeObjects::Source>> sources;
};

State& S() {
    static State state;
    return state;
}

// A component type that the registry does not know is listed under the plain name "Component".
std::string TypeName(const Component& component) {
    const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(component)));
    return info != nullptr ? std::string(info->Name()) : std::string("Component");
}

// Parents come before children: root A with child B gives A, A's components, B, then B's
// components.
void AddTree(const SceneObject& object, std::vector<LoadedObject>& out) {
    // An estimate: the object's own record and its name.
    out.push_back({object.Name(), "GameObject", ObjectKind::SceneObject,
                   static_cast<std::int64_t>(sizeof(SceneObject) + object.Name().capacity())});
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const Component* c = object.GetComponentAt(i);
        if (c != nullptr) {
            out.push_back(
                {object.Name(), TypeName(*c), ObjectKind::Component, static_cast<std::int64_t>(sizeof(*c))});
        }
    }
    const Transform* t = object.GetTransform();
    for (int i = 0; t != nullptr && i < t->ChildCount(); ++i) {
        AddTree(*t->GetChild(i)->GetObject(), out);
    }
}

}  // namespace

std::vector<LoadedObject> RuntimeObjects::All() {
    std::vector<LoadedObject> out;
    World& world = World::Get();
    std::vector<Scene*> scenes = world.LoadedScenes();
    scenes.push_back(&world.PersistentScene());
    for (const Scene* scene : scenes) {
        for (const SceneObject* root : scene->RootObjects()) {
            AddTree(*root, out);
        }
    }
    // A source may add or remove sources; walk a copy.
    const auto sources = S().sources;
    // A source removed during this walk is still called once more, and one added is first called
    // by the next listing.
    for (const auto& [id, source] : sources) {
        source(out);
    }
    return out;
}

// Costs as much as All(), since each source runs whatever kind is asked for.
std::vector<LoadedObject> RuntimeObjects::OfKind(ObjectKind kind) {
    std::vector<LoadedObject> all = All();
    std::vector<LoadedObject> out;
    for (LoadedObject& o : all) {
        if (o.kind == kind) {
            out.push_back(std::move(o));
        }
    }
    return out;
}

// Ids start at 1, and again at 1 after Reset().
int RuntimeObjects::AddSource(Source source) {
    const int id = ++S().nextId;
    S().sources.emplace_back(id, std::move(source));
    return id;
}

void RuntimeObjects::RemoveSource(int id) {
    std::erase_if(S().sources, [id](const auto& entry) { return entry.first == id; });
}

void RuntimeObjects::Reset() {
    S() = State{};
}

TOWER_REGISTER_RESET(
    RuntimeObjects, [] { RuntimeObjects::Reset(); }, ResetRegistry::kEnginePhase);

}  // namespace engine
