#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine::gui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
};

// What a control looks like in one of its states.
struct StyleState {
    bool hasBackground = false;
    Color background = Color::Clear();
    Color textColor = Color::White();
};

// A copyable description of how one kind of control is drawn and sized.
struct Style {
    std::string name;
    StyleState normal;
    StyleState hover;
    StyleState active;
    // The "on" states: a toggle that is on, the selected entry of a toolbar or grid.
    StyleState onNormal;
    StyleState onHover;
    StyleState onActive;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    RectOffset padding;
    // 0 means "not fixed": the size follows the content.
    float fixedWidth = 0;
    float fixedHeight = 0;
    bool wordWrap = false;
    bool richText = true;
    bool stretchWidth = true;

    // The state for a control that is on or off, pressed, or under the pointer.
    const StyleState& StateFor(bool on, bool pressed, bool hovered) const;
};

// The set of styles the GUI draws with; copy it, change it, apply it.
struct Skin {
    Style box;
    Style button;
    Style toggle;
    Style label;
    Style textField;
    Style window;
    Style horizontalSlider;
    Style horizontalSliderThumb;
    Style verticalScrollbar;
    Style verticalScrollbarThumb;
    Style scrollView;
    std::vector<Style> customStyles;

    // A built-in style by its name ("box", "button", "toggle", "label", "textfield", "window", ...)
    // or a custom style; the label style when there is none of that name.
    const Style& Find(std::string_view styleName) const;

    // The look when a scene supplies no skin.
    static Skin Default();
};

}  // namespace engine::gui
