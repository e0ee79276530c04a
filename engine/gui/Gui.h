#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Rect.h"
#include "engine/Vec2.h"
#include "engine/gui/DrawList.h"
#include "engine/gui/GuiStyle.h"

namespace engine::gui {

// A request on the size of one laid-out item.
struct LayoutOption {
    enum class Kind { Width, Height, MinWidth, MaxWidth, ExpandWidth, ExpandHeight };
    Kind kind;
    float value;
};
inline LayoutOption Width(float w) {
    return {LayoutOption::Kind::Width, w};
}
inline LayoutOption Height(float h) {
    return {LayoutOption::Kind::Height, h};
}
inline LayoutOption MinWidth(float w) {
    return {LayoutOption::Kind::MinWidth, w};
}
inline LayoutOption MaxWidth(float w) {
    return {LayoutOption::Kind::MaxWidth, w};
}
inline LayoutOption ExpandWidth(bool expand) {
    return {LayoutOption::Kind::ExpandWidth, expand ? 1.0f : 0.0f};
}
inline LayoutOption ExpandHeight(bool expand) {
    return {LayoutOption::Kind::ExpandHeight, expand ? 1.0f : 0.0f};
}
using Options = std::initializer_list<LayoutOption>;

// One drawn control of a pass, as the recorder's transcript lists it. Rectangles are in GUI
// units (before the GUI scale), origin top left.
struct ControlRecord {
    enum class Kind {
        Window,
        Box,
        Label,
        Button,
        RepeatButton,
        Toggle,
        Toolbar,
        SelectionGrid,
        Slider,
        TextField,
        Image,
        ScrollView,
    };
    Kind kind = Kind::Label;
    // The text as given, markup included; entries of a toolbar or grid are in `items`.
    std::string text;
    Rect rect;
    std::vector<std::string> items;
    std::vector<Rect> itemRects;
    // The selected entry of a toolbar or grid, the state of a toggle.
    int selected = -1;
    float value = 0;
    // The GUI scale it was drawn at.
    float scale = 1;
};

std::string_view ToString(ControlRecord::Kind kind);

// The project's immediate-mode GUI. Components draw with it from OnGUI during step 11 of the
// frame; the pass begins before the first OnGUI and ends after the last. There is one pass per
// frame: layout and drawing happen together, and an item whose width depends on the items after
// it in a horizontal row (a flexible label, flexible space) takes the widths measured in the
// previous pass, so a new layout settles on its second frame.
//
// Input is read from the engine's mouse and first touch (origin bottom left, pixels) and turned
// into GUI units (origin top left, divided by the GUI scale).
class Gui {
public:
    using WindowContent = std::function<void(int id)>;

    // --- The pass; the engine runs these, tests may too ---
    static void BeginPass();
    static void EndPass();
    static bool InPass();

    // --- State ---
    static const Skin& CurrentSkin();
    static void SetSkin(const Skin& skin);
    // A uniform scale of everything drawn (the GUI matrix).
    static float Scale();
    static void SetScale(float scale);
    static std::string Clipboard();
    static void SetClipboard(std::string text);
    // The tooltip of the image button under the pointer in this pass; empty when none.
    static const std::string& Tooltip();
    // The rectangle of the last laid-out item, in the coordinates of its window or area.
    static Rect LastRect();
    static Vec2 CalcSize(std::string_view text, const Style& style);

    // --- Windows and areas ---
    // A window that grows to fit its laid-out content; returns its rectangle after any drag.
    static Rect Window(int id, Rect rect, std::string_view title, const WindowContent& content);
    // A window that keeps the given size.
    static Rect FixedWindow(int id, Rect rect, std::string_view title, const WindowContent& content);
    // Inside a window's content: pressing within `dragArea` (window coordinates) and moving drags
    // the window.
    static void DragWindow(Rect dragArea);
    static void BeginArea(Rect screenRect);
    static void EndArea();

    // --- Layout ---
    static void BeginHorizontal(Options options = {});
    static void BeginHorizontal(std::string_view styleName, Options options = {});
    static void BeginHorizontal(const Style& style, Options options = {});
    static void EndHorizontal();
    static void BeginVertical(Options options = {});
    static void BeginVertical(std::string_view styleName, Options options = {});
    // The style must outlive the group (its background is filled when the group closes).
    static void BeginVertical(const Style& style, Options options = {});
    static void EndVertical();
    // The position is the caller's: pass in last pass's, keep what comes back.
    static Vec2 BeginScrollView(Vec2 scrollPosition, Options options = {});
    static void EndScrollView();
    static void Space(float pixels);
    static void FlexibleSpace();

    // --- Laid-out controls ---
    static void Label(std::string_view text, Options options = {});
    static void Label(std::string_view text, const Style& style, Options options = {});
    static void Box(std::string_view text, Options options = {});
    static void Box(std::string_view text, const Style& style, Options options = {});
    static bool Button(std::string_view text, Options options = {});
    static bool Button(std::string_view text, const Style& style, Options options = {});
    static bool ImageButton(std::string_view image, std::string_view tooltip, Options options = {});
    static bool ImageButton(std::string_view image, std::string_view tooltip, const Style& style,
                            Options options = {});
    // An image that takes no input, on the style's background (an icon box).
    static void Image(std::string_view image, const Style& style, Options options = {});
    // True on every pass while it is held down.
    static bool RepeatButton(std::string_view text, Options options = {});
    static bool Toggle(bool value, std::string_view text, Options options = {});
    static int Toolbar(int selected, const std::vector<std::string>& texts, Options options = {});
    static int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount,
                             const Style& style, Options options = {});
    static float HorizontalSlider(float value, float left, float right, Options options = {});
    static std::string TextField(std::string_view text, Options options = {});

    // --- Placed controls (rectangles in the current window or area) ---
    static void Label(Rect rect, std::string_view text);
    static bool Button(Rect rect, std::string_view text);
    static bool Toggle(Rect rect, bool value, std::string_view text, const Style& style);

    // --- What the last finished pass drew ---
    static const DrawList& Draws();
    static const std::vector<ControlRecord>& Controls();

    static void Reset();
};

}  // namespace engine::gui
