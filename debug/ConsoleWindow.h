#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/LogNode.h"
#include "debug/LogViewerWindow.h"
#include "engine/LogHub.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace GameFramework {

// A simple log page: the last MaxLine messages delivered to the main thread, in pooled nodes,
// with per-type switches and counts, a selected message with its stack trace and a copy to the
// clipboard. Its five switches persist under "Debugger.Console.". No console path registers it.
// Main thread only.
class ConsoleWindow {
public:
    struct Color32 {
        std::uint8_t r = 255;
        std::uint8_t g = 255;
        std::uint8_t b = 255;
        std::uint8_t a = 255;
    };

    static constexpr std::string_view kLockScrollKey = "Debugger.Console.LockScroll";
    static constexpr std::string_view kInfoFilterKey = "Debugger.Console.InfoFilter";
    static constexpr std::string_view kWarningFilterKey = "Debugger.Console.WarningFilter";
    static constexpr std::string_view kErrorFilterKey = "Debugger.Console.ErrorFilter";
    static constexpr std::string_view kFatalFilterKey = "Debugger.Console.FatalFilter";

    ConsoleWindow() = default;
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;
    ~ConsoleWindow();

    // The console page's operations.
    void Initialize(const std::vector<std::any>& args);
    void Shutdown();
    void OnEnter();
    void OnLeave() {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Drawing: the header toggles, the line list and the detail area with COPY.
    void OnDraw();

    // Hands every kept node back to the pool and forgets the selection.
    void Clear();
    // False, with "Results is invalid." or "Count is invalid.", when nothing is written.
    bool GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results) const;
    bool GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results, int count) const;

    void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                              engine::LogType logType);

    std::string GetLogString(const LogNode& node) const;
    Color32 GetLogStringColor(engine::LogType logType) const;
    void RefreshCount();
    // Whether a node of this type is listed with the current switches.
    bool IsListed(engine::LogType logType) const;

    // A press on a line: selects it, or clears the selection when it is the selected one.
    void ClickLine(const std::shared_ptr<LogNode>& node);
    const std::shared_ptr<LogNode>& SelectedNode() const { return m_SelectedNode; }
    // The selected message's line in the detail area.
    std::string SelectedTitle() const;
    // COPY: the message, two line ends and the stack trace on the clipboard; nothing without a
    // selection.
    void CopySelected() const;

    const std::deque<std::shared_ptr<LogNode>>& Nodes() const { return m_LogNodes; }

    bool LockScroll() const { return m_LockScroll; }
    void LockScroll(bool value) { m_LockScroll = value; }
    int MaxLine() const { return m_MaxLine; }
    void MaxLine(int value) { m_MaxLine = value; }
    bool InfoFilter() const { return m_InfoFilter; }
    void InfoFilter(bool value) { m_InfoFilter = value; }
    bool WarningFilter() const { return m_WarningFilter; }
    void WarningFilter(bool value) { m_WarningFilter = value; }
    bool ErrorFilter() const { return m_ErrorFilter; }
    void ErrorFilter(bool value) { m_ErrorFilter = value; }
    bool FatalFilter() const { return m_FatalFilter; }
    void FatalFilter(bool value) { m_FatalFilter = value; }
    Color32 InfoColor() const { return m_InfoColor; }
    void InfoColor(Color32 value) { m_InfoColor = value; }
    Color32 WarningColor() const { return m_WarningColor; }
    void WarningColor(Color32 value) { m_WarningColor = value; }
    Color32 ErrorColor() const { return m_ErrorColor; }
    void ErrorColor(Color32 value) { m_ErrorColor = value; }
    Color32 FatalColor() const { return m_FatalColor; }
    void FatalColor(Color32 value) { m_FatalColor = value; }
    int InfoCount() const { return m_InfoCount; }
    int WarningCount() const { return m_WarningCount; }
    int ErrorCount() const { return m_ErrorCount; }
    int FatalCount() const { return m_FatalCount; }

    float ElementHeight = 50;
    engine::Vec2 m_LogScrollPosition{0, 0};
    engine::Vec2 m_StackScrollPosition{0, 0};

private:
    std::deque<std::shared_ptr<LogNode>> m_LogNodes;
    int m_InfoCount = 0;
    int m_WarningCount = 0;
    int m_ErrorCount = 0;
    int m_FatalCount = 0;
    std::shared_ptr<LogNode> m_SelectedNode;
    bool m_LastLockScroll = true;
    bool m_LastInfoFilter = true;
    bool m_LastWarningFilter = true;
    bool m_LastErrorFilter = true;
    bool m_LastFatalFilter = true;
    bool m_LockScroll = true;
    int m_MaxLine = 100;
    bool m_InfoFilter = true;
    bool m_WarningFilter = true;
    bool m_ErrorFilter = true;
    bool m_FatalFilter = true;
    Color32 m_InfoColor{255, 255, 255, 255};
    Color32 m_WarningColor{255, 235, 4, 255};
    Color32 m_ErrorColor{255, 0, 0, 255};
    Color32 m_FatalColor{178, 51, 51, 255};
    engine::LogHub::Subscription subscription_;
    // Touch areas of the list and the detail (top-left screen pixels) and the gesture over them.
    engine::Rect logRect;
    engine::Rect logStackSRect;
    float oldDrag = 0;
    float oldDragStack = 0;
    DragGesture gesture_;
};

}  // namespace GameFramework
