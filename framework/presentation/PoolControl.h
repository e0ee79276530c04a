#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>

#include "engine/Quat.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "framework/core/ControlBase.h"
#include "framework/core/IControl.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace GameFramework {

// The game's pools of scene objects, one per template object: a spawned instance comes from the
// front of its template's free list (or is a new copy when the list has none), and a recycled one
// parks, inactive, under the holder "Pool", which survives scene loads. A game controller,
// registered with the game logic module.
class PoolControl final : public ControlBase<PoolControl>, public IControl {
public:
    // The holder of every free instance; made by OnInit.
    engine::Ref<engine::SceneObject> Pool;

    bool ActiveUpdate() const override { return activeUpdate_; }
    void ActiveUpdate(bool active) override { activeUpdate_ = active; }
    void OnInit() override;
    void Updata(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    // Clears the controller (the next I() makes a fresh one) and destroys the holder with every
    // free instance; spawned instances stay.
    void OnDispose() override;

    void CreatePool(engine::SceneObject* prefab, int initialPoolSize);
    // Position and rotation are local to the parent.
    engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent, engine::Vec3 position,
                               engine::Vec3 localScale, engine::Quat rotation);
    engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent);
    engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Vec3 position, engine::Vec3 localScale,
                               engine::Quat rotation);
    engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent, engine::Vec3 position,
                               engine::Vec3 localScale);
    void Recycle(engine::SceneObject* instance);

    // How many free instances the template's pool holds (destroyed ones included until a spawn
    // drops them); 0 without a pool.
    std::size_t FreeCount(engine::SceneObject* prefab) const;
    bool HasPool(engine::SceneObject* prefab) const;

private:
    struct HandleHash {
        std::size_t operator()(engine::Handle handle) const {
            return std::hash<std::uint64_t>{}((std::uint64_t{handle.generation} << 32) | handle.index);
        }
    };
    void StartPool();
    static engine::SceneObject* Place(engine::SceneObject* instance, engine::Transform* parent,
                                      engine::Vec3 position, engine::Vec3 localScale, engine::Quat rotation);

    using FreeList = std::deque<engine::Ref<engine::SceneObject>>;

    bool activeUpdate_ = false;
    // Pools are never dropped while the controller lives, so their free lists stay where they are.
    std::unordered_map<engine::Handle, FreeList, HandleHash> pooledObjects_;
    // Instance -> the free list of the template it came from.
    std::unordered_map<engine::Handle, FreeList*, HandleHash> spawnedObjects_;
};

}  // namespace GameFramework
