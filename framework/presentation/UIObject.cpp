#include "framework/presentation/UIObject.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace GameFramework {

void UIObject::Dispose() {
    m_isDispose = true;
    gameObject = nullptr;
    transform = nullptr;
}

}  // namespace GameFramework
