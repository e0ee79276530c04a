#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

class Camera;
class Canvas;

// The rectangle of a UI object, laid out in its parent's rectangle.
//
// It is a companion of the object's Transform, not a kind of it: every object has its Transform
// from birth, and the rectangle drives that Transform's local x and y (the pivot's place in the
// parent), leaving z, rotation, scale and the hierarchy to it. So world placement, tweens of the
// Transform and reparenting work unchanged; a move made through the Transform is taken back into
// the anchored position the next time the rectangle is read.
//
// Anchors are fractions of the parent's rectangle; the anchored position is the pivot's offset
// from the anchor point the pivot selects; the size delta is the size beyond the anchors' span.
// Without a parent rectangle (the root of a canvas) the parent counts as an empty rectangle at the
// Transform's origin. Corners come in the order bottom-left, top-left, top-right, bottom-right.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 size);
    // A fraction of the rectangle (0, 0 bottom-left). Changing it keeps the anchored position, so
    // the rectangle moves around the pivot's place.
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    // The lower-left corner's and the upper-right corner's offsets from their anchors.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 offset);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 offset);
    // Keeps the anchors and gives the rectangle this size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own space, relative to the pivot.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    std::array<Vec3, 4> LocalCorners() const;
    std::array<Vec3, 4> WorldCorners() const;
    // Through `camera`; without one, world x and y are screen pixels (a screen-space overlay).
    std::array<Vec2, 4> ScreenCorners(const Camera* camera) const;

    // Where the screen point's line of sight meets the rectangle's plane, in world space and in
    // the rectangle's own space. False when it does not meet it (the plane is seen edge-on) or the
    // rectangle is flattened to nothing (a zero scale).
    bool ScreenPointToWorldPoint(Vec2 screen, const Camera* camera, Vec3& world) const;
    bool ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const;
    // Min edges inside, max edges outside, as Rect::Contains.
    bool ContainsScreenPoint(Vec2 screen, const Camera* camera) const;
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);

    // The rectangle of the parent object; null at the top.
    RectTransform* ParentRect() const;
    // The object's own rectangle, added when it has none.
    static RectTransform* Require(SceneObject* object);

    // Brings the Transforms of this rectangle and of the rectangles above it up to date. The
    // readers above call it; a renderer reading Transforms directly calls it first.
    void Refresh() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct RectTransformFields;
    friend class Canvas;

    // The size and rectangle from the current fields, assuming the parents are up to date.
    Vec2 RawSize() const;
    Rect RawRect() const;
    Vec2 AnchorReference(const RectTransform* parent, Vec2 parentSize) const;
    void Apply() const;
    void ApplyUnder(const RectTransform* parent, Vec2 parentSize) const;
    void Changed();
    // The root of a canvas: its canvas places it.
    bool DrivenByCanvas() const;
    void SetDriven(Vec2 size);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};
    // What the last Apply wrote, to notice moves made through the Transform.
    mutable bool applied_ = false;
    mutable Vec2 written_;
    mutable Vec2 writtenReference_;
    mutable const Transform* appliedParent_ = nullptr;
    // What the world looked like at the last Refresh: unchanged, there is nothing to redo.
    struct Seen {
        std::uint64_t transforms = 0;
        std::uint64_t ui = 0;
        std::uint64_t cameras = 0;
        int screenWidth = -1;
        int screenHeight = -1;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    static Seen Now();
    mutable Seen refreshed_;
    // The size as of that Refresh.
    mutable Vec2 size_;
};

}  // namespace engine
