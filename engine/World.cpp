#include "engine/World.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {

std::uint32_t NextGeneration(std::uint32_t generation) {
    ++generation;
    return generation == 0 ? 1 : generation;
}

// The object and its descendants, parents before children. A tree that goes is mostly cold in
// memory: the children's parts are asked for together, so that the reads overlap.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    const Transform* t = root.GetTransform();
    const int count = t->ChildCount();
    for (int i = 0; i < count; ++i) {
        __builtin_prefetch(t->GetChild(i));
    }
    for (int i = 0; i < count; ++i) {
        __builtin_prefetch(t->GetChild(i)->GetObject());
    }
    for (int i = 0; i < count; ++i) {
        CollectSubtree(*t->GetChild(i)->GetObject(), out);
    }
}

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

Transform* FollowPath(Transform* from, const std::vector<std::string_view>& parts, std::size_t first) {
    Transform* at = from;
    for (std::size_t i = first; at && i < parts.size(); ++i) {
        Transform* next = nullptr;
        for (int c = 0; c < at->ChildCount(); ++c) {
            if (at->GetChild(c)->Name() == parts[i]) {
                next = at->GetChild(c);
                break;
            }
        }
        at = next;
    }
    return at;
}

// Searches active objects depth-first for one named parts[0] from which the rest of the path leads
// to an active object.
SceneObject* FindUnder(Transform* t, const std::vector<std::string_view>& parts) {
    SceneObject* object = t->GetObject();
    if (!object->ActiveInHierarchy()) {
        return nullptr;
    }
    if (object->Name() == parts[0]) {
        Transform* end = FollowPath(t, parts, 1);
        if (end && end->GetObject()->ActiveInHierarchy()) {
            return end->GetObject();
        }
    }
    for (int c = 0; c < t->ChildCount(); ++c) {
        if (SceneObject* found = FindUnder(t->GetChild(c), parts)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

namespace detail {

Handle HandleOf(const SceneObject* object) {
    return object->handle_;
}

Handle HandleOf(const Component* component) {
    return component->handle_;
}

}  // namespace detail

World& World::Get() {
    static World world;
    return world;
}

World::World()
    : active_(std::make_unique<Scene>(Scene::Key{}, "", false)),
      persistent_(std::make_unique<Scene>(Scene::Key{}, std::string(Scene::kPersistentName), true)) {
    detail::objectSlots = &objects_;
    detail::componentSlots = &components_;
}

// At exit other singletons may already be gone, so only the store itself is emptied.
World::~World() {
    Clear();
    detail::objectSlots = nullptr;
    detail::componentSlots = nullptr;
}

Handle World::AllocateComponentSlot(Component* component) {
    std::uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(components_.size());
        components_.emplace_back();
    }
    components_[index].component = component;
    return {index, components_[index].generation};
}

void World::FreeComponentSlot(Handle handle) {
    ComponentSlot& slot = components_[handle.index];
    if (const Component* c = slot.component; c && !c->isTransform_) {
        for (int hook = 0; hook < detail::kFrameHookCount; ++hook) {
            if (c->frameHooks_ & (1u << hook)) {
                hooks_[hook][c->hookPlaces_[hook]] = HookEntry{};
            }
        }
    }
    slot.component = nullptr;
    slot.generation = NextGeneration(slot.generation);
    freeComponents_.push_back(handle.index);
    orderDirty_ = true;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    if (resetting_) {
        return nullptr;
    }
    if (parent && parent->GetObject()->IsDestroyed()) {
        Log::Error("Create: the parent of '" + name + "' is destroyed");
        return nullptr;
    }
    std::uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    ObjectSlot& slot = objects_[index];
    slot.object = std::make_unique<SceneObject>(SceneObject::Key{});
    SceneObject* object = slot.object.get();
    object->handle_ = {index, slot.generation};
    object->name_ = std::move(name);

    auto transform = std::make_unique<Transform>();
    Transform* t = transform.get();
    t->isTransform_ = true;
    t->object_ = object;
    t->handle_ = AllocateComponentSlot(t);
    object->transform_ = t;
    object->components_.push_back(std::move(transform));

    if (parent) {
        object->scene_ = parent->GetObject()->scene_;
        object->activeInHierarchy_ = parent->GetObject()->activeInHierarchy_;
        t->parent_ = parent;
        parent->children_.push_back(t);
    } else {
        Scene* scene = rootTarget_ ? rootTarget_ : active_.get();
        object->scene_ = scene;
        scene->roots_.push_back(t);
    }
    ++objectCount_;
    return object;
}

Component* World::AddComponent(SceneObject* object, std::unique_ptr<Component> component) {
    if (resetting_ || !component) {
        return nullptr;
    }
    if (!object) {
        Log::Error("AddComponent: the object is null");
        return nullptr;
    }
    if (object->IsDestroyed()) {
        Log::Error("AddComponent: '" + object->Name() + "' is destroyed");
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("AddComponent: '" + object->Name() + "' already has its Transform");
        return nullptr;
    }
    Component* c = component.get();
    c->object_ = object;
    c->handle_ = AllocateComponentSlot(c);
    c->sequence_ = ++nextSequence_;
    object->components_.push_back(std::move(component));
    for (int hook = 0; hook < detail::kFrameHookCount; ++hook) {
        if (c->frameHooks_ & (1u << hook)) {
            c->hookPlaces_[hook] = static_cast<std::uint32_t>(hooks_[hook].size());
            hooks_[hook].push_back({c, false});
        }
    }
    const Handle handle = c->handle_;
    Sync(*c);
    return ResolveComponent(handle);
}

// Brings one component's hook state in line with its object: Awake the first time the object is
// active, then OnEnable or OnDisable as enabled-and-active changes. Safe to call any number of
// times, and from inside hooks.
void World::Sync(Component& c) {
    if (c.isTransform_ || c.destroyingNow_ || c.object_->destroyingNow_) {
        return;
    }
    SceneObject& object = *c.object_;
    if (!c.awoken_) {
        if (!object.activeInHierarchy_) {
            return;
        }
        if (deferAwake_ > 0) {
            if (!c.awakeQueued_) {
                c.awakeQueued_ = true;
                deferredAwake_.push_back(c.handle_);
            }
            return;
        }
        c.awoken_ = true;
        const Handle handle = c.handle_;
        const HookScope scope(hookDepth_);
        c.Awake();
        if (!ResolveComponent(handle) || c.destroyingNow_) {
            return;
        }
    }
    const bool want = c.enabled_ && c.object_->activeInHierarchy_;
    if (want && !c.onEnabled_) {
        c.onEnabled_ = true;
        if (!c.started_ && !c.startQueued_) {
            // Without Start or frame hooks there is nothing for the start pass to do: a large
            // group of colliders and renderers enabled at once leaves the queue as it was.
            if (c.frameHooks_ == 0) {
                c.started_ = true;
            } else {
                QueueStart(c);
            }
        }
        RefreshCallable(c);
        const HookScope scope(hookDepth_);
        c.OnEnable();
    } else if (!want && c.onEnabled_) {
        c.onEnabled_ = false;
        RefreshCallable(c);
        const HookScope scope(hookDepth_);
        c.OnDisable();
    }
}

void World::RefreshCallable(Component& c) {
    const bool callable = c.started_ && c.onEnabled_;
    for (int hook = 0; hook < detail::kFrameHookCount; ++hook) {
        if (c.frameHooks_ & (1u << hook)) {
            hooks_[hook][c.hookPlaces_[hook]].callable = callable;
        }
    }
}

// Keeps the queue in creation order. During the start pass a component placed behind the cursor
// waits for the next pass, as it would in a walk over every component in creation order.
void World::QueueStart(Component& c) {
    c.startQueued_ = true;
    const auto at =
        std::upper_bound(starts_.begin(), starts_.end(), c.sequence_,
                         [](std::uint64_t sequence, const Ordered& p) { return sequence < p.sequence; });
    const auto index = static_cast<std::size_t>(at - starts_.begin());
    starts_.insert(at, {c.sequence_, c.handle_});
    if (inStartPass_ && index <= startCursor_) {
        ++startCursor_;
    }
}

void World::SetActive(SceneObject& object, bool active) {
    if (object.destroyingNow_ || object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    RefreshActivation(object);
}

void World::SetEnabled(Component& component, bool enabled) {
    if (component.isTransform_) {
        Log::Error("SetEnabled: the Transform of '" + component.Name() + "' cannot be disabled");
        return;
    }
    if (component.enabled_ == enabled) {
        return;
    }
    component.enabled_ = enabled;
    Sync(component);
}

// Parents before children: each object's activity follows its parent's, and its components are
// listed in the same order. Outside hooks every component is in line with its object, so a subtree
// whose root keeps its activity keeps it throughout and is not walked. While hooks run, components
// still waiting for their turn are not in line yet: then the whole subtree is walked, so that
// they are brought in line at once, as before.
void World::MarkActivation(SceneObject& object, bool parentActive, std::vector<Handle>& components,
                           bool walkAll) {
    const bool active = object.activeSelf_ && parentActive;
    if (active == object.activeInHierarchy_ && !walkAll) {
        return;
    }
    if (active != object.activeInHierarchy_ && object.tagSlot_ != SceneObject::kNoTagSlot) {
        Get().NoteSearchChange();
    }
    object.activeInHierarchy_ = active;
    // The Transform comes first and has no hooks.
    for (std::size_t i = 1; i < object.components_.size(); ++i) {
        components.push_back(object.components_[i]->handle_);
    }
    // Large trees are walked rarely and so are cold, each child's transform and object elsewhere in
    // memory: asking for all the children's parts first lets the reads overlap rather than queue.
    const std::vector<Transform*>& children = object.transform_->children_;
    for (const Transform* child : children) {
        __builtin_prefetch(child);
        __builtin_prefetch(&child->children_);
    }
    for (const Transform* child : children) {
        const SceneObject* o = child->GetObject();
        __builtin_prefetch(&o->activeSelf_);
        __builtin_prefetch(&o->components_);
    }
    for (const Transform* child : children) {
        MarkActivation(*child->GetObject(), active, components, walkAll);
    }
}

void World::RefreshActivation(SceneObject& root) {
    std::vector<Handle> components;
    const Transform* parent = root.transform_->parent_;
    MarkActivation(root, !parent || parent->GetObject()->activeInHierarchy_, components, hookDepth_ > 0);
    // Hooks may change the hierarchy again; each component is brought in line with whatever holds
    // when its turn comes.
    const HookScope scope(hookDepth_);
    for (Handle handle : components) {
        if (Component* c = ResolveComponent(handle)) {
            Sync(*c);
        }
    }
}

void World::Destroy(SceneObject* object, double delaySeconds) {
    if (!object || object->destroyingNow_ || resetting_) {
        return;
    }
    if (!(delaySeconds > 0.0)) {
        object->destroyRequested_ = true;
        ++searchVersion_;
        delaySeconds = 0.0;
    }
    pending_.push_back({object->handle_, true, Time::TimeSinceStartupAsDouble() + delaySeconds});
}

void World::Destroy(Component* component, double delaySeconds) {
    if (!component || component->destroyingNow_ || resetting_) {
        return;
    }
    if (component->isTransform_) {
        Log::Error("Destroy: the Transform of '" + component->Name() + "' goes only with its object");
        return;
    }
    if (!(delaySeconds > 0.0)) {
        component->destroyRequested_ = true;
        delaySeconds = 0.0;
    }
    pending_.push_back({component->handle_, false, Time::TimeSinceStartupAsDouble() + delaySeconds});
}

void World::DestroyImmediate(SceneObject* object) {
    if (object && !resetting_) {
        DestroyObjectNow(*object);
    }
}

void World::DestroyImmediate(Component* component) {
    if (!component || resetting_) {
        return;
    }
    if (component->isTransform_) {
        Log::Error("DestroyImmediate: the Transform of '" + component->Name() +
                   "' goes only with its object");
        return;
    }
    DestroyComponentNow(*component);
}

void World::DestroyObjectNow(SceneObject& root) {
    if (root.destroyingNow_) {
        return;
    }
    ++searchVersion_;
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // From here on the subtree is closed: no components are added, removed or reparented, so the
    // pointers stay valid through the hooks. The one way a hook can still free them is to destroy
    // an ancestor at once, which takes the whole subtree with it; this pass then stops.
    const Handle rootHandle = root.handle_;
    for (SceneObject* o : subtree) {
        o->destroyingNow_ = true;
        // The passes below read every component's flags.
        for (const auto& c : o->components_) {
            __builtin_prefetch(c.get());
        }
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.onEnabled_) {
                c.onEnabled_ = false;
                RefreshCallable(c);
                c.OnDisable();
                if (!ResolveObject(rootHandle)) {
                    return;
                }
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroyingNow_ = true;
            if (c.awoken_ && !c.isTransform_ && !c.onDestroySent_) {
                c.onDestroySent_ = true;
                c.OnDestroy();
                if (!ResolveObject(rootHandle)) {
                    return;
                }
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components_) {
            if (c->routineCount_ > 0) {
                RoutineScheduler::EndAllOn(c.get());
                if (!ResolveObject(rootHandle)) {
                    return;
                }
            }
        }
    }
    root.transform_->DetachFromSiblings();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        FreeObject(**it);
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyingNow_ || c.isTransform_ || c.object_->destroyingNow_) {
        return;
    }
    // A hook may destroy the object at once, and the component with it; then nothing is left to do.
    const Handle handle = c.handle_;
    c.destroyingNow_ = true;
    if (c.onEnabled_) {
        c.onEnabled_ = false;
        RefreshCallable(c);
        c.OnDisable();
        if (!ResolveComponent(handle)) {
            return;
        }
    }
    if (c.awoken_ && !c.onDestroySent_) {
        c.onDestroySent_ = true;
        c.OnDestroy();
        if (!ResolveComponent(handle)) {
            return;
        }
    }
    if (c.routineCount_ > 0) {
        RoutineScheduler::EndAllOn(&c);
        if (!ResolveComponent(handle)) {
            return;
        }
    }
    auto& owned = c.object_->components_;
    const auto it = std::find_if(owned.begin(), owned.end(), [&c](const auto& p) { return p.get() == &c; });
    FreeComponentSlot(c.handle_);
    std::unique_ptr<Component> doomed = std::move(*it);
    owned.erase(it);
    doomed.reset();
}

void World::FreeObject(SceneObject& object) {
    for (const auto& c : object.components_) {
        FreeComponentSlot(c->handle_);
    }
    RemoveTagged(object);
    ObjectSlot& slot = objects_[object.handle_.index];
    slot.generation = NextGeneration(slot.generation);
    freeObjects_.push_back(object.handle_.index);
    --objectCount_;
    std::unique_ptr<SceneObject> doomed = std::move(slot.object);
    doomed.reset();
}

void World::RunDeferredDestroys() {
    const double now = Time::TimeSinceStartupAsDouble();
    const auto due = [now](const PendingDestroy& entry) {
        return entry.due <= now + kTimeEpsilon;
    };
    // Destroys asked for by OnDestroy hooks of this pass happen in this pass too. Destroys asked
    // for later wait in the list, which most frames then only read.
    bool destroyedAny = true;
    while (destroyedAny && std::any_of(pending_.begin(), pending_.end(), due)) {
        destroyedAny = false;
        std::vector<PendingDestroy> batch = std::move(pending_);
        pending_.clear();
        std::vector<PendingDestroy> later;
        for (const PendingDestroy& entry : batch) {
            if (!due(entry)) {
                later.push_back(entry);
                continue;
            }
            destroyedAny = true;
            if (entry.isObject) {
                if (SceneObject* o = ResolveObject(entry.target)) {
                    DestroyObjectNow(*o);
                }
            } else if (Component* c = ResolveComponent(entry.target)) {
                DestroyComponentNow(*c);
            }
        }
        later.insert(later.end(), pending_.begin(), pending_.end());
        pending_ = std::move(later);
    }
    CompactOrder();
}

void World::CompactOrder() {
    if (!orderDirty_) {
        return;
    }
    for (int hook = 0; hook < detail::kFrameHookCount; ++hook) {
        std::vector<HookEntry>& list = hooks_[hook];
        std::size_t kept = 0;
        for (const HookEntry& entry : list) {
            if (entry.component) {
                entry.component->hookPlaces_[hook] = static_cast<std::uint32_t>(kept);
                list[kept++] = entry;
            }
        }
        list.resize(kept);
    }
    if (!inStartPass_) {
        std::erase_if(starts_, [this](const Ordered& p) { return ResolveComponent(p.handle) == nullptr; });
    }
    orderDirty_ = false;
}

template <class Call>
void World::RunHook(int hook, Call call) {
    // Components added during the pass wait for the next one. The list may grow under the hooks,
    // or be emptied by a reset from one, so it is read by index within its current size; an
    // entry is copied before its call, which may destroy the component or grow the list.
    const std::vector<HookEntry>& list = hooks_[hook];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        const HookEntry entry = list[i];
        if (entry.callable) {
            call(*entry.component);
        }
    }
}

template <class Call>
void World::ForEachLiveComponent(Call call) {
    std::vector<Ordered> live;
    for (const ComponentSlot& slot : components_) {
        if (slot.component && !slot.component->isTransform_) {
            live.push_back({slot.component->sequence_, slot.component->handle_});
        }
    }
    std::sort(live.begin(), live.end(),
              [](const Ordered& a, const Ordered& b) { return a.sequence < b.sequence; });
    // Components added during the pass wait for the next one; those destroyed by it are skipped.
    for (const Ordered& entry : live) {
        if (Component* c = ResolveComponent(entry.handle)) {
            call(*c);
        }
    }
}

void World::RunFixedUpdate() {
    RunHook(0, [](Component& c) { c.FixedUpdate(); });
}

void World::RunStartAndUpdate() {
    // Components that appear during this pass (enabled or added by a Start) start in it too when
    // they come after the cursor in creation order.
    inStartPass_ = true;
    for (startCursor_ = 0; startCursor_ < starts_.size(); ++startCursor_) {
        Component* c = ResolveComponent(starts_[startCursor_].handle);
        if (c && !c->started_ && c->onEnabled_) {
            c->started_ = true;
            RefreshCallable(*c);
            c->Start();
        }
    }
    inStartPass_ = false;
    // Those disabled before their turn queue again when next enabled.
    std::erase_if(starts_, [this](const Ordered& p) {
        Component* c = ResolveComponent(p.handle);
        if (c == nullptr || c->started_) {
            return true;
        }
        if (!c->onEnabled_) {
            c->startQueued_ = false;
            return true;
        }
        return false;
    });
    RunHook(1, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    RunHook(2, [](Component& c) { c.LateUpdate(); });
}

void World::RunGui() {
    RunHook(3, [](Component& c) { c.OnGUI(); });
}

void World::SendFocus(bool hasFocus) {
    ForEachLiveComponent([hasFocus](Component& c) {
        if (c.onEnabled_) {
            c.OnApplicationFocus(hasFocus);
        }
    });
}

void World::SendPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) {
        if (c.onEnabled_) {
            c.OnApplicationPause(paused);
        }
    });
}

