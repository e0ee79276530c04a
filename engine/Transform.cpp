#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {
namespace {

float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

Vec3 SafeDivide(Vec3 a, Vec3 b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

// The columns of the rotation matrix of a unit quaternion.
void Columns(Quat q, Vec3& x, Vec3& y, Vec3& z) {
    const float xx = q.x * q.x * 2.0f, yy = q.y * q.y * 2.0f, zz = q.z * q.z * 2.0f;
    const float xy = q.x * q.y * 2.0f, xz = q.x * q.z * 2.0f, yz = q.y * q.z * 2.0f;
    const float wx = q.w * q.x * 2.0f, wy = q.w * q.y * 2.0f, wz = q.w * q.z * 2.0f;
    x = {1.0f - yy - zz, xy + wz, xz - wy};
    y = {xy - wz, 1.0f - xx - zz, yz + wx};
    z = {xz + wy, yz - wx, 1.0f - xx - yy};
}

}  // namespace

const Transform::WorldPlacement& Transform::Placement() const {
    if (!stale_) {
        return world_;
    }
    if (held_) {
        Settle();
        return world_;
    }
    const Vec3 s = localScale_;
    const Quat r = localRotation_;
    // The local rotation is kept unit: its matrix's columns, scaled.
    Vec3 x, y, z;
    Columns(r, x, y, z);
    x *= s.x;
    y *= s.y;
    z *= s.z;
    if (parent_) {
        const WorldPlacement& up = parent_->Placement();
        world_.axisX = up.axisX * x.x + up.axisY * x.y + up.axisZ * x.z;
        world_.axisY = up.axisX * y.x + up.axisY * y.y + up.axisZ * y.z;
        world_.axisZ = up.axisX * z.x + up.axisY * z.y + up.axisZ * z.z;
        world_.position = up.Apply(localPosition_);
        world_.rotation = up.rotation * r;
        world_.lossyScale = Vec3::Scale(up.lossyScale, s);
        parent_->childrenStale_ = false;
    } else {
        world_.axisX = x;
        world_.axisY = y;
        world_.axisZ = z;
        world_.position = localPosition_;
        world_.rotation = r;
        world_.lossyScale = s;
    }
    stale_ = false;
    stamp_ = ++lastStamp_;
    return world_;
}

void Transform::MarkStale() {
    // A stale transform's subtree is stale already, so the walk ends there.
    if (stale_) {
        if (!held_) {
            if (changeUnderFrame_) {
                Physics::ChangedUnderFrame(*this);
            }
            return;
        }
        // The parent's placement is still the one the pose was held under.
        const bool underFrame = changeUnderFrame_;
        Settle();
        changeUnderFrame_ = underFrame;
    }
    stale_ = true;
    // Physics keeps what it read of a collider until told: a clean collider's transform is never
    // stale, so this reaches every one that may have moved.
    if (colliders_) {
        Physics::PlacementChanged(*this);
    }
    if (!childrenStale_) {
        for (Transform* child : children_) {
            child->MarkStale();
        }
        childrenStale_ = true;
    }
}

bool Transform::FindFrameAbove() const {
    frameEpoch_ = framesEpoch_;
    underFrame_ = false;
    for (const Transform* up = parent_; up; up = up->parent_) {
        if (up->physicsFrame_ != 0) {
            underFrame_ = true;
            break;
        }
    }
    return underFrame_;
}

Vec3 Transform::TransformPoint(Vec3 point) const {
    return Placement().Apply(point);
}

const Transform::InverseMap& Transform::MakeWorldToLocal() const {
    const WorldPlacement& placed = Placement();
    if (inverse_.stamp == stamp_) {
        return inverse_;
    }
    // local = S^-1 * R^-1 * (up(world) - localPosition), with up the parent's map (or none). A
    // zero scale maps its axis to 0.
    const Quat q = localRotation_;
    const float norm = Quat::Dot(q, q);
    const float k = norm > 1e-12f ? 2.0f / norm : 0.0f;
    const float xx = q.x * q.x * k, yy = q.y * q.y * k, zz = q.z * q.z * k;
    const float xy = q.x * q.y * k, xz = q.x * q.z * k, yz = q.y * q.z * k;
    const float wx = q.w * q.x * k, wy = q.w * q.y * k, wz = q.w * q.z * k;
    // The rows of R^-1 (the columns of R), each over its scale.
    const Vec3 inv = SafeDivide(Vec3::One(), localScale_);
    const Vec3 m0 = Vec3(1.0f - yy - zz, xy + wz, xz - wy) * inv.x;
    const Vec3 m1 = Vec3(xy - wz, 1.0f - xx - zz, yz + wx) * inv.y;
    const Vec3 m2 = Vec3(xz + wy, yz - wx, 1.0f - xx - yy) * inv.z;
    auto row = [](Vec3 m, Vec3 a, Vec3 b, Vec3 c) {
        return a * m.x + b * m.y + c * m.z;
    };
    if (parent_) {
        const InverseMap& up = parent_->WorldToLocal();
        inverse_.rowX = row(m0, up.rowX, up.rowY, up.rowZ);
        inverse_.rowY = row(m1, up.rowX, up.rowY, up.rowZ);
        inverse_.rowZ = row(m2, up.rowX, up.rowY, up.rowZ);
        const Vec3 d = up.offset - localPosition_;
        inverse_.offset = Vec3(Vec3::Dot(m0, d), Vec3::Dot(m1, d), Vec3::Dot(m2, d));
    } else {
        inverse_.rowX = m0;
        inverse_.rowY = m1;
        inverse_.rowZ = m2;
        const Vec3 d = -localPosition_;
        inverse_.offset = Vec3(Vec3::Dot(m0, d), Vec3::Dot(m1, d), Vec3::Dot(m2, d));
    }
    inverse_.rotation = placed.rotation.Inverse();
    const Vec3 s = localScale_;
    const float even = s.x == s.y && s.y == s.z ? s.x : 0.0f;
    inverse_.evenScale = parent_ ? parent_->inverse_.evenScale * even : even;
    inverse_.stamp = stamp_;
    return inverse_;
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const {
    return WorldToLocal().Apply(point);
}

void Transform::SetPosition(Vec3 position) {
    Change(localPosition_, parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    Settled();
    if (!parent_) {
        SetRotation(rotation);
        SetPosition(position);
        return;
    }
    const InverseMap& inverse = parent_->WorldToLocal();
    const WorldPlacement& up = parent_->Placement();
    // Both rotations from the one given, so that neither waits on the other's rounding step.
    const Quat world = rotation.Renormalized();
    const Vec3 localPosition = inverse.Apply(position);
    const Quat localRotation = (inverse.rotation * rotation).Renormalized();
    if (localPosition == localPosition_ && localRotation == localRotation_) {
        return;
    }
    localPosition_ = localPosition;
    localRotation_ = localRotation;
    NoteLocalChange();
    // Held children settle under the placement they were held in, before it is overwritten.
    if (!children_.empty()) {
        MarkStale();
    }
    // The placement is made here (as a read would make it, to rounding): the body's colliders and
    // the step's end read it next.
    const Vec3 s = localScale_;
    Vec3 x, y, z;
    if (inverse.evenScale != 0.0f) {
        // The world map is the world rotation times one scale, and lands every point asked for.
        world_.position = position;
        Columns(world, x, y, z);
        world_.axisX = x * (inverse.evenScale * s.x);
        world_.axisY = y * (inverse.evenScale * s.y);
        world_.axisZ = z * (inverse.evenScale * s.z);
    } else {
        Columns(localRotation, x, y, z);
        x *= s.x;
        y *= s.y;
        z *= s.z;
        world_.axisX = up.axisX * x.x + up.axisY * x.y + up.axisZ * x.z;
        world_.axisY = up.axisX * y.x + up.axisY * y.y + up.axisZ * y.z;
        world_.axisZ = up.axisX * z.x + up.axisY * z.y + up.axisZ * z.z;
        // A flat scale up the chain may keep it from where it was asked to go.
        world_.position = up.Apply(localPosition);
    }
    world_.rotation = world;
    world_.lossyScale = Vec3::Scale(up.lossyScale, s);
    if (children_.empty()) {
        if (!stale_) {
            // A leaf is marked in line: its own mark is cleared below, and only its colliders hear
            // of the move.
            if (colliders_) {
                Physics::PlacementChanged(*this);
            }
        } else {
            MarkStale();
        }
    }
    ++revision_;
    stale_ = false;
    parent_->childrenStale_ = false;
    stamp_ = ++lastStamp_;
}

bool Transform::BeginHold(const Vec3& position, const Quat& rotation) {
    if (!parent_ || held_) {
        return held_;
    }
    if (parent_->WorldToLocal().evenScale == 0.0f) {
        return false;
    }
    // The children and colliders hear of the move once, not at every step.
    NoteLocalChange();
    MarkStale();
    held_ = true;
    localPosition_ = position;
    localRotation_ = rotation.Renormalized();
    parent_->childrenStale_ = false;
    ++revision_;
    return true;
}

void Transform::Settle() const {
    if (flight_ != 0) {
        Physics::Land(*this);
    }
    // As SetPositionAndRotation makes them under an even scale, from the parent's placement and
    // inverse as they stood (they are the ones the pose was held under).
    auto& self = const_cast<Transform&>(*this);
    held_ = false;
    const Vec3 position = localPosition_;
    const Quat rotation = localRotation_;
    const InverseMap& inverse = parent_->inverse_;
    self.localPosition_ = inverse.Apply(position);
    self.localRotation_ = (inverse.rotation * rotation).Renormalized();
    self.NoteLocalChange();
    const Vec3 s = localScale_;
    Vec3 x, y, z;
    Columns(rotation, x, y, z);
    world_.position = position;
    world_.axisX = x * (inverse.evenScale * s.x);
    world_.axisY = y * (inverse.evenScale * s.y);
    world_.axisZ = z * (inverse.evenScale * s.z);
    world_.rotation = rotation;
    world_.lossyScale = Vec3::Scale(parent_->world_.lossyScale, s);
    if (colliders_) {
        Physics::PlacementChanged(*this);
    }
    ++revision_;
    stale_ = false;
    stamp_ = ++lastStamp_;
}

void Transform::SetRotation(Quat rotation) {
    const Quat local = parent_ ? parent_->WorldToLocal().rotation * rotation : rotation;
    Change(localRotation_, local.Normalized());
}

Vec3 Transform::LossyScale() const {
    return Placement().lossyScale;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == parent_) {
        return;
    }
    SceneObject* self = GetObject();
    if (self->destroyingNow_ || (parent && parent->GetObject()->IsDestroyed())) {
        Log::Error("SetParent: '" + self->Name() + "' or its new parent is being destroyed");
        return;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + self->Name() + "' cannot go under itself or its own child");
        return;
    }
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    DetachFromSiblings();
    parent_ = parent;
    NoteLocalChange();
    MarkStale();
    // The colliders below may have another body now.
    Physics::BodiesChanged(*this);
    ++revision_;
    if (parent) {
        parent->children_.push_back(this);
        Scene* scene = parent->GetObject()->scene_;
        if (scene != self->scene_) {
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->GetObject()->scene_ = scene;
                stack.insert(stack.end(), t->children_.begin(), t->children_.end());
            }
        }
    } else {
        self->scene_->roots_.push_back(this);
    }

    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Change(localScale_, parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale);
    }
    World::Get().RefreshActivation(*self);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) {
        return false;
    }
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const Transform* at = this;
    while (at) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (name.empty()) {
            return nullptr;
        }
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        at = next;
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : GetObject()->scene_->roots_;
}

void Transform::DetachFromSiblings() {
    std::vector<Transform*>& siblings = Siblings();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) {
        siblings.erase(it);
        ++revision_;
        World::Get().NoteSearchChange();
    }
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = Siblings();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = Siblings();
    DetachFromSiblings();
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    ++revision_;
}

void Transform::SetAsLastSibling() {
    std::vector<Transform*>& siblings = Siblings();
    DetachFromSiblings();
    siblings.push_back(this);
    ++revision_;
}

}  // namespace engine
