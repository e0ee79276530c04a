#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class SceneObject;

// A source of UI hits (a canvas's raycaster over its graphics). While it is enabled on an active
// object it takes part in EventSystem::RaycastAll. A subclass that overrides OnEnable or OnDisable
// calls the base first.
class BaseRaycaster : public UIBehaviour {
public:
    // Appends the elements at the event's position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera its screen points go through; null for overlays.
    virtual Camera* EventCamera() const { return nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The UI event system: at step 6 of every frame it takes the pointer from the engine's input (the
// first touch while there is one, else the mouse's left button), finds what is under it and
// sends the pointer events to the handler interfaces (EventHandlers.h):
//   enter and exit as the front-most hit changes (and exit for a touch that ends);
//   down at a press, then initialize-potential-drag to what can be dragged;
//   begin drag once the pointer has moved PixelDragThreshold pixels from the press, then drag
//   each frame it moves (when what took the press is not what is dragged, it gets its up then,
//   and no click);
//   at the release up, then click (released on the pressed object) or drop (a drag released over
//   a drop handler), then end drag;
//   scroll for the mouse wheel; update-selected every frame to the selected object; move for
//   the arrow keys.
// Each goes to the hit object or its nearest parent with a handler of that kind.
class EventSystem {
public:
    // Clears `results`, then asks every enabled raycaster and sorts what they found front-most
    // first: overlays before camera canvases (a deeper camera in front), then the larger sorting
    // layer value, the larger sorting order, the later drawn (larger depth), the nearer; equal
    // hits keep the order they were found in.
    static void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // Whether `a` lies in front of `b` by the rule above.
    static bool InFront(const RaycastResult& a, const RaycastResult& b);
    // The enabled raycasters, in the order they were enabled.
    static std::vector<BaseRaycaster*> Raycasters();

    // The selected object (a pressed selectable control, an edited input field); null for none.
    static SceneObject* CurrentSelectedGameObject();
    // Sends deselect to the old selection and select to the new one. Refused (error line) from
    // inside another selection change.
    static void SetSelectedGameObject(SceneObject* selected);
    static bool AlreadySelecting();

    // Pixels a pressed pointer moves before a drag begins (10 at start-up).
    static int PixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);

    // Whether the pointer (-1 the mouse, else a finger id) is over a UI object now.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // The tracked state of a pointer; null when it is not tracked.
    static const PointerEventData* Pointer(int pointerId);

    // Step 6 of the frame.
    static void Process();

private:
    friend class BaseRaycaster;
    static void Add(BaseRaycaster* raycaster);
    static void Remove(BaseRaycaster* raycaster);
};

}  // namespace engine
