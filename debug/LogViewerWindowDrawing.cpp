// The log viewer's drawing with the immediate-mode GUI: tool bar, list, stack area and graph.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "debug/DebuggerSystem.h"
#include "debug/LogViewerWindow.h"
#include "debug/ReportExtensionGameCustom.h"
#include "engine/Clipboard.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/gui/Gui.h"

namespace GameFramework {

using engine::Rect;
using engine::Vec2;
using engine::gui::ExpandWidth;
using engine::gui::Gui;
using engine::gui::Height;
using engine::gui::Style;
using engine::gui::TextAnchor;
using engine::gui::Width;

namespace {

// The longest float at three decimals takes 44 characters with its sign, so 64 bytes hold every
// value drawn here.
std::string Fixed(float value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

// Both gesture methods choose between touch and mouse through this, so the press and the drag
// measured from it come from the same device.
bool OnPhone() {
    const engine::PlatformKind kind = engine::Device::Platform();
    return kind == engine::PlatformKind::Android || kind == engine::PlatformKind::IPhone;
}

// The console window's rectangle; the screen when there is no console.
Rect ConsoleRect() {
    if (const DebuggerSystem* system = DebuggerSystem::I()) {
        return system->WindowRect();
    }
    return {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

// Falls back to 1 without a console or with a scale of zero or less, because the drag code divides
// by the result.
float ConsoleScale() {
    const DebuggerSystem* system = DebuggerSystem::I();
    return system != nullptr && system->WindowScale() > 0 ? system->WindowScale() : 1.0f;
}

// The last laid-out item in absolute GUI units: the pages draw inside the console's window.
Rect LastAbsolute() {
    const Rect window = ConsoleRect();
    Rect r = Gui::LastRect();
    r.x += window.x;
    r.y += window.y;
    return r;
}

// Whether the gesture's press lies in `area` (absolute GUI units).
bool PressedIn(const DragGesture& gesture, Rect area) {
    const float k = Gui::Scale() > 0 ? Gui::Scale() : 1.0f;
    const Vec2 down = gesture.downPos;
    // Input positions are pixels counted from the bottom of the screen, GUI units run down from
    // the top. On a 1080 pixel high screen at scale 2, a press at (400, 880) becomes (200, 100).
    const Vec2 gui{down.x / k, (static_cast<float>(engine::Screen::Height()) - down.y) / k};
    return area.Contains(gui);
}

// The base of the viewer's styles. Hover and active are copies of the normal state, so a style
// that needs a background has to set it on each state after this call.
Style Text(int fontSize, TextAnchor alignment) {
    Style style;
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.normal.hasBackground = false;
    style.hover = style.active = style.normal;
    return style;
}

engine::gui::StyleState Filled(engine::Color color, engine::Color text = engine::Color::White()) {
    engine::gui::StyleState state;
    state.hasBackground = true;
    state.background = color;
    state.textColor = text;
    return state;
}

// Keeps the skin of a part of the drawing and puts the previous one back.
class SkinScope {
public:
    // The initializer reads the current skin before the body replaces it. Scopes must end in
    // reverse order of creation, which local objects do by themselves.
    explicit SkinScope(const engine::gui::Skin& skin) : saved_(Gui::CurrentSkin()) { Gui::SetSkin(skin); }
    ~SkinScope() { Gui::SetSkin(saved_); }
    SkinScope(const SkinScope&) = delete;
    SkinScope& operator=(const SkinScope&) = delete;

private:
    engine::gui::Skin saved_;
};

}  // namespace

// Reports a press only in the frame in which it begins and zero in all others, while downPos keeps
// the last press for getDrag and PressedIn. It therefore has to run each frame before the drag is
// read.
Vec2 DragGesture::getDownPos() {
    if (OnPhone()) {
        // Only a single finger counts; with two or more the gesture reads as zero.
        if (engine::Input::TouchCount() == 1) {
            const engine::Touch& touch = *engine::Input::GetTouch(0);
            if (touch.phase == engine::TouchPhase::Began) {
                downPos = touch.position;
                return downPos;
            }
        }
        return {0, 0};
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        downPos = engine::Input::MousePosition();
        return downPos;
    }
    return {0, 0};
}

// Gives the whole way from the stored press to the pointer, in pixels with y growing upwards, not
// the step since the last frame. Callers keep the previous value and use the difference. Once the
// button or finger is up it is zero, which also resets those stored values.
Vec2 DragGesture::getDrag() const {
    if (OnPhone()) {
        if (engine::Input::TouchCount() == 1) {
            return engine::Input::GetTouch(0)->position - downPos;
        }
        return {0, 0};
    }
    if (engine::Input::GetMouseButton(0)) {
        return engine::Input::MousePosition() - downPos;
    }
    return {0, 0};
}

void LogViewerWindow::OnDrawScrollableWindow() {
    OnGUIDraw();
}

// Computes fonts, paddings and heights from size, so size and images must be set first, and a
// later change of size reaches the styles only when this runs again. A size.y of 32 gives font
// size 16 and a vertical padding of 6 (6.4 rounded down).
void LogViewerWindow::initializeStyle() {
    const int fontSize = static_cast<int>(std::floor(size.y / 2));
    const float px = std::floor(size.x * 0.2f);
    const float py = std::floor(size.y * 0.2f);
    const engine::gui::RectOffset inner{px, px, py, py};

    clearContent = {images.clearImage, "Clear logs"};
    collapseContent = {images.collapseImage, "Collapse logs"};
    clearOnNewSceneContent = {images.clearOnNewSceneImage, "Clear logs on new scene loaded"};
    showTimeContent = {images.showTimeImage, "Show Hide Time"};
    showSceneContent = {images.showSceneImage, "Show Hide Scene"};
    showMemoryContent = {images.showMemoryImage, "Show Hide Memory"};
    showFpsContent = {images.showFpsImage, "Show Hide fps"};
    saveLogsContent = {images.saveLogsImage, "Save logs to device"};
    copyContent = {images.copyImage, "Copy log to clipboard"};
    logContent = {images.logImage, "show or hide logs"};
    warningContent = {images.warningImage, "show or hide warnings"};
    errorContent = {images.errorImage, "show or hide errors"};

    nonStyle = Text(fontSize, TextAnchor::MiddleCenter);
    nonStyle.name = "nonStyle";

    lowerLeftFontStyle = Text(fontSize, TextAnchor::LowerLeft);
    lowerLeftFontStyle.name = "lowerLeftFontStyle";
    lowerLeftFontStyle.bold = true;

    barStyle = Text(fontSize, TextAnchor::MiddleCenter);
    barStyle.name = "barStyle";
    barStyle.normal = barStyle.hover = Filled(images.barColor);
    barStyle.active = Filled(images.button_activeColor);
    barStyle.padding = {1, 1, 1, 1};

    // Carries the active colour in every state and so marks a switch that is on, where barStyle
    // shows that colour only while pressed.
    buttonActiveStyle = Text(fontSize, TextAnchor::MiddleCenter);
    buttonActiveStyle.name = "buttonActiveStyle";
    buttonActiveStyle.normal = buttonActiveStyle.hover = buttonActiveStyle.active =
        Filled(images.button_activeColor);
    buttonActiveStyle.padding = {1, 1, 1, 1};

    backStyle = Text(fontSize, TextAnchor::UpperLeft);
    backStyle.name = "backStyle";
    backStyle.normal = backStyle.hover = backStyle.active = Filled(images.even_logColor);

    auto row = [&](const char* name, engine::Color color) {
        Style style = Text(fontSize, TextAnchor::UpperLeft);
        style.name = name;
        style.normal = style.hover = style.active = Filled(color);
        // DrawLogs takes each row to be exactly size.y high when it works out spacers, so the row
        // styles must keep this height.
        style.fixedHeight = size.y;
        return style;
    };
    evenLogStyle = row("evenLogStyle", images.even_logColor);
    oddLogStyle = row("oddLogStyle", images.odd_logColor);

    logButtonStyle = Text(fontSize, TextAnchor::UpperLeft);
    logButtonStyle.name = "logButtonStyle";
    logButtonStyle.fixedHeight = size.y;
    logButtonStyle.padding = inner;

    selectedLogStyle = row("selectedLogStyle", images.selectedColor);
    // Draws the message of the selected row. It has the padding of logButtonStyle, so the text
    // stays in place when a row becomes selected.
    selectedLogFontStyle = row("selectedLogFontStyle", images.selectedColor);
    selectedLogFontStyle.padding = inner;

    stackLabelStyle = Text(fontSize, TextAnchor::UpperLeft);
    stackLabelStyle.name = "stackLabelStyle";
    stackLabelStyle.wordWrap = true;
    stackLabelStyle.padding = inner;

    // The GUI has vertical scroll bars only: the tool bar and the graph show none.
    toolbarScrollerSkin = images.scrollerSkin;
    toolbarScrollerSkin.verticalScrollbar.fixedWidth = 0;
    toolbarScrollerSkin.verticalScrollbarThumb.fixedWidth = 0;
    logScrollerSkin = images.scrollerSkin;
    logScrollerSkin.verticalScrollbar.fixedWidth = size.x * 2;
    logScrollerSkin.verticalScrollbarThumb.fixedWidth = size.x * 2;
    graphScrollerSkin = images.scrollerSkin;
    graphScrollerSkin.verticalScrollbar.fixedWidth = 0;
    graphScrollerSkin.verticalScrollbarThumb.fixedWidth = 0;
}

void LogViewerWindow::OnGUIDraw() {
    if (!show) {
        return;
    }
    const Rect window = ConsoleRect();
    const float w = window.width;
    const float h = window.height;
    // The press is taken once per pass, before anything is drawn. The drag code needs the updated
    // downPos, and drawGraph reads framePress to notice a new press.
    framePress = getDownPos();
    // The list gets the upper three quarters less the tool bar, the stack area the rest less one
    // line for the bar below it. With h 800, size.y 32 and scale 1, the list runs from 64 to 600
    // and the stack area starts at 605 with a height of 168.
    logsRect = {0, size.y * 2 * scale, w, h * 0.75f - size.y * 2};
    stackRect = {0, h * 0.75f + 5, w, h * 0.25f - size.y};

    UpdateGameCustomPanel();
    if (currentView == ReportView::GameCustom) {
        // A copy: a test function may reset the panel while it draws.
        const std::shared_ptr<ReportExtensionGameCustom> panel = ReportExtensionGameCustom::I();
        panel->OnGUI();
    } else if (currentView == ReportView::Logs) {
        drawToolBar();
        DrawLogs();
    }
}

// Each button call both draws the button and reports its click, so the order of the calls is the
// order on screen. A style is picked before the click is known, and a switch changes colour on the
// next pass.
void LogViewerWindow::drawToolBar() {
    const Rect window = ConsoleRect();
    toolBarRect = {0, 0, window.width - 20, size.y * 2 * scale};
    const float bw = size.x * 2 * scale;
    const float bh = size.y * 2 * scale;
    auto styleFor = [&](bool on) -> const Style& {
        return on ? buttonActiveStyle : barStyle;
    };
    auto button = [&](const GuiContent& content, const Style& style, float width) {
        return Gui::ImageButton(content.image, content.tooltip, style, {Width(width), Height(bh)});
    };

    SkinScope skin(toolbarScrollerSkin);
    // One row clipped to the bar: the GUI offers no horizontal scroll view.
    Gui::BeginHorizontal(barStyle, {Width(toolBarRect.width), Height(bh)});
    if (button(clearContent, barStyle, bw)) {
        clear();
    }
    if (button(collapseContent, styleFor(collapse), bw)) {
        collapse = !collapse;
        // Has to follow the flip, so that the list is worked out with the new value; the three
        // type switches below do the same.
        calculateCurrentLog();
    }
    // The flag is tested first, so a hidden button is never laid out and takes no room in the bar.
    if (showClearOnNewSceneLoadedButton &&
        button(clearOnNewSceneContent, styleFor(clearOnNewSceneLoaded), bw)) {
        clearOnNewSceneLoaded = !clearOnNewSceneLoaded;
    }
    if (showTimeButton && button(showTimeContent, styleFor(showTime), bw)) {
        showTime = !showTime;
    }
    if (showSceneButton) {
        // Text given the last item's rectangle lies over that item: the clock covers whichever
        // button came just before, and the scene name below covers the scene button.
        Gui::Label(Gui::LastRect(), Fixed(engine::Time::RealtimeSinceStartup(), 1));
        if (button(showSceneContent, styleFor(showScene), bw)) {
            showScene = !showScene;
        }
        Gui::Label(Gui::LastRect(), currentScene);
    }
    if (showFpsButton) {
        if (button(showFpsContent, styleFor(showFps), bw)) {
            showFps = !showFps;
        }
        Gui::Label(Gui::LastRect(), fpsText);
    }

    struct Group {
        const GuiContent& content;
        // A reference, so that flipping it in the loop changes the viewer's own showLog,
        // showWarning or showError.
        bool& shown;
        int all;
        int collapsed;
        bool error;
    };
    const Group groups[] = {
        {logContent, showLog, numOfLogs, numOfCollapsedLogs, false},
        {warningContent, showWarning, numOfLogsWarning, numOfCollapsedLogsWarning, false},
        {errorContent, showError, numOfLogsError, numOfCollapsedLogsError, true},
    };
    for (const Group& group : groups) {
        // A switch that is off loses its background entirely in the error group, while the other
        // two fall back to the bar's colour.
        const Style& style = group.shown ? buttonActiveStyle : group.error ? nonStyle : barStyle;
        const std::string count = " " + std::to_string(collapse ? group.collapsed : group.all);
        Gui::BeginHorizontal(style, {Width(bw), Height(bh)});
        // Icon and count are two buttons acting as one. Both results are stored before they are
        // combined, since calling them inside the || would leave out the count whenever the icon
        // is clicked. With bw 64 each half is 30 wide.
        const bool icon = Gui::ImageButton(group.content.image, group.content.tooltip, nonStyle,
                                           {Width(bw / 2 - 2), Height(bh)});
        const bool text = Gui::Button(count, nonStyle, {Width(bw / 2 - 2), Height(bh)});
        Gui::EndHorizontal();
        if (icon || text) {
            group.shown = !group.shown;
            calculateCurrentLog();
        }
    }

    if (showCopyButton && button(copyContent, barStyle, bw)) {
        // With no message selected the clipboard is still overwritten, with the fallback text.
        engine::Clipboard::SetText(selectedLog ? selectedLog->Condition() + "\n\n" + selectedLog->Stacktrace()
                                               : std::string("No log selected"));
    }
    if (showSaveButton && button(saveLogsContent, barStyle, bw)) {
        SaveLogsToDevice();
    }
    Gui::EndHorizontal();
}

void LogViewerWindow::DrawLogs() {
    const Vec2 drag = getDrag() / ConsoleScale();
    if (drag.y != 0 && PressedIn(gesture, drawnLogsRect)) {
        // The drag is the total since the press, so only its growth since the last pass is added:
        // totals of 10, 25 and 40 scroll by 10, 15 and 15. The press is tested against the
        // rectangle drawn in the previous pass, as this pass's is not known yet.
        scrollPosition.y += drag.y - oldDrag;
    }
    oldDrag = drag.y;

    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    {
        SkinScope skin(logScrollerSkin);
        Gui::BeginVertical(backStyle, {Height(logsRect.height)});
        // Kept because BeginScrollView may return a smaller position; the correction after the
        // rows needs the one asked for.
        const float wanted = scrollPosition.y;
        scrollPosition = Gui::BeginScrollView(scrollPosition, {Height(logsRect.height)});
        const Rect view = Gui::LastRect();
        drawnLogsRect = LastAbsolute();
        calculateStartIndex();

        const int rows = static_cast<int>(currentLog.size());
        // Only the rows that can fit are drawn, and blank labels stand in for those above and
        // below, so the scroll bar still covers the whole list. With 100 rows of 30, a screen
        // height of 800 and startIndex 40, 20 rows are drawn between two spacers of 1200, together
        // 3000.
        const int fit = static_cast<int>(std::floor(screenHeight * 0.75f / size.y));
        // A startIndex past the end of a list that has shrunk gives zero rows, not a negative
        // number.
        const int visible = std::max(0, std::min(fit, rows - startIndex));
        if (size.y * static_cast<float>(startIndex) > 0) {
            Gui::Label("---", nonStyle, {Height(size.y * static_cast<float>(startIndex))});
        }
        auto column = [&](const std::string& icon, const std::string& text) {
            Gui::Image(icon, nonStyle, {Width(size.x), Height(size.y)});
            Gui::Label(text, nonStyle, {Width(Gui::CalcSize(text, nonStyle).x), Height(size.y)});
        };
        int drawn = 0;
        for (int i = startIndex; i < rows && drawn < visible; ++i) {
            const std::shared_ptr<Log> log = currentLog[static_cast<std::size_t>(i)];
            // A skipped message does not count as drawn, so the loop goes on to later ones to fill
            // the view.
            if (!IsShown(log->logType)) {
                continue;
            }
            // Compares pointers, so of two messages with the same text only the one clicked is
            // highlighted.
            const bool selected = log == selectedLog;
            const Style& rowStyle = selected                        ? selectedLogStyle
                                    : (drawn + startIndex) % 2 == 0 ? evenLogStyle
                                                                    : oddLogStyle;
            const std::string& icon = log->logType == _LogType::Log       ? images.logImage
                                      : log->logType == _LogType::Warning ? images.warningImage
                                                                          : images.errorImage;
            Gui::BeginHorizontal(rowStyle, {Height(size.y)});
            if (selected) {
                Gui::Image(icon, nonStyle, {Width(size.x), Height(size.y)});
                Gui::Label(log->Condition(), selectedLogFontStyle);
            } else {
                const bool byIcon = Gui::ImageButton(icon, {}, nonStyle, {Width(size.x), Height(size.y)});
                const bool byText = Gui::Button(log->Condition(), logButtonStyle);
                // This row was already begun in its plain style and is highlighted from the next
                // pass, but drawStack below uses the new selection in this one.
                if (byIcon || byText) {
                    selectedLog = log;
                }
            }
            // A negative sampleId is read as 0. An id beyond the stored samples gets a default
            // Sample, so the columns are still drawn.
            const std::size_t id = static_cast<std::size_t>(std::max(0, log->sampleId));
            const Sample sample = id < samples.size() ? samples[id] : Sample{};
            if (showTime) {
                column(images.showTimeImage, Fixed(sample.time, 3));
            }
            if (showScene) {
                column(images.showSceneImage, sample.GetSceneName());
            }
            if (showMemory) {
                column(images.showMemoryImage, Fixed(sample.memory, 3) + " mb");
            }
            if (showFps) {
                column(images.showFpsImage, sample.fpsText);
            }
            if (collapse) {
                const std::string count = std::to_string(log->count);
                Gui::Label(count, barStyle, {Width(Gui::CalcSize(count, barStyle).x + 3), Height(size.y)});
            }
            Gui::EndHorizontal();
            ++drawn;
        }
        const int below = rows - startIndex - visible;
        if (below > 0) {
            Gui::Label(" ", nonStyle, {Height(size.y * static_cast<float>(below))});
        }
        // The view clamps to last pass's content; a position moved past it by new messages (a
        // burst while following the end) is kept up to this pass's end, so the list follows.
        const float contentTop = view.y - scrollPosition.y;
        // Without rows the last item is not part of the list's content, so the height is set to
        // zero instead of measured.
        const float content = rows > 0 ? Gui::LastRect().YMax() - contentTop : 0.0f;
        const float maxScroll = std::max(0.0f, content - view.height);
        // Both tests are needed: a position lowered from within the last pass's range is left as
        // returned, and only one that went beyond that range is restored.
        if (wanted > scrollPosition.y && wanted > listMaxScroll) {
            scrollPosition.y = std::min(wanted, maxScroll);
        }
        listMaxScroll = maxScroll;
        Gui::EndScrollView();
        Gui::EndVertical();
    }

    buttomRect = {0, screenHeight - size.y, screenWidth, size.y};
    // Graph and stack area share the lower part of the window, so just one of them is drawn.
    if (showGraph) {
        drawGraph();
    } else {
        drawStack();
    }
}

void LogViewerWindow::drawStack() {
    // Without a sample the bar is still laid out, only empty, so it keeps its place and height.
    auto bottomBar = [&](const Sample* sample, int timeDecimals) {
        Gui::BeginHorizontal(backStyle, {Height(size.y)});
        if (sample != nullptr) {
            auto value = [&](const std::string& icon, const std::string& text, bool space) {
                Gui::Image(icon, nonStyle, {Width(size.x), Height(size.y)});
                Gui::Label(text, nonStyle, {Height(size.y), ExpandWidth(false)});
                if (space) {
                    Gui::Space(size.x);
                }
            };
            value(images.showTimeImage, Fixed(sample->time, timeDecimals), true);
            value(images.showSceneImage, sample->GetSceneName(), true);
            value(images.showMemoryImage, Fixed(sample->memory, 3), true);
            value(images.showFpsImage, sample->fpsText, false);
        }
        Gui::EndHorizontal();
    };

    if (!selectedLog) {
        Gui::BeginVertical(backStyle, {Height(stackRect.height)});
        Gui::EndVertical();
        bottomBar(nullptr, 3);
        return;
    }
    const Vec2 drag = getDrag() / ConsoleScale();
    // The stack area has its own press rectangle and stored drag, so a gesture begun here leaves
    // the list where it is, and the other way round.
    if (drag.y != 0 && PressedIn(gesture, drawnStackRect)) {
        scrollPosition2.y += drag.y - oldDrag2;
    }
    oldDrag2 = drag.y;

    Gui::BeginVertical(backStyle, {Height(stackRect.height)});
    scrollPosition2 = Gui::BeginScrollView(scrollPosition2, {Height(stackRect.height)});
    drawnStackRect = LastAbsolute();
    Gui::Label(selectedLog->Condition(), stackLabelStyle);
    Gui::Space(size.y * 0.25f);
    Gui::Label(selectedLog->Stacktrace(), stackLabelStyle);
    Gui::Space(size.y);
    Gui::EndScrollView();
    Gui::EndVertical();

    // A sample that is gone (cleared with its messages) leaves the bar empty.
    const std::size_t id = static_cast<std::size_t>(std::max(0, selectedLog->sampleId));
    bottomBar(id < samples.size() ? &samples[id] : nullptr, 3);
}

// Uses the offset and rectangle left by the previous pass for input, then settles the new offset
// and takes the extremes of the samples in range.
void LogViewerWindow::drawGraph() {
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    graphRect = stackRect;
    graphRect.height = static_cast<float>(engine::Screen::Height()) * 0.25f;

    const Vec2 drag = getDrag();
    if (PressedIn(gesture, drawnGraphRect)) {
        if (drag.x != 0) {
            // The content goes with the pointer, so a drag to the right lowers the offset: from
            // 100, a total growing from 10 to 25 gives 85.
            graphScrollerPos.x = std::max(0.0f, graphScrollerPos.x - (drag.x - oldDrag3));
        }
        if (framePress.x != 0 || framePress.y != 0) {
            const float k = Gui::Scale() > 0 ? Gui::Scale() : 1.0f;
            const float x = framePress.x / k - drawnGraphRect.x;
            // startFrame still belongs to the picture that was pressed, so this must come before
            // it is recalculated. With graphSize 4, startFrame 100 and a press 42 units in, sample
            // 110 is chosen.
            currentFrame = startFrame + static_cast<int>(std::floor(x / graphSize));
        }
    }
    oldDrag3 = drag.x;

    // The GUI has no horizontal scroll view: the graph keeps its own offset.
    const float width = graphSize * static_cast<float>(samples.size());
    // std::clamp needs an upper bound not below the lower one. 100 samples at 4 units on a screen
    // 1000 wide would give -600; with zero the offset stays at the start.
    const float end = std::max(0.0f, width - screenWidth);
    if (graphScrollerPos.x >= width - screenWidth) {
        graphScrollerPos.x += graphSize;
    }
    graphScrollerPos.x = std::clamp(graphScrollerPos.x, 0.0f, end);
    startFrame = static_cast<int>(std::floor(graphScrollerPos.x / graphSize));

    // Reset on each pass, so the figures cover just the samples in range. With none in range these
    // starting values are what is shown.
    maxFpsValue = 0;
    maxMemoryValue = 0;
    minFpsValue = 100000;
    minMemoryValue = 100000;
    // The number of samples that fit: a width of 1000 at 4 units each gives 250, so a startFrame
    // of 100 covers samples 100 to 349.
    const int shown = static_cast<int>(screenWidth / graphSize);
    for (int i = startFrame; i < static_cast<int>(samples.size()) && i < startFrame + shown; ++i) {
        const Sample& sample = samples[static_cast<std::size_t>(i)];
        maxFpsValue = std::max(maxFpsValue, sample.fps);
        minFpsValue = std::min(minFpsValue, sample.fps);
        maxMemoryValue = std::max(maxMemoryValue, sample.memory);
        minMemoryValue = std::min(minMemoryValue, sample.memory);
    }

    SkinScope skin(graphScrollerSkin);
    auto strip = [&](float memory, float frameRate) {
        Gui::BeginHorizontal({Height(size.y)});
        Gui::Image(images.showMemoryImage, nonStyle, {Width(size.x), Height(size.y)});
        Gui::Label(Fixed(memory, 3), nonStyle, {Height(size.y), ExpandWidth(false)});
        Gui::Image(images.showFpsImage, nonStyle, {Width(size.x), Height(size.y)});
        Gui::Label(Fixed(frameRate, 3), nonStyle, {Height(size.y), ExpandWidth(false)});
        Gui::EndHorizontal();
    };
    Gui::BeginVertical(backStyle, {Height(graphRect.height)});
    strip(maxMemoryValue, maxFpsValue);
    // Pushes the lower strip to the bottom edge: a height of 200 with size.y 32 leaves 128 between
    // the strips. A graph too low for both gets no gap.
    Gui::Space(std::max(0.0f, graphRect.height - size.y * 2 - 8));
    strip(minMemoryValue, minFpsValue);
    Gui::EndVertical();
    // Read after EndVertical, when the last item is the whole group and not a strip inside it. The
    // next pass tests presses against it.
    drawnGraphRect = LastAbsolute();

    Gui::BeginHorizontal(backStyle, {Height(size.y)});
    // The chosen index can lie past the end, after a press to the right of the last sample or once
    // samples are gone; the bar is then empty.
    if (currentFrame >= 0 && currentFrame < static_cast<int>(samples.size())) {
        const Sample& sample = samples[static_cast<std::size_t>(currentFrame)];
        const std::string values[] = {Fixed(sample.time, 1), sample.GetSceneName(), Fixed(sample.memory, 3),
                                      sample.fpsText};
        for (const std::string& value : values) {
            Gui::Label(value, nonStyle, {Height(size.y), ExpandWidth(false)});
            Gui::Space(size.x);
        }
    }
    Gui::EndHorizontal();
}

}  // namespace GameFramework
