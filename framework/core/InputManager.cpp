/*
 * Turns the engine's polled touches, mouse state and key events into calls on listener sets.
 * Static calls reach one persistent component through Instance, and Add and Remove edit the set
 * chosen by a member pointer. Each frame CheckTouch stores the new position and count first and
 * then calls Raise, so listeners that ask for MouseX or MulTouchLen see the current values. Since
 * a listener may destroy the component, code that touches members after a Raise first checks its
 * result.
 */
#include "framework/core/InputManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Device.h"
#include "engine/PersistentObject.h"
#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

// The cached reference is a function-local static, so it is built on first use and does not depend
// on the order in which other files initialise their statics.
engine::Ref<InputManager>& InstanceRef() {
    static engine::Ref<InputManager> instance;
    return instance;
}

}  // namespace

// The reset only drops the cached reference; the next Instance call then looks the component up
// again.
TOWER_REGISTER_RESET(InputManager, [] { InstanceRef() = nullptr; })

InputManager* InputManager::Instance() {
    engine::Ref<InputManager>& instance = InstanceRef();
    // The reference is tested on every call because the component can be destroyed while the cache
    // still names it; a new one is then found or added.
    if (InputManager* live = instance.Get()) {
        return live;
    }
    InputManager* manager = engine::FindOrAddPersistent<InputManager>("InputManager");
    instance = manager;
    return manager;
}

// The emptiness test comes before Instance, so adding an empty delegate does not even create the
// object.
template <class Handler>
void InputManager::Add(std::vector<Handler> InputManager::*set, Handler listener) {
    if (listener) {
        (Instance()->*set).push_back(std::move(listener));
    }
}

template <class Handler>
void InputManager::Remove(std::vector<Handler> InputManager::*set, const Handler& listener) {
    std::vector<Handler>& listeners = Instance()->*set;
    // The search runs backwards to find the latest registration. With [a, b, a], removing a leaves
    // [a, b].
    const auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
    if (last != listeners.rend()) {
        // A reverse iterator's base lies one element behind the one it names, so it is advanced
        // once to make erase hit the match itself.
        listeners.erase(std::next(last).base());
    }
}

