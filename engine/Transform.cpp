#include "engine/Transform.h"

#include <algorithm>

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

}  // namespace

Vec3 Transform::FromParentSpace(Vec3 point) const {
    return SafeDivide(localRotation_.Inverse() * (point - localPosition_), localScale_);
}

const Transform::WorldPlacement& Transform::Placement() const {
    if (!stale_) {
        return world_;
    }
    const Vec3 s = localScale_;
    const Quat r = localRotation_;
    const Vec3 x = r * Vec3(s.x, 0, 0);
    const Vec3 y = r * Vec3(0, s.y, 0);
    const Vec3 z = r * Vec3(0, 0, s.z);
    if (parent_) {
        const WorldPlacement& up = parent_->Placement();
        world_.axisX = up.axisX * x.x + up.axisY * x.y + up.axisZ * x.z;
        world_.axisY = up.axisX * y.x + up.axisY * y.y + up.axisZ * y.z;
        world_.axisZ = up.axisX * z.x + up.axisY * z.y + up.axisZ * z.z;
        world_.position = up.Apply(localPosition_);
        world_.rotation = up.rotation * r;
        world_.lossyScale = Vec3::Scale(up.lossyScale, s);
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
        return;
    }
    stale_ = true;
    // Physics keeps what it read of a collider until told: a clean collider's transform is never
    // stale, so this reaches every one that may have moved.
    if (colliders_) {
        Physics::PlacementChanged(*this);
    }
    for (Transform* child : children_) {
        child->MarkStale();
    }
}

Vec3 Transform::TransformPoint(Vec3 point) const {
    return Placement().Apply(point);
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const {
    if (parent_) {
        point = parent_->InverseTransformPoint(point);
    }
    return FromParentSpace(point);
}

Vec3 Transform::Position() const {
    return Placement().position;
}

void Transform::SetPosition(Vec3 position) {
    Change(localPosition_, parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
    return Placement().rotation;
}

void Transform::SetRotation(Quat rotation) {
    const Quat local = parent_ ? parent_->Rotation().Inverse() * rotation : rotation;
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
