#pragma once

namespace engine {

class SceneObject;
class Component;

// Destroys an object (with its components and children) or a component at the end of this frame,
// or at the first end of frame at least `delaySeconds` of scaled time later. Null, or a target
// already going, does nothing. A Transform goes only with its object (error line).
void Destroy(SceneObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component, float delaySeconds = 0.0f);

// Destroys at once, hooks included. For tools and tests; game code uses Destroy.
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);

// Moves a root object into the persistent scene so that it survives scene loads. An object with a
// parent is left where it is (warning line).
void MarkPersistent(SceneObject* object);

}  // namespace engine
