#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "debug/IDebuggerWindow.h"
#include "engine/Vec2.h"

namespace GameFramework {

// The base of the console's pages: the content in a vertical scroll view that keeps its own
// offset, a titled row and a byte-size text.
class ScrollableDebuggerWindowBase : public IDebuggerWindow {
public:
    static constexpr float TitleWidth = 240;

    void Initialize(const std::vector<std::any>&) override {}
    void Shutdown() override {}
    void OnEnter() override {}
    void OnLeave() override {}
    void OnUpdate(float, float) override {}
    void OnDraw() final;

    // A label `TitleWidth` wide, then the content taking the rest of the row.
    static void DrawItem(std::string_view title, std::string_view content);
    static std::string GetByteLengthString(std::int64_t byteLength);

protected:
    virtual void OnDrawScrollableWindow() = 0;

private:
    engine::Vec2 m_ScrollPosition;
};

}  // namespace GameFramework
