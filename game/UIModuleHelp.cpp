#include "game/UIModuleHelp.h"

#include "engine/ResetRegistry.h"
#include "framework/presentation/UIModule.h"
#include "game/ModuleHelp.h"

namespace GameName {

TOWER_REGISTER_RESET(UIModuleHelp, [] { UIModuleHelp::readyCloseWindows.clear(); })

void UIModuleHelp::CloseAllWithUIWindow(std::string_view exceptWin) {
    GameFramework::UIModule* ui = ModuleHelp::UIModule();
    readyCloseWindows.clear();
    for (const auto& [name, window] : ui->UIList()) {
        if (window && window->UINode == GameFramework::EUINode::UIWindow &&
            (exceptWin.empty() || name != exceptWin)) {
            readyCloseWindows.push_back(name);
        }
    }
    // Closing changes the registry, so the names are collected first.
    for (const std::string& name : readyCloseWindows) {
        ui->CloseForName(name);
    }
    readyCloseWindows.clear();
}

}  // namespace GameName
