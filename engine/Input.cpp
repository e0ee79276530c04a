/*
 * Collects input events from the host and turns them into a snapshot that stays fixed between two
 * BeginFrame calls. The Queue functions write only to the queued half of one shared InputState,
 * and the getters read only the other half. BeginFrame is the one step that carries data across:
 * it ages the touches, applies queued touches, then keys and mouse buttons, and copies or moves
 * the rest. Touch events that cannot apply yet go back into the queue for a later frame. No lock
 * guards the state, so the caller must order calls from different threads.
 */
#include "engine/Input.h"

#include <algorithm>
#include <bitset>

#include "engine/ResetRegistry.h"

namespace engine {
namespace {

struct QueuedTouch {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
};

struct QueuedButton {
    int id;
    bool down;
};

// The fields without "queued" in their name are what readers see; BeginFrame rewrites them from
// the queued ones below.
struct InputState {
    std::vector<Touch> touches;
    std::bitset<kKeyCodeCount> keysHeld;
    std::bitset<kKeyCodeCount> keysDown;
    std::bitset<kKeyCodeCount> keysUp;
    std::bitset<Input::kMouseButtons> mouseHeld;
    std::bitset<Input::kMouseButtons> mouseDown;
    std::bitset<Input::kMouseButtons> mouseUp;
    Vec2 mousePosition;
    Vec2 scroll;
    std::vector<GuiKeyEvent> guiEvents;

