#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameFrameModule.h"
#include "framework/presentation/EffectCopyShelf.h"
#include "framework/presentation/EffectData.h"
#include "framework/presentation/Effects.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace GameFramework {

// UI, fly, line and scene effects by table id (priority 20). The table is the game's, handed in by
// SetEffectData at start-up, or else "EffectConfig" of the configuration bundle, read on the first
// creation. Each showing loads its own copy of the template and each end destroys it, except for
// world effects: their ended copies are kept on a shelf for the next showing of their template
// (see EffectCopyShelf). A shown effect is held under its UID until it ends by itself or is closed.
//
//   auto* effects = GameFrameEntry::GetModule<EffectModule>();
//   int uid = effects->Show(2001, {0, 0, 0}, block->GetTransform(), -1, -1);
//   effects->Close(uid);
//
// Positions and rotations (Euler degrees) are local to the parent; target and time serve fly and
// line effects; layer id -1 is the layer "Top"; order -1 leaves the sorting to the template.
// Main thread only.
class EffectModule final : public GameFrameModule {
public:
    using EffectTable = std::map<int, EffectData>;
    using EffectMap = std::map<int, std::shared_ptr<BaseEffect>>;

    int Priority() const override { return 20; }

    // The game's rows; the bundle's table is then never read.
    void SetEffectData(EffectTable data);
    // "EffectConfig" from the configuration bundle, once; without the bundle, again next time.
    void ReadEffectData();
    // Null, with one error line, for an id the table lacks.
    const EffectData* GetEffectDataById(int id) const;

    // The UID of the shown effect; 0, with one error line and nothing shown, when none could be made
    // (an id the table lacks, a line effect without a parent).
    int Show(int id, engine::Vec3 position, engine::Vec3 rotation, engine::Vec3 target, float time,
             engine::Transform* parent, int layerId, int order);
    int Show(int id, engine::Transform* parent);
    int Show(int id, engine::Vec3 position, engine::Transform* parent, int layerId = -1, int order = -1);
    int Show(int id, engine::Vec3 position, engine::Vec3 rotation, engine::Transform* parent,
             int layerId = -1, int order = -1);

    // An effect that the module does not hold; null when none could be made or it is not a T.
    template <class T = BaseEffect>
    std::shared_ptr<T> CreateEffect(int id, engine::Vec3 position, engine::Vec3 rotation, engine::Vec3 target,
                                    float time, engine::Transform* parent, int layerId, int order) {
        return std::dynamic_pointer_cast<T>(
            MakeEffect(id, position, rotation, target, time, parent, layerId, order));
    }
    template <class T = BaseEffect>
    std::shared_ptr<T> CreateEffect(int id, engine::Transform* parent, int order) {
        return CreateEffect<T>(id, {}, {}, {}, 0.0f, parent, -1, order);
    }

    // Loads the template of the row `id` without showing anything, so that its first showing makes
    // its copy at once instead of waiting for the bundle. Quiet: an id without a row (or no table)
    // is reported when it is shown. Nothing without the resources module (it is not created here).
    void Preload(int id);

    std::shared_ptr<BaseEffect> Get(int uid) const;
    // The row's duration of a shown effect; 0 for a UID not shown.
    double GetEffectDuration(int uid) const;
    // Stops the effect without reporting its end; a UID not shown does nothing.
    void Close(int uid);
    void CloseAll();

    // The world point through the UI camera as a point of the line root; (0, 0) without the line
    // root or when the point does not meet its plane.
    engine::Vec2 WorldToRectLocalPoint(engine::Vec3 world) const;

    // The shelf of ended world effects' copies: a kept copy of the template, only while the template
    // is still loaded (a new copy would then arrive at once too).
    std::optional<EffectCopyShelf::Copy> TakeKeptCopy(const std::string& path);
    void KeepCopy(const std::string& path, EffectCopyShelf::Copy copy);

    const EffectMap& Effects() const { return m_effects; }
    const EffectTable& EffectDatas() const { return m_effectDatas; }
    bool IsReadData() const { return m_isReadData; }
    engine::SceneObject* WorldRoot() const { return m_worldRoot.Get(); }
    engine::SceneObject* UIRoot() const { return m_uiRoot.Get(); }
    engine::RectTransform* LineRoot() const { return m_lineRoot.Get(); }

protected:
    void OnInit() override;
    void OnStart() override {}
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    // Disposes every shown effect, empties the table and destroys the roots; the table counts as
    // read as before.
    void OnShutdown() override;

private:
    int ShowEffect(int id, engine::Vec3 position, engine::Vec3 rotation, engine::Vec3 target, float time,
                   engine::Transform* parent, int layerId, int order);
    std::shared_ptr<BaseEffect> MakeEffect(int id, engine::Vec3 position, engine::Vec3 rotation,
                                           engine::Vec3 target, float time, engine::Transform* parent,
                                           int layerId, int order);
    engine::Transform* WorldParent();
    engine::Transform* UIParent();
    engine::Transform* LineParent();

    EffectMap m_effects;
    EffectTable m_effectDatas;
    bool m_isReadData = false;
    engine::Ref<engine::SceneObject> m_worldRoot;
    engine::Ref<engine::SceneObject> m_uiRoot;
    engine::Ref<engine::RectTransform> m_lineRoot;
    EffectCopyShelf m_shelf;
    // Template path -> the resources module's cache key of the template.
    std::unordered_map<std::string, std::string> m_templateKeys;
};

}  // namespace GameFramework
