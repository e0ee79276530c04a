/*
 * Draws a heading and a box with a fixed "coming soon" text; it holds no state.
 */
#include "debug/OperationsWindow.h"

#include "engine/gui/Gui.h"

namespace GameFramework {

void OperationsWindow::OnDrawScrollableWindow() {
    using engine::gui::Gui;
    Gui::Label("<b>Operations</b>");
    Gui::BeginVertical("box");
    Gui::Label("<b>敬请期待</b>");
    Gui::EndVertical();
}

}  // namespace GameFramework
