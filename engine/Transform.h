#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace engine {

class Scene;

// Placement in the hierarchy: local position, rotation and scale relative to the parent, and the
// children in sibling order. Every scene object has exactly one, made with it; it cannot be added,
// disabled or destroyed on its own.
class Transform final : public Component {
public:
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { Change(localPosition_, position); }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation) { Change(localRotation_, rotation.Normalized()); }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { Change(localRotation_, Quat::Euler(degrees)); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { Change(localScale_, scale); }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // World scale as the product of the scales up the chain (exact without rotated non-uniform
    // scales).
    Vec3 LossyScale() const;

    // Local point to world point, and back.
    Vec3 TransformPoint(Vec3 point) const;
    Vec3 InverseTransformPoint(Vec3 point) const;
    // Directions turn with the rotation only.
    Vec3 TransformDirection(Vec3 direction) const { return Rotation() * direction; }
    Vec3 InverseTransformDirection(Vec3 direction) const { return Rotation().Inverse() * direction; }

    Transform* Parent() const { return parent_; }
    // Null makes it a root of its scene. With `keepWorldPlacement` the world position, rotation
    // and scale stay and the local ones change; without it the local ones stay. The new child goes
    // last among its siblings. Refused (error line) under itself or one of its descendants, or
    // when either side is being destroyed.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    Transform* Root() const;
    // True for this transform itself and for every descendant of `ancestor`.
    bool IsChildOf(const Transform* ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    Transform* GetChild(int index) const;
    // A child by name, or a descendant by a path of names ("A/B"), inactive ones included. The first
    // child of a name is the one followed. Null when there is none.
    Transform* Find(std::string_view path) const;

    // Position among the parent's children, or among the scene's roots for a root.
    int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Grows whenever any transform's placement, parent or sibling order changes, so that what is
    // computed from placements (the UI's screen rectangles) can tell it is stale. Only ever compared
    // for equality; it is never reset, since a reset could make a stale cache look current.
    static std::uint64_t Revision() { return revision_; }

private:
    friend class World;

    template <class V>
    void Change(V& field, V value) {
        if (!(field == value)) {
            field = value;
            ++revision_;
        }
    }
    static inline std::uint64_t revision_ = 0;

    std::vector<Transform*>& Siblings() const;
    void DetachFromSiblings();
    Vec3 ToParentSpace(Vec3 point) const;
    Vec3 FromParentSpace(Vec3 point) const;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
