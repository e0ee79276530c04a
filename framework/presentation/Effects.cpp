/*
 * Runs one shown effect from load to end. Start fetches a copy of the template, from the module's
 * shelf or by an asynchronous load; Place then parents, positions and sorts it, and Play shows it.
 * A timer or a finished flight leads to End, which disposes first and reports to onComplete
 * afterwards, while Stop only disposes. A position, order or active state set before the copy
 * arrives is stored, and Place or Play applies it on arrival.
 */
#include "framework/presentation/Effects.h"

#include <cmath>
#include <optional>

#include "engine/Destroy.h"
#include "engine/Quat.h"
#include "engine/Renderer.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/SortingLayer.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/UpdateManager.h"
#include "framework/presentation/EffectModule.h"
#include "framework/resources/AssetbundleModule.h"

namespace GameFramework {

namespace {

// The rotation that turns `from` onto `to` the short way round; none for a zero vector.
engine::Quat FromToRotation(engine::Vec3 from, engine::Vec3 to) {
    // The product of both lengths, which turns the dot product into a cosine. From (0, 1, 0) to
    // (1, 0, 0) the cosine is 0, giving 90 degrees about (0, 0, -1).
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (lengths < 1e-12f) {
        return engine::Quat::Identity();
    }
    const float cosine = engine::Vec3::Dot(from, to) / lengths;
    engine::Vec3 axis = engine::Vec3::Cross(from, to);
    // Parallel vectors have no usable cross product, so the sign of the cosine tells the same
    // direction from the opposite one.
    if (axis.SqrMagnitude() < 1e-12f) {
        if (cosine > 0.0f) {
            return engine::Quat::Identity();
        }
        // Opposite: half a turn about any axis square to `from`.
        axis = engine::Vec3::Cross(from, engine::Vec3::Right());
        if (axis.SqrMagnitude() < 1e-12f) {
            axis = engine::Vec3::Cross(from, engine::Vec3::Forward());
        }
        return engine::Quat::AngleAxis(180.0f, axis.Normalized());
    }
    // Rounding can push the cosine just past 1 or -1, where acos gives NaN, hence the clamp; the
    // factor turns radians into degrees.
    const float degrees = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) * 57.29577951308232f;
    return engine::Quat::AngleAxis(degrees, axis.Normalized());
}

}  // namespace

std::mutex BaseEffect::s_uidLock;
int BaseEffect::s_uidCounter = 0;

TOWER_REGISTER_RESET(BaseEffect, [] { BaseEffect::ResetUIDs(); })

void BaseEffect::ResetUIDs() {
    const std::lock_guard<std::mutex> lock(s_uidLock);
    s_uidCounter = 0;
}

BaseEffect::BaseEffect(Token, EffectData data, engine::Vec3 position, engine::Vec3 rotation,
                       engine::Transform* parent)
    : Config(std::move(data)), m_parent(parent), m_pos(position), m_rot(rotation) {
    const std::lock_guard<std::mutex> lock(s_uidLock);
    // Counted up before use: the first UID is 1, and 0 stays with effects built from a parent
    // alone.
    UID = ++s_uidCounter;
}

BaseEffect::BaseEffect(Token, engine::Transform* parent) : m_parent(parent) {}

std::string BaseEffect::TemplatePath(const EffectData& data) {
    // Kind 1 with res "spark" gives "Effect/Fly/spark"; a kind without a folder gives
    // "Effect/spark".
    return "Effect/" + FolderOf(data.type) + data.res;
}

std::string BaseEffect::getEffectFolder() const {
    return FolderOf(Config.type);
}

std::string BaseEffect::FolderOf(int type) {
    switch (type) {
        case 0:
            return "UI/";
        case 1:
            return "Fly/";
        case 2:
            return "Line/";
        case 3:
            return "Scene/";
        default:
            return {};
    }
}

