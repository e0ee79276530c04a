#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
class Transform;

// The object store: it owns every scene object (and through them every component), hands out the
// handles behind Ref, keeps components in creation order for the loop, runs the hooks and the
// deferred destroys, and holds the scenes. Game code reaches it through SceneObject, Component,
// Transform, SceneManager and Destroy.h.
class World {
public:
    static World& Get();

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    SceneObject* CreateObject(std::string name, Transform* parent);
    Component* AddComponent(SceneObject* object, std::unique_ptr<Component> component);
    SceneObject* ResolveObject(Handle handle) const;
    Component* ResolveComponent(Handle handle) const;
    // Live scene objects.
    int ObjectCount() const { return objectCount_; }

    void Destroy(SceneObject* object, double delaySeconds);
    void Destroy(Component* component, double delaySeconds);
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);

    void SetActive(SceneObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    // After a reparent: the activity of `object` and below follows its new parent.
    void RefreshActivation(SceneObject& object);

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    void RegisterScene(std::string name, std::function<void()> build);
    bool HasScene(std::string_view name) const;
    // Destroys everything outside the persistent scene and builds `name` as the active scene.
    void SwitchScene(const std::string& name);
    void MarkPersistent(SceneObject* object);
    SceneObject* Find(std::string_view nameOrPath) const;

    // Loop steps.
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void RunGui();
    void RunDeferredDestroys();
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    void SendQuit();

    // Back to start-up: routines end, then everything goes without hooks; registered scenes are
    // forgotten.
    void Reset();

private:
    void Clear();
    struct ObjectSlot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        std::uint32_t generation = 1;
    };
    struct PendingDestroy {
        Handle target;
        bool isObject;
        double due;
    };

    Handle AllocateComponentSlot(Component* component);
    void FreeComponentSlot(Handle handle);
    void Sync(Component& component);
    void DestroyObjectNow(SceneObject& root);
    void DestroyComponentNow(Component& component);
    void FreeObject(SceneObject& object);
    void CompactOrder();
    template <class Call>
    void ForEachLiveComponent(Call call);

    std::vector<ObjectSlot> objects_;
    std::vector<std::uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<std::uint32_t> freeComponents_;
    // Every component except transforms, in creation order; stale handles are skipped.
    std::vector<Handle> order_;
    bool orderDirty_ = false;
    std::vector<PendingDestroy> pending_;
    // While a scene is being built, components wake only once all its objects exist.
    int deferAwake_ = 0;
    std::vector<Handle> deferredAwake_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::map<std::string, std::function<void()>, std::less<>> builders_;
    int objectCount_ = 0;
    bool resetting_ = false;
};

}  // namespace engine
