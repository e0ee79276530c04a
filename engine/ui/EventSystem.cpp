/*
 * Turns mouse, first-touch and arrow-key input into events on UI objects, once per frame through
 * Process. Each pointer is raycast first, then its hover chain is updated, and then press, drag,
 * release and, for the mouse, scroll work from that same hit. All state lives in one static State,
 * including the raycasters, which add and remove themselves as they are enabled and disabled.
 * Handlers may destroy objects or change the selection at any call, so objects are kept as Refs
 * and read again after handlers have run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiChange.h"

namespace engine {
namespace {

// Two clicks on one object within this many unscaled seconds count as a double click.
constexpr double kMultiClickSeconds = 0.3;

// mouseSeen tells whether the mouse has a previous position to take a delta from. The held flags
// record that a Press was sent and its Release is still due, which is separate from what the input
// reports this frame.
struct State {
    std::vector<Ref<BaseRaycaster>> raycasters;
    Ref<SceneObject> selected;
    bool selecting = false;
    int dragThreshold = 10;
    // The mouse's pointer and the first touch's, while there is one.
    PointerEventData mouse;
    bool mouseSeen = false;
    bool mouseHeld = false;
    std::optional<PointerEventData> touch;
    bool touchHeld = false;
    std::vector<RaycastResult> results;
};

State& GetState() {
    static State state;
    return state;
}

// Listed from the object itself up to its root; null gives an empty chain. Refs are used because
// the callers run handlers while walking it.
std::vector<Ref<SceneObject>> ChainToRoot(SceneObject* object) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* at = object; at;) {
        chain.emplace_back(at);
        const Transform* parent = at->GetTransform()->Parent();
        at = parent ? parent->GetObject() : nullptr;
    }
    return chain;
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& ref) {
    return std::find(list.begin(), list.end(), ref) != list.end();
}

void Raycast(PointerEventData& pointer) {
    State& state = GetState();
    EventSystem::RaycastAll(pointer, state.results);
    // RaycastAll sorts front to back, so the first result is the hit. An empty result replaces the
    // previous frame's hit when nothing is under the pointer.
    pointer.pointerCurrentRaycast = state.results.empty() ? RaycastResult{} : state.results.front();
}

// Exits for what the pointer left and enters for what it now is over, each object of the hit's
// chain to the root taking its own; objects gone meanwhile are dropped without a call.
void UpdateHover(PointerEventData& pointer, SceneObject* newEnter) {
    // Over nothing, as before: nothing to leave or enter (the common case of a pointer off the UI).
    if (!newEnter && pointer.hovered.empty() && pointer.pointerEnter == Ref<SceneObject>()) {
        return;
    }
    const Ref<SceneObject> target(newEnter);
    // The second test matters when both are null: with objects still in the hovered list, as after
    // the entered one was destroyed, the exits below must still be sent.
    if (target == pointer.pointerEnter && pointer.pointerEnter) {
        return;
    }
    // Only the difference between the old and new chains gets events. Moving from a button's label
    // to its icon exits the label and enters the icon; the button and everything above it are in
    // both chains and hear nothing.
    const std::vector<Ref<SceneObject>> chain = ChainToRoot(newEnter);
    std::vector<Ref<SceneObject>> leaving;
    for (const Ref<SceneObject>& ref : pointer.hovered) {
        if (!Contains(chain, ref)) {
            leaving.push_back(ref);
        }
    }
    for (const Ref<SceneObject>& ref : leaving) {
        // Taken off the list before the call, so the exit handler already sees a pointer that no
        // longer hovers over its object.
        std::erase(pointer.hovered, ref);
        if (SceneObject* object = ref.Get()) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                object, pointer, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
        }
    }
    // Set between the exits and the enters: exit handlers still read the old object here, enter
    // handlers the new one.
    pointer.pointerEnter = target;
    std::erase_if(pointer.hovered, [](const Ref<SceneObject>& ref) { return !ref; });
    for (const Ref<SceneObject>& ref : chain) {
        if (Contains(pointer.hovered, ref)) {
            continue;
        }
        pointer.hovered.push_back(ref);
        if (SceneObject* object = ref.Get()) {
            ExecuteEvents::Execute<IPointerEnterHandler>(
                object, pointer, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
        }
    }
}

void Press(PointerEventData& pointer) {
    // The per-press fields are set before any handler runs, so a handler may change them; clearing
    // useDragThreshold in the potential-drag handler, for instance, lasts for this press.
    pointer.eligibleForClick = true;
    pointer.delta = Vec2::Zero();
    pointer.dragging = false;
    pointer.useDragThreshold = true;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    const Ref<SceneObject> hit = pointer.pointerCurrentRaycast.gameObject;

    // Pressing somewhere else than the selection drops it.
    if (hit) {
        // Compares the nearest object that takes selection, not the hit itself, so pressing a
        // label inside the selected control keeps the selection. This runs before the down
        // handlers, so a selection they make is not dropped again.
        const Ref<SceneObject> selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit.Get());
        if (!(selectable == Ref<SceneObject>(EventSystem::CurrentSelectedGameObject()))) {
            EventSystem::SetSelectedGameObject(nullptr);
        }
    } else {
        EventSystem::SetSelectedGameObject(nullptr);
    }

    Ref<SceneObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit.Get(), pointer, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    // Without a down handler, the object that would take the click becomes the pressed one, so
    // that Release can match it.
    if (!pressed) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    }
    const double now = Time::RealtimeSinceStartupAsDouble();
    // The time runs from press to press: presses on one object at 0.0, 0.2 and 0.4 seconds count
    // 1, 2 and 3. The null test keeps presses on nothing from adding up.
    if (pressed && pressed == pointer.lastPress && now - pointer.clickTime < kMultiClickSeconds) {
        ++pointer.clickCount;
    } else {
        pointer.clickCount = 1;
    }
    pointer.clickTime = now;
    pointer.pointerPress = pressed;
    pointer.rawPointerPress = hit;
    // Found separately from the pressed object, so the two can differ: a button may take the press
    // while an ancestor takes the drag.
    pointer.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.Get());
    if (pointer.pointerDrag) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            pointer.pointerDrag.Get(), pointer,
            [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); });
    }
}

void Drag(PointerEventData& pointer) {
    if (!pointer.pointerDrag) {
        // Nothing to drag, or what was dragged is gone: its drag ends without it.
        pointer.dragging = false;
        return;
    }
    if (!pointer.IsPointerMoving()) {
        return;
    }
    if (!pointer.dragging) {
        const float threshold = static_cast<float>(GetState().dragThreshold);
        // Compared as squares, which avoids the root: with a threshold of 10, a move of 6 by 8
        // from the press point gives 100 and starts the drag. The distance is from the press, so
        // slow moves add up over frames.
        const bool far = (pointer.position - pointer.pressPosition).SqrMagnitude() >= threshold * threshold;
        if (pointer.useDragThreshold && !far) {
            return;
        }
        ExecuteEvents::Execute<IBeginDragHandler>(
            pointer.pointerDrag.Get(), pointer,
            [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        // The begin handler may have destroyed the dragged object or cleared pointerDrag; then the
        // drag never starts and no further drag events follow.
        pointer.dragging = static_cast<bool>(pointer.pointerDrag);
        if (!pointer.dragging) {
            return;
        }
    }
    // Once a drag belongs to another object, the pressed one gets its up event now and loses the
    // click, so dragging an ancestor by a button does not click the button. When one object has
    // both roles the press stays, and Release can still click it.
    if (pointer.pointerPress && !(pointer.pointerPress == pointer.pointerDrag)) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            pointer.pointerPress.Get(), pointer,
            [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
        pointer.eligibleForClick = false;
        pointer.pointerPress = nullptr;
        pointer.rawPointerPress = nullptr;
    }
    if (pointer.pointerDrag) {
        ExecuteEvents::Execute<IDragHandler>(pointer.pointerDrag.Get(), pointer,
                                             [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
    }
}

void Release(PointerEventData& pointer) {
    if (pointer.pointerPress) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            pointer.pointerPress.Get(), pointer,
            [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    }
    SceneObject* hit = pointer.pointerCurrentRaycast.gameObject.Get();
    const Ref<SceneObject> clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Read after the up handlers, which may have destroyed the dragged object, and kept in a local
    // because the end-drag step below needs it after the click or drop.
    const bool dragging = pointer.dragging && pointer.pointerDrag;
    // A click needs the release to resolve to the same object as the press. Pressing a button's
    // label and releasing on its icon still clicks, since both lead to the button.
    if (pointer.pointerPress && pointer.pointerPress == clickHandler && pointer.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pointer.pointerPress.Get(), pointer,
            [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    } else if (dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(
            pointer.pointerCurrentRaycast.gameObject.Get(), pointer,
            [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); });
    }
    pointer.eligibleForClick = false;
    // Remembered for the multi-click test in Press. It is null when a drag took the press away, so
    // the next press starts again at 1.
    pointer.lastPress = pointer.pointerPress;
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    // The end of the drag comes after the drop, so the dragged object's handler can react to what
    // the drop did. It is tested again because the drop handler may have destroyed it.
    if (dragging && pointer.pointerDrag) {
        ExecuteEvents::Execute<IEndDragHandler>(
            pointer.pointerDrag.Get(), pointer,
            [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    }
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
}

void Scroll(PointerEventData& pointer) {
    if (pointer.IsScrolling()) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
            pointer.pointerCurrentRaycast.gameObject.Get(), pointer,
            [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
    }
}

void ProcessMouse() {
    State& state = GetState();
    PointerEventData& pointer = state.mouse;
    const Vec2 at = Input::MousePosition();
    // Clears the used mark from the last frame, as the same event data object is reused.
    pointer.Reset();
    pointer.pointerId = -1;
    // The first sight of the mouse has no earlier position, and a delta from the default one would
    // look like a large jump.
    pointer.delta = state.mouseSeen ? at - pointer.position : Vec2::Zero();
    pointer.position = at;
    pointer.scrollDelta = Input::MouseScrollDelta();
    state.mouseSeen = true;
    Raycast(pointer);
    UpdateHover(pointer, pointer.pointerCurrentRaycast.gameObject.Get());
    // The frame of the press sends no drag, but it may still reach the release below, so a press
    // and release seen in one frame give a full click.
    if (Input::GetMouseButtonDown(0) && !state.mouseHeld) {
        Press(pointer);
        state.mouseHeld = true;
    } else if (state.mouseHeld) {
        Drag(pointer);
    }
    // A button that is simply no longer down also counts as released, so a missed up signal does
    // not leave the press held.
    if (state.mouseHeld && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) {
        Release(pointer);
        state.mouseHeld = false;
    }
    Scroll(pointer);
}

void EndTouch(PointerEventData& pointer) {
    State& state = GetState();
    if (state.touchHeld) {
        Release(pointer);
        state.touchHeld = false;
    }
    // A finger that is gone hovers over nothing, so everything it entered gets its exit. The reset
    // comes last because pointer refers to the object inside the optional and is dangling after
    // it.
    UpdateHover(pointer, nullptr);
    state.touch.reset();
}

void ProcessTouch(const Touch& touch) {
    State& state = GetState();
    if (touch.phase == TouchPhase::Began) {
        // A new finger can begin before the old touch was seen to end; the old one is released
        // first, so its objects still get their up and exit events.
        if (state.touch) {
            EndTouch(*state.touch);
        }
        state.touch.emplace();
        state.touch->pointerId = touch.fingerId;
        state.touch->position = touch.position;
    } else if (!state.touch || state.touch->pointerId != touch.fingerId) {
        return;
    }
    PointerEventData& pointer = *state.touch;
    pointer.Reset();
    pointer.delta = touch.phase == TouchPhase::Began ? Vec2::Zero() : touch.position - pointer.position;
    pointer.position = touch.position;
    pointer.scrollDelta = Vec2::Zero();
    Raycast(pointer);
    UpdateHover(pointer, pointer.pointerCurrentRaycast.gameObject.Get());
    if (touch.phase == TouchPhase::Began) {
        Press(pointer);
        state.touchHeld = true;
        return;
    }
    // The last movement is delivered as a drag before the touch ends, so the end-drag handler runs
    // after the final position was reported.
    Drag(pointer);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        EndTouch(pointer);
    }
}

void SendSelectedEvents() {
    State& state = GetState();
    SceneObject* selected = state.selected.Get();
    if (!selected) {
        return;
    }
    BaseEventData update;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        selected, update, [](IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); });
    // The handlers may change the selection: it is read again for each key.
    static constexpr std::pair<KeyCode, MoveDirection> kMoves[] = {
        {KeyCode::LeftArrow, MoveDirection::Left},
        {KeyCode::RightArrow, MoveDirection::Right},
        {KeyCode::UpArrow, MoveDirection::Up},
        {KeyCode::DownArrow, MoveDirection::Down}};
    for (const auto& [key, direction] : kMoves) {
        // If the handler for the left key selects another object and the up key went down in the
        // same frame, the up move goes to the new object.
        selected = state.selected.Get();
        if (selected && Input::GetKeyDown(key)) {
            AxisEventData data;
            data.moveDir = direction;
            data.moveVector = direction == MoveDirection::Left    ? Vec2{-1, 0}
                              : direction == MoveDirection::Right ? Vec2{1, 0}
                              : direction == MoveDirection::Up    ? Vec2{0, 1}
                                                                  : Vec2{0, -1};
            ExecuteEvents::Execute<IMoveHandler>(selected, data,
                                                 [](IMoveHandler& h, AxisEventData& d) { h.OnMove(d); });
        }
    }
}

}  // namespace

SceneObject* BaseEventData::SelectedObject() const {
    return EventSystem::CurrentSelectedGameObject();
}

Camera* PointerEventData::EnterEventCamera() const {
    const BaseRaycaster* module = pointerCurrentRaycast.module.Get();
    return module ? module->EventCamera() : nullptr;
}

Camera* PointerEventData::PressEventCamera() const {
    const BaseRaycaster* module = pointerPressRaycast.module.Get();
    return module ? module->EventCamera() : nullptr;
}

void BaseRaycaster::OnEnable() {
    EventSystem::Add(this);
    UiChange::Note();
}

void BaseRaycaster::OnDisable() {
    EventSystem::Remove(this);
    UiChange::Note();
}

void EventSystem::Add(BaseRaycaster* raycaster) {
    auto& all = GetState().raycasters;
    const Ref<BaseRaycaster> ref(raycaster);
    // Kept unique, since a raycaster listed twice would report each of its hits twice.
    if (std::find(all.begin(), all.end(), ref) == all.end()) {
        all.push_back(ref);
    }
}

void EventSystem::Remove(BaseRaycaster* raycaster) {
    std::erase(GetState().raycasters, Ref<BaseRaycaster>(raycaster));
}

std::vector<BaseRaycaster*> EventSystem::Raycasters() {
    auto& all = GetState().raycasters;
    // Raycasters that went without their hooks (a world reset) read null.
    std::erase_if(all, [](const Ref<BaseRaycaster>& ref) { return !ref; });
    std::vector<BaseRaycaster*> out;
    for (const Ref<BaseRaycaster>& ref : all) {
        if (ref->IsActiveAndEnabled()) {
            out.push_back(ref.Get());
        }
    }
    return out;
}

// Sort order for hits, true when a comes before b. Hits without an event camera beat those with
// one; then, for two different cameras, the larger depth wins. After that come sorting layer,
// sorting order and drawing depth, larger first, and distance only breaks the remaining ties,
// nearer first.
bool EventSystem::InFront(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* moduleA = a.module.Get();
    const BaseRaycaster* moduleB = b.module.Get();
    const Camera* cameraA = moduleA ? moduleA->EventCamera() : nullptr;
    const Camera* cameraB = moduleB ? moduleB->EventCamera() : nullptr;
    if ((cameraA == nullptr) != (cameraB == nullptr)) {
        return cameraA == nullptr;
    }
    if (cameraA && cameraB && cameraA != cameraB && cameraA->Depth() != cameraB->Depth()) {
        return cameraA->Depth() > cameraB->Depth();
    }
    if (a.sortingLayer != b.sortingLayer) {
        return a.sortingLayer > b.sortingLayer;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    if (a.depth != b.depth) {
        return a.depth > b.depth;
    }
    return a.distance < b.distance;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    auto& all = GetState().raycasters;
    std::erase_if(all, [](const Ref<BaseRaycaster>& ref) { return !ref; });
    // A raycaster's own code may enable or disable others: walk a copy of the list.
    const std::size_t count = all.size();
    for (std::size_t i = 0; i < count && i < all.size(); ++i) {
        BaseRaycaster* raycaster = all[i].Get();
        if (raycaster && raycaster->IsActiveAndEnabled()) {
            raycaster->Raycast(eventData, results);
        }
    }
    if (results.size() > 1) {
        // Stable, so hits that compare equal keep the order in which the raycasters added them.
        std::stable_sort(results.begin(), results.end(), InFront);
    }
}

SceneObject* EventSystem::CurrentSelectedGameObject() {
    return GetState().selected.Get();
}

bool EventSystem::AlreadySelecting() {
    return GetState().selecting;
}

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
    State& state = GetState();
    // Select and deselect handlers may not change the selection themselves: a nested call is
    // logged and dropped, which keeps the outer change's events in order.
    if (state.selecting) {
        Log::Error("SetSelectedGameObject: a selection change is already under way");
        return;
    }
    const Ref<SceneObject> next(selected);
    // Selecting the object that is already selected sends no events.
    if (next == state.selected && state.selected) {
        return;
    }
    // Clears the flag on every way out, an exception from a handler included; left set, it would
    // block all later selection changes.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{state.selecting};
    state.selecting = true;
    BaseEventData data;
    const Ref<SceneObject> previous = state.selected;
    if (SceneObject* old = previous.Get()) {
        ExecuteEvents::Execute<IDeselectHandler>(
            old, data, [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); });
    }
    // Changed between the two calls: deselect handlers still see the old object as selected,
    // select handlers the new one. If a deselect handler destroyed the new object, next reads null
    // and no select event is sent.
    state.selected = next;
    if (SceneObject* now = next.Get()) {
        ExecuteEvents::Execute<ISelectHandler>(now, data,
                                               [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); });
    }
}

int EventSystem::PixelDragThreshold() {
    return GetState().dragThreshold;
}

void EventSystem::SetPixelDragThreshold(int pixels) {
    GetState().dragThreshold = std::max(0, pixels);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const PointerEventData* pointer = Pointer(pointerId);
    return pointer && pointer->pointerEnter;
}

const PointerEventData* EventSystem::Pointer(int pointerId) {
    State& state = GetState();
    if (pointerId == -1) {
        return state.mouseSeen ? &state.mouse : nullptr;
    }
    // This points into the optional, so it is valid only until that touch ends; callers should ask
    // again instead of keeping it.
    return state.touch && state.touch->pointerId == pointerId ? &*state.touch : nullptr;
}

void EventSystem::Process() {
    State& state = GetState();
    // Runs before the pointers, so keys go to the selection as the last frame left it, not to one
    // made by a press in this frame.
    SendSelectedEvents();
    const Touch* touch = Input::GetTouch(0);
    if (touch) {
        ProcessTouch(*touch);
    } else if (state.touch) {
        // The finger went without an end this frame could see.
        EndTouch(*state.touch);
    }
    // A touch normally replaces the mouse for the frame, but a mouse press already under way is
    // followed to its release, so its object still gets the up event.
    if (!touch || state.mouseHeld) {
        ProcessMouse();
    }
}

// Replaces the whole state: the raycasters, the selection and both pointers are dropped without
// exit or deselect events, and the drag threshold returns to 10.
TOWER_REGISTER_RESET(
    EngineUiEventSystem, [] { GetState() = State{}; }, ResetRegistry::kEnginePhase)

namespace {
// The comma expression gives the constant a value, so that AddSystem runs as part of initialising
// it.
[[maybe_unused]] const bool kRegistered =
    (Loop::AddSystem(FrameStep::UiEvents, "ui events", [] { EventSystem::Process(); }), true);
}  // namespace

}  // namespace engine
