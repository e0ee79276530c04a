/*
 * Collects log messages into a bounded queue of pooled nodes and draws them as a selectable list
 * with a stack trace below. Messages enter through the subscription made in Initialize, are
 * trimmed to m_MaxLine on arrival, and are filtered only when drawn, so switching a type back on
 * shows its kept lines again. Drawing changes the switches and OnUpdate stores those that differ
 * from their last stored value. The selection shares ownership of a node, so it has to be dropped
 * before that node goes back to the pool.
 */
#include "debug/ConsoleWindow.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "debug/DebuggerSystem.h"
#include "engine/Clipboard.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/gui/Gui.h"
#include "framework/core/CLog.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/Utility.h"

namespace GameFramework {
namespace {

// A key that was never stored reads as on; a stored value other than 1 reads as off.
bool ReadSwitch(std::string_view key) {
    return engine::PreferenceStore::GetInt(key, 1) == 1;
}

// Updates last along with the store, so a change is written once: turning a switch off writes 0,
// and the following calls find both values equal and write nothing.
void Persist(bool current, bool& last, std::string_view key) {
    if (current != last) {
        last = current;
        engine::PreferenceStore::SetInt(key, current ? 1 : 0);
    }
}

std::string Hex(const ConsoleWindow::Color32& color) {
    // Eight hex digits and the terminating zero. The default warning colour {255, 235, 4, 255}
    // gives "ffeb04ff".
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x%02x", color.r, color.g, color.b, color.a);
    return buffer;
}

// Keeps only the time of day: 3,723,004 ms gives "01:02:03.004".
std::string ClockText(std::int64_t localMilliseconds) {
    constexpr std::int64_t kDay = 24 * 3600 * 1000;
    std::int64_t ms = localMilliseconds % kDay;
    // The remainder of a negative number is negative in C++, so -1 becomes 86,399,999 and prints
    // as "23:59:59.999".
    if (ms < 0) {
        ms += kDay;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3600000),
                  static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
                  static_cast<int>(ms % 1000));
    return buffer;
}

}  // namespace

ConsoleWindow::~ConsoleWindow() {
    // The callback captures this, so the subscription ends first; after that no message can add a
    // node while the queue is emptied. Shutdown keeps the same order.
    subscription_.Reset();
    Clear();
}

void ConsoleWindow::Initialize(const std::vector<std::any>& /*args*/) {
    subscription_ = engine::LogHub::SubscribeMainThread(
        [this](const std::string& message, const std::string& stack, engine::LogType type) {
            OnLogMessageReceived(message, stack, type);
        });
    // The current and the last value start equal, so the first OnUpdate stores nothing unless a
    // switch was changed in between.
    m_LastLockScroll = m_LockScroll = ReadSwitch(kLockScrollKey);
    m_LastInfoFilter = m_InfoFilter = ReadSwitch(kInfoFilterKey);
    m_LastWarningFilter = m_WarningFilter = ReadSwitch(kWarningFilterKey);
    m_LastErrorFilter = m_ErrorFilter = ReadSwitch(kErrorFilterKey);
    m_LastFatalFilter = m_FatalFilter = ReadSwitch(kFatalFilterKey);
}

void ConsoleWindow::Shutdown() {
    subscription_.Reset();
    Clear();
}

void ConsoleWindow::OnEnter() {
    engine::Log::Info("OnEnter");
    // Empties the touch areas until drawing sets them again; logRect is set only while Lock Scroll
    // is off.
    logRect = {};
    logStackSRect = {};
}

