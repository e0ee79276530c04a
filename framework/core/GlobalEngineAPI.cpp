/*
 * Puts a thin static layer over the engine's copy and destroy functions. The Instantiate overloads
 * turn a null original into a null result without calling the engine, while the Destroy overloads
 * forward their arguments unchanged. Counterpart complements Instantiate: given a component of the
 * original object, it finds the matching one on the copy.
 */
#include "framework/core/GlobalEngineAPI.h"

#include <typeinfo>

#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"

namespace GameFramework {

engine::SceneObject* GlobalEngineAPI::Instantiate(const engine::SceneObject* original) {
    return original != nullptr ? engine::Instantiate(original) : nullptr;
}

engine::SceneObject* GlobalEngineAPI::Instantiate(const std::shared_ptr<engine::Prefab>& original) {
    return original != nullptr ? engine::Instantiate(original) : nullptr;
}

engine::SceneObject* GlobalEngineAPI::Instantiate(const engine::SceneObject* original, engine::Vec3 position,
                                                  engine::Quat rotation) {
    return original != nullptr ? engine::Instantiate(original, position, rotation) : nullptr;
}

engine::SceneObject* GlobalEngineAPI::Instantiate(const std::shared_ptr<engine::Prefab>& original,
                                                  engine::Vec3 position, engine::Quat rotation) {
    return original != nullptr ? engine::Instantiate(original, position, rotation) : nullptr;
}

// Matches by exact type and position among components of that type, so the copy must keep the
// original's component order. It searches only the given object, not its children.
engine::Component* GlobalEngineAPI::Counterpart(const engine::Component& original,
                                                engine::SceneObject* copy) {
    const engine::SceneObject* source = original.GetObject();
    if (copy == nullptr || source == nullptr) {
        return nullptr;
    }
    // typeid on the reference gives the dynamic type, so a derived component does not count as its
    // base class.
    const std::type_info& type = typeid(original);
    int rank = 0;
    for (int i = 0; i < source->ComponentCount() && source->GetComponentAt(i) != &original; ++i) {
        const engine::Component& other = *source->GetComponentAt(i);
        if (typeid(other) == type) {
            ++rank;
        }
    }
    for (int i = 0; i < copy->ComponentCount(); ++i) {
        engine::Component* candidate = copy->GetComponentAt(i);
        // The && lowers rank only on a type match. For the third component of a type rank starts
        // at 2: two matches are passed over and the third is returned.
        if (typeid(*candidate) == type && rank-- == 0) {
            return candidate;
        }
    }
    return nullptr;
}

void GlobalEngineAPI::Destroy(engine::SceneObject* object) {
    // No null test here; the engine receives the pointer as given.
    engine::Destroy(object);
}

void GlobalEngineAPI::Destroy(engine::Component* component) {
    engine::Destroy(component);
}

void GlobalEngineAPI::Destroy(engine::SceneObject* object, float delay) {
    engine::Destroy(object, delay);
}

void GlobalEngineAPI::Destroy(engine::Component* component, float delay) {
    engine::Destroy(component, delay);
}

}  // namespace GameFramework