void InputManager::AddTouchBeginListener(OnTouchHandle listener) {
    Add(&InputManager::onTouchBegin, std::move(listener));
}
void InputManager::RemoveTouchBeginListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onTouchBegin, listener);
}
void InputManager::AddTouchMoveListener(OnTouchHandle listener) {
    Add(&InputManager::onTouchMove, std::move(listener));
}
void InputManager::RemoveTouchMoveListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onTouchMove, listener);
}
void InputManager::AddTouchHoldListener(OnTouchHandle listener) {
    Add(&InputManager::onTouchHold, std::move(listener));
}
void InputManager::RemoveTouchHoldListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onTouchHold, listener);
}
void InputManager::AddTouchEndListener(OnTouchHandle listener) {
    Add(&InputManager::onTouchEnd, std::move(listener));
}
void InputManager::RemoveTouchEndListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onTouchEnd, listener);
}
void InputManager::AddClickListener(OnTouchHandle listener) {
    Add(&InputManager::onClick, std::move(listener));
}
void InputManager::RemoveClickListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onClick, listener);
}
void InputManager::AddTouchDebugListener(OnTouchDebugHandle listener) {
    Add(&InputManager::onTouchDebug, std::move(listener));
}
void InputManager::RemoveTouchDebugListener(const OnTouchDebugHandle& listener) {
    Remove(&InputManager::onTouchDebug, listener);
}
void InputManager::AddMulTouchBeginListener(OnMulTouchHandle listener) {
    Add(&InputManager::onMulTouchBegin, std::move(listener));
}
void InputManager::RemoveMulTouchBeginListener(const OnMulTouchHandle& listener) {
    Remove(&InputManager::onMulTouchBegin, listener);
}
void InputManager::AddMulTouchMoveListener(OnMulTouchHandle listener) {
    Add(&InputManager::onMulTouchMove, std::move(listener));
}
void InputManager::RemoveMulTouchMoveListener(const OnMulTouchHandle& listener) {
    Remove(&InputManager::onMulTouchMove, listener);
}
void InputManager::AddMulTouchHoldListener(OnMulTouchHandle listener) {
    Add(&InputManager::onMulTouchHold, std::move(listener));
}
void InputManager::RemoveMulTouchHoldListener(const OnMulTouchHandle& listener) {
    Remove(&InputManager::onMulTouchHold, listener);
}
void InputManager::AddMulTouchEndListener(OnMulTouchEndHandle listener) {
    Add(&InputManager::onMulTouchEnd, std::move(listener));
}
void InputManager::RemoveMulTouchEndListener(const OnMulTouchEndHandle& listener) {
    Remove(&InputManager::onMulTouchEnd, listener);
}
void InputManager::AddScaleListener(OnScaleHandle listener) {
    Add(&InputManager::onScale, std::move(listener));
}
void InputManager::RemoveScaleListener(const OnScaleHandle& listener) {
    Remove(&InputManager::onScale, listener);
}
void InputManager::AddKeyDownListener(OnKeyHandle listener) {
    Add(&InputManager::onKeyDown, std::move(listener));
}
void InputManager::RemoveKeyDownListener(const OnKeyHandle& listener) {
    Remove(&InputManager::onKeyDown, listener);
}
void InputManager::AddKeyUpListener(OnKeyHandle listener) {
    Add(&InputManager::onKeyUp, std::move(listener));
}
void InputManager::RemoveKeyUpListener(const OnKeyHandle& listener) {
    Remove(&InputManager::onKeyUp, listener);
}
void InputManager::AddKeyHoldListener(OnKeyHoldHandle listener) {
    Add(&InputManager::onKeyHold, std::move(listener));
}
void InputManager::RemoveKeyHoldListener(const OnKeyHoldHandle& listener) {
    Remove(&InputManager::onKeyHold, listener);
}

// Only the touch path writes this count, so it stays 0 where the mouse is read.
std::int32_t InputManager::MulTouchLen() {
    return Instance()->activeTouches;
}

// Keeps its last value after a release. On the mouse path it changes only while the left button is
// pressed, held or released, so hovering does not move it.
float InputManager::MouseX() {
    return Instance()->touchX;
}

float InputManager::MouseY() {
    return Instance()->touchY;
}

// Only the listeners go: the object, the held keys and the last position remain, and listeners can
// be added again afterwards.
void InputManager::Shutdown() {
    InputManager* self = Instance();
    self->onTouchBegin.clear();
    self->onTouchHold.clear();
    self->onTouchMove.clear();
    self->onTouchEnd.clear();
    self->onClick.clear();
    self->onTouchDebug.clear();
    self->onMulTouchBegin.clear();
    self->onMulTouchHold.clear();
    self->onMulTouchMove.clear();
    self->onMulTouchEnd.clear();
    self->onScale.clear();
    self->onKeyUp.clear();
    self->onKeyHold.clear();
    self->onKeyDown.clear();
}

// Repeated registrations count separately, and so do listeners whose owner has died, since Raise
// skips them without removing them.
std::size_t InputManager::ListenerCount() const {
    return onTouchBegin.size() + onTouchHold.size() + onTouchMove.size() + onTouchEnd.size() +
           onClick.size() + onTouchDebug.size() + onMulTouchBegin.size() + onMulTouchHold.size() +
           onMulTouchMove.size() + onMulTouchEnd.size() + onScale.size() + onKeyUp.size() + onKeyHold.size() +
           onKeyDown.size();
}