void ConsoleWindow::OnDraw() {
    using engine::gui::Gui;
    using engine::gui::Height;
    using engine::gui::Width;
    // Must precede the toggles, whose captions show the counts.
    RefreshCount();
    gesture_.getDownPos();
    const engine::Rect window = DebuggerSystem::I() != nullptr
                                    ? DebuggerSystem::I()->WindowRect()
                                    : engine::Rect{0, 0, static_cast<float>(engine::Screen::Width()),
                                                   static_cast<float>(engine::Screen::Height())};
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    // Flips the vertical axis, because the touch areas count from the top of the screen: with a
    // height of 1080, a press at y 200 becomes 880.
    const engine::Vec2 down{gesture_.downPos.x, screenHeight - gesture_.downPos.y};

    Gui::BeginHorizontal();
    if (Gui::Button("Clear All", {Width(100), Height(ElementHeight)})) {
        Clear();
    }
    Gui::FlexibleSpace();
    m_LockScroll = Gui::Toggle(m_LockScroll, "Lock Scroll", {Width(120), Height(ElementHeight)});
    m_InfoFilter = Gui::Toggle(m_InfoFilter, Utility::Text::Format("Info ({0})", m_InfoCount),
                               {Width(90), Height(ElementHeight)});
    m_WarningFilter = Gui::Toggle(m_WarningFilter, Utility::Text::Format("Warning ({0})", m_WarningCount),
                                  {Width(120), Height(ElementHeight)});
    m_ErrorFilter = Gui::Toggle(m_ErrorFilter, Utility::Text::Format("Error ({0})", m_ErrorCount),
                                {Width(120), Height(ElementHeight)});
    Gui::EndHorizontal();

    Gui::BeginVertical("box");
    if (m_LockScroll) {
        // Asks for the furthest offset on each draw; nodes are appended at the back, so the newest
        // lines lie at that end.
        m_LogScrollPosition.y = std::numeric_limits<float>::max();
    } else {
        const float drag = gesture_.getDrag().y;
        logRect = {window.x, window.y + 300, window.width, window.height - 100};
        // The drag is handled as a running total, so only its growth is added: totals of 10 and
        // then 25 move the list by 10 and then 15. The test uses the point where the press began,
        // so a drag that started inside keeps scrolling after it leaves the area.
        if (drag != 0 && logRect.Contains(down)) {
            m_LogScrollPosition.y += drag - oldDrag;
        }
        // Recorded even when nothing scrolls, so the next difference does not include movement
        // made outside the area.
        oldDrag = drag;
    }
    // The list takes the window's height above the header and the 100-high detail.
    m_LogScrollPosition =
        Gui::BeginScrollView(m_LogScrollPosition, {Height(std::max(ElementHeight, window.height - 300))});
    // Stays false when no listed line is on, either because the selected line was pressed again or
    // because its type is filtered out. The selection is then cleared after the loop.
    bool selected = false;
    for (const std::shared_ptr<LogNode>& node : m_LogNodes) {
        if (!IsListed(node->LogType())) {
            continue;
        }
        // Toggle returns the new state: true for the selected line as long as it is not pressed,
        // and true for another line only when it is pressed.
        if (Gui::Toggle(node == m_SelectedNode, GetLogString(*node))) {
            selected = true;
            if (node != m_SelectedNode) {
                m_SelectedNode = node;
                // A new selection starts at the top of its stack trace.
                m_StackScrollPosition = {0, 0};
            }
        }
    }
    if (!selected) {
        m_SelectedNode = nullptr;
    }
    Gui::EndScrollView();
    Gui::EndVertical();

    Gui::BeginVertical("box");
    const float drag = gesture_.getDrag().y;
    logStackSRect = {window.x, window.height + 200, window.width, 200};
    if (drag != 0 && logStackSRect.Contains(down)) {
        // Works like the list's drag, but with its own previous total, so the two areas do not
        // disturb each other.
        m_StackScrollPosition.y += drag - oldDragStack;
    }
    oldDragStack = drag;
    m_StackScrollPosition = Gui::BeginScrollView(m_StackScrollPosition, {Height(100)});
    if (m_SelectedNode) {
        Gui::BeginHorizontal();
        Gui::Label(SelectedTitle());
        if (Gui::Button("COPY", {Width(60), Height(30)})) {
            CopySelected();
        }
        Gui::EndHorizontal();
        Gui::Label(m_SelectedNode ? m_SelectedNode->StackTrack() : std::string());
    }
    Gui::EndScrollView();
    Gui::EndVertical();
}

// Compares on each update rather than in the setters, so changes made by drawing and by code are
// both stored.
void ConsoleWindow::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    Persist(m_LockScroll, m_LastLockScroll, kLockScrollKey);
    Persist(m_InfoFilter, m_LastInfoFilter, kInfoFilterKey);
    Persist(m_WarningFilter, m_LastWarningFilter, kWarningFilterKey);
    Persist(m_ErrorFilter, m_LastErrorFilter, kErrorFilterKey);
    Persist(m_FatalFilter, m_LastFatalFilter, kFatalFilterKey);
}

void ConsoleWindow::Clear() {
    // Dropped first so that the window holds no reference to a node already released to the pool.
    m_SelectedNode = nullptr;
    while (!m_LogNodes.empty()) {
        std::shared_ptr<LogNode> node = std::move(m_LogNodes.front());
        m_LogNodes.pop_front();
        ReferencePool::Release(std::move(node));
    }
}

bool ConsoleWindow::GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results) const {
    if (results == nullptr) {
        CLog::Error("Results is invalid.");
        return false;
    }
    // Replaces what the vector held. The entries share the window's nodes, which go back to the
    // pool on a later trim or Clear.
    results->assign(m_LogNodes.begin(), m_LogNodes.end());
    return true;
}