void BaseEffect::Start() {
    // Held while it plays: its end may drop the module's hold on it.
    const std::shared_ptr<BaseEffect> self = shared_from_this();
    // Must come before the check below: it clears m_IsLoad, which starts out true, and may set it
    // again before returning.
    LoadEffect();
    // A template already loaded hands its copy over at once: it plays now, and no routine is made.
    if (IsLoadedOrDisposed()) {
        Play();
        return;
    }
    UpdateManager::Instance()->StartRoutine(PlayOnceLoaded(self));
}

engine::Routine BaseEffect::PlayOnceLoaded(std::shared_ptr<BaseEffect> self) {
    co_await self->Await();
    self->Play();
}

// Awaited by PlayOnceLoaded, which owns the effect until it ends.
engine::Routine BaseEffect::Await() {
    co_await engine::Until([this] { return IsLoadedOrDisposed(); });
}

void BaseEffect::LoadEffect() {
    m_IsLoad = false;
    // Kept for the whole showing, because Dispose files the copy on the shelf under this same
    // path.
    m_templatePath = TemplatePath(Config);
    if (TakeKeptCopy()) {
        return;
    }
    const std::string& path = m_templatePath;
    // The load does not keep the effect alive; the path is captured by copy, so that a failure can
    // be logged after the effect is gone.
    std::weak_ptr<BaseEffect> weak = weak_from_this();
    GameFrameEntry::GetModule<AssetbundleModule>()->LoadPrefab(path).ContinueWith(
        [weak, path](const engine::Task<engine::Ref<engine::SceneObject>>& done) {
            if (!done.IsSucceeded()) {
                CLog::Error("Effect:特效加载失败[" + path + "]", done.Error());
                return;
            }
            engine::SceneObject* copy = done.Result()->Get();
            if (copy == nullptr) {
                return;
            }
            const std::shared_ptr<BaseEffect> self = weak.lock();
            // Closed while it loaded: nothing would ever destroy a copy placed now.
            if (!self || self->m_isDispose) {
                engine::Destroy(copy);
                return;
            }
            self->OnLoaded(copy);
        });
}

// Only where a new copy would arrive at once (its template still loaded) and would be sorted on
// arrival (under an active parent, its renderers active), so that the kept one shows the same.
bool BaseEffect::TakeKeptCopy() {
    const engine::Transform* parent = m_parent.Get();
    if (!KeepsCopy() || parent == nullptr || !parent->GetObject()->ActiveInHierarchy()) {
        return false;
    }
    EffectModule* module = GameFrameEntry::HaveModule<EffectModule>();
    std::optional<EffectCopyShelf::Copy> kept;
    if (module == nullptr || !(kept = module->TakeKeptCopy(m_templatePath))) {
        return false;
    }
    engine::SceneObject* copy = kept->object.Get();
    // The values recorded when the copy was new travel with it, so that Dispose can shelve it
    // again with the same ones.
    m_madeScale = kept->scale;
    m_madeActive = kept->active;
    copy->GetTransform()->SetLocalScale(m_madeScale);
    // Still under the inactive shelf: nothing wakes before it is placed.
    copy->SetActive(m_madeActive);
    Place(copy);
    return true;
}

void BaseEffect::OnLoaded(engine::SceneObject* copy) {
    // Recorded before Place and Play touch the copy, whose active flag Play overwrites.
    m_madeScale = copy->GetTransform()->LocalScale();
    m_madeActive = copy->ActiveSelf();
    Place(copy);
}

// Both ways for a copy to arrive end here. The parent comes before SetComponent, which looks for
// the nearest canvas; m_IsLoad comes last, so that waiters see only a placed and sorted copy.
void BaseEffect::Place(engine::SceneObject* copy) {
    m_effectObj = copy;
    engine::Transform* transform = copy->GetTransform();
    transform->SetParent(m_parent.Get(), false);
    transform->SetLocalPosition(m_pos);
    transform->SetLocalEulerAngles(m_rot);
    SetComponent();
    m_IsLoad = true;
}

