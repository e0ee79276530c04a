/*
 * Builds the world shapes and boxes of colliders from their sizes and transforms, and links
 * enabled colliders to their transform and to Physics. Setters check a value, store it and, where
 * it affects the shape, clear the shape stamp; PlacedShape then rebuilds its cached shape when the
 * transform's stamp differs from the one it holds. PlaceBox and PlaceHeldBox are direct routes for
 * boxes and must agree with BoxShape and WorldBox. The type registrations at the end send loaded
 * values through the same setters, so they meet the same checks.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/AssetJson.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {
namespace {

Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

float MaxOf(Vec3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// The world box's size around a box of half extents `h` turned by `q`, from its rotation matrix
// (built once, where turning each axis by the quaternion would cost three times as much).
// Inline: placing the tower's blocks after a turn runs it for every block.
[[gnu::always_inline]] inline Vec3 TurnedBoxSize(Quat q, Vec3 h) {
    // Needs a unit quaternion. Half extents (2, 1, 1) after a quarter turn about y reach (1, 1,
    // 2), so the size returned is (2, 2, 4).
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Row r of the matrix, taken in absolute value, against the half extents.
    const float ex = std::abs(1.0f - 2.0f * (yy + zz)) * h.x + std::abs(2.0f * (xy - wz)) * h.y +
                     std::abs(2.0f * (xz + wy)) * h.z;
    const float ey = std::abs(2.0f * (xy + wz)) * h.x + std::abs(1.0f - 2.0f * (xx + zz)) * h.y +
                     std::abs(2.0f * (yz - wx)) * h.z;
    const float ez = std::abs(2.0f * (xz - wy)) * h.x + std::abs(2.0f * (yz + wx)) * h.y +
                     std::abs(1.0f - 2.0f * (xx + yy)) * h.z;
    return Vec3(ex, ey, ez) * 2.0f;
}

// The world box around a shape; the tower's blocks are boxes.
Bounds WorldBox(const CollisionShape& s) {
    // Rounded shapes work out their own box; the turned-box maths holds for boxes only.
    if (s.kind != CollisionShape::Kind::Box) {
        return s.Aabb();
    }
    return {s.center, TurnedBoxSize(s.rotation, s.halfExtents)};
}

CollisionShape BoxShape(const Transform& t, Vec3 localCenter, Vec3 size) {
    CollisionShape s;
    s.kind = CollisionShape::Kind::Box;
    s.center = t.TransformPoint(localCenter);
    s.rotation = t.Rotation();
    // The absolute scale keeps half extents positive on a mirrored object: size (2, 2, 2) under
    // scale (-3, 1, 1) gives (3, 1, 1). The centre above keeps the sign, so it does move to the
    // mirrored side.
    s.halfExtents = Vec3::Scale(size, Abs(t.LossyScale())) * 0.5f;
    return s;
}

nlohmann::json Vec3Field(Vec3 v) {
    return asset_json::FromVec3(v);
}

template <class C>
bool SetVec3(C& c, const nlohmann::json& json, void (C::*set)(Vec3), Vec3 (C::*get)() const) {
    const auto v = asset_json::ToVec3(json);
    if (!v) {
        return false;
    }
    (c.*set)(*v);
    // The setters return nothing, so reading the value back shows whether it was taken; a refused
    // one leaves the old value and yields false.
    return (c.*get)() == *v;
}

template <class C>
bool SetFloat(C& c, const nlohmann::json& json, void (C::*set)(float), float (C::*get)() const) {
    // Whole numbers pass as well, but a string or null is turned down here, before get<float>
    // could throw.
    if (!json.is_number()) {
        return false;
    }
    const float v = json.get<float>();
    (c.*set)(v);
    // False also when the setter adjusts the value: a bounciness of 1.5 is stored as 1.
    return (c.*get)() == v;
}

}  // namespace

void Collider::SetTrigger(bool trigger) {
    // Being a trigger does not alter the shape, so the stamp stays and only Physics is told.
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        Physics::Touch(*this, Physics::kFieldsDirt);
    }
}

void Collider::ShapeChanged() {
    // Marks the cached shape as stale. This counts on no placed transform having the stamp 0, or
    // PlacedShape would keep the old shape.
    shapeStamp_ = 0;
    Physics::Touch(*this, Physics::kFieldsDirt);
}

void Collider::SetCenter(Vec3 center) {
    if (CheckValue("center", center, true)) {
        center_ = center;
        ShapeChanged();
    }
}

// The reference is to the collider's own cache, which a later call may overwrite. The version
// rises with each rebuild, so a caller that remembers it can tell whether the shape has been
// rebuilt since.
const Collider::Placed& Collider::PlacedShape() const {
    if (!transform_) {
        transform_ = GetTransform();
    }
    const std::uint64_t stamp = transform_->PlacementStamp();
    // With keepsShape_ false the shape is rebuilt on each call, even if the transform has not
    // moved.
    if (stamp != shapeStamp_ || !keepsShape_) {
        placed_.shape = WorldShape();
        placed_.box = WorldBox(placed_.shape);
        placed_.version = ++lastVersion_;
        shapeStamp_ = stamp;
    }
    return placed_;
}

// False means there is no local box to offer, and both arguments are left untouched.
bool Collider::LocalBox(Vec3&, Vec3&) const {
    return false;
}

bool Collider::PlaceBox(const Transform& t, Vec3 center, Vec3 size, std::uint64_t& stamp,
                        CollisionShape& shape, Bounds& box) {
    // BoxShape and WorldBox worked in locals and stored once: a shape built field by field and
    // copied whole stalls on its own stores, which cost more than the maths.
    const Transform::WorldPlacement& placed = t.Placement();
    // On false, shape and box keep what they held. They must therefore come from an earlier call
    // with the same centre and size; when either changes, the caller has to reset the stamp.
    if (t.stamp_ == stamp) {
        return false;
    }
    stamp = t.stamp_;
    const Vec3 c = placed.Apply(center);
    const Quat q = placed.rotation;
    const Vec3 h = Vec3::Scale(size, Abs(placed.lossyScale)) * 0.5f;
    const Vec3 reach = TurnedBoxSize(q, h);
    shape.kind = CollisionShape::Kind::Box;
    shape.center = c;
    shape.rotation = q;
    shape.halfExtents = h;
    // A box uses none of these three, but the shape passed in may hold old values, so they are set
    // as well.
    shape.axis = Vec3::Up();
    shape.halfSegment = 0.0f;
    shape.radius = 0.0f;
    box.center = c;
    box.size = reach;
    return true;
}

void Collider::PlaceHeldBox(const Transform& t, Vec3 position, Quat rotation, Vec3 center, Vec3 size,
                            CollisionShape& shape, Bounds& box) {
    // In floats, stored field by field from registers: vectors built in parts and copied whole wait
    // on their own stores. The same maths as the placement a settled pose is given, to the bit.
    const Quat q = rotation;
    const Vec3 p = position;
    const Vec3 s = t.localScale_;
    const Vec3 up = t.parent_->world_.lossyScale;
    float cx = p.x, cy = p.y, cz = p.z;
    // A box centred on its object sits at the position itself, which spares the matrix.
    if (!(center == Vec3::Zero())) {
        // The columns of the rotation, scaled as the world axes are.
        const float even = t.parent_->inverse_.evenScale;
        const float xx = q.x * q.x * 2.0f, yy = q.y * q.y * 2.0f, zz = q.z * q.z * 2.0f;
        const float xy = q.x * q.y * 2.0f, xz = q.x * q.z * 2.0f, yz = q.y * q.z * 2.0f;
        const float wx = q.w * q.x * 2.0f, wy = q.w * q.y * 2.0f, wz = q.w * q.z * 2.0f;
        // Each column is a turned local axis, lengthened by its scale: with an even scale of 2 and
        // a local scale of 0.5, a centre of x = 3 moves 3 units along the turned x axis.
        const Vec3 ax = Vec3(1.0f - yy - zz, xy + wz, xz - wy) * (even * s.x);
        const Vec3 ay = Vec3(xy - wz, 1.0f - xx - zz, yz + wx) * (even * s.y);
        const Vec3 az = Vec3(xz + wy, yz - wx, 1.0f - xx - yy) * (even * s.z);
        const Vec3 c = p + ax * center.x + ay * center.y + az * center.z;
        cx = c.x;
        cy = c.y;
        cz = c.z;
    }
    // World scale is the parent's times the object's own, without sign: size 2 under scales 3 and
    // -1 gives a half extent of 3.
    const float hx = size.x * std::abs(up.x * s.x) * 0.5f;
    const float hy = size.y * std::abs(up.y * s.y) * 0.5f;
    const float hz = size.z * std::abs(up.z * s.z) * 0.5f;
    const Vec3 reach = TurnedBoxSize(q, {hx, hy, hz});
    shape.kind = CollisionShape::Kind::Box;
    shape.center.x = box.center.x = cx;
    shape.center.y = box.center.y = cy;
    shape.center.z = box.center.z = cz;
    shape.rotation = q;
    shape.halfExtents.x = hx;
    shape.halfExtents.y = hy;
    shape.halfExtents.z = hz;
    shape.axis = Vec3::Up();
    shape.halfSegment = 0.0f;
    shape.radius = 0.0f;
    box.size.x = reach.x;
    box.size.y = reach.y;
    box.size.z = reach.z;
}

void Collider::HeldBoxSpan(const Transform& t, Vec3 center, Vec3 size, Vec3& offset, float& reach) {
    // As PlaceHeldBox scales them; the corners lie within the half diagonal of the centre.
    const Vec3 s = t.localScale_;
    const Vec3 up = t.parent_->world_.lossyScale;
    const float even = t.parent_->inverse_.evenScale;
    // This offset is not turned yet; a caller has to apply the rotation before adding the
    // position.
    offset = Vec3(center.x * (even * s.x), center.y * (even * s.y), center.z * (even * s.z));
    const Vec3 half(size.x * std::abs(up.x * s.x) * 0.5f, size.y * std::abs(up.y * s.y) * 0.5f,
                    size.z * std::abs(up.z * s.z) * 0.5f);
    // The half diagonal covers the box in whatever rotation it is held: half extents (1, 2, 2)
    // give a reach of 3.
    reach = half.Magnitude();
}

void Collider::SetBounciness(float bounciness) {
    if (CheckValue("bounciness", bounciness, false)) {
        // Values above 1 are capped without a message, while negative and non-finite ones were
        // refused above.
        bounciness_ = std::min(bounciness, 1.0f);
    }
}

bool Collider::CheckValue(const char* what, float value, bool allowNegative) const {
    // The finite test is needed on its own, as NaN < 0 is false and would pass the second one.
    // Zero is accepted.
    if (!std::isfinite(value) || (!allowNegative && value < 0.0f)) {
        Log::Error(std::string("Collider: the ") + what + " of '" + Name() + "' must be finite" +
                   (allowNegative ? "" : " and 0 or more"));
        return false;
    }
    return true;
}

bool Collider::CheckValue(const char* what, Vec3 value, bool allowNegative) const {
    // One bad component refuses the whole vector, so a setter never stores part of it.
    for (const float f : {value.x, value.y, value.z}) {
        if (!std::isfinite(f) || (!allowNegative && f < 0.0f)) {
            Log::Error(std::string("Collider: the ") + what + " of '" + Name() + "' must be finite" +
                       (allowNegative ? "" : " and 0 or more"));
            return false;
        }
    }
    return true;
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The cached body answers only while the body generation is unchanged and the body sits on
    // this very object. One found on a parent is looked up again on each call, since the chain of
    // parents may have changed; so is the answer that there is none.
    if (bodyGeneration_ == Physics::BodyGeneration()) {
        if (Rigidbody* cached = body_.Get()) {
            if (cached->GetObject() == GetObject()) {
                return cached;
            }
        }
    }
    Rigidbody* found = nullptr;
    // The nearest body wins: the collider's own object first, then its parents upwards.
    for (Transform* t = GetTransform(); t && !found; t = t->Parent()) {
        found = t->GetObject()->GetComponent<Rigidbody>();
    }
    body_ = found;
    bodyGeneration_ = Physics::BodyGeneration();
    return found;
}

bool Collider::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance) const {
    float distance = 0.0f;
    Vec3 normal;
    // A miss returns before `hit` is touched, so the caller's struct keeps its old contents.
    if (!RaycastShape(PlacedShape().shape, ray.origin, ray.direction, maxDistance, &distance, &normal)) {
        return false;
    }
    // `hit` may be null when only the yes or no matters, which also spares the search for the
    // body.
    if (hit) {
        hit->collider = const_cast<Collider*>(this);
        hit->rigidbody = AttachedRigidbody();
        hit->transform = GetTransform();
        hit->point = ray.GetPoint(distance);
        hit->normal = normal;
        hit->distance = distance;
    }
    return true;
}

void Collider::OnEnable() {
    ++epoch_;
    hasPrevious_ = false;
    registered_ = true;
    Transform* t = GetTransform();
    // Pushes this collider onto the front of the transform's list. The link is a member of the
    // collider, so enabling must alternate with disabling: linking one that is already listed
    // would close the list into a loop.
    nextOnObject_ = t->colliders_;
    t->colliders_ = this;
    Physics::Register(*this);
    Physics::Touch(*this, Physics::kMembershipDirt);
}

void Collider::OnDisable() {
    registered_ = false;
    // `at` points at the link that leads to a collider rather than at the collider, so the head of
    // the list and a later link are unhooked the same way.
    for (Collider** at = &GetTransform()->colliders_; *at; at = &(*at)->nextOnObject_) {
        if (*at == this) {
            *at = nextOnObject_;
            break;
        }
    }
    // Cleared only after the loop, which needs it to join the neighbours.
    nextOnObject_ = nullptr;
    Physics::Touch(*this, Physics::kMembershipDirt);
}

void BoxCollider::SetSize(Vec3 size) {
    if (CheckValue("size", size, false)) {
        size_ = size;
        ShapeChanged();
    }
}

CollisionShape BoxCollider::WorldShape() const {
    return BoxShape(*GetTransform(), Center(), size_);
}

bool BoxCollider::LocalBox(Vec3& center, Vec3& size) const {
    center = Center();
    size = size_;
    return true;
}

void SphereCollider::SetRadius(float radius) {
    if (CheckValue("radius", radius, false)) {
        radius_ = radius;
        ShapeChanged();
    }
}

CollisionShape SphereCollider::WorldShape() const {
    const Transform& t = *GetTransform();
    CollisionShape s;
    s.kind = CollisionShape::Kind::Rounded;
    s.center = t.TransformPoint(Center());
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 under
    // scale (1, -3, 2) becomes 1.5.
    s.radius = radius_ * MaxOf(Abs(t.LossyScale()));
    return s;
}

void CapsuleCollider::SetRadius(float radius) {
    if (CheckValue("radius", radius, false)) {
        radius_ = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height) {
    if (CheckValue("height", height, false)) {
        height_ = height;
        ShapeChanged();
    }
}

void CapsuleCollider::SetDirection(int direction) {
    // 0, 1 and 2 choose the local x, y and z axis in WorldShape; anything else is refused and the
    // old direction stays.
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider: the direction of '" + Name() + "' must be 0, 1 or 2");
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

CollisionShape CapsuleCollider::WorldShape() const {
    const Transform& t = *GetTransform();
    const Vec3 scale = Abs(t.LossyScale());
    const float along = direction_ == 0 ? scale.x : (direction_ == 1 ? scale.y : scale.z);
    // The wider of the two cross axes scales the radius, so the section stays round and is never
    // narrower than the scaled capsule.
    const float across = direction_ == 0
                             ? std::max(scale.y, scale.z)
                             : (direction_ == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
    const Vec3 localAxis = direction_ == 0 ? Vec3::Right() : (direction_ == 1 ? Vec3::Up() : Vec3::Forward());
    CollisionShape s;
    s.kind = CollisionShape::Kind::Rounded;
    s.center = t.TransformPoint(Center());
    s.radius = radius_ * across;
    s.axis = (t.Rotation() * localAxis).Normalized();
    // The height includes both round ends: height 2 and radius 0.5 leave a half segment of 0.5.
    // Where the radius takes up the whole height, as with height 1 and radius 1, it is held at 0
    // and the capsule becomes a sphere.
    s.halfSegment = std::max(0.0f, height_ * along * 0.5f - s.radius);
    return s;
}

CollisionShape MeshCollider::WorldShape() const {
    const Mesh* mesh = mesh_.get();
    // The collider's own mesh goes first; the object's MeshFilter is asked only when there is
    // none.
    if (!mesh) {
        if (const MeshFilter* filter = GetComponent<MeshFilter>()) {
            mesh = filter->SharedMesh().get();
        }
    }
    if (!mesh) {
        // Without a mesh the answer is a box of no size at the centre, so callers still get a
        // well-formed shape.
        CollisionShape none = BoxShape(*GetTransform(), Center(), Vec3::Zero());
        return none;
    }
    const Bounds& b = mesh->GetBounds();
    // The mesh collides as the box of its bounds, not by its triangles. Both centres are local and
    // are added before the transform is applied.
    return BoxShape(*GetTransform(), Center() + b.center, b.size);
}

TOWER_REGISTER_TYPE(engine::Collider, type) {
    type.Base<Component>()
        .Field(
            "isTrigger", typeid(bool), [](const Collider& c) { return nlohmann::json(c.IsTrigger()); },
            [](Collider& c, const nlohmann::json& v) {
                // Checked first because get<bool> throws on a value of another type.
                if (!v.is_boolean()) {
                    return false;
                }
                c.SetTrigger(v.get<bool>());
                return true;
            })
        .Field(
            "center", typeid(Vec3), [](const Collider& c) { return Vec3Field(c.Center()); },
            [](Collider& c, const nlohmann::json& v) {
                return SetVec3(c, v, &Collider::SetCenter, &Collider::Center);
            })
        .Field(
            "bounciness", typeid(float), [](const Collider& c) { return nlohmann::json(c.Bounciness()); },
            [](Collider& c, const nlohmann::json& v) {
                return SetFloat(c, v, &Collider::SetBounciness, &Collider::Bounciness);
            });
}

TOWER_REGISTER_TYPE(engine::BoxCollider, type) {
    type.Base<Collider>().Field(
        "size", typeid(Vec3), [](const BoxCollider& c) { return Vec3Field(c.Size()); },
        [](BoxCollider& c, const nlohmann::json& v) {
            // Going through SetSize refuses negative sizes and marks the cached shape stale.
            return SetVec3(c, v, &BoxCollider::SetSize, &BoxCollider::Size);
        });
}

TOWER_REGISTER_TYPE(engine::SphereCollider, type) {
    type.Base<Collider>().Field(
        "radius", typeid(float), [](const SphereCollider& c) { return nlohmann::json(c.Radius()); },
        [](SphereCollider& c, const nlohmann::json& v) {
            return SetFloat(c, v, &SphereCollider::SetRadius, &SphereCollider::Radius);
        });
}

TOWER_REGISTER_TYPE(engine::CapsuleCollider, type) {
    type.Base<Collider>()
        .Field(
            "radius", typeid(float), [](const CapsuleCollider& c) { return nlohmann::json(c.Radius()); },
            [](CapsuleCollider& c, const nlohmann::json& v) {
                return SetFloat(c, v, &CapsuleCollider::SetRadius, &CapsuleCollider::Radius);
            })
        .Field(
            "height", typeid(float), [](const CapsuleCollider& c) { return nlohmann::json(c.Height()); },
            [](CapsuleCollider& c, const nlohmann::json& v) {
                return SetFloat(c, v, &CapsuleCollider::SetHeight, &CapsuleCollider::Height);
            })
        .Field(
            "direction", typeid(int), [](const CapsuleCollider& c) { return nlohmann::json(c.Direction()); },
            [](CapsuleCollider& c, const nlohmann::json& v) {
                // A number written as 1.0 is refused too, as it is not stored as an integer.
                if (!v.is_number_integer()) {
                    return false;
                }
                c.SetDirection(v.get<int>());
                // SetDirection ignores values outside 0 to 2, so 3 leaves the old direction and
                // returns false here.
                return c.Direction() == v.get<int>();
            });
}

TOWER_REGISTER_TYPE(engine::MeshCollider, type) {
    // Registers no fields of its own, only those of the base.
    type.Base<Collider>();
}

}  // namespace engine
