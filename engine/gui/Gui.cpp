/*
 * Implements an immediate-mode GUI: a control call finds its place, reads the pointer, appends
 * draw commands and reports its result at once. The calls share one state, which BeginPass resets
 * and feeds with input and EndPass publishes as the finished draw list and control records. Nested
 * groups hand out positions: widths are settled on the way in, heights on the way out, and
 * flexible row widths come from what the previous pass measured. Presses and keyboard focus carry
 * over between passes by control id, and ids follow call order, so successive passes need the same
 * controls in the same order.
 */
#include "engine/gui/Gui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/gui/TextMeasure.h"

namespace engine::gui {

// The views point at string literals, so they never expire. The switch has no default case, which
// lets a compiler warn when a new kind is not handled here.
std::string_view ToString(ControlRecord::Kind kind) {
    switch (kind) {
        case ControlRecord::Kind::Window:
            return "Window";
        case ControlRecord::Kind::Box:
            return "Box";
        case ControlRecord::Kind::Label:
            return "Label";
        case ControlRecord::Kind::Button:
            return "Button";
        case ControlRecord::Kind::RepeatButton:
            return "RepeatButton";
        case ControlRecord::Kind::Toggle:
            return "Toggle";
        case ControlRecord::Kind::Toolbar:
            return "Toolbar";
        case ControlRecord::Kind::SelectionGrid:
            return "SelectionGrid";
        case ControlRecord::Kind::Slider:
            return "Slider";
        case ControlRecord::Kind::TextField:
            return "TextField";
        case ControlRecord::Kind::Image:
            return "Image";
        case ControlRecord::Kind::ScrollView:
            return "ScrollView";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

namespace {

// The gap between neighbouring items of a group, in GUI units; none goes before the first item.
constexpr float kSpacing = 4;
// Stands for "no limit" but is finite, so adding, subtracting and scaling it still give ordinary
// numbers.
constexpr float kUnbounded = 1e9f;
// GUI units scrolled per unit of wheel movement.
constexpr float kScrollWheelStep = 40;

// The size wishes of one item after style and options are merged. A negative width or height means
// unset, so the layout chooses it.
struct Sizing {
    float width = -1;
    float height = -1;
    float minWidth = 0;
    float maxWidth = kUnbounded;
    bool expandWidth = true;
    bool expandHeight = false;
};

// Merges in rising priority: defaults, then the style's fixed sizes, then the options. When two
// options of one kind are given, the later one wins.
Sizing SizingOf(Options options, const Style* style = nullptr, bool expandByDefault = true) {
    Sizing s;
    // Without a style an item stretches; with one, the style decides. An ExpandWidth option below
    // can still override either.
    s.expandWidth = expandByDefault && (style == nullptr || style->stretchWidth);
    if (style != nullptr) {
        if (style->fixedWidth > 0) {
            s.width = style->fixedWidth;
        }
        if (style->fixedHeight > 0) {
            s.height = style->fixedHeight;
        }
    }
    for (const LayoutOption& o : options) {
        switch (o.kind) {
            case LayoutOption::Kind::Width:
                s.width = o.value;
                break;
            case LayoutOption::Kind::Height:
                s.height = o.value;
                break;
            case LayoutOption::Kind::MinWidth:
                s.minWidth = o.value;
                break;
            case LayoutOption::Kind::MaxWidth:
                s.maxWidth = o.value;
                break;
            case LayoutOption::Kind::ExpandWidth:
                s.expandWidth = o.value != 0;
                break;
            case LayoutOption::Kind::ExpandHeight:
                s.expandHeight = o.value != 0;
                break;
        }
    }
    return s;
}

// What a horizontal row measured last pass: the widths its fixed items took and how many
// flexible ones shared the rest.
struct RowCache {
    // Leaves out the gaps between items, which FlexShare works out from itemCount, but includes
    // pixels added by Space.
    float fixedSum = 0;
    int flexCount = 0;
    int itemCount = 0;
    // Read back by BeginScrollView to size the view, limit the scrolling and decide on the bar.
    float contentHeight = 0;
};

// An open layout container. Items are put at `cursor`, which moves along the group's axis; `last`
// is the previous pass's measurement and stays fixed while `now` collects the one for the next
// pass.
struct Group {
    bool horizontal = false;
    Rect rect;  // GUI units, absolute; height kUnbounded while open-ended
    // True when the height is known from the start; only then can an item with expandHeight fill
    // what is left.
    bool bounded = false;
    RectOffset padding;
    Vec2 cursor;
    float extent = 0;  // size along the other axis
    // Finds this group's RowCache again in the next pass, so it must come out the same in both.
    std::uint64_t key = 0;
    RowCache last;
    RowCache now;
    // Items finished so far; above zero, the next one gets a gap before it. A nested group counts
    // here when it closes.
    int items = 0;
    // The background, filled in at the end when the size is known.
    const Style* background = nullptr;
    // The size of the draw list when the group opened; the background is inserted there so that it
    // lies under the content.
    std::size_t drawIndex = 0;
    // The default is the largest index, which is never below the record count, so a group without
    // a record is skipped in CloseGroup.
    std::size_t recordIndex = static_cast<std::size_t>(-1);
    Sizing sizing;
    // A scroll view's content group.
    bool scroll = false;
    // The visible part in absolute units, whereas `rect` is the content, shifted up by the scroll
    // position.
    Rect view;
    Vec2 scrollPosition;
    int scrollId = 0;
};

// An open window. DragWindow writes to the innermost one while the content runs, and
// WindowWithContent reads it back afterwards.
struct WindowFrame {
    int id = 0;
    Rect rect;
    Vec2 drag;
    bool fitContent = false;
    std::size_t groupDepth = 0;
    std::size_t drawIndex = 0;
    std::size_t recordIndex = 0;
};

// The pointer for this pass in GUI units with y pointing down. `down` and `up` hold for the pass
// of the press and of the release, `held` for the time between them.
struct Pointer {
    Vec2 position;
    Vec2 delta;
    bool down = false;
    bool held = false;
    bool up = false;
    float wheel = 0;
};

// Everything the GUI remembers. The stacks and the draw and record lists are rebuilt in each pass;
// skin, scale, active and focused ids and row measurements live on until changed or Reset.
struct State {
    Skin skin = Skin::Default();
    float scale = 1;
    std::string clipboard;
    std::string tooltip;
    // Written by a hovered control and moved to `tooltip` at the next BeginPass, so code that
    // shows the tooltip may run before or after that control.
    std::string pendingTooltip;
    bool inPass = false;
    Pointer pointer;
    bool hadPointer = false;
    Vec2 lastPosition;

    int nextId = 0;
    // The control that took the current press, or 0 for none. While it is set, no other control
    // can take a press.
    int activeId = 0;
    // Set when the active control is called in this pass; EndPass releases the press if it was
    // not, so a vanished control cannot block the others.
    bool activeSeen = false;
    // The text field that receives typed keys, or 0. Unlike activeId it outlasts the release of
    // the pointer.
    int focusId = 0;
    bool focusSeen = false;
    std::uint64_t groupSequence = 0;
    // Measurements by group key, written when a group or scroll view closes and read when it opens
    // in the next pass.
    std::unordered_map<std::uint64_t, RowCache> rows;
    std::unordered_map<int, Vec2> windowDrags;

    std::vector<Group> groups;
    std::vector<WindowFrame> windows;
    // Each entry is already cut to the one below it, so the last alone is the effective clip.
    std::vector<Rect> clips;
    // Top left corners of the open windows and areas. Layout works in absolute units; these
    // convert to and from the local ones callers see.
    std::vector<Vec2> origins;
    Rect lastRect;

    DrawList draws;
    std::vector<ControlRecord> records;
    // The finished pass. Readers use this copy and so never see a half-built list.
    DrawList lastDraws;
    std::vector<ControlRecord> lastRecords;
};

// Built on first use, so it exists even if another static initializer calls into the GUI first.
State& S() {
    static State state;
    return state;
}

// Turns GUI units into the screen pixels that draw commands carry, with the scale in force at the
// call.
Rect Scaled(Rect r) {
    const float k = S().scale;
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

// Rectangles that don't meet give zero size, not a negative one: spans 0 to 10 and 20 to 30 give
// x0 = 20, x1 = 10 and so width 0.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect CurrentClip() {
    State& s = S();
    return s.clips.empty() ? Rect{0, 0, kUnbounded, kUnbounded} : s.clips.back();
}

// Takes an absolute rectangle. The clip test keeps content that is scrolled out of view or cut off
// by its window from reacting to the pointer.
bool Hovered(Rect r) {
    const Vec2 p = S().pointer.position;
    return r.Contains(p) && CurrentClip().Contains(p);
}

// A fully transparent colour adds no command, so callers can pass an unset background.
void FillRect(Rect r, Color color) {
    if (color.a <= 0) {
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::FilledRect;
    c.rect = Scaled(r);
    c.clip = Scaled(CurrentClip());
    c.color = color;
    S().draws.push_back(std::move(c));
}

// The text is laid out inside the padding but clipped to the whole of `r`, so glyphs may run into
// the padding but not past the control.
void DrawText(Rect r, std::string_view text, const Style& style, const StyleState& state) {
    if (text.empty()) {
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    const RectOffset& p = style.padding;
    c.rect = Scaled({r.x + p.left, r.y + p.top, std::max(0.0f, r.width - p.Horizontal()),
                     std::max(0.0f, r.height - p.Vertical())});
    c.clip = Scaled(Intersect(CurrentClip(), r));
    c.runs = style.richText ? RichText::Parse(text, state.textColor, style.bold)
                            : std::vector<TextRun>{TextRun{std::string(text), state.textColor, style.bold}};
    c.fontSize = static_cast<float>(style.fontSize) * S().scale;
    c.alignment = style.alignment;
    c.wordWrap = style.wordWrap;
    S().draws.push_back(std::move(c));
}

// The background is pushed before the text because commands are drawn in list order.
void DrawStyled(Rect r, std::string_view text, const Style& style, bool on, bool pressed, bool hovered) {
    const StyleState& state = style.StateFor(on, pressed, hovered);
    if (state.hasBackground) {
        FillRect(r, state.background);
    }
    DrawText(r, text, style, state);
}

Vec2 Origin() {
    State& s = S();
    return s.origins.empty() ? Vec2{} : s.origins.back();
}

// Takes a rectangle local to the current window or area, except for a window, whose rectangle is
// already absolute. The returned reference holds only until the next record is added, since the
// vector may then move its elements.
ControlRecord& Record(ControlRecord::Kind kind, std::string_view text, Rect r) {
    ControlRecord record;
    record.kind = kind;
    record.text = std::string(text);
    record.scale = S().scale;
    // Absolute GUI units, so that scripted input can aim at it.
    record.rect =
        kind == ControlRecord::Kind::Window ? r : Rect{r.x + Origin().x, r.y + Origin().y, r.width, r.height};
    S().records.push_back(std::move(record));
    return S().records.back();
}

// Ids start at 1 in every pass, leaving 0 for "none". A control that newly appears shifts the ids
// of those called after it, which matters while one of them is pressed or focused.
int NextId() {
    return ++S().nextId;
}

// The pointer's press and release for a control at `r`: whether it is pressed down now and
// whether it was clicked (released over it after a press on it) in this pass.
struct Press {
    bool hovered = false;
    bool pressed = false;
    bool clicked = false;
};

// Expects an absolute rectangle and an id from NextId. Must run in every pass for the control, as
// it also reports the active control as still present.
Press Interact(int id, Rect r) {
    State& s = S();
    Press p;
    p.hovered = Hovered(r);
    // The first control in call order under the pointer gets the press; later ones find activeId
    // taken.
    if (s.pointer.down && p.hovered && s.activeId == 0) {
        s.activeId = id;
    }
    if (s.activeId == id) {
        s.activeSeen = true;
        // Stays true when the pointer slides off with the button held; callers that care also
        // check `hovered`.
        p.pressed = s.pointer.held || s.pointer.down;
        // The id is still set in the pass of the release because EndPass clears it later. A press
        // and release arriving in one pass therefore also count as a click.
        if (s.pointer.up && p.hovered) {
            p.clicked = true;
        }
    }
    return p;
}

// The width of one flexible item in a row, from last pass's counts. With inner width 300, fixedSum
// 100, three items and two of them flexible, the gaps take 8, so each gets (300 - 100 - 8) / 2 =
// 96. On a row's first pass the counts are zero and each flexible item gets the full inner width;
// the next pass corrects it.
float FlexShare(const Group& g) {
    const float inner = g.rect.width - g.padding.Horizontal();
    const int gaps = std::max(0, g.last.itemCount - 1);
    const float free = inner - g.last.fixedSum - kSpacing * static_cast<float>(gaps);
    return std::max(0.0f, free / static_cast<float>(std::max(1, g.last.flexCount)));
}

// Places the next item of the innermost group; `heightFor` gives the natural height for a width.
template <class HeightFor>
Rect Place(float naturalWidth, HeightFor heightFor, const Sizing& sizing) {
    State& s = S();
    if (s.groups.empty()) {
        // Outside any group nothing advances, so items placed here share the same corner.
        const float w = sizing.width >= 0 ? sizing.width : naturalWidth;
        return {Origin().x, Origin().y, w, sizing.height >= 0 ? sizing.height : heightFor(w)};
    }
    Group& g = s.groups.back();
    Rect r;
    if (g.horizontal) {
        float w;
        if (sizing.width >= 0) {
            w = sizing.width;
            g.now.fixedSum += w;
        } else if (sizing.expandWidth) {
            w = FlexShare(g);
            ++g.now.flexCount;
        } else {
            w = naturalWidth;
            g.now.fixedSum += w;
        }
        // Raising the upper limit to minWidth keeps std::clamp's bounds in order, which it
        // requires; when the two limits conflict, minWidth wins.
        w = std::clamp(w, sizing.minWidth, std::max(sizing.minWidth, sizing.maxWidth));
        ++g.now.itemCount;
        // The height is asked for after the width is final, because wrapped text grows taller as
        // it gets narrower.
        const float h = sizing.height >= 0 ? sizing.height : heightFor(w);
        if (g.items > 0) {
            g.cursor.x += kSpacing;
        }
        r = {g.cursor.x, g.cursor.y, w, h};
        g.cursor.x += w;
        g.extent = std::max(g.extent, h);
    } else {
        const float inner = g.rect.width - g.padding.Horizontal();
        float w = sizing.width >= 0    ? sizing.width
                  : sizing.expandWidth ? inner
                                       : std::min(naturalWidth, inner);
        w = std::clamp(w, sizing.minWidth, std::max(sizing.minWidth, sizing.maxWidth));
        float h = sizing.height >= 0 ? sizing.height : heightFor(w);
        if (sizing.expandHeight && g.bounded) {
            // What remains between the cursor and the bottom padding, less the gap added just
            // below. The item takes all of it, so anything placed afterwards falls outside the
            // group.
            h = std::max(h, g.rect.YMax() - g.padding.bottom - g.cursor.y - (g.items > 0 ? kSpacing : 0));
        }
        if (g.items > 0) {
            g.cursor.y += kSpacing;
        }
        r = {g.cursor.x, g.cursor.y, w, h};
        g.cursor.y += h;
        g.extent = std::max(g.extent, w);
    }
    ++g.items;
    // Kept relative to the window or area, the units in which callers pass their own rectangles.
    s.lastRect = {r.x - Origin().x, r.y - Origin().y, r.width, r.height};
    return r;
}

// Pushes a group whose width is settled now and whose height may stay open. The style is held by
// pointer until the group closes, so it must outlive the group.
void OpenGroup(bool horizontal, const Style* style, Options options) {
    State& s = S();
    Sizing sizing = SizingOf(options, style);
    Group g;
    g.horizontal = horizontal;
    g.padding = style != nullptr ? style->padding : RectOffset{};
    g.sizing = sizing;
    // The window id fills the upper half and the running group number the lower: the third group
    // of a pass, opened in window 7, gets 0x0000000700000003. The number runs on through the whole
    // pass, so an extra group shifts the keys of those opened after it.
    g.key =
        (static_cast<std::uint64_t>(s.windows.empty() ? -1 : s.windows.back().id) << 32) ^ ++s.groupSequence;
    if (auto it = s.rows.find(g.key); it != s.rows.end()) {
        g.last = it->second;
    }
    // The group's own place: its width now, its height at the end.
    float x;
    float y;
    float width;
    if (s.groups.empty()) {
        x = Origin().x;
        y = Origin().y;
        width = sizing.width >= 0 ? sizing.width : 0;
    } else {
        Group& parent = s.groups.back();
        if (parent.horizontal) {
            if (sizing.width >= 0) {
                width = sizing.width;
                // The parent's counts change here, but its cursor passes the group only in
                // CloseGroup, when the size is final.
                parent.now.fixedSum += width;
            } else {
                width = FlexShare(parent);
                ++parent.now.flexCount;
            }
            ++parent.now.itemCount;
            if (parent.items > 0) {
                parent.cursor.x += kSpacing;
            }
        } else {
            const float inner = parent.rect.width - parent.padding.Horizontal();
            width = sizing.width >= 0 ? sizing.width : inner;
            if (parent.items > 0) {
                parent.cursor.y += kSpacing;
            }
        }
        x = parent.cursor.x;
        y = parent.cursor.y;
    }
    // An unset height becomes kUnbounded until CloseGroup computes the real one.
    g.rect = {x, y, width, sizing.height >= 0 ? sizing.height : kUnbounded};
    g.bounded = sizing.height >= 0;
    g.cursor = {x + g.padding.left, y + g.padding.top};
    g.background = style;
    g.drawIndex = s.draws.size();
    s.groups.push_back(g);
}

// Closes the innermost group and places it in its parent; returns its rectangle.
Rect CloseGroup() {
    State& s = S();
    // Copied before the pop, which would leave a reference dangling.
    Group g = s.groups.back();
    s.groups.pop_back();
    // A row is as high as its tallest item; a column is as high as its cursor has travelled below
    // the top padding.
    const float contentHeight = g.horizontal ? g.extent : g.cursor.y - g.rect.y - g.padding.top;
    const float height = g.bounded ? g.rect.height : contentHeight + g.padding.Vertical();
    Rect r{g.rect.x, g.rect.y, g.rect.width, height};
    // A top-level row without a set width opened at width 0, so it takes the width of its items.
    if (g.horizontal && g.sizing.width < 0 && s.groups.empty()) {
        r.width = g.cursor.x - g.rect.x + g.padding.right;
    }
    g.now.contentHeight = contentHeight;
    s.rows[g.key] = g.now;
    if (g.background != nullptr && g.background->normal.hasBackground) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::FilledRect;
        c.rect = Scaled(r);
        c.clip = Scaled(CurrentClip());
        c.color = g.background->normal.background;
        // Inserting moves the content's commands up by one. Groups close from the inside out, so
        // the draw indexes still stored for outer groups and windows lie at or before this point
        // and remain right.
        s.draws.insert(s.draws.begin() + static_cast<std::ptrdiff_t>(g.drawIndex), std::move(c));
    }
    if (g.recordIndex < s.records.size()) {
        // The record was added with an empty rectangle when the group opened, which keeps a parent
        // ahead of its children in the list.
        s.records[g.recordIndex].rect = r;
    }
    if (!s.groups.empty()) {
        Group& parent = s.groups.back();
        if (parent.horizontal) {
            parent.cursor.x += r.width;
            parent.extent = std::max(parent.extent, r.height);
        } else {
            parent.cursor.y += r.height;
            parent.extent = std::max(parent.extent, r.width);
        }
        ++parent.items;
    }
    s.lastRect = {r.x - Origin().x, r.y - Origin().y, r.width, r.height};
    return r;
}

// Encodes one code point as UTF-8 in one to four bytes. U+00E9 takes the second branch: 0xE9 >> 6
// is 3, giving C3, and the low six bits, 0x29, give A9.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

// Removes bytes from the end up to and including a lead byte. For C3 A9, A9 has the continuation
// pattern 10xxxxxx and the loop goes on; C3 does not and ends it. An empty string is left alone.
void PopLastCodePoint(std::string& text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) {
            break;
        }
    }
}

// Runs the content first, then slips the frame and title beneath it, because a fitted height is
// known only afterwards. The returned rectangle includes growth and dragging; this pass is still
// laid out and clipped at `rect`, so the caller must pass the result back in for the window to
// move.
Rect WindowWithContent(int id, Rect rect, std::string_view title, const Gui::WindowContent& content,
                       bool fit) {
    State& s = S();
    const Style& style = s.skin.window;
    WindowFrame frame;
    frame.id = id;
    frame.rect = rect;
    frame.fitContent = fit;
    frame.drawIndex = s.draws.size();
    // Taken just before Record adds the window's entry, so it is that entry's index.
    frame.recordIndex = s.records.size();
    Record(ControlRecord::Kind::Window, title, rect);
    s.windows.push_back(frame);
    s.origins.push_back({rect.x, rect.y});
    s.clips.push_back(Intersect(CurrentClip(), rect));

    // The content: a vertical group inside the window's padding.
    Group g;
    g.rect = {rect.x + style.padding.left, rect.y + style.padding.top,
              rect.width - style.padding.Horizontal(), rect.height - style.padding.Vertical()};
    g.bounded = true;
    g.cursor = {g.rect.x, g.rect.y};
    // The lower half is all ones, a value that the group numbers of a pass, counting up from 1,
    // don't reach in practice.
    g.key = (static_cast<std::uint64_t>(id) << 32) ^ 0xFFFFFFFFu;
    s.groups.push_back(g);
    const std::size_t depth = s.groups.size();
    if (content) {
        content(id);
    }
    // Closes groups the content left open. The content must not close more than it opened, as the
    // window's own group is read next.
    while (s.groups.size() > depth) {
        CloseGroup();
    }
    const Group inner = s.groups.back();
    s.groups.pop_back();
    const float contentHeight = inner.cursor.y - inner.rect.y;

    // Read again from the stack, since DragWindow changed that entry and not the local `frame`.
    WindowFrame done = s.windows.back();
    s.windows.pop_back();
    s.origins.pop_back();
    s.clips.pop_back();
    Rect result = rect;
    if (fit) {
        // The given height is a minimum: with 100 given, content of 150 and 30 of vertical
        // padding, the window becomes 180 high.
        result.height = std::max(rect.height, contentHeight + style.padding.Vertical());
    }
    // The frame and title go beneath the content.
    DrawList under;
    {
        DrawCommand c;
        c.kind = DrawCommand::Kind::FilledRect;
        c.rect = Scaled(result);
        c.clip = Scaled(CurrentClip());
        c.color = style.normal.background;
        if (style.normal.hasBackground) {
            under.push_back(c);
        }
    }
    const std::size_t before = s.draws.size();
    DrawText({result.x, result.y, result.width, style.padding.top}, title, style, style.normal);
    if (s.draws.size() > before) {
        // DrawText appends at the end, so its command is taken off again and put with the frame.
        // The size check covers an empty title, which adds nothing.
        under.push_back(s.draws.back());
        s.draws.pop_back();
    }
    s.draws.insert(s.draws.begin() + static_cast<std::ptrdiff_t>(done.drawIndex), under.begin(), under.end());
    // Applied after drawing, so the frame and content of this pass stay together at the old
    // position.
    result.x += done.drag.x;
    result.y += done.drag.y;
    s.records[done.recordIndex].rect = result;
    return result;
}

}  // namespace

// Must come before any control of the pass. Clears what the last pass built, then converts the
// input into GUI units.
void Gui::BeginPass() {
    State& s = S();
    s.inPass = true;
    s.nextId = 0;
    s.activeSeen = false;
    s.focusSeen = false;
    // Restarting the count gives the same groups the same keys as in the pass before.
    s.groupSequence = 0;
    s.draws.clear();
    s.records.clear();
    s.groups.clear();
    s.windows.clear();
    s.clips.clear();
    s.origins.clear();
    s.tooltip = std::move(s.pendingTooltip);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    s.pendingTooltip.clear();

    Pointer p;
    Vec2 screen = Input::MousePosition();
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.up = Input::GetMouseButtonUp(0);
    // The first touch stands in for the mouse only while the mouse button is idle. A cancelled
    // touch counts as a release, so a press cannot stay stuck.
    if (!p.down && !p.held && !p.up && Input::TouchCount() > 0) {
        const Touch& t = *Input::GetTouch(0);
        screen = t.position;
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.held = !p.up;
    }
    const float k = s.scale > 0 ? s.scale : 1;
    // Input counts y from the bottom, the GUI from the top. With a screen height of 1080 and scale
    // 2, the point (200, 880) becomes (100, 100).
    p.position = {screen.x / k, (static_cast<float>(Screen::Height()) - screen.y) / k};
    // No movement is reported on the first pass, where there is no earlier position to compare
    // with.
    p.delta = s.hadPointer ? p.position - s.lastPosition : Vec2{};
    p.wheel = Input::MouseScrollDelta().y;
    s.lastPosition = p.position;
    s.hadPointer = true;
    s.pointer = p;
}

// Publishes the pass and settles what carries over. It has to follow the controls, which report
// through activeSeen and focusSeen that they still exist.
void Gui::EndPass() {
    State& s = S();
    // The release is handled here, not in Interact, so that controls still see their id in the
    // pass where the click completes.
    if (!s.activeSeen || s.pointer.up || !(s.pointer.held || s.pointer.down)) {
        s.activeId = 0;
    }
    if (!s.focusSeen) {
        s.focusId = 0;
    }
    s.lastDraws = std::move(s.draws);
    s.lastRecords = std::move(s.records);
    s.draws.clear();
    s.records.clear();
    s.inPass = false;
}

bool Gui::InPass() {
    return S().inPass;
}

const Skin& Gui::CurrentSkin() {
    return S().skin;
}

void Gui::SetSkin(const Skin& skin) {
    S().skin = skin;
}

float Gui::Scale() {
    return S().scale;
}

// Ignores zero, negative, infinite and NaN values, which would break the divisions by scale.
// Commands already added keep the old scale.
void Gui::SetScale(float scale) {
    if (scale > 0 && std::isfinite(scale)) {
        State& s = S();
        // The pointer follows the new scale within the pass.
        s.pointer.position = s.pointer.position * (s.scale / scale);
        s.pointer.delta = s.pointer.delta * (s.scale / scale);
        s.lastPosition = s.pointer.position;
        s.scale = scale;
    }
}

// A string held in the GUI state; these two functions don't touch the system clipboard.
std::string Gui::Clipboard() {
    return S().clipboard;
}

void Gui::SetClipboard(std::string text) {
    S().clipboard = std::move(text);
}

// The text of the control hovered in the previous pass, or empty if there was none. The reference
// shows the new text after the next BeginPass.
const std::string& Gui::Tooltip() {
    return S().tooltip;
}

// The last placed item or closed group, relative to the current window or area.
Rect Gui::LastRect() {
    return S().lastRect;
}

Vec2 Gui::CalcSize(std::string_view text, const Style& style) {
    return TextMeasure::CalcSize(text, style);
}

// Grows in height to fit its content. The caller should keep the returned rectangle and pass it in
// again, or growth and dragging are lost.
Rect Gui::Window(int id, Rect rect, std::string_view title, const WindowContent& content) {
    return WindowWithContent(id, rect, title, content, true);
}

// Keeps the given size whatever the content needs, but can still be moved by DragWindow.
Rect Gui::FixedWindow(int id, Rect rect, std::string_view title, const WindowContent& content) {
    return WindowWithContent(id, rect, title, content, false);
}

// `dragArea` is relative to the window's corner. Call it after the window's other controls: the
// first control under the pointer takes the press, so an earlier call would take presses meant for
// them.
void Gui::DragWindow(Rect dragArea) {
    State& s = S();
    if (s.windows.empty()) {
        return;
    }
    WindowFrame& w = s.windows.back();
    // Only the width is limited to the window's, so a caller can pass a huge width to mean the
    // full title bar.
    const Rect abs{w.rect.x + dragArea.x, w.rect.y + dragArea.y, std::min(dragArea.width, w.rect.width),
                   dragArea.height};
    const int id = NextId();
    Interact(id, abs);
    // The pass of the press is left out, because its delta is the movement that brought the
    // pointer here, which for a new touch can be a long jump.
    if (s.activeId == id && s.pointer.held && !s.pointer.down) {
        w.drag += s.pointer.delta;
    }
}

// Starts a layout at an absolute rectangle, independent of any open group. Pushes one origin, one
// clip and one group, which EndArea removes together.
void Gui::BeginArea(Rect screenRect) {
    State& s = S();
    s.origins.push_back({screenRect.x, screenRect.y});
    s.clips.push_back(Intersect(CurrentClip(), screenRect));
    Group g;
    g.rect = screenRect;
    g.bounded = true;
    g.cursor = {screenRect.x, screenRect.y};
    g.key = ++s.groupSequence;
    s.groups.push_back(g);
}

// Removes the innermost group without placing it in a parent, so an area takes no room in the
// surrounding layout. Groups opened inside must be closed first.
void Gui::EndArea() {
    State& s = S();
    if (s.groups.empty() || s.origins.empty()) {
        return;
    }
    s.groups.pop_back();
    s.origins.pop_back();
    s.clips.pop_back();
}

void Gui::BeginHorizontal(Options options) {
    OpenGroup(true, nullptr, options);
}

void Gui::BeginHorizontal(std::string_view styleName, Options options) {
    const Style& style = S().skin.Find(styleName);
    OpenGroup(true, &style, options);
    // The index of the record added on the next line; CloseGroup fills in its rectangle.
    S().groups.back().recordIndex = S().records.size();
    Record(ControlRecord::Kind::Box, styleName, {});
}

void Gui::BeginHorizontal(const Style& style, Options options) {
    OpenGroup(true, &style, options);
    S().groups.back().recordIndex = S().records.size();
    Record(ControlRecord::Kind::Box, style.name, {});
}

// Closes the innermost group whatever its direction, so begin and end calls must be properly
// nested.
void Gui::EndHorizontal() {
    if (!S().groups.empty()) {
        CloseGroup();
    }
}

void Gui::BeginVertical(Options options) {
    OpenGroup(false, nullptr, options);
}

void Gui::BeginVertical(std::string_view styleName, Options options) {
    const Style& style = S().skin.Find(styleName);
    OpenGroup(false, &style, options);
    S().groups.back().recordIndex = S().records.size();
    Record(ControlRecord::Kind::Box, styleName, {});
}

void Gui::BeginVertical(const Style& style, Options options) {
    OpenGroup(false, &style, options);
    S().groups.back().recordIndex = S().records.size();
    Record(ControlRecord::Kind::Box, style.name, {});
}

void Gui::EndVertical() {
    if (!S().groups.empty()) {
        CloseGroup();
    }
}

// Returns the position after limiting, wheel and drag; the caller stores it and passes it in next
// time. The view is placed in its parent here, so EndScrollView does not advance the parent again.
Vec2 Gui::BeginScrollView(Vec2 scrollPosition, Options options) {
    State& s = S();
    Sizing sizing = SizingOf(options);
    // The view fills the rest of a bounded parent, else its content's height of last pass.
    std::uint64_t key = (static_cast<std::uint64_t>(s.windows.empty() ? -1 : s.windows.back().id) << 32) ^
                        (++s.groupSequence | (1ull << 31));
    RowCache last;
    bool measured = false;
    if (auto it = s.rows.find(key); it != s.rows.end()) {
        last = it->second;
        measured = true;
    }
    float viewHeight = last.contentHeight;
    if (sizing.height >= 0) {
        viewHeight = sizing.height;
    } else if (!s.groups.empty() && s.groups.back().bounded && !s.groups.back().horizontal) {
        const Group& parent = s.groups.back();
        viewHeight =
            parent.rect.YMax() - parent.padding.bottom - parent.cursor.y - (parent.items > 0 ? kSpacing : 0);
    }
    viewHeight = std::max(0.0f, viewHeight);
    const Rect view = Place(
        0, [&](float) { return viewHeight; }, sizing);
    const float barWidth = s.skin.verticalScrollbar.fixedWidth;
    // Decided from last pass's height, because the content's width has to be known before it is
    // laid out.
    const bool needsBar = last.contentHeight > view.height;
    // Unmeasured content (the view's first pass) keeps the caller's position.
    const float maxY =
        measured ? std::max(0.0f, last.contentHeight - view.height) : std::max(0.0f, scrollPosition.y);
    Vec2 position{0, std::clamp(scrollPosition.y, 0.0f, maxY)};

    const int id = NextId();
    const bool inView = Hovered(view);
    if (inView && s.pointer.wheel != 0) {
        // A positive wheel value scrolls towards the top: from 100, one unit up gives 60 and one
        // unit down gives 140, within 0 and maxY.
        position.y = std::clamp(position.y - s.pointer.wheel * kScrollWheelStep, 0.0f, maxY);
    }
    if (s.activeId == id) {
        s.activeSeen = true;
        if (s.pointer.held) {
            // Subtracting makes the content follow the pointer: moving down by 10 lowers the
            // position by 10.
            position.y = std::clamp(position.y - s.pointer.delta.y, 0.0f, maxY);
        }
    }
    Record(ControlRecord::Kind::ScrollView, {},
           {view.x - Origin().x, view.y - Origin().y, view.width, view.height})
        .value = position.y;

    s.clips.push_back(Intersect(CurrentClip(), view));
    Group g;
    // The content starts above the view by the scrolled amount and has no bottom, so its items
    // cannot expand in height. Room for the bar is taken from the width.
    g.rect = {view.x, view.y - position.y, view.width - (needsBar ? barWidth : 0), kUnbounded};
    g.cursor = {g.rect.x, g.rect.y};
    g.key = key;
    g.scroll = true;
    g.view = view;
    g.scrollPosition = position;
    g.scrollId = id;
    g.last = last;
    s.groups.push_back(g);
    return position;
}

// Closes groups left open inside the view, stores the content height for the next pass and draws
// the bar over the content.
void Gui::EndScrollView() {
    State& s = S();
    while (!s.groups.empty() && !s.groups.back().scroll) {
        CloseGroup();
    }
    if (s.groups.empty()) {
        return;
    }
    Group g = s.groups.back();
    s.groups.pop_back();
    const float contentHeight = g.cursor.y - g.rect.y;
    RowCache cache;
    cache.contentHeight = contentHeight;
    s.rows[g.key] = cache;
    s.clips.pop_back();
    // A press in the view that no control inside took drags the content.
    if (s.pointer.down && Hovered(g.view) && s.activeId == 0) {
        s.activeId = g.scrollId;
        // Without this, EndPass would release the press at once, since BeginScrollView ran before
        // the id was taken.
        s.activeSeen = true;
    }
    if (contentHeight > g.view.height) {
        const Style& bar = s.skin.verticalScrollbar;
        const Rect track{g.view.XMax() - bar.fixedWidth, g.view.y, bar.fixedWidth, g.view.height};
        FillRect(track, bar.normal.background);
        const float visible = g.view.height / contentHeight;
        // With view 200, content 500 and position 150, the thumb is 200 * 0.4 = 80 high and starts
        // 150 / 500 * 200 = 60 down. At the largest position, 300, it starts at 120 and ends
        // exactly at the track's bottom.
        const Rect thumb{track.x, track.y + g.scrollPosition.y / contentHeight * track.height, track.width,
                         track.height * visible};
        FillRect(thumb, s.skin.verticalScrollbarThumb.normal.background);
    }
}

// Not counted as an item, so the usual gap still follows: Space(10) between two labels leaves 14
// units.
void Gui::Space(float pixels) {
    State& s = S();
    if (s.groups.empty()) {
        return;
    }
    Group& g = s.groups.back();
    if (g.horizontal) {
        g.cursor.x += pixels;
        g.now.fixedSum += pixels;
    } else {
        g.cursor.y += pixels;
    }
}

// Takes a flexible share of a row and draws nothing. In a row 300 wide with a fixed 50-unit button
// on either side, it settles at 300 - 100 - 8 = 192, which puts the second button against the
// right edge. Does nothing in a column.
void Gui::FlexibleSpace() {
    State& s = S();
    if (s.groups.empty() || !s.groups.back().horizontal) {
        return;
    }
    Group& g = s.groups.back();
    const float w = FlexShare(g);
    ++g.now.flexCount;
    ++g.now.itemCount;
    if (g.items > 0) {
        g.cursor.x += kSpacing;
    }
    g.cursor.x += w;
    ++g.items;
}

void Gui::Label(std::string_view text, Options options) {
    Label(text, S().skin.label, options);
}

// Measures again at the final width, so wrapped text gets the height it needs. Labels use no id,
// so adding or removing one does not disturb presses or focus.
void Gui::Label(std::string_view text, const Style& style, Options options) {
    const Vec2 natural = TextMeasure::CalcSize(text, style);
    const Rect r = Place(
        natural.x, [&](float w) { return TextMeasure::CalcSize(text, style, w).y; },
        SizingOf(options, &style));
    DrawStyled(r, text, style, false, false, false);
    Record(ControlRecord::Kind::Label, text, S().lastRect);
}

void Gui::Box(std::string_view text, Options options) {
    Box(text, S().skin.box, options);
}

void Gui::Box(std::string_view text, const Style& style, Options options) {
    const Vec2 natural = TextMeasure::CalcSize(text, style);
    const Rect r = Place(
        natural.x, [&](float) { return natural.y; }, SizingOf(options, &style));
    DrawStyled(r, text, style, false, false, false);
    Record(ControlRecord::Kind::Box, text, S().lastRect);
}

bool Gui::Button(std::string_view text, Options options) {
    return Button(text, S().skin.button, options);
}

// True only in the pass where the pointer is released over the button after a press on it.
bool Gui::Button(std::string_view text, const Style& style, Options options) {
    const Vec2 natural = TextMeasure::CalcSize(text, style);
    const Rect r = Place(
        natural.x, [&](float) { return natural.y; }, SizingOf(options, &style));
    const Press p = Interact(NextId(), r);
    DrawStyled(r, text, style, false, p.pressed, p.hovered);
    Record(ControlRecord::Kind::Button, text, S().lastRect);
    return p.clicked;
}

bool Gui::ImageButton(std::string_view image, std::string_view tooltip, Options options) {
    return ImageButton(image, tooltip, S().skin.button, options);
}

namespace {

// Draws inside the style's padding. The tint stays at the default white.
void DrawImage(Rect r, std::string_view image, const Style& style) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Image;
    c.rect = Scaled({r.x + style.padding.left, r.y + style.padding.top, r.width - style.padding.Horizontal(),
                     r.height - style.padding.Vertical()});
    c.clip = Scaled(CurrentClip());
    c.image = std::string(image);
    S().draws.push_back(std::move(c));
}

}  // namespace

void Gui::Image(std::string_view image, const Style& style, Options options) {
    // The natural size is a 32 by 32 picture plus the padding that DrawImage takes off again.
    const Rect r = Place(
        32 + style.padding.Horizontal(), [&](float) { return 32 + style.padding.Vertical(); },
        SizingOf(options, &style));
    DrawStyled(r, {}, style, false, false, false);
    DrawImage(r, image, style);
    Record(ControlRecord::Kind::Image, image, S().lastRect);
}

bool Gui::ImageButton(std::string_view image, std::string_view tooltip, const Style& style, Options options) {
    State& s = S();
    const Rect r = Place(
        32 + style.padding.Horizontal(), [&](float) { return 32 + style.padding.Vertical(); },
        SizingOf(options, &style));
    const Press p = Interact(NextId(), r);
    DrawStyled(r, {}, style, false, p.pressed, p.hovered);
    DrawImage(r, image, style);
    if (p.hovered) {
        // If several hovered controls set it in one pass, the last one wins.
        s.pendingTooltip = std::string(tooltip);
    }
    ControlRecord& record = Record(ControlRecord::Kind::Image, image, s.lastRect);
    // Keeps the tooltip next to the image name, so readers of the records can tell picture buttons
    // apart.
    record.items = {std::string(tooltip)};
    return p.clicked;
}

// True in every pass while held with the pointer over it. It counts passes, not time, so the
// caller has to pace what it triggers.
bool Gui::RepeatButton(std::string_view text, Options options) {
    const Style& style = S().skin.button;
    const Vec2 natural = TextMeasure::CalcSize(text, style);
    const Rect r = Place(
        natural.x, [&](float) { return natural.y; }, SizingOf(options, &style));
    const Press p = Interact(NextId(), r);
    DrawStyled(r, text, style, false, p.pressed, p.hovered);
    Record(ControlRecord::Kind::RepeatButton, text, S().lastRect);
    return p.pressed && p.hovered;
}

bool Gui::Toggle(bool value, std::string_view text, Options options) {
    const Style& style = S().skin.toggle;
    const Vec2 natural = TextMeasure::CalcSize(text, style);
    const Rect r = Place(
        natural.x, [&](float) { return natural.y; }, SizingOf(options, &style));
    const Press p = Interact(NextId(), r);
    const bool result = p.clicked ? !value : value;
    // Drawn with the old value while the new one is returned and recorded, so the picture changes
    // in the next pass, provided the caller stores the result.
    DrawStyled(r, text, style, value, p.pressed, p.hovered);
    Record(ControlRecord::Kind::Toggle, text, S().lastRect).selected = result ? 1 : 0;
    return result;
}

namespace {

// Lays the cells out as one item of the current group and splits its rectangle evenly. Each cell
// uses an id, so changing the number of texts shifts the ids of later controls. A `selected`
// outside the range highlights nothing.
int Grid(int selected, const std::vector<std::string>& texts, int xCount, const Style& style, Options options,
         ControlRecord::Kind kind) {
    State& s = S();
    const int count = static_cast<int>(texts.size());
    const int columns = std::max(1, std::min(xCount, std::max(1, count)));
    // Rounds up: 5 texts in 3 columns give (5 + 2) / 3 = 2 rows. With no texts there is still one
    // column and one row, so the divisions below hold.
    const int rows = std::max(1, (count + columns - 1) / columns);
    float cellHeight = style.fixedHeight;
    if (cellHeight <= 0) {
        for (const std::string& t : texts) {
            cellHeight = std::max(cellHeight, TextMeasure::CalcSize(t, style).y);
        }
    }
    float natural = 0;
    for (const std::string& t : texts) {
        natural = std::max(natural, TextMeasure::CalcSize(t, style).x);
    }
    Sizing sizing = SizingOf(options, &style);
    // SizingOf took the style's fixed height for the whole grid, but it is meant per cell.
    // Unsetting it lets Place use cellHeight times rows. A Height option holds only when the style
    // fixes none, and is then shared among the rows.
    if (sizing.height < 0 || style.fixedHeight > 0) {
        sizing.height = -1;
    }
    const Rect r = Place(
        natural * static_cast<float>(columns), [&](float) { return cellHeight * static_cast<float>(rows); },
        sizing);
    const float rowHeight = r.height / static_cast<float>(rows);
    const float cellWidth = r.width / static_cast<float>(columns);
    int result = selected;
    // Built by hand because Place returns absolute rectangles, to which Record would add the
    // origin a second time.
    ControlRecord record;
    record.kind = kind;
    record.rect = r;
    record.scale = s.scale;
    record.items = texts;
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row: with 3 columns, index 4 lands in column 1 of row 1.
        const Rect cell{r.x + cellWidth * static_cast<float>(i % columns),
                        r.y + rowHeight * static_cast<float>(i / columns), cellWidth, rowHeight};
        const Press p = Interact(NextId(), cell);
        if (p.clicked) {
            result = i;
        }
        DrawStyled(cell, texts[static_cast<std::size_t>(i)], style, i == selected, p.pressed, p.hovered);
        record.itemRects.push_back(cell);
    }
    record.selected = result;
    s.records.push_back(std::move(record));
    return result;
}

}  // namespace

