/*
 * Turns a table id into a running effect. Each Show overload goes through ShowEffect, where
 * MakeEffect reads the table if needed, finds the row and picks class and parent by its type; the
 * result is then stored by UID with a callback that removes it when it ends. Close and CloseAll
 * stop effects and remove them here. The parent roots are made on first use and destroyed at
 * shutdown. KeepCopy and TakeKeptCopy stand before the shelf and tie its copies to the template's
 * cache key.
 */
#include "framework/presentation/EffectModule.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Destroy.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/SortingLayer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ConfigRead.h"

TOWER_REGISTER_TYPE(GameFramework::EffectModule, type) {
    type.Base<GameFramework::GameFrameModule>();
}

namespace GameFramework {

namespace {

constexpr const char* kTopLayer = "Top";
// The line root draws over the windows.
constexpr int kLineRootOrder = 100;

}  // namespace

void EffectModule::OnInit() {
    m_effectDatas.clear();
    CompleteInitialize();
}

void EffectModule::OnShutdown() {
    // Moved out first, so that an effect whose end erases its UID from m_effects cannot disturb
    // this loop; the local map keeps each effect alive until all are disposed.
    const EffectMap effects = std::move(m_effects);
    m_effects.clear();
    for (const auto& [uid, effect] : effects) {
        effect->Dispose();
    }
    m_effectDatas.clear();
    // Comes after the disposals, so that a copy put on the shelf during them is destroyed too.
    m_shelf.Clear();
    m_templateKeys.clear();
    engine::Destroy(m_worldRoot.Get());
    engine::Destroy(m_uiRoot.Get());
    // The reference is to a component, so its object has to be fetched to destroy the whole root.
    if (engine::RectTransform* line = m_lineRoot.Get()) {
        engine::Destroy(line->GetObject());
    }
    m_worldRoot = {};
    m_uiRoot = {};
    m_lineRoot = {};
}

// Replaces the whole table, so pointers returned earlier by GetEffectDataById must not be used
// after it.
void EffectModule::SetEffectData(EffectTable data) {
    m_effectDatas = std::move(data);
    m_isReadData = true;
}

void EffectModule::ReadEffectData() {
    if (m_isReadData) {
        return;
    }
    // Leaves m_isReadData false, so the next call tries again. Once the bundle is there, the flag
    // is set below even if the list fails to load, and there is no second attempt.
    if (!ConfigRead::configRes) {
        CLog::Error("Effect:配置文件AB资源为null");
        return;
    }
    CLog::Log("Effect:设置特效数据");
    if (std::optional<std::vector<EffectData>> rows =
            ConfigRead::LoadConfigList<EffectData>("EffectConfig")) {
        for (EffectData& row : *rows) {
            const int id = row.id;
            // The first row with an id wins: with two rows of id 7, the second is logged and left
            // out. The id is copied beforehand because the row may be moved from here.
            if (!m_effectDatas.try_emplace(id, std::move(row)).second) {
                CLog::Error("表[EffectConfig]中有相同键(" + std::to_string(id) + ")");
            }
        }
    }
    m_isReadData = true;
}

// The pointer leads into the map itself. It stays valid while other rows are added, but not once
// the table is replaced or cleared.
const EffectData* EffectModule::GetEffectDataById(int id) const {
    const auto found = m_effectDatas.find(id);
    if (found == m_effectDatas.end()) {
        CLog::Error("未找到ID[" + std::to_string(id) + "]为的特效");
        return nullptr;
    }
    return &found->second;
}

int EffectModule::Show(int id, engine::Vec3 position, engine::Vec3 rotation, engine::Vec3 target, float time,
                       engine::Transform* parent, int layerId, int order) {
    return ShowEffect(id, position, rotation, target, time, parent, layerId, order);
}

int EffectModule::Show(int id, engine::Transform* parent) {
    return ShowEffect(id, {}, {}, {}, 0.0f, parent, -1, -1);
}

int EffectModule::Show(int id, engine::Vec3 position, engine::Transform* parent, int layerId, int order) {
    return ShowEffect(id, position, {}, {}, 0.0f, parent, layerId, order);
}

int EffectModule::Show(int id, engine::Vec3 position, engine::Vec3 rotation, engine::Transform* parent,
                       int layerId, int order) {
    return ShowEffect(id, position, rotation, {}, 0.0f, parent, layerId, order);
}

int EffectModule::ShowEffect(int id, engine::Vec3 position, engine::Vec3 rotation, engine::Vec3 target,
                             float time, engine::Transform* parent, int layerId, int order) {
    std::shared_ptr<BaseEffect> effect =
        MakeEffect(id, position, rotation, target, time, parent, layerId, order);
    if (!effect) {
        return 0;
    }
    const int uid = effect->UID;
    // An effect may end long after the module has gone.
    effect->onComplete = [this, life = LifeToken()](BaseEffect& ended) {
        // The token is tested before anything of the module is touched, as the captured pointer
        // may dangle by then. Erasing a UID that Close has already removed does nothing.
        if (!life.expired()) {
            m_effects.erase(ended.UID);
        }
    };
    m_effects[uid] = std::move(effect);
    return uid;
}

std::shared_ptr<BaseEffect> EffectModule::MakeEffect(int id, engine::Vec3 position, engine::Vec3 rotation,
                                                     engine::Vec3 target, float time,
                                                     engine::Transform* parent, int layerId, int order) {
    // Done here rather than in ShowEffect, so that CreateEffect also finds the table read.
    ReadEffectData();
    const EffectData* found = GetEffectDataById(id);
    if (found == nullptr) {
        return nullptr;
    }
    // Read in place: each effect takes its own copy of the row before anything of it runs.
    const EffectData& data = *found;
    const std::string layer =
        layerId == -1 ? std::string(kTopLayer) : engine::SortingLayer::IdToName(layerId);
    // The row holds a plain integer, so a value outside the enumeration, such as 7, is possible
    // and takes the default branch just as Scene (3) does.
    switch (data.type) {
        case static_cast<int>(EffectType::Line): {
            // The line starts at its parent, so it has none to stand on without one.
            if (parent == nullptr) {
                CLog::Error("Effect:线特效[" + std::to_string(id) + "]需要父节点作为起点");
                return nullptr;
            }
            // The parent serves only as a point: its position is read once as the start, while the
            // line goes under the line root. LineParent() is evaluated before the effect is
            // created, so WorldToRectLocalPoint already has its root when the effect first runs.
            const engine::Vec3 start = parent->Position();
            return BaseEffect::CreateSorted<LineEffect>(layer, order, data, position, rotation, start, target,
                                                        LineParent());
        }
        case static_cast<int>(EffectType::Fly):
            return BaseEffect::CreateSorted<FlyEffect>(layer, order, data, position, rotation, target, time,
                                                       parent != nullptr ? parent : UIParent());
        case static_cast<int>(EffectType::Normal):
            return BaseEffect::CreateSorted<UIEffect>(layer, order, data, position, rotation,
                                                      parent != nullptr ? parent : UIParent());
        default:
            return BaseEffect::CreateSorted<BaseEffect>(layer, order, data, position, rotation,
                                                        parent != nullptr ? parent : WorldParent());
    }
}

engine::Transform* EffectModule::WorldParent() {
    // Marked persistent so that a scene change does not take the root and the effects under it. A
    // null reference leads to a new root.
    if (m_worldRoot.Get() == nullptr) {
        engine::SceneObject* root = engine::SceneObject::Create("__WorldEffectRoot");
        engine::MarkPersistent(root);
        m_worldRoot = root;
    }
    return m_worldRoot->GetTransform();
}

engine::Transform* EffectModule::UIParent() {
    if (m_uiRoot.Get() == nullptr) {
        // The canvas is looked up only when the root is made. Without the UI module or its canvas,
        // the root is created with no parent.
        const UIModule* ui = GameFrameEntry::HaveModule<UIModule>();
        engine::SceneObject* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
        engine::SceneObject* root = engine::SceneObject::Create("_UIEffectRoot");
        root->GetTransform()->SetParent(canvas != nullptr ? canvas->GetTransform() : nullptr, false);
        m_uiRoot = root;
    }
    return m_uiRoot->GetTransform();
}

engine::Transform* EffectModule::LineParent() {
    if (m_lineRoot.Get() == nullptr) {
        const UIModule* ui = GameFrameEntry::HaveModule<UIModule>();
        engine::RectTransform* uiRoot = ui != nullptr ? ui->UIRoot.Get() : nullptr;
        engine::SceneObject* root = engine::SceneObject::Create("_LineEffectRoot");
        // The rect is what m_lineRoot refers to, because WorldToRectLocalPoint needs its plane to
        // turn screen points into local ones.
        engine::RectTransform* rect = engine::RectTransform::Require(root);
        root->GetTransform()->SetParent(uiRoot != nullptr ? uiRoot->GetTransform() : nullptr, false);
        auto* canvas = root->AddComponent<engine::Canvas>();
        // Without the override, a canvas nested under another takes its sorting from the outer
        // one, and the order and layer set below would have no effect.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kLineRootOrder);
        canvas->SetSortingLayerName(kTopLayer);
        m_lineRoot = rect;
    }
    return m_lineRoot->GetTransform();
}

// Works in two steps, world to screen and then screen to the plane of the line root, both with the
// same camera so that the results agree. As (0, 0) is also a genuine point, callers cannot read it
// as a sign of failure.
engine::Vec2 EffectModule::WorldToRectLocalPoint(engine::Vec3 world) const {
    const engine::RectTransform* line = m_lineRoot.Get();
    if (line == nullptr) {
        return {};
    }
    const UIModule* ui = GameFrameEntry::HaveModule<UIModule>();
    const engine::Camera* camera = ui != nullptr ? ui->UICamera.Get() : nullptr;
    const engine::Vec2 screen = engine::RectTransform::WorldToScreenPoint(camera, world);
    engine::Vec2 local;
    if (!line->ScreenPointToLocalPoint(screen, camera, local)) {
        return {};
    }
    return local;
}

void EffectModule::Preload(int id) {
    // Ahead of a showing only: a missing table or row is reported when the effect is shown.
    if (!m_isReadData && ConfigRead::configRes) {
        // Called only with the bundle at hand, which avoids the error line ReadEffectData writes
        // without it.
        ReadEffectData();
    }
    // Searches the map directly, since GetEffectDataById would log a missing id.
    const auto found = m_effectDatas.find(id);
    AssetbundleModule* assets = GameFrameEntry::HaveModule<AssetbundleModule>();
    if (found == m_effectDatas.end() || assets == nullptr) {
        return;
    }
    // The names LoadPrefab forms from the path, so that the showing finds the template loaded.
    const std::string path = BaseEffect::TemplatePath(found->second);
    assets->LoadAsset<engine::Prefab>(path + ".prefab", AssetbundleModule::LastPart(path));
}

std::optional<EffectCopyShelf::Copy> EffectModule::TakeKeptCopy(const std::string& path) {
    // A path gets its key in KeepCopy, so one without a key has never had a copy put on the shelf.
    const auto key = m_templateKeys.find(path);
    const AssetbundleModule* assets = GameFrameEntry::HaveModule<AssetbundleModule>();
    if (key == m_templateKeys.end() || assets == nullptr) {
        return std::nullopt;
    }
    // If the template is gone from the cache, the shelf is not touched: its copies stay there and
    // can be taken once the template is loaded again.
    const std::shared_ptr<engine::Asset> loaded = assets->GetCacheObject(key->second);
    if (loaded == nullptr || loaded->IsDestroyed()) {
        return std::nullopt;
    }
    return m_shelf.Take(path);
}

void EffectModule::KeepCopy(const std::string& path, EffectCopyShelf::Copy copy) {
    // The key depends on the path alone, so it is built with the first copy of a path and reused
    // for later ones.
    if (!m_templateKeys.contains(path)) {
        // The key LoadPrefab keeps the template under.
        m_templateKeys.emplace(
            path, AssetbundleModule::BundleNameOf(path + ".prefab") + AssetbundleModule::LastPart(path));
    }
    m_shelf.Put(path, std::move(copy));
}

std::shared_ptr<BaseEffect> EffectModule::Get(int uid) const {
    const auto found = m_effects.find(uid);
    return found != m_effects.end() ? found->second : nullptr;
}

double EffectModule::GetEffectDuration(int uid) const {
    const auto found = m_effects.find(uid);
    return found != m_effects.end() ? found->second->Config.duration : 0.0;
}

void EffectModule::Close(int uid) {
    const auto found = m_effects.find(uid);
    if (found == m_effects.end()) {
        return;
    }
    // The local pointer keeps the effect alive past the erase. Erasing before Stop means that code
    // run by Stop no longer finds the UID, and a nested Close of it returns at once.
    const std::shared_ptr<BaseEffect> effect = std::move(found->second);
    m_effects.erase(found);
    effect->Stop();
}

void EffectModule::CloseAll() {
    // A copy of the map, so that entries may be erased from m_effects while the loop runs; it also
    // holds each effect until its Stop has returned. Unlike at shutdown, the effects can still be
    // found through Get during the loop.
    const EffectMap effects = m_effects;
    for (const auto& [uid, effect] : effects) {
        effect->Stop();
    }
    m_effects.clear();
}

}  // namespace GameFramework
