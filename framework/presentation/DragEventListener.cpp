/*
 * Passes pointer events to the caller's delegates and keeps isDragging between them. The flag goes
 * up once onBeginDrag has run and down after onEndDrag or onDrop; a click that arrives while it is
 * up is dropped. Raise reports whether the listener outlived the callback, so the flag is not
 * written on a destroyed object.
 */
#include "framework/presentation/DragEventListener.h"

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::DragEventListener, type) {
    type.Base<engine::Component>();
}

DragEventListener* DragEventListener::Get(engine::SceneObject* object, std::any arg) {
    if (object == nullptr) {
        return nullptr;
    }
    auto* listener = object->GetComponent<DragEventListener>();
    if (listener == nullptr) {
        listener = object->AddComponent<DragEventListener>();
    }
    listener->arg = std::move(arg);
    return listener;
}

bool DragEventListener::Raise(const PointerDataDelegate& slot, engine::PointerEventData& eventData) {
    if (!slot) {
        return true;
    }
    // Copying the slot keeps the callback alive even if it reassigns or clears that slot, and self
    // turns null if it destroys the listener.
    const engine::Ref<DragEventListener> self = this;
    const PointerDataDelegate callback = slot;
    callback(eventData);
    return static_cast<bool>(self);
}

void DragEventListener::OnBeginDrag(engine::PointerEventData& eventData) {
    if (Raise(onBeginDrag, eventData)) {
        isDragging = true;
    }
}

void DragEventListener::OnDrag(engine::PointerEventData& eventData) {
    Raise(onDrag, eventData);
}

void DragEventListener::OnEndDrag(engine::PointerEventData& eventData) {
    if (Raise(onEndDrag, eventData)) {
        isDragging = false;
    }
}

void DragEventListener::OnDrop(engine::PointerEventData& eventData) {
    if (Raise(onDrop, eventData)) {
        isDragging = false;
    }
}

void DragEventListener::OnPointerClick(engine::PointerEventData& eventData) {
    if (!isDragging) {
        Raise(onClick, eventData);
    }
}

}  // namespace GameFramework