// Applies a SetActive made during the load, then starts the timer. Without a copy the effect ends
// at once; with a duration of 0 or less no timer is started.
void BaseEffect::Play() {
    engine::SceneObject* object = m_effectObj.Get();
    if (object == nullptr) {
        End();
        return;
    }
    object->SetActive(m_isActive);
    if (Config.duration > 0.0) {
        EndAfter(Config.duration, true);
    }
}

void BaseEffect::End() {
    // The handler may drop the last owner of this effect.
    const std::shared_ptr<BaseEffect> keep = shared_from_this();
    Dispose();
    if (onComplete) {
        // A copy is called, so the handler may replace or clear onComplete while it runs.
        const CompleteHandler handler = onComplete;
        handler(*this);
    }
}

void BaseEffect::EndAfter(double seconds, bool unlessDisposed) {
    UpdateManager::Instance()->StartRoutine(
        EndRoutine(shared_from_this(), static_cast<float>(seconds), unlessDisposed));
}

engine::Routine BaseEffect::EndRoutine(std::shared_ptr<BaseEffect> self, float seconds, bool unlessDisposed) {
    co_await engine::Seconds(seconds);
    // A stop during the wait has already released the copy, and ending now would report it as
    // complete.
    if (unlessDisposed && self->m_isDispose) {
        co_return;
    }
    self->End();
}

// Can run more than once: m_effectObj is emptied at the end, so a second call finds no copy to
// shelve or destroy again.
void BaseEffect::Dispose() {
    m_isDispose = true;
    if (engine::SceneObject* object = m_effectObj.Get()) {
        EffectModule* module = KeepsCopy() ? GameFrameEntry::HaveModule<EffectModule>() : nullptr;
        if (module != nullptr) {
            module->KeepCopy(m_templatePath, {object, m_madeScale, m_madeActive});
        } else {
            engine::Destroy(object);
        }
    }
    m_effectObj = {};
}

void BaseEffect::SetActive(bool active) {
    if (engine::SceneObject* object = m_effectObj.Get()) {
        object->SetActive(active);
    }
    m_isActive = active;
}

void BaseEffect::SetPosition(engine::Vec3 position) {
    m_pos = position;
    if (engine::SceneObject* object = m_effectObj.Get()) {
        object->GetTransform()->SetLocalPosition(position);
    }
}

void BaseEffect::SetWorldPosition(engine::Vec3 position) {
    UpdateManager::Instance()->StartRoutine(WorldPositionRoutine(weak_from_this(), position));
}

engine::Routine BaseEffect::WorldPositionRoutine(std::weak_ptr<BaseEffect> self, engine::Vec3 position) {
    // The wait ends when the effect is gone, has its copy or was disposed. The routine holds only
    // a weak pointer, so waiting does not prolong the effect's life and the pointer is locked
    // afresh afterwards.
    co_await engine::Until([self] {
        const auto effect = self.lock();
        return !effect || effect->EffectObject() != nullptr || effect->IsDisposed();
    });
    if (const auto effect = self.lock()) {
        if (engine::SceneObject* object = effect->EffectObject()) {
            object->GetTransform()->SetPosition(position);
        }
    }
}

void BaseEffect::SetComponent() {
    engine::SceneObject* object = m_effectObj.Get();
    if (object == nullptr) {
        return;
    }
    // -1 means that no order was chosen: with the nearest canvas at order 10, the copy gets 11. A
    // chosen order is applied only while pending, because a second pass would add it to the
    // canvases twice.
    if (m_sortingOrder == -1) {
        if (const engine::Canvas* canvas = engine::Canvas::Of(object)) {
            m_sortingLayer = canvas->SortingLayerName();
            m_sortingOrder = canvas->SortingOrder() + 1;
        }
        SetOrder(m_sortingLayer, m_sortingOrder);
    } else if (m_orderPending) {
        SetOrder(m_sortingLayer, m_sortingOrder);
    }
}

