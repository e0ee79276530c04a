/*
 * Drives the immediate-mode GUI through a component's OnGUI and checks it in two places: the
 * recorder's transcript of controls and the list of draw commands. A test sets a draw function,
 * steps the harness so that the controls are laid out, then plays input and reads the values that
 * the function wrote back. Controls keep their values in the caller's variables, so the functions
 * assign each result again in every pass. The rich text and text measuring tests call their
 * functions directly and need no frame.
 */
#include "engine/gui/Gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/gui/GuiRecorder.h"
#include "engine/gui/RichText.h"
#include "engine/gui/TextMeasure.h"
#include "tests/support/Harness.h"

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::gui::ControlRecord;
using engine::gui::Gui;
using engine::gui::GuiRecorder;
using engine::gui::RichText;
using engine::gui::TextRun;
using Kind = engine::gui::ControlRecord::Kind;

namespace {

// Passes OnGUI on to a function that the test can set or leave empty.
class Drawer : public engine::Component {
public:
    std::function<void()> draw;

protected:
    void OnGUI() override {
        if (draw) {
            draw();
        }
    }
};

class GuiTest : public ::testing::Test {
protected:
    // The screen height of 600 matters to tests that turn a distance from the top into a mouse
    // position.
    void SetUp() override {
        engine::Screen::SetSize(800, 600);
        drawer = engine::SceneObject::Create("gui")->AddComponent<Drawer>();
    }
    // Declared before the recorder, whose function steps it, so the harness is also destroyed
    // after the recorder.
    testing_support::Harness h;
    GuiRecorder rec{[this] {
        h.Step();
    }};
    Drawer* drawer = nullptr;
};

TEST(RichTextTest, ParsesBoldAndColoursAndKeepsUnknownTags) {
    const auto runs = RichText::Parse(
        "a<b>b</b><color=#ff0000>c</color><color=#00ff0080>d</color><color=yellow>e"
        "</color><i>f",
        Color::White(), false);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0], (TextRun{"a", Color::White(), false}));
    EXPECT_EQ(runs[1], (TextRun{"b", Color::White(), true}));
    EXPECT_EQ(runs[2], (TextRun{"c", Color::Red(), false}));
    EXPECT_EQ(runs[3].text, "d");
    // The two last hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(runs[3].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(runs[4].text, "e");
    EXPECT_EQ(runs[4].color, (Color{1, 1, 0, 1}));
    // An unknown tag is plain text and joins the text after it in one run.
    EXPECT_EQ(runs[5].text, "<i>f");
    EXPECT_EQ(RichText::Plain("<color=#ffffffff><b>FPS: 1.00</b></color>"), "FPS: 1.00");
    // A colour that cannot be read leaves the opening tag as text, and its closing tag with it.
    EXPECT_EQ(RichText::Plain("<color=#zz>x</color>"), "<color=#zz>x</color>");
}

TEST(TextMeasureTest, WrapsBetweenWordsAndCountsWideCharacters) {
    // A narrow character takes half the font size: 2 * 5 = 10.
    EXPECT_FLOAT_EQ(engine::gui::TextMeasure::Width("ab", 10, false), 10);
    // A wide character takes the full font size. The text has 2 characters in 6 bytes, so 20 shows
    // that characters are counted, not bytes.
    EXPECT_FLOAT_EQ(engine::gui::TextMeasure::Width("游戏", 10, false), 20);
    // Two words with their space are 7 * 5 = 35 wide, more than 30, so each word gets its own
    // line. The space at a break stays at the end of the line before it.
    const auto lines = engine::gui::TextMeasure::Lines("aaa bbb ccc", 10, false, 30);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "aaa ");
    EXPECT_EQ(lines[2], "ccc");
}

TEST_F(GuiTest, RowSharesFreeWidthAfterFixedItemsFromTheSecondPass) {
    drawer->draw = [] {
        Gui::BeginArea({0, 0, 500, 300});
        Gui::BeginHorizontal();
        Gui::Label("free");
        Gui::Label("fixed", {engine::gui::Width(100)});
        Gui::EndHorizontal();
        Gui::EndArea();
    };
    // Two frames, since the sharing of free width works from the sizes gathered in the first pass.
    h.Step(2);
    const ControlRecord* free = rec.Find(Kind::Label, "free");
    const ControlRecord* fixed = rec.Find(Kind::Label, "fixed");
    ASSERT_NE(free, nullptr);
    ASSERT_NE(fixed, nullptr);
    // 500 less the fixed 100 and a gap of 4 leaves 396; the fixed label then starts at 396 + 4 =
    // 400.
    EXPECT_FLOAT_EQ(free->rect.width, 396);
    EXPECT_FLOAT_EQ(fixed->rect.x, 400);
}