// A grid with as many columns as texts, hence a single row.
int Gui::Toolbar(int selected, const std::vector<std::string>& texts, Options options) {
    return Grid(selected, texts, static_cast<int>(texts.size()), S().skin.button, options,
                ControlRecord::Kind::Toolbar);
}

int Gui::SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, const Style& style,
                       Options options) {
    return Grid(selected, texts, xCount, style, options, ControlRecord::Kind::SelectionGrid);
}

// `left` may be greater than `right`, which gives a slider running the other way. A value outside
// the range is returned unchanged until the user drags; only the drawn thumb is limited.
float Gui::HorizontalSlider(float value, float left, float right, Options options) {
    State& s = S();
    const Style& track = s.skin.horizontalSlider;
    const Style& thumb = s.skin.horizontalSliderThumb;
    Sizing sizing = SizingOf(options, &track);
    for (const LayoutOption& o : options) {
        if (o.kind == LayoutOption::Kind::Height) {
            sizing.height = o.value;
        }
    }
    const Rect r = Place(
        100, [&](float) { return track.fixedHeight; }, sizing);
    const int id = NextId();
    const Press p = Interact(id, r);
    float result = value;
    const float thumbWidth = std::min(thumb.fixedWidth, r.width);
    // The distance the thumb's left edge can move, at least 1 so that the division below never
    // meets zero.
    const float travel = std::max(1.0f, r.width - thumbWidth);
    if (s.activeId == id && (s.pointer.held || s.pointer.down)) {
        // Centres the thumb on the pointer. With r.x 0, width 110 and thumb 10, travel is 100, and
        // a pointer at 55 gives (55 - 0 - 5) / 100 = 0.5.
        const float t = std::clamp((s.pointer.position.x - r.x - thumbWidth * 0.5f) / travel, 0.0f, 1.0f);
        result = left + (right - left) * t;
    }
    const float lo = std::min(left, right);
    const float hi = std::max(left, right);
    const float shown = std::clamp(result, lo, hi);
    // Equal ends would divide by zero, so the thumb then rests at the left.
    const float t = right != left ? (shown - left) / (right - left) : 0;
    if (track.normal.hasBackground) {
        FillRect(r, track.normal.background);
    }
    const StyleState& thumbState = thumb.StateFor(false, p.pressed, p.hovered);
    FillRect({r.x + travel * t, r.y, thumbWidth, r.height}, thumbState.background);
    ControlRecord& record = Record(ControlRecord::Kind::Slider, {}, s.lastRect);
    record.value = result;
    return result;
}

