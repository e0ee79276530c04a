#pragma once

#include <cstdint>
#include <memory>

#include "engine/Bounds.h"
#include "engine/CollisionShape.h"
#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"

namespace engine {

class Mesh;
class Rigidbody;

// The base of the shapes physics sees. A collider takes part in contacts while it is enabled on an
// active object and has a size; its rigid body is the first one on its object or above it. The
// centre is an offset in the object's own space; sizes scale with the object (by the absolute
// world scale). A trigger reports overlaps (OnTriggerEnter/Exit) and pushes nothing; see Physics
// for which pairs make contacts. Sizes and offsets that are not finite, or negative sizes, are
// refused with an error line.
class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);
    // Restitution, 0 (no bounce) to 1; a pair bounces with the larger of its two.
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The world box around the shape as it is now.
    Bounds GetBounds() const { return PlacedShape().box; }
    Rigidbody* AttachedRigidbody() const;
    // The ray against this collider alone (enabled or not).
    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance) const;

    // The shape placed by the object's current transform.
    virtual CollisionShape WorldShape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A size or offset changed: the kept shape is stale, and physics reads it again.
    void ShapeChanged();
    // False for shapes that read more than the transform and their own fields (a mesh's bounds),
    // which are therefore placed afresh at every read.
    bool keepsShape_ = true;
    // Logs and answers false for a value that is not finite, or negative when it must not be.
    bool CheckValue(const char* what, float value, bool allowNegative) const;
    bool CheckValue(const char* what, Vec3 value, bool allowNegative) const;
    // A plain box gives its centre and size in its object's space: physics keeps them and places
    // the box by the transform alone, without reading the collider again until its fields change.
    virtual bool LocalBox(Vec3& center, Vec3& size) const;

private:
    friend class Physics;
    friend class PhysicsStepper;
    friend class Transform;

    bool isTrigger_ = false;
    Vec3 center_;
    float bounciness_ = 0.0f;

    // Physics bookkeeping. The epoch changes at every enable, so a collider enabled again is a new
    // party to its contacts.
    std::uint32_t epoch_ = 0;
    bool registered_ = false;
    bool listed_ = false;
    // False until physics has seen it since its last enable.
    bool hasPrevious_ = false;
    // Its place in physics' list while listed.
    std::uint32_t slot_ = 0;
    // The enabled colliders of one object, headed by its transform, so that change notices reach
    // them without a search.
    Collider* nextOnObject_ = nullptr;
    mutable Ref<Rigidbody> body_;
    mutable std::uint64_t bodyGeneration_ = 0;

    // The world shape and its box, kept until the transform's placement stamp or a field changes:
    // most of the tower stands still between steps.
    struct Placed {
        CollisionShape shape;
        Bounds box;
        // New at every placing, unique for the process: equal means unchanged.
        std::uint64_t version = 0;
    };
    const Placed& PlacedShape() const;
    // A box of `size` about `center` in the transform's space, placed as the box collider places it
    // (to the bit), unless `stamp` is the stamp of the transform's placement already; answers false
    // then, else true with `stamp` set to it.
    static bool PlaceBox(const Transform& t, Vec3 center, Vec3 size, std::uint64_t& stamp,
                         CollisionShape& shape, Bounds& box);
    // The same for a transform whose pose physics holds, without settling it, at the held pose
    // given (the one held now, or one held earlier: the scales are read as they are now).
    static void PlaceHeldBox(const Transform& t, Vec3 position, Quat rotation, Vec3 center, Vec3 size,
                             CollisionShape& shape, Bounds& box);
    // Where the centre of the box placed at a held pose lies from its position, in the pose's axes,
    // and how far the box's corners lie from that centre at most, whatever its turn.
    static void HeldBoxSpan(const Transform& t, Vec3 center, Vec3 size, Vec3& offset, float& reach);
    mutable Placed placed_;
    mutable const Transform* transform_ = nullptr;
    mutable std::uint64_t shapeStamp_ = 0;
    static inline std::uint64_t lastVersion_ = 0;
};

// A box of `size` around the centre, turned with the object.
class BoxCollider final : public Collider {
public:
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);
    CollisionShape WorldShape() const override;

protected:
    bool LocalBox(Vec3& center, Vec3& size) const override;

private:
    Vec3 size_ = Vec3::One();
};

// A ball of `radius`, scaled by the object's largest axis.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    CollisionShape WorldShape() const override;

private:
    float radius_ = 0.5f;
};

// A capsule along one local axis (`direction` 0 x, 1 y, 2 z): total `height` end to end, caps of
// `radius`. The radius scales with the larger of the two other axes.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    // Refused (error line) outside 0 to 2.
    void SetDirection(int direction);
    CollisionShape WorldShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A mesh taken by its bounds: it collides as the oriented box of the mesh's local bounds (moved by
// the centre), not triangle by triangle. Without a mesh of its own it reads the MeshFilter of its
// object; with no mesh at all it has no size and touches nothing.
class MeshCollider final : public Collider {
public:
    MeshCollider() { keepsShape_ = false; }

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    CollisionShape WorldShape() const override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
