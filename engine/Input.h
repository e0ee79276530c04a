#pragma once

#include <vector>

#include "engine/KeyCode.h"
#include "engine/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    // Movement since the last frame.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// A key event for the immediate-mode GUI (text fields read characters from these).
struct GuiKeyEvent {
    bool down = true;
    KeyCode key = KeyCode::None;
    char32_t character = 0;
};

// Input for one frame. The host queues events between frames; at step 2 of the next frame they
// become what every reader sees for the whole frame.
class Input {
public:
    // Touches of this frame, one per finger. A finger stays (Stationary) until it ends; it is gone
    // the frame after its Ended or Canceled.
    static const std::vector<Touch>& Touches();
    static int TouchCount();
    // Null when the index is out of range.
    static const Touch* GetTouch(int index);

    // Held, went down this frame, went up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    // Scrolled this frame.
    static Vec2 MouseScrollDelta();

    static const std::vector<GuiKeyEvent>& GuiKeyEvents();

    // Host side. Touch events for one finger that cannot share a frame (a Began and its Ended,
    // say) are spread over consecutive frames; several moves in one frame add up.
    static void QueueTouch(int fingerId, TouchPhase phase, Vec2 position);
    // A key going down and up within one frame reads down and up in that frame, and not held.
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseButton(int button, bool down);
    static void QueueMousePosition(Vec2 position);
    static void QueueScroll(Vec2 delta);
    static void QueueGuiKeyEvent(GuiKeyEvent event);

    static constexpr int kMouseButtons = 3;

private:
    friend class Loop;
    // Step 2 of a frame.
    static void BeginFrame();
};

}  // namespace engine
