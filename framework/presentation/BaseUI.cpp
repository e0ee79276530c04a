#include "framework/presentation/BaseUI.h"

#include "framework/core/GlobalEngineAPI.h"

namespace GameFramework {

void BaseUI::CloseNow() {
    CloseBefore();
    m_isDispose = true;
    GlobalEngineAPI::Destroy(gameObject.Get());
    Dispose();
}

}  // namespace GameFramework
