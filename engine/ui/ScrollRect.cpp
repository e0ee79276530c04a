/*
 * Turns drags, wheel steps and leftover speed into anchored positions for the content. Everything
 * is measured in the viewport's space: ViewBounds and ContentBounds give the two boxes, and
 * CalculateOffset gives the correction that closes a gap between them. The drag handlers place the
 * content directly, while LateUpdate springs it back or lets it glide, measures its speed during a
 * drag and reports changes. velocity_ links the two: it is measured while dragging_ is set and
 * used up once it is cleared.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

float& Along(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Serves const vectors and temporaries, which the writable overload above cannot bind to.
float Along(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content dragged `over` past an edge moves: less the further it is out.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result keeps the sign of `over` and approaches viewSize without reaching it. With a view
    // of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring from `current` to `target` that takes about `smoothTime`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // A frame without time must change neither the position nor the speed.
    if (dt <= 0.0f) {
        return current;
    }
    // The floor keeps omega finite when the elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive x, so a long frame cannot
    // make the spring blow up. A smoothTime of 0.1 and a dt of 0.02 give x = 0.4 and a decay of
    // about 0.67.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step went past the target: the spring then rests exactly there instead of
    // swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = viewport_.Get()) {
        return viewport;
    }
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = ViewRect();
    return view ? view->GetRect() : Rect{};
}

// Takes the content's corners through world space into the viewport's, so scale and rotation
// between the two are included; the result is the upright box around them.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = ViewRect();
    if (!content || !view) {
        return {};
    }
    // Inverted extremes, so the first corner replaces both. lowest() is needed because min() is
    // the smallest positive float.
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vec3& corner : content->WorldCorners()) {
        const Vec3 local = view->GetTransform()->InverseTransformPoint(corner);
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    const Rect viewBounds = ViewBounds();
    const Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float shortBy = Along(viewBounds.Size(), axis) - (Along(high, axis) - Along(low, axis));
        // Content smaller than the view is treated as filling it, which leaves one resting place.
        // With a view 100 high and content from 10 to 50 with pivot y 1, shortBy is 60 and the box
        // becomes -50 to 50: the top stays and the bottom grows.
        if (shortBy > 0.0f) {
            Along(low, axis) -= shortBy * Along(pivot, axis);
            Along(high, axis) += shortBy * (1.0f - Along(pivot, axis));
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    // No correction at all, so callers need no test of their own for this mode.
    if (movementType_ == MovementType::Unrestricted) {
        return offset;
    }
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const bool enabled[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float low = Along(content.Min(), axis) + Along(delta, axis);
        const float high = Along(content.Max(), axis) + Along(delta, axis);
        // ContentBounds is at least as large as the view, so only one edge can leave a gap at a
        // time. With a view of 0 to 100 and content of 0 to 300, a delta of 20 puts the low edge
        // at 20 and gives an offset of -20.
        if (low > Along(view.Min(), axis)) {
            Along(offset, axis) = Along(view.Min(), axis) - low;
        } else if (high < Along(view.Max(), axis)) {
            Along(offset, axis) = Along(view.Max(), axis) - high;
        }
    }
    return offset;
}

// Holds a disabled axis at its present place, so the drag, wheel and glide code can compute both
// axes freely.
void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = content_.Get();
    if (!content) {
        return;
    }
    const Vec2 now = content->AnchoredPosition();
    if (!horizontal_) {
        position.x = now.x;
    }
    if (!vertical_) {
        position.y = now.y;
    }
    if (!(position == now)) {
        content->SetAnchoredPosition(position);
    }
}

// The share of the hidden length that lies below or left of the view. Content from -50 to 250 in a
// view of 0 to 100 hides 200, of which 50 is past the low edge: 0.25. The value is not clamped, so
// an elastic overpull reads below 0 or above 1.
Vec2 ScrollRect::NormalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Along(content.Size(), axis) - Along(view.Size(), axis);
        const float past = Along(view.Min(), axis) - Along(content.Min(), axis);
        // Nothing is hidden, so there is no length to divide by.
        if (hidden <= 1e-4f) {
            Along(out, axis) = past > 1e-4f ? 1.0f : 0.0f;
        } else {
            Along(out, axis) = past / hidden;
        }
    }
    return out;
}

// The inverse of NormalizedPosition: with 200 hidden, 0.25 wants the content's low edge 50 below
// the view's. It writes the position directly rather than through SetContentPosition, so it also
// moves an axis that is disabled for the user.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content || std::isnan(value)) {
        return;
    }
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = Along(bounds.Size(), axis) - Along(view.Size(), axis);
    const float wantedMin = Along(view.Min(), axis) - value * hidden;
    Vec2 position = content->AnchoredPosition();
    const float shift = wantedMin - Along(bounds.Min(), axis);
    if (std::fabs(shift) > 1e-4f) {
        Along(position, axis) += shift;
        content->SetAnchoredPosition(position);
        // A remaining glide would carry the content away from the place just set.
        velocity_ = Vec2::Zero();
    }
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalized(position, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalized(position, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        velocity_ = Vec2::Zero();
    }
}

// Records the pointer and content positions that OnDrag measures from. The pointer is kept in the
// viewport's space, which does not move with the content.
void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !content_ ||
        !view) {
        return;
    }
    Vec2 local;
    if (!view->ScreenPointToLocalPoint(eventData.position, eventData.PressEventCamera(), local)) {
        return;
    }
    pointerStart_ = local;
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    // Without dragging_, the start values belong to no current drag: OnBeginDrag refused it, or
    // OnDisable ended it.
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        !content_ || !view) {
        return;
    }
    Vec2 local;
    if (!view->ScreenPointToLocalPoint(eventData.position, eventData.PressEventCamera(), local)) {
        return;
    }
    // Worked out from the start of the drag rather than the last event, so rubber banding does not
    // build up from one event to the next.
    Vec2 position = contentStart_ + (local - pointerStart_);
    // CalculateOffset reads the bounds where the content is now, so it needs the move from there,
    // not from the start of the drag.
    const Vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Rect bounds = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (Along(offset, axis) != 0.0f) {
                // The offset has already put the edge flush with the view; this lets part of the
                // pull back out. An offset of -100 in a view of 100 leaves the content about 35.5
                // past the edge.
                Along(position, axis) -= RubberDelta(Along(offset, axis), Along(bounds.Size(), axis));
            }
        }
    }
    SetContentPosition(position);
}

// Leaves velocity_ as last measured, so LateUpdate can continue the movement.
void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content_) {
        return;
    }
    Vec2 delta = eventData.scrollDelta;
    // The wheel turned up shows what is above: the content moves down.
    delta.y = -delta.y;
    // With a single axis enabled, the stronger wheel direction drives it. A wheel delta of (3, 1)
    // is (3, -1) after the flip and becomes (0, 3) here.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vec2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped) {
        position += CalculateOffset(position - content_->AnchoredPosition());
    }
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vec2::Zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) {
        return;
    }
    // Unscaled time keeps the spring and glide independent of the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    const Vec2 offset = CalculateOffset(Vec2::Zero());
    // The offset is tested as well as the speed, because resizing the content or the view can open
    // a gap while nothing moves.
    if (!dragging_ && (!(offset == Vec2::Zero()) || !(velocity_ == Vec2::Zero()))) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Along(velocity_, axis);
            if (movementType_ == MovementType::Elastic && Along(offset, axis) != 0.0f) {
                float& at = Along(position, axis);
                // The current speed goes into the spring, so a fast release first carries on
                // outwards before it turns back.
                at = SmoothDamp(at, at + Along(offset, axis), speed, elasticity_, dt);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
            } else if (inertia_) {
                // The power makes the slowing independent of frame rate. At a rate of 0.135, a
                // speed of 1000 is 135 after one second; the cutoff below ends the glide, which
                // would otherwise only shrink towards zero.
                speed *= std::pow(decelerationRate_, dt);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                Along(position, axis) += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    // Must run before previousPosition_ is replaced below. The speed moves towards the measured
    // one by dt * 10, a fifth per frame at 0.02 seconds, so one jerky frame counts little and
    // holding still lets it fade.
    if (dragging_ && inertia_ && havePrevious_ && dt > 0.0f) {
        const Vec2 measured = (content->AnchoredPosition() - previousPosition_) / dt;
        velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    const Vec2 position = content->AnchoredPosition();
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    if (!havePrevious_ || !(position == previousPosition_) || !(view == previousView_) ||
        !(bounds == previousContent_)) {
        // The record is stored before the listeners run, so a move made by one of them is noticed
        // and reported in the next LateUpdate.
        havePrevious_ = true;
        previousPosition_ = position;
        previousView_ = view;
        previousContent_ = bounds;
        onValueChanged_.Invoke(NormalizedPosition());
    }
}

// Registers the settings only; speed, drag state, the previous frame's record and the listeners
// are left out.
struct ScrollRectFields {
    static void Describe(TypeBuilder<ScrollRect>& type) {
        type.Base<UIBehaviour>();
        type.Field("content", &ScrollRect::content_);
        type.Field("viewport", &ScrollRect::viewport_);
        ui_fields::Value(type, "horizontal", &ScrollRect::horizontal_);
        ui_fields::Value(type, "vertical", &ScrollRect::vertical_);
        ui_fields::Value(type, "movementType", &ScrollRect::movementType_);
        ui_fields::Value(type, "elasticity", &ScrollRect::elasticity_);
        ui_fields::Value(type, "inertia", &ScrollRect::inertia_);
        ui_fields::Value(type, "decelerationRate", &ScrollRect::decelerationRate_);
        ui_fields::Value(type, "scrollSensitivity", &ScrollRect::scrollSensitivity_);
    }
};

TOWER_REGISTER_TYPE(engine::ScrollRect, type) {
    ScrollRectFields::Describe(type);
}

}  // namespace engine
