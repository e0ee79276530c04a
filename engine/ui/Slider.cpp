/*
 * Keeps a number within a range and turns it into anchor positions for a fill and a handle, and
 * turns pointer positions back into that number. Value changes funnel through Set, which clamps,
 * stores, moves the rectangles and then raises the event. Pointer presses and drags take the
 * reverse path: UpdateDrag converts the screen point to a 0..1 fraction of the track, and
 * SetNormalizedValue maps that onto the range. The visuals are derived from the value and never
 * read back.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

float& Along(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float Along(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// NaN becomes the minimum, because std::clamp would let it through. The bounds are put in order
// first, since std::clamp is undefined when the low bound exceeds the high one: with minimum 10
// and maximum 0, a value of 12 gives 10.
float Slider::Clamped(float value) const {
    if (std::isnan(value)) {
        value = minValue_;
    }
    value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    // Stopping on an equal value also ends the recursion when a listener sets the same value
    // again.
    if (clamped == value_) {
        return;
    }
    // The value and visuals are updated before the event, so listeners that read the slider see
    // the new state.
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged_.Invoke(value_);
    }
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // Needed even when Set returns early, because the fraction can move while the value stays: 5
    // in 0..10 is at 0.5, but in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    const float range = maxValue_ - minValue_;
    if (std::fabs(range) < 1e-7f) {
        return 0.0f;
    }
    // Also works for a descending range: 2.5 between minimum 10 and maximum 0 gives -7.5 / -10 =
    // 0.75.
    return std::clamp((value_ - minValue_) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    const float t = std::isnan(normalized) ? 0.0f : std::clamp(normalized, 0.0f, 1.0f);
    SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = AxisIndex();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vec2 low = Vec2::Zero();
        Vec2 high = Vec2::One();
        if (Reversed()) {
            // The fill is anchored to the far edge here: at 0.25 it spans 0.75..1 instead of
            // 0..0.25. The other axis keeps the full 0..1.
            Along(low, axis) = 1.0f - n;
        } else {
            Along(high, axis) = n;
        }
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vec2 low = Vec2::Zero();
        Vec2 high = Vec2::One();
        // Equal anchors on the sliding axis pin the handle to one point of its parent.
        Along(low, axis) = Along(high, axis) = Reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* track = nullptr;
    if (const RectTransform* handle = handleRect_.Get()) {
        track = handle->ParentRect();
    }
    if (!track) {
        if (const RectTransform* fill = fillRect_.Get()) {
            track = fill->ParentRect();
        }
    }
    if (!track) {
        return;
    }
    Vec2 local;
    if (!track->ScreenPointToLocalPoint(eventData.position, eventData.PressEventCamera(), local)) {
        return;
    }
    const Rect area = track->GetRect();
    const int axis = AxisIndex();
    const float size = Along(area.Size(), axis);
    if (size <= 0.0f) {
        return;
    }
    // Subtracting the rectangle's minimum makes the fraction start at its edge, wherever the local
    // origin lies: with minimum -50 and size 200, local 0 gives 0.25. Points beyond the ends stick
    // to 0 or 1.
    const float t = std::clamp((Along(local, axis) - Along(area.Min(), axis)) / size, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Taken before the base call, which changes the selection and so can run handlers that destroy
    // this slider. It must be tested before any member is used again.
    const Ref<Slider> self(this);
    Selectable::OnPointerDown(eventData);
    if (self && eventData.button == PointerEventData::InputButton::Left && IsActiveAndEnabled() &&
        IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left && IsActiveAndEnabled() && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

struct SliderFields {
    // The fields bind to the members directly, so writing one runs no setter: no clamping and no
    // event. OnEnable then places the rectangles.
    static void Describe(TypeBuilder<Slider>& type) {
        type.Base<Selectable>();
        ui_fields::Value(type, "minValue", &Slider::minValue_);
        ui_fields::Value(type, "maxValue", &Slider::maxValue_);
        ui_fields::Value(type, "wholeNumbers", &Slider::wholeNumbers_);
        ui_fields::Value(type, "value", &Slider::value_);
        ui_fields::Value(type, "direction", &Slider::direction_);
        type.Field("fillRect", &Slider::fillRect_);
        type.Field("handleRect", &Slider::handleRect_);
    }
};

TOWER_REGISTER_TYPE(engine::Slider, type) {
    SliderFields::Describe(type);
}

}  // namespace engine