bool ConsoleWindow::GetRecentLogs(std::vector<std::shared_ptr<LogNode>>* results, int count) const {
    if (results == nullptr) {
        CLog::Error("Results is invalid.");
        return false;
    }
    if (count <= 0) {
        CLog::Error("Count is invalid.");
        return false;
    }
    const auto kept = static_cast<int>(m_LogNodes.size());
    // Takes the newest entries, oldest first. With 100 kept and a count of 30 it starts at index
    // 70; with 10 kept, the clamp to 0 returns all ten.
    results->assign(m_LogNodes.begin() + std::max(0, kept - count), m_LogNodes.end());
    return true;
}

void ConsoleWindow::OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                                         engine::LogType logType) {
    // Asserts are stored as errors, so they share the error switch, count and colour.
    if (logType == engine::LogType::Assert) {
        logType = engine::LogType::Error;
    }
    m_LogNodes.push_back(LogNode::Create(logType, logMessage, stackTrace));
    // The clamp lets the loop end on an empty queue when the limit is negative; 0 > -1 would
    // otherwise go on to read its front. Lowering MaxLine removes nothing by itself: the surplus
    // goes when the next message arrives.
    while (static_cast<int>(m_LogNodes.size()) > std::max(0, m_MaxLine)) {
        std::shared_ptr<LogNode> oldest = std::move(m_LogNodes.front());
        m_LogNodes.pop_front();
        // The selection must not point at a node the pool hands out again.
        if (oldest == m_SelectedNode) {
            m_SelectedNode = nullptr;
        }
        ReferencePool::Release(std::move(oldest));
    }
}

std::string ConsoleWindow::GetLogString(const LogNode& node) const {
    const std::string head = "[" + ClockText(node.LogTime()) + "][" + std::to_string(node.LogFrameCount()) +
                             "] " + node.LogMessage();
    // Plain messages carry no colour tag here, so m_InfoColor affects only the selected title.
    if (node.LogType() == engine::LogType::Log) {
        return head;
    }
    return "<color=#" + Hex(GetLogStringColor(node.LogType())) + ">" + head + "</color>";
}

ConsoleWindow::Color32 ConsoleWindow::GetLogStringColor(engine::LogType logType) const {
    switch (logType) {
        case engine::LogType::Error:
            return m_ErrorColor;
        case engine::LogType::Warning:
            return m_WarningColor;
        case engine::LogType::Log:
            return m_InfoColor;
        case engine::LogType::Exception:
            return m_FatalColor;
        default:
            return Color32{};
    }
}

// Counts the kept nodes whether or not their type is currently listed.
void ConsoleWindow::RefreshCount() {
    m_InfoCount = m_WarningCount = m_ErrorCount = m_FatalCount = 0;
    for (const std::shared_ptr<LogNode>& node : m_LogNodes) {
        switch (node->LogType()) {
            case engine::LogType::Log:
                ++m_InfoCount;
                break;
            case engine::LogType::Warning:
                ++m_WarningCount;
                break;
            case engine::LogType::Error:
                ++m_ErrorCount;
                break;
            case engine::LogType::Exception:
                ++m_FatalCount;
                break;
            default:
                break;
        }
    }
}

bool ConsoleWindow::IsListed(engine::LogType logType) const {
    switch (logType) {
        case engine::LogType::Log:
            return m_InfoFilter;
        case engine::LogType::Warning:
            return m_WarningFilter;
        case engine::LogType::Error:
            return m_ErrorFilter;
        case engine::LogType::Exception:
            return m_FatalFilter;
        default:
            // A type without a switch of its own is listed.
            return true;
    }
}

// Has the same effect as pressing a line in OnDraw, without any drawing.
void ConsoleWindow::ClickLine(const std::shared_ptr<LogNode>& node) {
    if (node == m_SelectedNode) {
        m_SelectedNode = nullptr;
        return;
    }
    m_SelectedNode = node;
    m_StackScrollPosition = {0, 0};
}

std::string ConsoleWindow::SelectedTitle() const {
    if (!m_SelectedNode) {
        return {};
    }
    return "<color=#" + Hex(GetLogStringColor(m_SelectedNode->LogType())) + "><b>" +
           m_SelectedNode->LogMessage() + "</b></color>";
}

void ConsoleWindow::CopySelected() const {
    if (m_SelectedNode) {
        engine::Clipboard::SetText(m_SelectedNode->LogMessage() + "\n\n" + m_SelectedNode->StackTrack());
    }
}

}  // namespace GameFramework
