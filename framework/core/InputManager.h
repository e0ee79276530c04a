#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Vec3.h"

namespace GameFramework {

// One active touch of a multi-touch frame: its index among the frame's touches (not a finger id)
// and its screen position in pixels.
struct MulTouchData {
    std::int32_t id = 0;
    float x = 0.0f;
    float y = 0.0f;
};

using OnTouchHandle = engine::Delegate<void(float x, float y)>;
using OnMulTouchHandle = engine::Delegate<void(int count, const std::vector<MulTouchData>& touches)>;
using OnMulTouchEndHandle = engine::Delegate<void()>;
using OnScaleHandle = engine::Delegate<void(float scale)>;
using OnKeyHandle = engine::Delegate<void(engine::KeyCode key)>;
using OnKeyHoldHandle = engine::Delegate<void(const std::vector<engine::KeyCode>& keys)>;
using OnTouchDebugHandle = engine::Delegate<void(const std::string& text)>;

// The touch and key listener sets of the framework, on the scene object "InputManager" that
// survives scene loads. Every static operation goes through Instance, so the first one makes the
// object; the framework's shut-down is one, so the object exists from the first boot on.
// Adding appends (repeats included, empty delegates not); removing takes the last occurrence and
// does nothing for one that is absent. Main thread only.
class InputManager final : public engine::Component {
public:
    // The component, made on first use: the object "InputManager" is found or created, given the
    // component if it has none, and marked to survive scene loads.
    static InputManager* Instance();

    static void AddTouchBeginListener(OnTouchHandle listener);
    static void RemoveTouchBeginListener(const OnTouchHandle& listener);
    static void AddTouchMoveListener(OnTouchHandle listener);
    static void RemoveTouchMoveListener(const OnTouchHandle& listener);
    static void AddTouchHoldListener(OnTouchHandle listener);
    static void RemoveTouchHoldListener(const OnTouchHandle& listener);
    static void AddTouchEndListener(OnTouchHandle listener);
    static void RemoveTouchEndListener(const OnTouchHandle& listener);
    static void AddClickListener(OnTouchHandle listener);
    static void RemoveClickListener(const OnTouchHandle& listener);
    static void AddTouchDebugListener(OnTouchDebugHandle listener);
    static void RemoveTouchDebugListener(const OnTouchDebugHandle& listener);
    static void AddMulTouchBeginListener(OnMulTouchHandle listener);
    static void RemoveMulTouchBeginListener(const OnMulTouchHandle& listener);
    static void AddMulTouchMoveListener(OnMulTouchHandle listener);
    static void RemoveMulTouchMoveListener(const OnMulTouchHandle& listener);
    static void AddMulTouchHoldListener(OnMulTouchHandle listener);
    static void RemoveMulTouchHoldListener(const OnMulTouchHandle& listener);
    static void AddMulTouchEndListener(OnMulTouchEndHandle listener);
    static void RemoveMulTouchEndListener(const OnMulTouchEndHandle& listener);
    static void AddScaleListener(OnScaleHandle listener);
    static void RemoveScaleListener(const OnScaleHandle& listener);
    static void AddKeyDownListener(OnKeyHandle listener);
    static void RemoveKeyDownListener(const OnKeyHandle& listener);
    static void AddKeyUpListener(OnKeyHandle listener);
    static void RemoveKeyUpListener(const OnKeyHandle& listener);
    static void AddKeyHoldListener(OnKeyHoldHandle listener);
    static void RemoveKeyHoldListener(const OnKeyHoldHandle& listener);

    // Touches counted in the last frame: 1 for one finger, the counted fingers of a multi-touch
    // frame, 0 after the end.
    static std::int32_t MulTouchLen();
    // The last touch or mouse position.
    static float MouseX();
    static float MouseY();

    // Clears all fourteen listener sets; the framework's shut-down calls it.
    static void Shutdown();

    // Listeners in all sets together.
    std::size_t ListenerCount() const;

    // The frame's read: the touch screen on Android and iPhone, the mouse elsewhere.
    void CheckTouch();
    // The GUI pass's key events of this frame, one after another.
    void HandleKeyEvent();

protected:
    void Update() override { CheckTouch(); }
    void OnGUI() override { HandleKeyEvent(); }

private:
    void GetTouchInput();
    void GetMouseInput();
    void HandleKeyEvent(const engine::GuiKeyEvent& event);
    // Calls every listener of a set as it was when the raise began; stops when a listener
    // destroyed this component. False once it is gone.
    template <class Handler, class... Args>
    bool Raise(std::vector<Handler> InputManager::*set, const Args&... args);

    template <class Handler>
    static void Add(std::vector<Handler> InputManager::*set, Handler listener);
    template <class Handler>
    static void Remove(std::vector<Handler> InputManager::*set, const Handler& listener);

    float touchX = 0.0f;
    float touchY = 0.0f;
    std::int32_t activeTouches = 0;
    engine::KeyCode currentKey = engine::KeyCode::None;
    std::vector<engine::KeyCode> heldKeys;
    engine::Vec3 downPosition;
    std::vector<MulTouchData> multiTouches;
    float lastMouseX = 0.0f;
    float lastMouseY = 0.0f;
    float lastScale = 0.0f;

    std::vector<OnTouchHandle> onTouchBegin;
    std::vector<OnTouchHandle> onTouchHold;
    std::vector<OnTouchHandle> onTouchMove;
    std::vector<OnTouchHandle> onTouchEnd;
    std::vector<OnTouchHandle> onClick;
    std::vector<OnTouchDebugHandle> onTouchDebug;
    std::vector<OnMulTouchHandle> onMulTouchBegin;
    std::vector<OnMulTouchHandle> onMulTouchHold;
    std::vector<OnMulTouchHandle> onMulTouchMove;
    std::vector<OnMulTouchEndHandle> onMulTouchEnd;
    std::vector<OnScaleHandle> onScale;
    std::vector<OnKeyHandle> onKeyUp;
    std::vector<OnKeyHoldHandle> onKeyHold;
    std::vector<OnKeyHandle> onKeyDown;
};

}  // namespace GameFramework