// Returns the edited text, which the caller passes in again next time. There is no caret: typing
// and Backspace act at the end of the string.
std::string Gui::TextField(std::string_view text, Options options) {
    State& s = S();
    const Style& style = s.skin.textField;
    const Vec2 natural = TextMeasure::CalcSize(text, style);
    const Rect r = Place(
        natural.x, [&](float) { return natural.y; }, SizingOf(options, &style));
    const int id = NextId();
    const Press p = Interact(id, r);
    // A press on the field takes the focus and a press elsewhere gives it up; the release plays no
    // part.
    if (s.pointer.down) {
        if (p.hovered) {
            s.focusId = id;
        } else if (s.focusId == id) {
            s.focusId = 0;
        }
    }
    std::string result(text);
    if (s.focusId == id) {
        s.focusSeen = true;
        for (const GuiKeyEvent& e : Input::GuiKeyEvents()) {
            if (!e.down) {
                continue;
            }
            if (e.key == KeyCode::Backspace) {
                PopLastCodePoint(result);
            } else if (e.key == KeyCode::Return) {
                s.focusId = 0;
            } else if (e.character >= 0x20 && e.character != 0x7F) {
                result += Utf8(e.character);
            }
        }
    }
    DrawStyled(r, result, style, s.focusId == id, p.pressed, p.hovered);
    Record(ControlRecord::Kind::TextField, result, s.lastRect);
    return result;
}

