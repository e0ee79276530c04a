/*
 * Shows controls for the console's window layout and stores that layout between runs. Initialize
 * loads the saved values, applies them to the console and remembers them in the m_Last fields. The
 * controls change just the console; OnUpdate then compares its live values with the remembered
 * ones and saves the differences, so a change made elsewhere, such as dragging, is stored by the
 * same path. DebuggerSystem::I() must already return a console when Initialize runs.
 */
#include "debug/SettingsWindow.h"

#include <algorithm>

#include "debug/DebugText.h"
#include "debug/DebuggerSystem.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/gui/Gui.h"

namespace GameFramework {

using engine::PreferenceStore;
using engine::Rect;
using engine::gui::Gui;

void SettingsWindow::Initialize(const std::vector<std::any>&) {
    DebuggerSystem& console = *DebuggerSystem::I();
    const Rect icon = DebuggerSystem::DefaultIconRect();
    const Rect window = DebuggerSystem::DefaultWindowRect();
    m_LastIconX = PreferenceStore::GetFloat(kIconX, icon.x);
    m_LastIconY = PreferenceStore::GetFloat(kIconY, icon.y);
    m_LastWindowX = PreferenceStore::GetFloat(kWindowX, window.x);
    m_LastWindowY = PreferenceStore::GetFloat(kWindowY, window.y);
    m_LastWindowWidth = PreferenceStore::GetFloat(kWindowWidth, window.width);
    m_LastWindowHeight = PreferenceStore::GetFloat(kWindowHeight, window.height);
    // The scale falls back to the one the console has now, not to a fixed default.
    m_LastWindowScale = PreferenceStore::GetFloat(kWindowScale, console.WindowScale());
    console.SetWindowScale(m_LastWindowScale);
    // Of the icon only the position is stored; its size comes from the default rectangle each
    // time.
    console.SetIconRect({m_LastIconX, m_LastIconY, icon.width, icon.height});
    console.SetWindowRect({m_LastWindowX, m_LastWindowY, m_LastWindowWidth, m_LastWindowHeight});
    engine::Log::Info(DebugText::RectText(console.WindowRect()));
}

void SettingsWindow::OnUpdate(float, float) {
    DebuggerSystem& console = *DebuggerSystem::I();
    const Rect icon = console.IconRect();
    const Rect window = console.WindowRect();
    const struct {
        float live;
        // A reference, so that the write to v.last in the loop reaches the member and the same
        // value is not saved again at the next update.
        float& last;
        const char* key;
    } values[] = {
        {icon.x, m_LastIconX, kIconX},
        {icon.y, m_LastIconY, kIconY},
        {window.x, m_LastWindowX, kWindowX},
        {window.y, m_LastWindowY, kWindowY},
        {window.width, m_LastWindowWidth, kWindowWidth},
        {window.height, m_LastWindowHeight, kWindowHeight},
        {console.WindowScale(), m_LastWindowScale, kWindowScale},
    };
    for (const auto& v : values) {
        if (v.live != v.last) {
            v.last = v.live;
            PreferenceStore::SetFloat(v.key, v.live);
        }
    }
}

namespace {

// "-", a slider, "+": the slider's value nudged by `step` while a button is held, clamped.
float SliderRow(const char* title, float value, float low, float high, float step, float height) {
    using engine::gui::Height;
    using engine::gui::Width;
    Gui::BeginHorizontal();
    Gui::Label(title, {Width(60)});
    const bool minus = Gui::RepeatButton("-", {Width(30), Height(height)});
    // The "-" step goes in before the slider and the "+" step after it, in the order they are
    // drawn. The clamp below catches overshoot: a value of 100 with a low end of 100, nudged to
    // 99, comes back as 100.
    float result = Gui::HorizontalSlider(minus ? value - step : value, low, high, {Height(height)});
    if (Gui::RepeatButton("+", {Width(30), Height(height)})) {
        result += step;
    }
    Gui::EndHorizontal();
    return std::clamp(result, low, high);
}

}  // namespace

void SettingsWindow::OnDrawScrollableWindow() {
    using engine::gui::Height;
    using engine::gui::Width;
    DebuggerSystem& console = *DebuggerSystem::I();
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());

    Gui::Label("<b>Window Settings</b>");
    Gui::BeginVertical("box");
    Gui::BeginHorizontal();
    Gui::Label("Position:", {Width(60)});
    Gui::Label("Drag window caption to move position.");
    Gui::EndHorizontal();

    Rect window = console.WindowRect();
    const float width = SliderRow("Width:", window.width, 100, screenWidth - 20, 1, m_ElementHeight);
    // The clamp can also change an untouched value: a window 50 wide is set to 100 as soon as this
    // page is drawn.
    if (width != window.width) {
        window.width = width;
        console.SetWindowRect(window);
    }
    const float height = SliderRow("Height:", window.height, 100, screenHeight - 20, 1, m_ElementHeight);
    if (height != window.height) {
        // `window` already carries the new width, so setting the whole rectangle does not undo it.
        window.height = height;
        console.SetWindowRect(window);
    }
    const float scale = SliderRow("Scale:", console.WindowScale(), 0.5f, 4, 0.01f, m_ElementHeight);
    if (scale != console.WindowScale()) {
        console.SetWindowScale(scale);
    }

    Gui::BeginHorizontal();
    const struct {
        const char* text;
        float scale;
    } presets[] = {{"0.5x", 0.5f}, {"1.0x", 1}, {"1.5x", 1.5f}, {"2.0x", 2},
                   {"2.5x", 2.5f}, {"3.0x", 3}, {"3.5x", 3.5f}, {"4.0x", 4}};
    for (const auto& preset : presets) {
        if (Gui::Button(preset.text, {Height(60)})) {
            // Comes after the slider, so a preset pressed in this pass has the last word.
            console.SetWindowScale(preset.scale);
        }
    }
    Gui::EndHorizontal();
    if (Gui::Button("Reset Layout", {Height(30)})) {
        console.ResetLayout();
    }
    Gui::EndVertical();
}

}  // namespace GameFramework
