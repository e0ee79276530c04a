// Controls drawn with a caller's style: styled groups, boxes, images and image buttons, and the
// placed toggle.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiRecorder.h"
#include "tests/support/Harness.h"

namespace {

using engine::Color;
using engine::gui::Gui;
using Kind = engine::gui::ControlRecord::Kind;

// Runs whatever function the test has set as its OnGUI, so a test can write its controls inline.
class StyledDrawer : public engine::Component {
public:
    std::function<void()> draw;

protected:
    void OnGUI() override {
        // The component exists before the test sets draw, and calling an empty std::function would
        // throw.
        if (draw) {
            draw();
        }
    }
};

// Looks for a filled rectangle of exactly this colour in the draw list. It tells styles apart only
// while each has a colour of its own.
bool Filled(const Color& color) {
    for (const auto& c : Gui::Draws()) {
        if (c.kind == engine::gui::DrawCommand::Kind::FilledRect && c.color == color) {
            return true;
        }
    }
    return false;
}

TEST(GuiStyledControlsTest, StylesFillTheirControlsAndThePlacedToggleFlips) {
    testing_support::Harness h;
    engine::Screen::SetSize(800, 600);
    auto* drawer = engine::SceneObject::Create("gui")->AddComponent<StyledDrawer>();
    // The recorder gets a way to run frames, which its clicks need: the test itself does not step
    // between a click and its result.
    engine::gui::GuiRecorder rec{[&] {
        h.Step();
    }};
    engine::gui::Style row;
    // The name under which the styled group is found in the transcript, where it appears as a Box.
    row.name = "row";
    row.normal.hasBackground = true;
    row.normal.background = Color{0.1f, 0.2f, 0.3f, 1};
    row.fixedHeight = 20;
    engine::gui::Style icon;
    icon.normal.hasBackground = true;
    icon.normal.background = Color{0.4f, 0.5f, 0.6f, 1};
    // Copies the icon style, hasBackground included, then changes the colour so that Filled can
    // tell the two apart.
    engine::gui::Style box = icon;
    box.normal.background = Color{0.7f, 0.8f, 0.9f, 1};
    bool on = false;
    int pressed = 0;
    drawer->draw = [&] {
        Gui::BeginArea({0, 0, 400, 400});
        Gui::BeginHorizontal(row);
        Gui::Image("icons/log", icon, {engine::gui::Width(20), engine::gui::Height(20)});
        if (Gui::ImageButton("icons/copy", "Copy", icon, {engine::gui::Width(30), engine::gui::Height(20)})) {
            ++pressed;
        }
        Gui::EndHorizontal();
        Gui::BeginVertical(row);
        Gui::Box("boxed", box);
        Gui::EndVertical();
        // Toggle returns the new state and stores nothing for the caller, so the result must be
        // assigned back to on.
        on = Gui::Toggle({300, 300, 50, 25}, on, "GM", Gui::CurrentSkin().toggle);
        Gui::EndArea();
    };
    h.Step();
    const auto* rowBox = rec.Find(Kind::Box, "row");
    ASSERT_NE(rowBox, nullptr) << rec.Dump();
    EXPECT_FLOAT_EQ(rowBox->rect.height, 20);
    const auto* image = rec.Find(Kind::Image, "icons/log");
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->rect.width, 20);
    // The tooltip of an image button is recorded in the items of its entry.
    EXPECT_TRUE(rec.Find(Kind::Image, "icons/copy")->items == std::vector<std::string>{"Copy"});
    EXPECT_TRUE(Filled(row.normal.background));
    EXPECT_TRUE(Filled(icon.normal.background));
    EXPECT_TRUE(Filled(box.normal.background));
    EXPECT_NE(rec.Find(Kind::Box, "boxed"), nullptr);

    // The icon takes no press; the image button and the placed toggle do.
    ASSERT_TRUE(rec.Click(Kind::Image, "icons/log"));
    // The click found the image, but a plain image is no button, so the counter stays.
    EXPECT_EQ(pressed, 0);
    ASSERT_TRUE(rec.Click(Kind::Image, "icons/copy"));
    EXPECT_EQ(pressed, 1);
    ASSERT_TRUE(rec.Click(Kind::Toggle, "GM"));
    EXPECT_TRUE(on);
    EXPECT_EQ(rec.Find(Kind::Toggle, "GM")->rect.x, 300);
}

}  // namespace