void BaseEffect::SetOrder(const std::string& layer, int order) {
    m_sortingLayer = layer;
    m_sortingOrder = order;
    engine::SceneObject* object = m_effectObj.Get();
    if (object == nullptr) {
        m_orderPending = true;
        return;
    }
    for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>()) {
        renderer->SetSortingLayerName(layer);
        renderer->SetSortingOrder(order);
    }
    // A canvas keeps its layer for a name no layer has (as a renderer falls back on "Default").
    const bool knownLayer = engine::SortingLayer::NameToId(layer).has_value();
    for (engine::Canvas* canvas : object->GetComponentsInChildren<engine::Canvas>()) {
        if (knownLayer) {
            canvas->SetSortingLayerName(layer);
        }
        // Adding keeps nested canvases in their relative order: orders 0 and 3 with 11 become 11
        // and 14. Each further call adds on top of that.
        canvas->SetSortingOrder(canvas->SortingOrder() + order);
    }
    m_orderPending = false;
}

FlyEffect::FlyEffect(Token token, EffectData data, engine::Vec3 position, engine::Vec3 rotation,
                     engine::Vec3 target, float flyTime, engine::Transform* parent)
    : BaseEffect(token, std::move(data), position, rotation, parent), m_target(target), m_flyTime(flyTime) {}

// With a copy, m_flyTime decides the end and Config.duration is not read. The tween's handler
// holds a shared pointer, which keeps the effect alive during the flight.
void FlyEffect::Play() {
    engine::SceneObject* object = m_effectObj.Get();
    if (object == nullptr) {
        BaseEffect::Play();
        return;
    }
    object->SetActive(m_isActive);
    engine::Transform* transform = object->GetTransform();
    // Points the copy's up axis along the flight path, replacing the rotation from Place. A copy
    // already at the target gives a zero vector and so the identity rotation.
    transform->SetRotation(FromToRotation(engine::Vec3::Up(), m_target - transform->Position()));
    // The tween dies with the object, so a stopped flight never reports.
    engine::Tween::Move(transform, m_target, m_flyTime)
        .OnComplete(
            [self = std::static_pointer_cast<FlyEffect>(shared_from_this())] { self->OnFlyComplete(); });
}

void FlyEffect::OnFlyComplete() {
    End();
}

LineEffect::LineEffect(Token token, EffectData data, engine::Vec3 position, engine::Vec3 rotation,
                       engine::Vec3 start, engine::Vec3 target, engine::Transform* parent)
    : BaseEffect(token, std::move(data), position, rotation, parent), m_target(target), m_start(start) {}

void LineEffect::Play() {
    if (m_effectObj.Get() == nullptr) {
        BaseEffect::Play();
        return;
    }
    BaseEffect::Play();
    engine::SceneObject* object = m_effectObj.Get();
    if (object == nullptr) {
        return;
    }
    engine::Transform* transform = object->GetTransform();
    transform->SetRotation(FromToRotation(engine::Vec3::Up(), m_target - m_start));
    engine::Vec2 a;
    engine::Vec2 b;
    if (const EffectModule* module = GameFrameEntry::HaveModule<EffectModule>()) {
        a = module->WorldToRectLocalPoint(m_start);
        b = module->WorldToRectLocalPoint(m_target);
    }
    // Ends at (0, 0) and (300, 400) in the module's rect are 500 apart, so y becomes 500 *
    // 0.00390625 = 1.953125. The x and z scales stay as they were.
    const float length = (a - b).Magnitude();
    const engine::Vec3 scale = transform->LocalScale();
    // 256 units of the line root are the template's full length.
    transform->SetLocalScale({scale.x, length * 0.00390625f, scale.z});
    transform->SetPosition(m_start);
    object->SetActive(m_isActive);
    if (Config.duration > 0.0) {
        // Reports the end a second time; the module's handler ignores an effect it no longer holds.
        EndAfter(Config.duration, false);
    }
}

}  // namespace GameFramework
