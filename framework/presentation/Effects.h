#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"
#include "framework/presentation/EffectData.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace GameFramework {

// One shown effect: a copy of the template "Effect/" + its kind's folder + `res`, loaded
// asynchronously, placed under its parent, played, and destroyed when it ends or is stopped. A
// plain object, not a component: it lives as long as its owner (the effect module) or its own
// timed end or flight holds it. Made with Create, which starts it once it is whole:
//
//   auto effect = BaseEffect::Create<UIEffect>(row, position, rotation, parent);
//
// Main thread only; the UID counter alone is taken under a lock.
class BaseEffect : public std::enable_shared_from_this<BaseEffect> {
protected:
    // Only Create builds effects, so that every one is owned by a shared pointer when it starts.
    struct Token {
        explicit Token() = default;
    };

public:
    using CompleteHandler = std::function<void(BaseEffect&)>;

    // Takes the next UID, then starts loading.
    BaseEffect(Token, EffectData data, engine::Vec3 position, engine::Vec3 rotation,
               engine::Transform* parent);
    // Defaults and the parent only: no UID, nothing started.
    BaseEffect(Token, engine::Transform* parent);
    virtual ~BaseEffect() = default;
    BaseEffect(const BaseEffect&) = delete;
    BaseEffect& operator=(const BaseEffect&) = delete;

    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        return CreateSorted<T>({}, -1, std::forward<Args>(args)...);
    }
    // With a sorting chosen before the load starts (order -1: none), so that a template already
    // loaded, whose copy arrives at once, sorts as one that arrives later.
    template <class T, class... Args>
    static std::shared_ptr<T> CreateSorted(const std::string& layer, int order, Args&&... args) {
        auto effect = std::make_shared<T>(Token{}, std::forward<Args>(args)...);
        if (order != -1) {
            effect->SetOrder(layer, order);
        }
        effect->Start();
        return effect;
    }

    int UID = 0;
    EffectData Config;
    // Told when the effect ends by itself (not when it is stopped).
    CompleteHandler onComplete;

    // Loads, waits for the load (or the end), then plays.
    virtual void Start();
    virtual void Play();
    // A routine that ends once IsLoadedOrDisposed holds, checked once a frame; not started when
    // that already holds.
    virtual engine::Routine Await();
    virtual void Dispose();
    // Whether the copy goes back to the module's shelf at the end rather than being destroyed, for
    // the next showing of the template: kinds whose showing sets again all that it changes on it.
    virtual bool KeepsCopy() const { return true; }
    // Sorting of the loaded object: an order chosen before it arrived, or else the nearest
    // canvas's layer and its order + 1.
    virtual void SetComponent();

    void Stop() { Dispose(); }
    void SetActive(bool active);
    void SetPosition(engine::Vec3 position);
    // Once the object has arrived.
    void SetWorldPosition(engine::Vec3 position);
    // Every active renderer below the object takes the layer and the order; every active canvas
    // takes the layer and adds the order to its own.
    void SetOrder(const std::string& layer, int order);
    std::string getEffectFolder() const;
    // The template folder of an effect kind, and the template a row's copies are made from.
    static std::string FolderOf(int type);
    static std::string TemplatePath(const EffectData& data);

    // The copy of the template; null until it has arrived and after the end.
    engine::SceneObject* EffectObject() const { return m_effectObj.Get(); }
    engine::Transform* Parent() const { return m_parent.Get(); }
    bool IsLoadedOrDisposed() const { return m_IsLoad || m_isDispose; }
    bool IsDisposed() const { return m_isDispose; }
    int SortingOrder() const { return m_sortingOrder; }
    const std::string& SortingLayer() const { return m_sortingLayer; }

    static void ResetUIDs();

protected:
    // Disposes and reports the end.
    void End();
    // After `seconds` of scaled time: the end, skipped when `unlessDisposed` and disposed meanwhile.
    void EndAfter(double seconds, bool unlessDisposed);

    engine::Ref<engine::Transform> m_parent;
    engine::Vec3 m_pos;
    engine::Vec3 m_rot;
    engine::Ref<engine::SceneObject> m_effectObj;
    bool m_isActive = true;
    bool m_IsLoad = true;
    bool m_isDispose = false;
    int m_sortingOrder = -1;
    std::string m_sortingLayer;
    bool m_orderPending = false;
    std::string m_templatePath;
    // The copy's root as the template made it, for the shelf.
    engine::Vec3 m_madeScale = engine::Vec3::One();
    bool m_madeActive = true;

private:
    void LoadEffect();
    // A kept copy from the module's shelf, as a template already loaded hands over a new one.
    bool TakeKeptCopy();
    void OnLoaded(engine::SceneObject* copy);
    void Place(engine::SceneObject* copy);
    static engine::Routine PlayOnceLoaded(std::shared_ptr<BaseEffect> self);
    static engine::Routine EndRoutine(std::shared_ptr<BaseEffect> self, float seconds, bool unlessDisposed);
    static engine::Routine WorldPositionRoutine(std::weak_ptr<BaseEffect> self, engine::Vec3 position);

    static std::mutex s_uidLock;
    static int s_uidCounter;
};

// An effect under the UI canvas. Its canvases add the order to their own, so its copies are not kept.
class UIEffect final : public BaseEffect {
public:
    using BaseEffect::BaseEffect;

    bool KeepsCopy() const override { return false; }
};

// Flies from where it is placed to a world point and ends on arrival.
class FlyEffect final : public BaseEffect {
public:
    FlyEffect(Token, EffectData data, engine::Vec3 position, engine::Vec3 rotation, engine::Vec3 target,
              float flyTime, engine::Transform* parent);

    void Play() override;
    // Turned and moved by its flight.
    bool KeepsCopy() const override { return false; }

    engine::Vec3 m_target;
    float m_flyTime = 0.0f;

private:
    void OnFlyComplete();
};

// Stretched between two world points of the UI: 256 units of the line root's plane are a y scale
// of 1.
class LineEffect final : public BaseEffect {
public:
    LineEffect(Token, EffectData data, engine::Vec3 position, engine::Vec3 rotation, engine::Vec3 start,
               engine::Vec3 target, engine::Transform* parent);

    void Play() override;
    // Stretched to its length.
    bool KeepsCopy() const override { return false; }

    engine::Vec3 m_target;
    engine::Vec3 m_start;
};

}  // namespace GameFramework
