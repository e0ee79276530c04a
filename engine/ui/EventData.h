#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

class BaseRaycaster;
class Camera;
class SceneObject;

// One UI element under the pointer, the raycaster that found it and what places it in front of
// or behind the others (see EventSystem::RaycastAll).
struct RaycastResult {
    Ref<SceneObject> gameObject{};
    Ref<BaseRaycaster> module{};
    // From the event camera along its line of sight; 0 for overlays.
    float distance = 0.0f;
    // The comparison value of the sorting layer, the sorting order and the drawing order inside
    // that order: larger is in front.
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;
    Vec2 screenPosition{};
    Vec3 worldPosition{};

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

// What every UI event carries. A handler may mark it used; senders that deliver one event to
// several handlers stop at a used one where they say so.
class BaseEventData {
public:
    bool Used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    // The event system's selected object.
    SceneObject* SelectedObject() const;

private:
    bool used_ = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

// A move (navigation) event: arrow keys.
class AxisEventData : public BaseEventData {
public:
    MoveDirection moveDir = MoveDirection::None;
    Vec2 moveVector;
};

// The state of one pointer (the mouse's left button, or the first touch) as the event system
// tracks it from frame to frame. The objects it names are Refs: one destroyed by a handler reads
// null, and the event system then leaves it out.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    PointerEventData() = default;
    explicit PointerEventData(Vec2 at) : position(at) {}

    // -1 for the mouse; a touch's finger id.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vec2 position;
    // Movement since the last frame.
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object the pointer is over (the front-most hit), and those it has entered.
    Ref<SceneObject> pointerEnter;
    std::vector<Ref<SceneObject>> hovered;
    // The object that took the press (its down handler, or the click handler when none took the
    // down), the object hit at the press, the one pressed before, and what is being dragged.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> lastPress;
    Ref<SceneObject> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    // Unscaled seconds of the last click.
    double clickTime = 0.0;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
    // The cameras of the raycasters that found the current and the pressed object (null for
    // overlays).
    Camera* EnterEventCamera() const;
    Camera* PressEventCamera() const;
};

}  // namespace engine
