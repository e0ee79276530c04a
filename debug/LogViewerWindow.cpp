#include "debug/LogViewerWindow.h"

#include "engine/gui/Gui.h"

namespace GameFramework {

void LogViewerWindow::OnDrawScrollableWindow() {
    engine::gui::Gui::Label("<b>游戏日志</b>");
}

}  // namespace GameFramework
