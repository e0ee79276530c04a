#pragma once

#include <any>

#include "framework/presentation/EventListener.h"

namespace GameFramework {

// Relays an object's drag events; a click that ends a drag is not reported.
class DragEventListener : public engine::UIBehaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler,
                          public engine::IDropHandler,
                          public engine::IPointerClickHandler {
public:
    using PointerDataDelegate = EventListener::PointerDataDelegate;

    // The object's drag listener, added when it has none; stores `arg` in it either way.
    static DragEventListener* Get(engine::SceneObject* object, std::any arg = {});

    PointerDataDelegate onDrag;
    PointerDataDelegate onBeginDrag;
    PointerDataDelegate onEndDrag;
    PointerDataDelegate onDrop;
    PointerDataDelegate onClick;
    // The caller's; not read here.
    std::any arg;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrop(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    bool IsDragging() const { return isDragging; }

private:
    // Runs a copy of the slot; false when the callback destroyed this listener.
    bool Raise(const PointerDataDelegate& slot, engine::PointerEventData& eventData);

    bool isDragging = false;
};

}  // namespace GameFramework
