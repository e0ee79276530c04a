/*
 * Makes copies by building an ObjectTree: the one a prefab holds, or one captured from a live
 * object for this call. Each form checks its source first, logging an error and returning null if
 * it cannot be copied, and then returns the first root that was built. The shared_ptr forms add a
 * null check and forward to the reference forms.
 */
#include "engine/Instantiate.h"

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// An empty list of roots becomes null rather than an invalid read of front().
SceneObject* First(const std::vector<SceneObject*>& roots) {
    return roots.empty() ? nullptr : roots.front();
}

// An empty tree is reported as destroyed too, since there is nothing to build from it.
bool Usable(const Prefab& prefab) {
    if (prefab.IsDestroyed() || prefab.Tree().IsEmpty()) {
        Log::Error("Instantiate: the template '" + prefab.Name() + "' is destroyed");
        return false;
    }
    return true;
}

bool Usable(const SceneObject* original) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return false;
    }
    return true;
}

}  // namespace

SceneObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Usable(prefab) ? First(prefab.Tree().Build(parent)) : nullptr;
}

SceneObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    return Usable(prefab) ? First(prefab.Tree().Build(parent, position, rotation)) : nullptr;
}

SceneObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the template is null");
        return nullptr;
    }
    return Instantiate(*prefab, parent);
}

SceneObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Vec3 position, Quat rotation,
                         Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the template is null");
        return nullptr;
    }
    return Instantiate(*prefab, position, rotation, parent);
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
    if (!Usable(original)) {
        return nullptr;
    }
    const ObjectTree tree = ObjectTree::Capture(*original);
    if (parent) {
        return First(tree.Build(parent));
    }
    // At the scene root the original's local placement would be wrong if it has a parent. With a
    // plain parent at x 10 and a local x of 2, the copy must go to x 12, so the world placement is
    // passed in.
    const Transform* from = original->GetTransform();
    return First(tree.Build(nullptr, from->Position(), from->Rotation()));
}

SceneObject* Instantiate(const SceneObject* original, Vec3 position, Quat rotation, Transform* parent) {
    if (!Usable(original)) {
        return nullptr;
    }
    return First(ObjectTree::Capture(*original).Build(parent, position, rotation));
}

}  // namespace engine
