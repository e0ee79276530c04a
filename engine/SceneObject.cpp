/*
 * Connects scene objects to the World, which carries out creation, lookup by name or tag,
 * activation and destruction. The layer check, the destroyed test and the subtree walk are worked
 * out here from the object's own fields and its Transform links. The header's searches through
 * children rest on VisitSubtree, and those through parents on ParentObject.
 */
#include "engine/SceneObject.h"

#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

SceneObject* SceneObject::Create(std::string name) {
    return World::Get().CreateObject(std::move(name), nullptr);
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    return World::Get().Find(nameOrPath);
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    const std::vector<SceneObject*> found = World::Get().FindWithTag(tag, true);
    // Calling front() on an empty vector is undefined, so no match is answered first.
    return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag) {
    return World::Get().FindWithTag(tag, false);
}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
    World::Get().SetTag(*this, std::move(tag));
}

void SceneObject::SetLayer(int layer) {
    // A refused layer, such as -1 or 32, leaves the old one in place.
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayer: layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0 to 31");
        return;
    }
    // Setting the same layer again costs Physics nothing. The field is written before the call, so
    // that Physics finds the new layer on the object.
    if (layer != layer_) {
        layer_ = layer;
        Physics::ObjectChanged(*transform_);
    }
}

void SceneObject::SetActive(bool active) {
    World::Get().SetActive(*this, active);
}

bool SceneObject::IsDestroyed() const {
    // The flags of the ancestors count too: a child with both flags false answers true when its
    // grandparent has one set. The cost grows with the depth.
    for (const SceneObject* o = this; o; o = o->ParentObject()) {
        if (o->destroyRequested_ || o->destroyingNow_) {
            return true;
        }
    }
    return false;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    return World::Get().AddComponent(this, std::move(component));
}

Component* SceneObject::GetComponentAt(int index) const {
    // The range is tested while the index is signed; cast first, -1 would become a huge position.
    if (index < 0 || index >= ComponentCount()) {
        return nullptr;
    }
    return components_[static_cast<std::size_t>(index)].get();
}

bool SceneObject::VisitSubtree(bool includeInactive,
                               const std::function<bool(const SceneObject&)>& visit) const {
    // An inactive object ends only its own branch; the false lets the caller go on with its
    // siblings.
    if (!includeInactive && !activeInHierarchy_) {
        return false;
    }
    if (visit(*this)) {
        return true;
    }
    // Parents come before children: A with children B and C, and D under B, gives A, B, D, C.
    // Indexes are read live, so a visit must not add, remove or reorder children.
    for (int i = 0; i < transform_->ChildCount(); ++i) {
        if (transform_->GetChild(i)->GetObject()->VisitSubtree(includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

SceneObject* SceneObject::ParentObject() const {
    const Transform* parent = transform_->Parent();
    return parent ? parent->GetObject() : nullptr;
}

void Destroy(SceneObject* object, float delaySeconds) {
    // The pointer is passed on unchecked, null included, as in the functions below.
    World::Get().Destroy(object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
    World::Get().Destroy(component, delaySeconds);
}

void DestroyImmediate(SceneObject* object) {
    World::Get().DestroyImmediate(object);
}

void DestroyImmediate(Component* component) {
    World::Get().DestroyImmediate(component);
}

void MarkPersistent(SceneObject* object) {
    World::Get().MarkPersistent(object);
}

}  // namespace engine
