#pragma once

#include "debug/ScrollableDebuggerWindowBase.h"

namespace GameFramework {

// Moves, sizes and scales the console's two windows, and keeps that layout in the engine's
// preference store.
class SettingsWindow : public ScrollableDebuggerWindowBase {
public:
    static constexpr const char* kIconX = "Debugger.Icon.X";
    static constexpr const char* kIconY = "Debugger.Icon.Y";
    static constexpr const char* kWindowX = "Debugger.Window.X";
    static constexpr const char* kWindowY = "Debugger.Window.Y";
    static constexpr const char* kWindowWidth = "Debugger.Window.Width";
    static constexpr const char* kWindowHeight = "Debugger.Window.Height";
    static constexpr const char* kWindowScale = "Debugger.Window.Scale";

    // Loads the saved layout into the console.
    void Initialize(const std::vector<std::any>& args) override;
    // Writes each value that changed since it was last read or written.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnDrawScrollableWindow() override;

private:
    float m_LastIconX = 0;
    float m_LastIconY = 0;
    float m_LastWindowX = 0;
    float m_LastWindowY = 0;
    float m_LastWindowWidth = 0;
    float m_LastWindowHeight = 0;
    float m_LastWindowScale = 0;
    float m_ElementHeight = 40;
};

}  // namespace GameFramework
