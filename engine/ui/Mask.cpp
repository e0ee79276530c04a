#include "engine/ui/Mask.h"

#include "engine/ui/UiChange.h"

namespace engine {

void Mask::OnEnable() {
    UiChange::Note();
}

void Mask::OnDisable() {
    UiChange::Note();
}

void RectMask2D::OnEnable() {
    UiChange::Note();
}

void RectMask2D::OnDisable() {
    UiChange::Note();
}

}  // namespace engine