void World::SendQuit() {
    ForEachLiveComponent([](Component& c) {
        if (c.onEnabled_) {
            c.OnApplicationQuit();
        }
    });
}

void World::RegisterScene(std::string name, std::function<void()> build) {
    builders_[std::move(name)] = std::move(build);
}

bool World::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::function<void()> World::SceneBuilder(std::string_view name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? std::function<void()>() : it->second;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out{active_.get()};
    for (const auto& scene : added_) {
        out.push_back(scene.get());
    }
    return out;
}

void World::SwitchScene(const std::string& name) {
    const auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("LoadScene: no scene named '" + name + "' is registered");
        return;
    }
    const std::function<void()> build = it->second;
    SwitchScene(name, build);
}

void World::SwitchScene(const std::string& name, const std::function<void()>& build) {
    // The new scene is active before the old ones go, so that objects made by OnDestroy hooks do
    // not land in a scene that is gone.
    std::vector<std::unique_ptr<Scene>> old = std::move(added_);
    added_.clear();
    old.insert(old.begin(), std::move(active_));
    active_ = std::make_unique<Scene>(Scene::Key{}, name, false);
    for (const auto& scene : old) {
        while (!scene->roots_.empty()) {
            std::vector<Handle> roots;
            for (Transform* t : scene->roots_) {
                roots.push_back(t->GetObject()->handle_);
            }
            for (Handle h : roots) {
                if (SceneObject* o = ResolveObject(h)) {
                    DestroyObjectNow(*o);
                }
            }
        }
    }
    old.clear();
    BeginBuild();
    if (build) {
        build();
    }
    EndBuild();
}

