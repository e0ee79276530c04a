#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A selectable that raises onClick when clicked while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& OnClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent<> onClick_;
};

}  // namespace engine
