/*
 * Gives the console's pages a common frame: OnDraw wraps each page's own drawing in a scroll view,
 * and two static helpers draw titled rows and format byte sizes.
 */
#include "debug/ScrollableDebuggerWindowBase.h"

#include "engine/gui/Gui.h"
#include "framework/core/Utility.h"

namespace GameFramework {

using engine::gui::Gui;

void ScrollableDebuggerWindowBase::OnDraw() {
    m_ScrollPosition = Gui::BeginScrollView(m_ScrollPosition);
    OnDrawScrollableWindow();
    Gui::EndScrollView();
}

void ScrollableDebuggerWindowBase::DrawItem(std::string_view title, std::string_view content) {
    Gui::BeginHorizontal();
    Gui::Label(title, {engine::gui::Width(TitleWidth)});
    Gui::Label(content);
    Gui::EndHorizontal();
}

// Powers of 1024 with two decimals: 1536 gives "1.50 KB". Values under 1024, negative ones
// included, stay whole bytes.
std::string ScrollableDebuggerWindowBase::GetByteLengthString(std::int64_t byteLength) {
    constexpr std::int64_t kKB = 1024;
    if (byteLength < kKB) {
        return Utility::Text::Format("{0} Bytes", byteLength);
    }
    const float b = static_cast<float>(byteLength);
    struct Unit {
        std::int64_t below;
        float scale;
        const char* format;
    };
    // Each unit up to the one below the next power of 1024; EB holds the rest.
    const Unit units[] = {
        {kKB * kKB, 0x1p-10f, "{0:F2} KB"},
        {kKB * kKB * kKB, 0x1p-20f, "{0:F2} MB"},
        {kKB * kKB * kKB * kKB, 0x1p-30f, "{0:F2} GB"},
        {kKB * kKB * kKB * kKB * kKB, 0x1p-40f, "{0:F2} TB"},
        {kKB * kKB * kKB * kKB * kKB * kKB, 0x1p-50f, "{0:F2} PB"},
    };
    // The unit is picked from the exact integer before rounding, so 1048575 still counts as KB and
    // shows as "1024.00 KB".
    for (const Unit& unit : units) {
        if (byteLength < unit.below) {
            return Utility::Text::Format(unit.format, b * unit.scale);
        }
    }
    return Utility::Text::Format("{0:F2} EB", b * 0x1p-60f);
}

}  // namespace GameFramework
