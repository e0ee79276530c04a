/*
 * Picks the look of a control from its state, finds styles by name and builds the default skin.
 * Default assembles its styles from Framed and Filled and then overrides single fields. The names
 * it assigns are what Find compares against, so a style left unnamed cannot be found by its member
 * name.
 */
#include "engine/gui/GuiStyle.h"

namespace engine::gui {

// Pressed wins over hovered, and `on` selects the set first: on, pressed and hovered together give
// onActive. The reference points into this style and lives no longer than it does.
const StyleState& Style::StateFor(bool on, bool pressed, bool hovered) const {
    if (on) {
        return pressed ? onActive : hovered ? onHover : onNormal;
    }
    return pressed ? active : hovered ? hover : normal;
}

// Built-in styles are searched first, so a custom style sharing a built-in's name is not reached.
// Names must match exactly, including case. The result refers into this skin, so changing
// customStyles can invalidate it.
const Style& Skin::Find(std::string_view styleName) const {
    const Style* builtIn[] = {&box,
                              &button,
                              &toggle,
                              &label,
                              &textField,
                              &window,
                              &horizontalSlider,
                              &horizontalSliderThumb,
                              &verticalScrollbar,
                              &verticalScrollbarThumb,
                              &scrollView};
    for (const Style* style : builtIn) {
        if (style->name == styleName) {
            return *style;
        }
    }
    for (const Style& style : customStyles) {
        if (style.name == styleName) {
            return style;
        }
    }
    return label;
}

namespace {

// Sets hasBackground, which a default StyleState leaves false.
StyleState Filled(Color background, Color text = Color::White()) {
    return StyleState{true, background, text};
}

Style Framed(std::string name, Color normal, Color hover, Color active, Color on) {
    Style s;
    s.name = std::move(name);
    s.normal = Filled(normal);
    s.hover = Filled(hover);
    s.active = Filled(active);
    s.onNormal = Filled(on);
    // Hovering leaves a control that is on unchanged, while pressing shows the same colours
    // whether it is on or off.
    s.onHover = Filled(on);
    s.onActive = Filled(active);
    s.alignment = TextAnchor::MiddleCenter;
    // The order is left, right, top, bottom, so this adds 12 across and 6 down.
    s.padding = {6, 6, 3, 3};
    return s;
}

}  // namespace

Skin Skin::Default() {
    const Color dark{0.16f, 0.16f, 0.16f, 0.92f};
    const Color mid{0.32f, 0.32f, 0.32f, 1};
    const Color light{0.42f, 0.42f, 0.42f, 1};
    const Color pressed{0.22f, 0.40f, 0.62f, 1};
    const Color on{0.27f, 0.47f, 0.70f, 1};

    Skin skin;
    skin.box.name = "box";
    // Only the normal state is filled; the box's other states keep the default, without a
    // background.
    skin.box.normal = Filled({0.25f, 0.25f, 0.25f, 0.85f});
    skin.box.padding = {4, 4, 4, 4};
    skin.button = Framed("button", mid, light, pressed, on);
    skin.toggle = Framed("toggle", mid, light, pressed, on);
    skin.toggle.alignment = TextAnchor::MiddleLeft;
    skin.label.name = "label";
    skin.label.padding = {2, 2, 2, 2};
    skin.label.wordWrap = true;
    skin.textField = Framed("textfield", {0.1f, 0.1f, 0.1f, 1}, {0.14f, 0.14f, 0.14f, 1},
                            {0.1f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1});
    // Has to follow Framed, which returns a whole new style with centred text.
    skin.textField.alignment = TextAnchor::MiddleLeft;
    skin.window.name = "window";
    skin.window.normal = Filled(dark);
    skin.window.onNormal = Filled(dark);
    skin.window.alignment = TextAnchor::UpperCenter;
    // The larger top padding of 22 makes the vertical total 28, against 12 across.
    skin.window.padding = {6, 6, 22, 6};
    skin.horizontalSlider.name = "horizontalslider";
    skin.horizontalSlider.normal = Filled({0.1f, 0.1f, 0.1f, 1});
    // Only the height is fixed; fixedWidth stays 0, so the width is not fixed by the style.
    skin.horizontalSlider.fixedHeight = 12;
    skin.horizontalSliderThumb =
        Framed("horizontalsliderthumb", light, {0.55f, 0.55f, 0.55f, 1}, pressed, on);
    skin.horizontalSliderThumb.fixedWidth = 12;
    skin.verticalScrollbar.name = "verticalscrollbar";
    skin.verticalScrollbar.normal = Filled({0.1f, 0.1f, 0.1f, 0.8f});
    skin.verticalScrollbar.fixedWidth = 14;
    skin.verticalScrollbarThumb = Framed("verticalscrollbarthumb", light, light, pressed, on);
    skin.scrollView.name = "scrollview";
    return skin;
}

}  // namespace engine::gui
