#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// Moves a content rectangle inside a viewport (its own rectangle unless one is set) by dragging
// and the mouse wheel. Past the edges the content is held (clamped), pulled back like a spring
// (elastic: the further out, the harder to drag, then back within about `elasticity` seconds) or
// left alone (unrestricted). Released with speed, it glides on (inertia) and slows by the
// deceleration rate each second. onValueChanged carries the normalised position whenever the
// content or the bounds moved, once a frame at most.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // The share of the speed kept after one second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }
    // Canvas units a second.
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    UiEvent<Vec2>& OnValueChanged() { return onValueChanged_; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge; 0 when the content is no
    // larger than the viewport and not pushed past its far edge.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);

    // Stops gliding.
    void StopMovement() { velocity_ = Vec2::Zero(); }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend struct ScrollRectFields;
    RectTransform* ViewRect() const;
    // The viewport's rectangle, and the content's bounds in the viewport's space (grown to the
    // viewport's size around the content's pivot when smaller).
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // The move that keeps the content covering the viewport after moving it by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalized(float value, int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Vec2 velocity_;
    UiEvent<Vec2> onValueChanged_;

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    bool havePrevious_ = false;
    Vec2 previousPosition_;
    Rect previousView_;
    Rect previousContent_;
};

}  // namespace engine
