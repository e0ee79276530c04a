/*
 * Computes rectangles from anchors, pivot and size, and keeps the Transform's local position in
 * step with them. Getters call Refresh, which brings the chain of parent rectangles up to date
 * from the top down and remembers the revisions it saw, so that repeated queries cost little.
 * Setters refresh first, change a field, then call Changed to note the change and place the
 * rectangle. Since the Transform can also be moved directly, ApplyUnder compares its position with
 * the last one written and takes the difference into anchoredPosition_. Screen queries build on
 * the refreshed rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiChange.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

// Below this scale on x or y the rectangle counts as collapsed, and screen points cannot be mapped
// back into it.
constexpr float kFlat = 1e-8f;

Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vec2 XY(Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

RectTransform* RectTransform::Require(SceneObject* object) {
    if (!object) {
        return nullptr;
    }
    RectTransform* rect = object->GetComponent<RectTransform>();
    return rect ? rect : object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetObject()->GetComponent<RectTransform>() : nullptr;
}

// While this holds, Apply leaves the Transform's position alone.
bool RectTransform::DrivenByCanvas() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->DrivesItsRect();
}

// Works the size out afresh up the parents, without reading or writing the cached size_. For a
// parent 400 wide, anchors 0.25 and 0.75 and a sizeDelta_ of 20 give 400 * 0.5 + 20 = 220.
Vec2 RectTransform::RawSize() const {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->RawSize() : Vec2{};
    return Times(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::RawRect() const {
    const Vec2 size = RawSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point, in the parent's local space, that anchoredPosition_ is measured from. For a parent
// 200 wide with pivot 0.5, anchors 0 and 1 lie at -100 and 100, and an own pivot of 0.25 puts the
// reference at -50.
Vec2 RectTransform::AnchorReference(const RectTransform* parent, Vec2 parentSize) const {
    if (!parent) {
        return {};
    }
    const Vec2 base = -Times(parent->pivot_, parentSize);
    const Vec2 low = base + Times(parentSize, anchorMin_);
    const Vec2 high = base + Times(parentSize, anchorMax_);
    return low + Times(high - low, pivot_);
}

void RectTransform::Apply() const {
    if (DrivenByCanvas()) {
        return;
    }
    const RectTransform* parent = ParentRect();
    ApplyUnder(parent, parent ? parent->RawSize() : Vec2{});
}

void RectTransform::ApplyUnder(const RectTransform* parentRect, Vec2 parentSize) const {
    Transform* t = GetTransform();
    const Vec3 local = t->LocalPosition();
    const Vec2 now = XY(local);
    const Transform* parent = t->Parent();
    const Vec2 reference = AnchorReference(parentRect, parentSize);
    // On the first run there is no earlier write to compare with, so anchoredPosition_ is taken as
    // it stands.
    if (applied_) {
        if (parent != appliedParent_) {
            // Reparented: the Transform holds the placement SetParent chose.
            anchoredPosition_ = now - reference;
        } else if (!(now == written_)) {
            // Moved through its Transform since.
            anchoredPosition_ = now - writtenReference_;
        }
    }
    const Vec2 target = reference + anchoredPosition_;
    // Writing only a real difference avoids needless Transform changes. The z position is passed
    // through untouched.
    if (!(target == now)) {
        t->SetLocalPosition({target.x, target.y, local.z});
    }
    applied_ = true;
    written_ = target;
    writtenReference_ = reference;
    appliedParent_ = parent;
}

RectTransform::Seen RectTransform::Now() {
    return {Transform::Revision(), UiChange::Revision(), Camera::Revision(), Screen::Width(),
            Screen::Height()};
}

void RectTransform::Awake() {
    // Rectangles below find their parent through this component, so its arrival or removal changes
    // their layout too.
    UiChange::Note();
}

void RectTransform::OnDestroy() {
    UiChange::Note();
}

void RectTransform::Refresh() const {
    const Seen now = Now();
    if (refreshed_ == now) {
        return;
    }
    // Rectangles nest only a few levels deep; a fixed array keeps this free of allocations. The
    // walk up stops at a rectangle already brought up to date in this state of the world.
    constexpr int kMaxChain = 64;
    const RectTransform* chain[kMaxChain];
    int count = 0;
    const RectTransform* fresh = nullptr;
    for (const RectTransform* r = this; r && count < kMaxChain; r = r->ParentRect()) {
        if (r != this && r->refreshed_ == now) {
            fresh = r;
            break;
        }
        chain[count++] = r;
    }
    const RectTransform* top = chain[count - 1];
    bool topDriven = false;
    if (!fresh) {
        if (Canvas* canvas = top->GetComponent<Canvas>()) {
            // Runs before the loop reads anchors and sizes, so whatever it changes on the top
            // rectangle is taken in.
            canvas->PlaceRoot();
            topDriven = canvas->DrivesItsRect();
        }
    }
    // Runs from the top down, because each size_ needs its parent's size_ to be current.
    for (int i = count - 1; i >= 0; --i) {
        const RectTransform* r = chain[i];
        const RectTransform* parent = i + 1 < count ? chain[i + 1] : fresh;
        const Vec2 parentSize = parent ? parent->size_ : Vec2{};
        r->size_ = Times(parentSize, r->anchorMax_ - r->anchorMin_) + r->sizeDelta_;
        // A top rectangle driven by its canvas gets its size here but keeps its position, as in
        // Apply.
        if (!(r == top && (topDriven || (!parent && r->DrivenByCanvas())))) {
            r->ApplyUnder(parent, parentSize);
        }
    }
    // Taken after the writes above, which themselves count as changes.
    const Seen after = Now();
    // Storing the snapshot from before the writes would never match again once a revision moved,
    // and the next query would repeat the work.
    for (int i = 0; i < count; ++i) {
        chain[i]->refreshed_ = after;
    }
}

void RectTransform::Changed() {
    // Only this rectangle is placed at once. Those below catch up in their own Refresh when they
    // see different revisions.
    UiChange::Note();
    Apply();
}

Vec2 RectTransform::AnchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Takes in a pending move of the Transform first. Otherwise ApplyUnder would find it during
    // Changed and overwrite the position just set.
    Refresh();
    anchoredPosition_ = position;
    Changed();
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    Refresh();
    // Offset and size delta keep their values, so changing an anchor can move and resize the
    // rectangle.
    anchorMin_ = anchor;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    Refresh();
    anchorMax_ = anchor;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    Refresh();
    sizeDelta_ = size;
    Changed();
}

void RectTransform::SetPivot(Vec2 pivot) {
    Refresh();
    pivot_ = pivot;
    Changed();
}

Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Times(sizeDelta_, pivot_);
}

Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Times(sizeDelta_, Vec2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    // OffsetMin refreshes before the fields change. With pivot 0.5, size delta 100 and position 0,
    // moving the low edge from -50 to -30 gives a shift of 20, a size delta of 80 and a position
    // of 10, so the high edge stays at 50.
    const Vec2 shift = offset - OffsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Times(shift, Vec2::One() - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    // The mirror case: the low edge stays. From the same start, moving the high edge from 50 to 70
    // gives size delta 120 and position 10.
    const Vec2 shift = offset - OffsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += Times(shift, pivot_);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Refresh();
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->RawSize() : Vec2{};
    if (axis == Axis::Horizontal) {
        // Solves the size formula for the delta: 300 wide under a parent of 400 with anchors 0 and
        // 1 needs -100.
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    Changed();
}

void RectTransform::SetDriven(Vec2 size) {
    // Unchanged values return without noting a change, which would otherwise outdate the stored
    // snapshots.
    if (anchorMin_ == Vec2::Zero() && anchorMax_ == Vec2::Zero() && sizeDelta_ == size &&
        pivot_ == Vec2(0.5f, 0.5f)) {
        return;
    }
    anchorMin_ = anchorMax_ = Vec2::Zero();
    sizeDelta_ = size;
    pivot_ = {0.5f, 0.5f};
    // Apply is not called, since a driven rectangle's position is not set from its anchors.
    UiChange::Note();
}

Rect RectTransform::GetRect() const {
    Refresh();
    // The origin is the pivot: a width of 100 with pivot 0.25 spans -25 to 75.
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

std::array<Vec3, 4> RectTransform::LocalCorners() const {
    const Rect r = GetRect();
    // The order is fixed: lowest x and y first, then up along y, across along x and back down.
    return {Vec3{r.XMin(), r.YMin(), 0}, Vec3{r.XMin(), r.YMax(), 0}, Vec3{r.XMax(), r.YMax(), 0},
            Vec3{r.XMax(), r.YMin(), 0}};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    std::array<Vec3, 4> corners = LocalCorners();
    const Transform* t = GetTransform();
    for (Vec3& corner : corners) {
        corner = t->TransformPoint(corner);
    }
    return corners;
}

Vec2 RectTransform::WorldToScreenPoint(const Camera* camera, Vec3 world) {
    // Without a camera, world x and y are taken directly as screen coordinates.
    return camera ? XY(camera->WorldToScreenPoint(world)) : XY(world);
}

std::array<Vec2, 4> RectTransform::ScreenCorners(const Camera* camera) const {
    const std::array<Vec3, 4> world = WorldCorners();
    std::array<Vec2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = WorldToScreenPoint(camera, world[i]);
    }
    return out;
}

bool RectTransform::ScreenPointToWorldPoint(Vec2 screen, const Camera* camera, Vec3& world) const {
    Refresh();
    const Transform* t = GetTransform();
    const Vec3 scale = t->LossyScale();
    // A collapsed axis cannot be inverted, so the point counts as not found and world is left
    // untouched.
    if (std::fabs(scale.x) < kFlat || std::fabs(scale.y) < kFlat) {
        return false;
    }
    const Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen.x, screen.y, 0}, Vec3::Forward()};
    const Vec3 normal = t->Rotation() * Vec3::Forward();
    const float facing = Vec3::Dot(ray.direction, normal);
    // The ray runs along the plane and has no single crossing point; this also guards the
    // division.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    // Distance along the ray to the plane through the Transform's position. It may be negative:
    // without a camera the ray starts at z 0, and the plane can lie on either side.
    const float distance = Vec3::Dot(t->Position() - ray.origin, normal) / facing;
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const {
    Vec3 world;
    if (!ScreenPointToWorldPoint(screen, camera, world)) {
        return false;
    }
    local = XY(GetTransform()->InverseTransformPoint(world));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, const Camera* camera) const {
    Vec2 local;
    // RawRect can be used without another Refresh, because the mapping before it has already
    // refreshed.
    return ScreenPointToLocalPoint(screen, camera, local) && RawRect().Contains(local);
}

struct RectTransformFields {
    static void Describe(TypeBuilder<RectTransform>& type) {
        type.Base<Component>();
        ui_fields::Value(type, "anchorMin", &RectTransform::anchorMin_);
        ui_fields::Value(type, "anchorMax", &RectTransform::anchorMax_);
        // Read through the getter, which takes in moves made through the Transform.
        type.Field(
            "anchoredPosition", typeid(Vec2),
            [](const RectTransform& r) { return ui_fields::ToJson(r.AnchoredPosition()); },
            [](RectTransform& r, const nlohmann::json& json) {
                // Stored directly: on a rectangle not yet applied, ApplyUnder uses the value as it
                // is.
                return ui_fields::FromJson(json, r.anchoredPosition_);
            });
        ui_fields::Value(type, "sizeDelta", &RectTransform::sizeDelta_);
        ui_fields::Value(type, "pivot", &RectTransform::pivot_);
    }
};

TOWER_REGISTER_TYPE(engine::RectTransform, type) {
    RectTransformFields::Describe(type);
}

}  // namespace engine
