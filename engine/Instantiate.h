#pragma once

#include <memory>

#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace engine {

class Prefab;
class SceneObject;
class Transform;

// Copies of templates and of live objects. A copy takes the original's name, active flag (an
// inactive template gives an inactive copy, whose components do not wake), tags, layers,
// placement and components with their registered fields (see ObjectTree). References into the
// copied tree point into the copy; references outside it stay as they were. The components wake
// once the whole copy exists.
//
// Without a parent the copy goes to the root of the active scene; with one, below it with the
// original's local placement. The forms with a position and rotation place the copy there in the
// world. Null (error line) for a null or destroyed original or a destroyed parent, and null
// (quietly) when the copy destroyed itself at once as it woke.
SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
SceneObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Vec3 position, Quat rotation,
                         Transform* parent = nullptr);
// A live original without a parent given is copied to the same place in the world.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, Vec3 position, Quat rotation,
                         Transform* parent = nullptr);

}  // namespace engine
