#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameHooks.h"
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
    SceneObject* ResolveObject(Handle handle) const { return detail::ResolveObject(handle); }
    Component* ResolveComponent(Handle handle) const { return detail::ResolveComponent(handle); }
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
    // The active scene, then the scenes added beside it in the order they were added.
    std::vector<Scene*> LoadedScenes() const;
    void RegisterScene(std::string name, std::function<void()> build);
    bool HasScene(std::string_view name) const;
    // The builder registered for `name`; empty when there is none.
    std::function<void()> SceneBuilder(std::string_view name) const;
    // Destroys everything outside the persistent scene and builds `name` as the active scene with
    // its registered builder.
    void SwitchScene(const std::string& name);
    // The same with the given builder.
    void SwitchScene(const std::string& name, const std::function<void()>& build);
    // Builds `name` as a new scene beside the open ones; the active scene stays. Root objects the
    // builder makes go into the new scene.
    void AddScene(const std::string& name, const std::function<void()>& build);

    // While a batch of objects is being built (a scene, a copy of a template), components wake
    // only once the whole batch exists and its fields are set. Batches nest; the outermost end
    // wakes them.
    void BeginBuild() { ++deferAwake_; }
    void EndBuild();
    void MarkPersistent(SceneObject* object);
    SceneObject* Find(std::string_view nameOrPath) const;
    // Active objects carrying `tag`, in the order Find searches; at most one when `firstOnly`.
    std::vector<SceneObject*> FindWithTag(std::string_view tag, bool firstOnly) const;
    void SetTag(SceneObject& object, std::string tag);
    // Changes whenever a search for a tag (other than untagged) could find otherwise: a tag set, a
    // tagged object activated or deactivated, a destroy, a move in the hierarchy's order. Whoever
    // keeps what a search found can tell it may be stale (positions are not covered). It never
    // repeats, even across a reset.
    std::uint64_t SearchVersion() const { return searchVersion_; }
    void NoteSearchChange() { ++searchVersion_; }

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
    using ObjectSlot = detail::ObjectSlot;
    using ComponentSlot = detail::ComponentSlot;
    // One component in a frame hook's list: null once it is gone; `callable` while it is started
    // and enabled on an active object, so the pass touches only the components it calls.
    struct HookEntry {
        Component* component = nullptr;
        bool callable = false;
    };
    // A component with its place in creation order.
    struct Ordered {
        std::uint64_t sequence;
        Handle handle;
    };
    struct PendingDestroy {
        Handle target;
        bool isObject;
        double due;
    };

    Handle AllocateComponentSlot(Component* component);
    void FreeComponentSlot(Handle handle);
    void Sync(Component& component);
    void QueueStart(Component& component);
    // Brings the component's hook entries in line with its started and enabled state.
    void RefreshCallable(Component& component);
    void DestroyObjectNow(SceneObject& root);
    void DestroyComponentNow(Component& component);
    void FreeObject(SceneObject& object);
    void CompactOrder();
    static void MarkActivation(SceneObject& object, bool parentActive, std::vector<Handle>& components,
                               bool walkAll);
    static void CollectTagged(const Transform* t, std::string_view tag, bool firstOnly,
                              std::vector<SceneObject*>& found);
    static bool CollectMarked(const Transform* t, std::uint64_t mark, bool firstOnly,
                              std::vector<SceneObject*>& found);
    void RemoveTagged(SceneObject& object);
    template <class Call>
    void ForEachLiveComponent(Call call);
    template <class Call>
    void RunHook(int hook, Call call);

    std::vector<ObjectSlot> objects_;
    std::vector<std::uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<std::uint32_t> freeComponents_;
    // Per frame hook (by bit: FixedUpdate, Update, LateUpdate, OnGUI), the components whose type
    // overrides it, in creation order; entries of destroyed ones are emptied at once and dropped
    // at the end of the frame. The rare passes over all components sort them then.
    std::vector<HookEntry> hooks_[detail::kFrameHookCount];
    // Components due to start, in creation order; those never enabled (pooled objects waiting
    // inactive) are not walked each frame. While the start pass runs, `startCursor_` is its place.
    std::vector<Ordered> starts_;
    std::size_t startCursor_ = 0;
    bool inStartPass_ = false;
    std::uint64_t nextSequence_ = 0;
    bool orderDirty_ = false;
    std::vector<PendingDestroy> pending_;
    // Counts the hook calls and hook-running passes under way: while it is above zero some
    // components may not be in line with their objects yet.
    struct HookScope {
        explicit HookScope(int& depth) : depth_(depth) { ++depth_; }
        ~HookScope() { --depth_; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;
        int& depth_;
    };
    int hookDepth_ = 0;
    // While a scene is being built, components wake only once all its objects exist.
    int deferAwake_ = 0;
    std::vector<Handle> deferredAwake_;
    std::unique_ptr<Scene> active_;
    std::vector<std::unique_ptr<Scene>> added_;
    std::unique_ptr<Scene> persistent_;
    // Where root objects go while an added scene is being built.
    Scene* rootTarget_ = nullptr;
    std::map<std::string, std::function<void()>, std::less<>> builders_;
    int objectCount_ = 0;
    bool resetting_ = false;
    // Live objects by tag, in no particular order, so that a search by tag visits only the part
    // of the hierarchy that leads to them. Untagged objects (most of them) are left out.
    std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
    // Grows by two each search: mark + 1 on what it finds, mark on their ancestors.
    mutable std::uint64_t tagMark_ = 0;
    std::uint64_t searchVersion_ = 0;
};

}  // namespace engine
