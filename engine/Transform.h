#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace engine {

class Collider;
class Scene;

// Placement in the hierarchy: local position, rotation and scale relative to the parent, and the
// children in sibling order. Every scene object has exactly one, made with it; it cannot be added,
// disabled or destroyed on its own.
// Aligned to cache lines: a flying body's step then reads and writes one line of its transform,
// which holds its pose (see the fields' order).
class alignas(64) Transform final : public Component {
public:
    Vec3 LocalPosition() const {
        Settled();
        return localPosition_;
    }
    void SetLocalPosition(Vec3 position) { Change(localPosition_, position); }
    Quat LocalRotation() const {
        Settled();
        return localRotation_;
    }
    void SetLocalRotation(Quat rotation) { Change(localRotation_, rotation.Normalized()); }
    Vec3 LocalEulerAngles() const { return LocalRotation().EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { Change(localRotation_, Quat::Euler(degrees)); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { Change(localScale_, scale); }

    // In line while kept: physics and the game read them for every moving thing every step.
    Vec3 Position() const { return stale_ ? Placement().position : world_.position; }
    void SetPosition(Vec3 position);
    Quat Rotation() const { return stale_ ? Placement().rotation : world_.rotation; }
    void SetRotation(Quat rotation);
    // Both at once: the parent's placement is read once and the subtree marked stale once (a
    // flying, spinning body sets both every physics step).
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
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
    friend class Collider;
    friend class Physics;
    friend class PhysicsStepper;

    template <class V>
    void Change(V& field, V value) {
        Settled();
        if (!(field == value)) {
            field = value;
            NoteLocalChange();
            MarkStale();
            ++revision_;
        }
    }
    static inline std::uint64_t revision_ = 0;

    // Every change of the local placement or the parent takes a new number from one count that only
    // grows (never reset): physics keeps still colliders relative to an ancestor (a frame) and
    // tells from these, along the chain up to it, whether one moved within it. Such colliders are
    // left stale when only their frame moves, and marking stale stops at what is stale already:
    // when the change starts below a frame, physics hears of every stale transform the marking
    // stops at.
    void NoteLocalChange() {
        localChange_ = ++lastLocalChange_;
        changeUnderFrame_ = frameEpoch_ == framesEpoch_ ? underFrame_ : FindFrameAbove();
    }
    bool FindFrameAbove() const;
    static inline std::uint64_t lastLocalChange_ = 0;
    // Grows when physics' frames come or go and when a parent changes (so that the answers kept
    // below stay right); never reset (equal means unchanged).
    static inline std::uint32_t framesEpoch_ = 1;
    // Whether the change being marked started below a frame.
    static inline bool changeUnderFrame_ = false;

    // The world placement, computed when first read after a change here or above and kept until
    // the next. A change marks the subtree below stale, stopping at what is stale already, so a
    // read is O(1) and a change costs at most what was read since the last one: the tower turns
    // every frame of a drag and its blocks are read by physics every step. Stamps are unique for
    // the process, so an equal stamp means the very same placement.
    struct WorldPlacement {
        Vec3 position;
        Quat rotation;
        Vec3 lossyScale;
        // The columns of the world linear map (rotation and scale of the whole chain).
        Vec3 axisX{1, 0, 0};
        Vec3 axisY{0, 1, 0};
        Vec3 axisZ{0, 0, 1};
        Vec3 Apply(Vec3 p) const { return position + axisX * p.x + axisY * p.y + axisZ * p.z; }
    };
    const WorldPlacement& Placement() const;
    void MarkStale();
    // The stamp of the placement as it is now (computing it when stale).
    std::uint64_t PlacementStamp() const {
        Placement();
        return stamp_;
    }
    static inline std::uint64_t lastStamp_ = 0;

    // World space to local space: the inverse of the placement, kept with the placement's stamp
    // and made from the parent's, so a write in world space under a still parent costs one
    // matrix product rather than a walk up the chain.
    struct InverseMap {
        std::uint64_t stamp = 0;
        // The rows of the linear part, then the offset.
        Vec3 rowX;
        Vec3 rowY;
        Vec3 rowZ;
        Vec3 offset;
        // The inverse of the world rotation.
        Quat rotation;
        // When every scale down the chain is even, the one scale of the world map (which is then
        // the world rotation times it); 0 otherwise.
        float evenScale = 0.0f;
        Vec3 Apply(Vec3 p) const {
            return Vec3(Vec3::Dot(rowX, p), Vec3::Dot(rowY, p), Vec3::Dot(rowZ, p)) + offset;
        }
    };
    // Kept in line: a body's world write under a still parent then calls nothing before its maths.
    const InverseMap& WorldToLocal() const {
        return !stale_ && inverse_.stamp == stamp_ ? inverse_ : MakeWorldToLocal();
    }
    const InverseMap& MakeWorldToLocal() const;

    // Physics holds a flying body's world pose in the local fields between its steps (see held_)
    // and writes nothing else; the placement is made from it when first read. Answers false when
    // it cannot (a root, or a parent whose scale is not even): the pose is then written at once.
    bool BeginHold(const Vec3& position, const Quat& rotation);
    void Settled() const {
        if (held_) {
            Settle();
        }
    }
    // Makes the local pose and the placement from the held world pose, as a world write would
    // have made them when the pose was held.
    void Settle() const;

    std::vector<Transform*>& Siblings() const;
    void DetachFromSiblings();

    // What a read or a world write of the placement looks at comes first, together, so that a
    // flying body's step touches few cache lines of its transform.
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    // Set on every transform of a subtree whose placement changed; never set under a clear one.
    mutable bool stale_ = true;
    // Set while every child is stale, so that a change here need not visit them (a flying body's
    // unread children); cleared when a child is placed afresh.
    mutable bool childrenStale_ = false;
    // Physics holds the pose: the local fields are the world position and (unit) rotation it last
    // set, the transform is stale (so every read comes to the placement, which settles it), and the
    // parent's placement and inverse are those the pose was held under. A change of the parent
    // (or above) marks this stale and so settles it first, while the parent's placement is still
    // the old one; the parent keeps childrenStale_ clear for it to be reached.
    mutable bool held_ = false;
    // Its body is in flight (physics' flight number + 1): the held pose is physics' until it lands.
    mutable std::uint32_t flight_ = 0;
    // The enabled colliders of this object (physics hears of every change of placement).
    Collider* colliders_ = nullptr;
    mutable WorldPlacement world_;
    mutable std::uint64_t stamp_ = 0;
    std::vector<Transform*> children_;
    // In the line a world write touches already: the count of its local changes, and whether a
    // physics frame lies above it, as of the frames' epoch it was found at.
    std::uint64_t localChange_ = 0;
    mutable std::uint32_t frameEpoch_ = 0;
    mutable bool underFrame_ = false;
    mutable InverseMap inverse_;
    // Physics' marks: the frame it keeps colliders in here (its number + 1, checked against its
    // own list), and the round in which it was last reported as a change's stale stop.
    std::uint32_t physicsFrame_ = 0;
    mutable std::uint64_t staleNotice_ = 0;
};

}  // namespace engine
