/*
 * Holds ended effect copies in two stages that share one State. Put adds a copy to the waiting
 * list and sees that an end-of-frame routine is running; the routine has Shelve drop, destroy or
 * move each waiting copy to the stack of its path, and Take pops from that stack. The routine
 * knows the State only weakly, so replacing or releasing the State leaves it nothing to do.
 */
#include "framework/presentation/EffectCopyShelf.h"

#include <utility>

#include "engine/Destroy.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/UpdateManager.h"

namespace GameFramework {

struct EffectCopyShelf::State {
    struct Waiting {
        std::string path;
        Copy copy;
    };

    engine::Ref<engine::SceneObject> holder;
    std::unordered_map<std::string, std::vector<Copy>> kept;
    std::vector<Waiting> waiting;
    engine::RoutineHandle shelving;

    engine::Transform* Holder() {
        // Made on first need and again when the reference gives null. Being inactive, it hides
        // whatever is put under it.
        if (holder.Get() == nullptr) {
            engine::SceneObject* object = engine::SceneObject::Create("__EffectShelf");
            engine::MarkPersistent(object);
            object->SetActive(false);
            holder = object;
        }
        return holder->GetTransform();
    }

    void Shelve() {
        std::vector<Waiting> ended = std::exchange(waiting, {});
        for (Waiting& entry : ended) {
            engine::SceneObject* object = entry.copy.object.Get();
            // A copy can be destroyed during the wait, for instance along with its parent; such an
            // entry is just dropped.
            if (object == nullptr || object->IsDestroyed()) {
                continue;
            }
            if (!AsMade(*object)) {
                engine::Destroy(object);
                continue;
            }
            object->GetTransform()->SetParent(Holder(), false);
            kept[entry.path].push_back(std::move(entry.copy));
        }
    }
};

engine::Routine EffectCopyShelf::ShelveAtEndOfFrame(std::weak_ptr<State> weak) {
    co_await engine::EndOfFrame();
    if (const auto state = weak.lock()) {
        state->Shelve();
    }
}

EffectCopyShelf::EffectCopyShelf() : state_(std::make_shared<State>()) {}

EffectCopyShelf::~EffectCopyShelf() = default;

std::optional<EffectCopyShelf::Copy> EffectCopyShelf::Take(const std::string& path) {
    const auto found = state_->kept.find(path);
    if (found == state_->kept.end()) {
        return std::nullopt;
    }
    std::vector<Copy>& copies = found->second;
    // Newest first, discarding dead copies on the way: of three kept with the last two destroyed,
    // two are popped and the first is returned.
    while (!copies.empty()) {
        Copy copy = std::move(copies.back());
        copies.pop_back();
        if (const engine::SceneObject* object = copy.object.Get();
            object != nullptr && !object->IsDestroyed()) {
            return copy;
        }
    }
    return std::nullopt;
}

void EffectCopyShelf::Put(const std::string& path, Copy copy) {
    state_->waiting.push_back({path, std::move(copy)});
    // One routine serves a whole batch: three calls in a frame start it once, and Shelve handles
    // all three entries.
    if (!state_->shelving.IsRunning()) {
        state_->shelving = UpdateManager::Instance()->StartRoutine(ShelveAtEndOfFrame(state_));
    }
}

void EffectCopyShelf::Clear() {
    // Waiting copies are not under the holder yet, so each is destroyed by itself; shelved ones go
    // with the holder as its children.
    for (State::Waiting& entry : std::exchange(state_->waiting, {})) {
        engine::Destroy(entry.copy.object.Get());
    }
    state_->kept.clear();
    engine::Destroy(state_->holder.Get());
    state_->holder = {};
    // A shelving routine still waiting finds this state gone.
    state_ = std::make_shared<State>();
}

bool EffectCopyShelf::AsMade(const engine::SceneObject& root) {
    // Index 0 is passed over; one further component that is no enabled renderer rejects the whole
    // tree.
    for (int i = 1; i < root.ComponentCount(); ++i) {
        const auto* renderer = dynamic_cast<const engine::Renderer*>(root.GetComponentAt(i));
        if (renderer == nullptr || !renderer->Enabled()) {
            return false;
        }
    }
    const engine::Transform* transform = root.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        const engine::SceneObject& child = *transform->GetChild(i)->GetObject();
        // The root's own active flag is not tested, since Copy carries it.
        if (!child.ActiveSelf() || !AsMade(child)) {
            return false;
        }
    }
    return true;
}

}  // namespace GameFramework
