#include "framework/presentation/UIModule.h"

#include "engine/ResetRegistry.h"
#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::UIModule, type) {
    type.Base<GameFrameModule>();
}

TOWER_REGISTER_RESET(UIModuleReportedUIs, [] { UIModule::ReportedUIs().clear(); })

std::vector<std::weak_ptr<BaseUI>>& UIModule::ReportedUIs() {
    static std::vector<std::weak_ptr<BaseUI>> reported;
    return reported;
}

void UIModule::CloseAllNow() {
    // A copy: a window's own close may reach the registry.
    const WindowTable windows = _uiDict;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->second) {
            it->second->CloseNow();
        }
    }
    _uiDict.clear();
    ReportedUIs().clear();
}

void UIModule::OnInit() {
    CompleteInitialize();
}

void UIModule::OnShutdown() {
    const WindowTable windows = std::move(_uiDict);
    _uiDict.clear();
    for (const auto& [name, window] : windows) {
        if (window) {
            window->Dispose();
        }
    }
    IsInitialized = false;
}

}  // namespace GameFramework