    std::vector<QueuedTouch> queuedTouches;
    std::vector<QueuedButton> queuedKeys;
    std::vector<QueuedButton> queuedMouse;
    Vec2 queuedMousePosition;
    Vec2 queuedScroll;
    std::vector<GuiKeyEvent> queuedGuiEvents;
};

InputState& State() {
    static InputState state;
    return state;
}

// Zero is refused along with negatives and values from kKeyCodeCount up. The bitset operator[]
// does no range check, so each key passes through here before it is used as an index.
bool ValidKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
}

// Derives the edges from the changes in held, so a repeated down for a held button sets nothing.
// For a button not held, the events down, up leave down and up both set and held false; for a held
// one, up, down also set both but leave it held. The ids must be below N, which the Queue
// functions ensure.
template <std::size_t N>
void ApplyButtons(const std::vector<QueuedButton>& events, std::bitset<N>& held, std::bitset<N>& down,
                  std::bitset<N>& up) {
    down.reset();
    up.reset();
    for (const QueuedButton& e : events) {
        const auto i = static_cast<std::size_t>(e.id);
        if (e.down && !held[i]) {
            held[i] = true;
            down[i] = true;
        } else if (!e.down && held[i]) {
            held[i] = false;
            up[i] = true;
        }
    }
}

Touch* FindTouch(std::vector<Touch>& touches, int fingerId) {
    for (Touch& t : touches) {
        if (t.fingerId == fingerId) {
            return &t;
        }
    }
    return nullptr;
}

// Applies queued touch events to this frame's touches. Returns the events that must wait for a
// later frame because their finger already changed phase in this one.
std::vector<QueuedTouch> ApplyTouches(std::vector<Touch>& touches, const std::vector<QueuedTouch>& events) {
    std::vector<QueuedTouch> later;
    // Fingers that had an event applied in this call, and fingers with a postponed event. Once a
    // finger is deferred, all its later events wait too, which keeps them in order: Began, Moved,
    // Ended queued together show up as one phase per frame over three frames.
    std::vector<int> changed;
    std::vector<int> deferred;
    auto contains = [](const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    for (const QueuedTouch& e : events) {
        if (contains(deferred, e.fingerId)) {
            later.push_back(e);
            continue;
        }
        Touch* touch = FindTouch(touches, e.fingerId);
        const bool changedThisFrame = contains(changed, e.fingerId);
        if (changedThisFrame) {
            // Only a move on top of a move can share the frame. Moves from x 0 to 3 and then to 5
            // add deltas 3 and 2, giving 5.
            const bool mergesMove =
                e.phase == TouchPhase::Moved && touch && touch->phase == TouchPhase::Moved;
            if (!mergesMove) {
                deferred.push_back(e.fingerId);
                later.push_back(e);
                continue;
            }
        }
        switch (e.phase) {
            case TouchPhase::Began:
                // A Began for a finger that is already down restarts its entry in place with no
                // movement, so there is still one entry per finger.
                if (touch) {
                    *touch = Touch{e.fingerId, e.position, {}, TouchPhase::Began};
                } else {
                    touches.push_back(Touch{e.fingerId, e.position, {}, TouchPhase::Began});
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!touch) {
                    continue;  // No such finger down: nothing to move or end.
                }
                // The delta must be taken before the position is overwritten, or it would be zero.
                touch->deltaPosition += e.position - touch->position;
                touch->position = e.position;
                touch->phase = e.phase;
                break;
            case TouchPhase::Stationary:
                continue;  // Implied for every finger that does nothing else.
        }
        // Ignored events skip this through continue, so a stray move does not use up the finger's
        // change for the frame and a Began after it still applies.
        if (!changedThisFrame) {
            changed.push_back(e.fingerId);
        }
    }
    return later;
}

}  // namespace

const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

// The pointer leads into the touch list, which BeginFrame edits, so it must not be kept beyond the
// current frame.
const Touch* Input::GetTouch(int index) {
    const std::vector<Touch>& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return nullptr;
    }
    return &touches[static_cast<std::size_t>(index)];
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && State().keysHeld[static_cast<std::size_t>(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && State().keysDown[static_cast<std::size_t>(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && State().keysUp[static_cast<std::size_t>(key)];
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().mouseHeld[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().mouseDown[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().mouseUp[static_cast<std::size_t>(button)];
}

Vec2 Input::MousePosition() {
    return State().mousePosition;
}

Vec2 Input::MouseScrollDelta() {
    return State().scroll;
}

const std::vector<GuiKeyEvent>& Input::GuiKeyEvents() {
    return State().guiEvents;
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vec2 position) {
    State().queuedTouches.push_back({fingerId, phase, position});
}

// Invalid keys are dropped without a message.
void Input::QueueKey(KeyCode key, bool down) {
    if (ValidKey(key)) {
        State().queuedKeys.push_back({static_cast<int>(key), down});
    }
}

void Input::QueueMouseButton(int button, bool down) {
    if (ValidButton(button)) {
        State().queuedMouse.push_back({button, down});
    }
}

// The last position before the frame wins, whereas QueueScroll adds its deltas up.
void Input::QueueMousePosition(Vec2 position) {
    State().queuedMousePosition = position;
}

void Input::QueueScroll(Vec2 delta) {
    State().queuedScroll += delta;
}

void Input::QueueGuiKeyEvent(GuiKeyEvent event) {
    State().queuedGuiEvents.push_back(event);
}

void Input::BeginFrame() {
    InputState& s = State();

    // Finished touches go first, because the loop below overwrites the phase that marks them.
    // Readers have had one frame to see the end.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Postponed events become the new queue, so whatever the host queues afterwards lands behind
    // them.
    s.queuedTouches = ApplyTouches(s.touches, s.queuedTouches);

    ApplyButtons(s.queuedKeys, s.keysHeld, s.keysDown, s.keysUp);
    s.queuedKeys.clear();
    ApplyButtons(s.queuedMouse, s.mouseHeld, s.mouseDown, s.mouseUp);
    s.queuedMouse.clear();

    // The queued position is kept, so the mouse stays put in frames without a new one; scroll is
    // zeroed because it counts for one frame only.
    s.mousePosition = s.queuedMousePosition;
    s.scroll = s.queuedScroll;
    s.queuedScroll = {};
    s.guiEvents = std::move(s.queuedGuiEvents);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    s.queuedGuiEvents.clear();
}

TOWER_REGISTER_RESET(
    EngineInput, [] { State() = InputState{}; }, ResetRegistry::kEnginePhase)

}  // namespace engine