template <class Handler, class... Args>
bool InputManager::Raise(std::vector<Handler> InputManager::*set, const Args&... args) {
    // An empty set cannot have destroyed anything, so it reports the component as alive and saves
    // the copy.
    if ((this->*set).empty()) {
        return true;
    }
    // A listener may add or remove listeners, or destroy this component.
    const std::vector<Handler> listeners = this->*set;
    // Working on the copy means that a listener removed during the raise is still called this
    // time, and one added waits for the next raise.
    const engine::Ref<InputManager> self(this);
    for (const Handler& listener : listeners) {
        // Checked just before each call, because an earlier listener in the same raise may have
        // destroyed this one's owner.
        if (listener.IsOwnerAlive()) {
            listener(args...);
        }
        if (!self) {
            return false;
        }
    }
    return true;
}

void InputManager::CheckTouch() {
    const engine::PlatformKind platform = engine::Device::Platform();
    if (platform == engine::PlatformKind::Android || platform == engine::PlatformKind::IPhone) {
        GetTouchInput();
    } else {
        GetMouseInput();
    }
}

namespace {

float Distance(float ax, float ay, float bx, float by) {
    return std::hypot(ax - bx, ay - by);
}

}  // namespace

void InputManager::GetTouchInput() {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.size() == 1) {
        activeTouches = 1;
        const engine::Touch& touch = touches.front();
        touchX = touch.position.x;
        touchY = touch.position.y;
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                downPosition = {touchX, touchY, 0.0f};
                Raise(&InputManager::onTouchBegin, touchX, touchY);
                break;
            case engine::TouchPhase::Ended:
                // The end is raised before the click here, and the click is tested only if the
                // component survived, as the distance reads its members. A tap from (100, 200) to
                // (100.6, 200.6) moves about 0.85 pixels and clicks; one to (101, 200) moves
                // exactly 1 and does not.
                if (Raise(&InputManager::onTouchEnd, touchX, touchY) &&
                    Distance(downPosition.x, downPosition.y, touchX, touchY) < 1.0f) {
                    Raise(&InputManager::onClick, touchX, touchY);
                }
                break;
            case engine::TouchPhase::Moved:
                Raise(&InputManager::onTouchMove, touchX, touchY);
                break;
            case engine::TouchPhase::Stationary:
                Raise(&InputManager::onTouchHold, touchX, touchY);
                break;
            case engine::TouchPhase::Canceled:
                break;
        }
        return;
    }
    if (touches.size() >= 2) {
        // Last frame's list is taken over before the new one is built, because the pinch compares
        // the two.
        const std::vector<MulTouchData> previous = std::move(multiTouches);
        multiTouches = {};
        activeTouches = 0;
        bool moving = false;
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const engine::Touch& touch = touches[i];
            // Lifted fingers are left out of both list and count, but the others keep their index
            // in the frame: if touch 0 of three ends, the ids are 1 and 2.
            if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
                continue;
            }
            ++activeTouches;
            multiTouches.push_back({static_cast<std::int32_t>(i), touch.position.x, touch.position.y});
            moving = moving || touch.phase == engine::TouchPhase::Moved;
        }
        // Of two touches one has just lifted, so this is no longer a multi-touch frame. The
        // one-entry list that stays behind also keeps the next frame from computing a pinch.
        if (activeTouches < 2) {
            return;
        }
        // The listeners get the frame's list; the pinch reads it after them, so it is kept aside.
        const std::vector<MulTouchData> current = multiTouches;
        if (!moving) {
            Raise(&InputManager::onMulTouchHold, static_cast<int>(activeTouches), current);
            return;
        }
        if (!Raise(&InputManager::onMulTouchMove, static_cast<int>(activeTouches), current)) {
            return;
        }
        if (!onScale.empty() && previous.size() > 1) {
            const float now = Distance(current[0].x, current[0].y, current[1].x, current[1].y);
            const float before = Distance(previous[0].x, previous[0].y, previous[1].x, previous[1].y);
            // The change in distance between the first two listed touches, in units of 50 pixels:
            // from 200 to 225 gives 0.5, and fingers closing in give a negative value.
            const float scale = (now - before) / 50.0f;
            lastScale = scale;
            if (scale != 0.0f) {
                Raise(&InputManager::onScale, scale);
            }
        }
        return;
    }
    // No touches are left. Zeroing the count first makes the end fire once, not on every idle
    // frame; a single finger sets the count too, so its release also leads here.
    if (activeTouches >= 1) {
        activeTouches = 0;
        Raise(&InputManager::onMulTouchEnd);
    }
}