void World::AddScene(const std::string& name, const std::function<void()>& build) {
    added_.push_back(std::make_unique<Scene>(Scene::Key{}, name, false));
    Scene* const previous = rootTarget_;
    rootTarget_ = added_.back().get();
    BeginBuild();
    if (build) {
        build();
    }
    rootTarget_ = previous;
    EndBuild();
}

void World::EndBuild() {
    if (deferAwake_ == 0 || --deferAwake_ > 0) {
        return;
    }
    std::vector<Handle> waking = std::move(deferredAwake_);
    deferredAwake_.clear();
    const HookScope scope(hookDepth_);
    for (Handle h : waking) {
        if (Component* c = ResolveComponent(h)) {
            c->awakeQueued_ = false;
            Sync(*c);
        }
    }
}

void World::MarkPersistent(SceneObject* object) {
    if (!object || resetting_) {
        return;
    }
    if (object->IsDestroyed()) {
        Log::Error("MarkPersistent: '" + object->Name() + "' is destroyed");
        return;
    }
    Transform* t = object->transform_;
    if (t->parent_) {
        Log::Warning("MarkPersistent: '" + object->Name() +
                     "' has a parent; only root objects survive scene loads");
        return;
    }
    if (object->scene_ == persistent_.get()) {
        return;
    }
    t->DetachFromSiblings();
    persistent_->roots_.push_back(t);
    std::vector<SceneObject*> subtree;
    CollectSubtree(*object, subtree);
    for (SceneObject* o : subtree) {
        o->scene_ = persistent_.get();
    }
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    const bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (fromRoot) {
        nameOrPath.remove_prefix(1);
    }
    if (nameOrPath.empty()) {
        return nullptr;
    }
    const std::vector<std::string_view> parts = SplitPath(nameOrPath);
    for (const std::string_view& part : parts) {
        if (part.empty()) {
            return nullptr;
        }
    }
    std::vector<Scene*> scenes = LoadedScenes();
    scenes.push_back(persistent_.get());
    for (const Scene* scene : scenes) {
        for (Transform* root : scene->roots_) {
            if (fromRoot) {
                if (root->Name() != parts[0] || !root->GetObject()->ActiveInHierarchy()) {
                    continue;
                }
                Transform* end = FollowPath(root, parts, 1);
                if (end && end->GetObject()->ActiveInHierarchy()) {
                    return end->GetObject();
                }
            } else if (SceneObject* found = FindUnder(root, parts)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Active objects below `t` (itself first), depth-first in sibling order; stops once `found` holds
// one and `firstOnly` asks for no more.
void World::CollectTagged(const Transform* t, std::string_view tag, bool firstOnly,
                          std::vector<SceneObject*>& found) {
    SceneObject* object = t->GetObject();
    if (!object->ActiveInHierarchy()) {
        return;
    }
    // Going at the end of the frame: no longer there to be found.
    if (object->CompareTag(tag) && !object->IsDestroyed()) {
        found.push_back(object);
        if (firstOnly) {
            return;
        }
    }
    for (const Transform* child : t->children_) {
        CollectTagged(child, tag, firstOnly, found);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

// The marked objects below `t` (itself first), depth-first in sibling order as CollectTagged goes,
// entering only objects that lead to one. True once `firstOnly` has its one.
bool World::CollectMarked(const Transform* t, std::uint64_t mark, bool firstOnly,
                          std::vector<SceneObject*>& found) {
    SceneObject* object = t->GetObject();
    if (object->tagMark_ < mark || !object->ActiveInHierarchy()) {
        return false;
    }
    if (object->tagMark_ == mark + 1) {
        found.push_back(object);
        if (firstOnly) {
            return true;
        }
    }
    for (const Transform* child : t->children_) {
        if (CollectMarked(child, mark, firstOnly, found)) {
            return true;
        }
    }
    return false;
}

std::vector<SceneObject*> World::FindWithTag(std::string_view tag, bool firstOnly) const {
    std::vector<SceneObject*> found;
    // Calls `collect` on each root in the order Find searches until it returns true.
    const auto walk = [this](const auto& collect) {
        const auto search = [&collect](const Scene& scene) {
            for (const Transform* root : scene.roots_) {
                if (collect(root)) {
                    return true;
                }
            }
            return false;
        };
        if (search(*active_)) {
            return;
        }
        for (const auto& scene : added_) {
            if (search(*scene)) {
                return;
            }
        }
        search(*persistent_);
    };

    if (tag == SceneObject::kUntagged) {
        // Nearly everything: the whole walk.
        walk([&](const Transform* root) {
            CollectTagged(root, tag, firstOnly, found);
            return firstOnly && !found.empty();
        });
        return found;
    }
    const auto it = tagged_.find(tag);
    if (it == tagged_.end()) {
        return found;
    }
    // Mark the objects to find and every ancestor on the way to them, then walk the hierarchy in
    // its own order through the marked objects only: the order stays that of the whole walk.
    tagMark_ += 2;
    const std::uint64_t mark = tagMark_;
    bool any = false;
    const auto doomed = [](const SceneObject* o) {
        return o->destroyRequested_ || o->destroyingNow_;
    };
    for (SceneObject* object : it->second) {
        if (!object->ActiveInHierarchy() || doomed(object)) {
            continue;
        }
        // Asked to be destroyed, itself or an ancestor: going at the end of the frame, no longer
        // there to be found. Marked ancestors are known to be clear, and so is all above them.
        const SceneObject* up = object->ParentObject();
        while (up && up->tagMark_ < mark && !doomed(up)) {
            up = up->ParentObject();
        }
        if (up && up->tagMark_ < mark) {
            continue;
        }
        any = true;
        object->tagMark_ = mark + 1;
        for (SceneObject* up = object->ParentObject(); up && up->tagMark_ < mark; up = up->ParentObject()) {
            up->tagMark_ = mark;
        }
    }
    if (any) {
        walk([&](const Transform* root) { return CollectMarked(root, mark, firstOnly, found); });
    }
    return found;
}

void World::SetTag(SceneObject& object, std::string tag) {
    if (object.tag_ == tag) {
        return;
    }
    ++searchVersion_;
    RemoveTagged(object);
    object.tag_ = std::move(tag);
    // Objects being freed (their slot already reads null) stay out of the index.
    if (object.tag_ != SceneObject::kUntagged && ResolveObject(object.handle_) == &object) {
        auto it = tagged_.find(object.tag_);
        if (it == tagged_.end()) {
            it = tagged_.emplace(object.tag_, std::vector<SceneObject*>{}).first;
        }
        object.tagSlot_ = static_cast<std::uint32_t>(it->second.size());
        it->second.push_back(&object);
    }
}

void World::RemoveTagged(SceneObject& object) {
    if (object.tagSlot_ == SceneObject::kNoTagSlot) {
        return;
    }
    std::vector<SceneObject*>& list = tagged_.find(object.tag_)->second;
    SceneObject* last = list.back();
    list[object.tagSlot_] = last;
    last->tagSlot_ = object.tagSlot_;
    list.pop_back();
    object.tagSlot_ = SceneObject::kNoTagSlot;
}

void World::Reset() {
    // A routine's locals may point at components, so routines end while those still exist.
    RoutineScheduler::EndEverything();
    Clear();
}

void World::Clear() {
    resetting_ = true;
    ++searchVersion_;
    std::vector<std::unique_ptr<SceneObject>> doomed;
    freeObjects_.clear();
    for (std::size_t i = objects_.size(); i-- > 0;) {
        ObjectSlot& slot = objects_[i];
        if (slot.object) {
            doomed.push_back(std::move(slot.object));
            slot.generation = NextGeneration(slot.generation);
        }
        freeObjects_.push_back(static_cast<std::uint32_t>(i));
    }
    freeComponents_.clear();
    for (std::size_t i = components_.size(); i-- > 0;) {
        ComponentSlot& slot = components_[i];
        if (slot.component) {
            slot.component = nullptr;
            slot.generation = NextGeneration(slot.generation);
        }
        freeComponents_.push_back(static_cast<std::uint32_t>(i));
    }
    for (std::vector<HookEntry>& list : hooks_) {
        list.clear();
    }
    starts_.clear();
    startCursor_ = 0;
    inStartPass_ = false;
    orderDirty_ = false;
    pending_.clear();
    deferAwake_ = 0;
    deferredAwake_.clear();
    hookDepth_ = 0;
    builders_.clear();
    active_ = std::make_unique<Scene>(Scene::Key{}, "", false);
    added_.clear();
    rootTarget_ = nullptr;
    persistent_ = std::make_unique<Scene>(Scene::Key{}, std::string(Scene::kPersistentName), true);
    objectCount_ = 0;
    tagged_.clear();
    for (const auto& object : doomed) {
        object->tagSlot_ = SceneObject::kNoTagSlot;
    }
    // Destructors run last, while every handle already reads null.
    doomed.clear();
    resetting_ = false;
}

TOWER_REGISTER_RESET(
    EngineWorld, [] { World::Get().Reset(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