// The overloads with a Rect bypass the layout: the rectangle is relative to the window or area,
// and no group's cursor moves.
void Gui::Label(Rect rect, std::string_view text) {
    State& s = S();
    const Rect abs{rect.x + Origin().x, rect.y + Origin().y, rect.width, rect.height};
    DrawStyled(abs, text, s.skin.label, false, false, false);
    s.lastRect = rect;
    Record(ControlRecord::Kind::Label, text, rect);
}

bool Gui::Button(Rect rect, std::string_view text) {
    State& s = S();
    const Rect abs{rect.x + Origin().x, rect.y + Origin().y, rect.width, rect.height};
    // Hit testing and drawing need the absolute rectangle, whereas Record below takes the local
    // one and adds the origin itself.
    const Press p = Interact(NextId(), abs);
    DrawStyled(abs, text, s.skin.button, false, p.pressed, p.hovered);
    s.lastRect = rect;
    Record(ControlRecord::Kind::Button, text, rect);
    return p.clicked;
}

bool Gui::Toggle(Rect rect, bool value, std::string_view text, const Style& style) {
    State& s = S();
    const Rect abs{rect.x + Origin().x, rect.y + Origin().y, rect.width, rect.height};
    const Press p = Interact(NextId(), abs);
    const bool result = p.clicked ? !value : value;
    DrawStyled(abs, text, style, value, p.pressed, p.hovered);
    s.lastRect = rect;
    Record(ControlRecord::Kind::Toggle, text, rect).selected = result ? 1 : 0;
    return result;
}

// The last finished pass, even when called during a new one; EndPass replaces the content.
const DrawList& Gui::Draws() {
    return S().lastDraws;
}

const std::vector<ControlRecord>& Gui::Controls() {
    return S().lastRecords;
}

// Also drops the skin, scale, clipboard and row measurements, so rows need one pass to settle
// again.
void Gui::Reset() {
    S() = State{};
}

TOWER_REGISTER_RESET(
    Gui, [] { Gui::Reset(); }, ResetRegistry::kEnginePhase);

namespace {
// The comma operator runs both registrations during static initialization and leaves just `true`,
// which nothing reads. GUI code has to run between the two systems: begin discards earlier
// commands and end publishes the new ones.
[[maybe_unused]] const bool kGuiPass = (Loop::AddSystem(
                                            FrameStep::Gui, "gui pass begin", [] { Gui::BeginPass(); }, -1),
                                        Loop::AddSystem(
                                            FrameStep::Gui, "gui pass end", [] { Gui::EndPass(); }, 1),
                                        true);
}  // namespace

}  // namespace engine::gui