void InputManager::GetMouseInput() {
    const engine::Vec2 mouse = engine::Input::MousePosition();
    bool alive = true;
    if (engine::Input::GetMouseButtonDown(0)) {
        touchX = lastMouseX = mouse.x;
        touchY = lastMouseY = mouse.y;
        downPosition = {mouse.x, mouse.y, 0.0f};
        alive = Raise(&InputManager::onTouchBegin, touchX, touchY);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        touchX = mouse.x;
        touchY = mouse.y;
        // The mouse path raises the click before the end, the reverse of the touch path. The end
        // follows even when the pointer moved too far for a click.
        if (Distance(downPosition.x, downPosition.y, touchX, touchY) < 1.0f) {
            alive = Raise(&InputManager::onClick, touchX, touchY);
        }
        if (alive) {
            lastMouseX = touchX;
            lastMouseY = touchY;
            alive = Raise(&InputManager::onTouchEnd, touchX, touchY);
        }
    } else if (engine::Input::GetMouseButton(0)) {
        // The old position must be saved before the new one overwrites it, as their comparison
        // decides between hold and move.
        lastMouseX = touchX;
        lastMouseY = touchY;
        touchX = mouse.x;
        touchY = mouse.y;
        alive = touchX == lastMouseX && touchY == lastMouseY
                    ? Raise(&InputManager::onTouchHold, touchX, touchY)
                    : Raise(&InputManager::onTouchMove, touchX, touchY);
    }
    if (!alive) {
        return;
    }
    // The engine's "Mouse ScrollWheel" axis is the wheel's vertical movement.
    const float wheel = engine::Input::MouseScrollDelta().y;
    // The wheel shares the scale listeners with the pinch but passes its raw movement, and it can
    // fire in the same frame as a button event.
    if (wheel != 0.0f) {
        lastScale = wheel;
        Raise(&InputManager::onScale, wheel);
    }
}

void InputManager::HandleKeyEvent() {
    // An event's listeners may destroy the component, so the reference is tested before the next
    // event is handled.
    const engine::Ref<InputManager> self(this);
    for (const engine::GuiKeyEvent& event : engine::Input::GuiKeyEvents()) {
        HandleKeyEvent(event);
        if (!self) {
            return;
        }
    }
}

void InputManager::HandleKeyEvent(const engine::GuiKeyEvent& event) {
    if (event.key != engine::KeyCode::None) {
        currentKey = event.key;
        if (event.down) {
            // A key already held is a repeated down event, so key-down listeners hear one call per
            // press.
            if (std::find(heldKeys.begin(), heldKeys.end(), event.key) == heldKeys.end()) {
                heldKeys.push_back(event.key);
                if (!Raise(&InputManager::onKeyDown, event.key)) {
                    return;
                }
            }
        } else {
            // The key leaves the held list only after its key-up listeners ran, and before the
            // hold below, which no longer includes it.
            if (!Raise(&InputManager::onKeyUp, event.key)) {
                return;
            }
            std::erase(heldKeys, event.key);
        }
    }
    // Runs once per event, not per frame, and also for events without a key. Pressing A, pressing
    // B and releasing A gives holds of [A], [A, B] and [B]. The copy protects the list from
    // listeners that change it.
    if (!heldKeys.empty()) {
        const std::vector<engine::KeyCode> held = heldKeys;
        Raise(&InputManager::onKeyHold, held);
    }
}

}  // namespace GameFramework
