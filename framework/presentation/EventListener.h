#pragma once

#include <any>
#include <functional>

#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace GameFramework {

// An untyped argument, then the pointer event data.
using PointerDataArgDelegate = std::function<void(const std::any& arg, engine::PointerEventData& eventData)>;

// Relays an object's pointer, selection and move events to one replaceable callback per kind; the
// UI extension's bindings fill the slots, the last binding of a kind wins.
class EventListener : public engine::UIBehaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IUpdateSelectedHandler,
                      public engine::ISelectHandler,
                      public engine::IMoveHandler {
public:
    using PointerDataDelegate = std::function<void(engine::PointerEventData& eventData)>;
    using BaseDataDelegate = std::function<void(engine::BaseEventData& eventData)>;
    using AxisDataDelegate = std::function<void(engine::AxisEventData& eventData)>;

    // The object's listener, added when it has none.
    static EventListener* Get(engine::SceneObject* object);
    static EventListener* Get(const engine::Component* component);

    PointerDataDelegate onClick;
    PointerDataDelegate onDown;
    PointerDataDelegate onEnter;
    PointerDataDelegate onExit;
    PointerDataDelegate onUp;
    BaseDataDelegate onSelect;
    BaseDataDelegate onUpdateSelect;
    AxisDataDelegate onMove;

    void OnPointerEnter(engine::PointerEventData& eventData) override { Raise(onEnter, eventData); }
    void OnPointerExit(engine::PointerEventData& eventData) override { Raise(onExit, eventData); }
    void OnPointerDown(engine::PointerEventData& eventData) override { Raise(onDown, eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) override { Raise(onUp, eventData); }
    void OnPointerClick(engine::PointerEventData& eventData) override { Raise(onClick, eventData); }
    void OnUpdateSelected(engine::BaseEventData& eventData) override { Raise(onUpdateSelect, eventData); }
    void OnSelect(engine::BaseEventData& eventData) override { Raise(onSelect, eventData); }
    void OnMove(engine::AxisEventData& eventData) override { Raise(onMove, eventData); }

protected:
    // A copy runs, so that a callback may rebind its own slot or destroy the object.
    template <class F, class E>
    static void Raise(const F& slot, E& eventData) {
        if (slot) {
            const F callback = slot;
            callback(eventData);
        }
    }
};

}  // namespace GameFramework