TEST_F(GuiTest, ButtonClicksOnReleaseOverItAndRepeatButtonHoldsEveryPass) {
    int clicks = 0;
    int held = 0;
    bool toggle = false;
    drawer->draw = [&] {
        Gui::BeginArea({0, 0, 400, 400});
        // Adding up the results shows in how many passes the button reported a click; one press
        // and release must give exactly one.
        clicks += Gui::Button("Go") ? 1 : 0;
        held += Gui::RepeatButton("+") ? 1 : 0;
        toggle = Gui::Toggle(toggle, "On");
        Gui::EndArea();
    };
    h.Step();
    ASSERT_TRUE(rec.Click(Kind::Button, "Go"));
    EXPECT_EQ(clicks, 1);
    // Held for three frames, the repeat button reports true in each, while the ordinary button's
    // count stays as it was.
    rec.Hold(rec.Find(Kind::RepeatButton, "+")->rect.Center(), 3);
    EXPECT_EQ(held, 3);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(rec.Click(Kind::Toggle, "On"));
    EXPECT_TRUE(toggle);
    // Pressed on the button, released elsewhere: no click.
    rec.Drag(rec.Find(Kind::Button, "Go")->rect.Center(), {390, 390}, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, ScaleMapsInputAndDrawing) {
    int clicks = 0;
    drawer->draw = [&] {
        Gui::SetScale(2);
        clicks += Gui::Button(Rect{10, 10, 50, 20}, "x") ? 1 : 0;
        // Put back, because the scale stays set until it is changed again.
        Gui::SetScale(1);
    };
    h.Step();
    // The transcript is in GUI units; the draw list in pixels.
    EXPECT_EQ(rec.Find(Kind::Button, "x")->rect, (Rect{10, 10, 50, 20}));
    EXPECT_EQ(Gui::Draws().front().rect, (Rect{20, 20, 100, 40}));
    // The mouse is in pixels from the bottom left, so this is 30 from the top. Halved, (70, 30) is
    // (35, 15), inside the button. Unscaled, 70 would lie to the right of its edge at 60, so the
    // click proves the mapping.
    engine::Input::QueueMousePosition({70, 600 - 30});
    // Press and release are in separate frames, so that the button sees the one before the other.
    engine::Input::QueueMouseButton(0, true);
    h.Step();
    engine::Input::QueueMouseButton(0, false);
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, ToolbarGridSliderAndTextField) {
    int tab = 0;
    int grid = 0;
    float value = 0;
    std::string text = "ab";
    drawer->draw = [&] {
        Gui::BeginArea({0, 0, 300, 400});
        tab = Gui::Toolbar(tab, {"A", "B", "C"}, {engine::gui::Height(40)});
        // With 3 columns the fourth item, L3, falls into a second row, so the click on it also
        // tests the rows.
        grid = Gui::SelectionGrid(grid, {"L0", "L1", "L2", "L3"}, 3, Gui::CurrentSkin().Find("toggle"));
        value = Gui::HorizontalSlider(value, 0, 10);
        text = Gui::TextField(text);
        Gui::EndArea();
    };
    h.Step();
    ASSERT_TRUE(rec.ClickItem("C"));
    EXPECT_EQ(tab, 2);
    EXPECT_FLOAT_EQ(rec.FindWithItem("A")->rect.height, 40);
    ASSERT_TRUE(rec.ClickItem("L3"));
    EXPECT_EQ(grid, 3);
    // The slider is the third control drawn, after the toolbar and the grid. A control added
    // before it would shift this index.
    const Rect track = rec.Transcript()[2].rect;
    // One unit short of the right end still gives the full 10, as the value is held at the maximum
    // there.
    rec.ClickAt({track.XMax() - 1, track.Center().y});
    EXPECT_FLOAT_EQ(value, 10);
    // The click gives the field the focus, without which the typed text would not go to it.
    ASSERT_TRUE(rec.Click(Kind::TextField, "ab"));
    rec.Type("c游");
    h.Step();
    EXPECT_EQ(text, "abc游");
    // Backspace takes away the whole last character, which is 3 bytes in UTF-8, and not a single
    // byte.
    engine::Input::QueueGuiKeyEvent({true, engine::KeyCode::Backspace, 0});
    h.Step();
    EXPECT_EQ(text, "abc");
}

TEST_F(GuiTest, ScrollViewClampsThePositionAndWindowsDrag) {
    // Starts beyond the end of the content, so that the view has to pull it back.
    Vec2 scroll{0, 500};
    Rect window{10, 10, 200, 150};
    drawer->draw = [&] {
        window = Gui::FixedWindow(0, window, "W", [&](int) {
            // The strip for dragging is the top 20 units of the window, wide enough for any window
            // width.
            Gui::DragWindow({0, 0, 1e9f, 20});
            scroll = Gui::BeginScrollView(scroll);
            for (int i = 0; i < 20; ++i) {
                Gui::Label("row", {engine::gui::Height(20)});
            }
            Gui::EndScrollView();
        });
    };
    h.Step(2);
    const ControlRecord* view = rec.Find(Kind::ScrollView, "");
    ASSERT_NE(view, nullptr);
    // 20 rows of 20 with 4 between, in a view of what the window leaves.
    EXPECT_FLOAT_EQ(scroll.y, 476 - view->rect.height);
    // The press at (50, 15) is (40, 5) inside the window and so in the strip. The move of (30, 20)
    // takes the window from (10, 10) to (40, 30).
    rec.Drag({50, 15}, {80, 35}, 2);
    EXPECT_EQ(window.x, 40);
    EXPECT_EQ(window.y, 30);
    Gui::SetClipboard("copied");
    EXPECT_EQ(Gui::Clipboard(), "copied");
}

}  // namespace

