#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventData.h"

namespace engine {

// What components implement to take UI events. The event system delivers each event to the
// enabled components of one object: the object hit, or its nearest ancestor that has a handler
// of that kind.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// A press and a release on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent at the press to what may be dragged, before any drag begins.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// A drag released over this object.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
// Every frame to the selected object.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& eventData) = 0;
};

// Delivery of one event kind. Handlers run user code that may destroy anything, the object
// included: each is held as a Ref and checked before its call.
class ExecuteEvents {
public:
    // Whether `object` has an enabled handler of kind H.
    template <class H>
    static bool CanHandle(const SceneObject* object) {
        if (!object || !object->ActiveInHierarchy()) {
            return false;
        }
        for (H* handler : object->GetComponents<H>()) {
            if (dynamic_cast<Component*>(handler)->IsActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }

    // `object` or its nearest ancestor with a handler of kind H; null when none has one.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* object) {
        for (SceneObject* at = object; at;) {
            if (CanHandle<H>(at)) {
                return at;
            }
            const Transform* parent = at->GetTransform()->Parent();
            at = parent ? parent->GetObject() : nullptr;
        }
        return nullptr;
    }

    // Calls `call(handler, data)` on each enabled handler of kind H on `object`; true when there
    // was one.
    template <class H, class Data, class Call>
    static bool Execute(SceneObject* object, Data& data, Call call) {
        if (!CanHandle<H>(object)) {
            return false;
        }
        std::vector<Ref<Component>> handlers;
        for (H* handler : object->GetComponents<H>()) {
            handlers.emplace_back(dynamic_cast<Component*>(handler));
        }
        for (const Ref<Component>& ref : handlers) {
            Component* component = ref.Get();
            if (component && component->IsActiveAndEnabled()) {
                call(*dynamic_cast<H*>(component), data);
            }
        }
        return true;
    }

    // Execute on GetEventHandler<H>(object); the object that handled it (null when none did, or
    // when a handler destroyed it).
    template <class H, class Data, class Call>
    static Ref<SceneObject> ExecuteHierarchy(SceneObject* object, Data& data, Call call) {
        const Ref<SceneObject> target = GetEventHandler<H>(object);
        if (target) {
            Execute<H>(target.Get(), data, call);
        }
        return target;
    }
};

}  // namespace engine