namespace {

TEST_F(GuiTest, ImageButtonShowsItsTooltipWhileHovered) {
    drawer->draw = [] {
        Gui::BeginArea({0, 0, 400, 400});
        Gui::ImageButton("icons/gear", "Settings");
        // Drawn after the button, so that the tooltip of a hovered button is already known when
        // the label asks for it.
        Gui::Label(Gui::Tooltip());
        Gui::EndArea();
    };
    h.Step();
    EXPECT_EQ(rec.Find(Kind::Image, "icons/gear")->items, (std::vector<std::string>{"Settings"}));
    // Without the mouse over the button, the tooltip is in its record but not in the label.
    EXPECT_EQ(rec.Find(Kind::Label, "Settings"), nullptr);
    engine::Input::QueueMousePosition(
        GuiRecorder::ToScreen(rec.Find(Kind::Image, "icons/gear")->rect.Center(), 1));
    h.Step(2);
    EXPECT_NE(rec.Find(Kind::Label, "Settings"), nullptr);
    bool image = false;
    for (const auto& c : Gui::Draws()) {
        image = image || (c.kind == engine::gui::DrawCommand::Kind::Image && c.image == "icons/gear");
    }
    EXPECT_TRUE(image);
}

TEST_F(GuiTest, StylesAreCopyableValuesAndDriveTheDrawList) {
    engine::gui::Skin skin = Gui::CurrentSkin();
    skin.label.fontSize = 20;
    skin.label.fixedHeight = 33;
    skin.label.normal.textColor = Color::Red();
    skin.label.alignment = engine::gui::TextAnchor::MiddleRight;
    drawer->draw = [&] {
        // Saved and restored within the pass, so the changed skin applies to this one label; the
        // font size of 14 checked at the end shows it.
        const engine::gui::Skin saved = Gui::CurrentSkin();
        Gui::SetSkin(skin);
        Gui::BeginArea({0, 0, 400, 400});
        Gui::Label("<b>x</b>y");
        Gui::EndArea();
        Gui::SetSkin(saved);
    };
    h.Step();
    EXPECT_FLOAT_EQ(rec.Find(Kind::Label, "<b>x</b>y")->rect.height, 33);
    // The single label gives a single command, which carries both of its runs: a bold x and a
    // plain y.
    ASSERT_EQ(Gui::Draws().size(), 1u);
    const auto& text = Gui::Draws().front();
    EXPECT_FLOAT_EQ(text.fontSize, 20);
    EXPECT_EQ(text.alignment, engine::gui::TextAnchor::MiddleRight);
    ASSERT_EQ(text.runs.size(), 2u);
    EXPECT_TRUE(text.runs[0].bold);
    EXPECT_EQ(text.runs[1].color, Color::Red());
    EXPECT_EQ(Gui::CurrentSkin().label.fontSize, 14);
}

}  // namespace
