/*
 * Drives the UI controls the way a player would, with touches, drags, wheel and key events sent
 * through the harness, and checks values, events and visuals. The fixture sets up a canvas on a
 * 400 x 400 screen, and the tests hang controls on it at known rectangles so that a press position
 * can be turned into an expected value by hand. The scroll tests extend that fixture with a view
 * and tall content, and the last test builds its controls from a JSON template instead of code.
 * Input takes effect as frames are stepped, so checks follow a step or a harness call that plays
 * out the gesture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"

using engine::SceneObject;
using engine::Vec2;
using ui_test::MakeCanvas;
using ui_test::MakeImage;
using ui_test::MakeRect;
using ui_test::Near;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    // Rectangles and touch positions in these tests share one scale: a control at (0, 0, 100, 50)
    // is hit at its middle by a touch at (50, 25).
    void SetUp() override {
        engine::Screen::SetSize(400, 400);
        canvas = MakeCanvas("canvas");
    }

    template <class T>
    T* Control(const std::string& name, engine::Component* parent, engine::Rect rect) {
        // The image comes first on the same object, which gives the control a graphic to be hit by
        // presses and to be tinted.
        return MakeImage(name, parent, rect)->GetObject()->AddComponent<T>();
    }

    // Presses a point, whereas Click on the harness takes an object's path. That allows presses on
    // a chosen part of a control or beside all of them. The step between begin and end puts the
    // press and the release in separate frames.
    void Tap(Vec2 at) {
        h.TouchBegin(0, at);
        h.Step();
        h.TouchEnd(0, at);
        h.Step();
    }

    testing_support::Harness h;
    engine::Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ButtonClicksWhenInteractableAndTintsByState) {
    auto* button = Control<engine::Button>("ok", canvas, {0, 0, 100, 50});
    std::vector<int> calls;
    button->OnClick().AddListener([&calls] { calls.push_back(1); });
    button->OnClick().AddListener([&calls] { calls.push_back(2); });
    ASSERT_TRUE(h.Click("canvas/ok"));
    // Listeners run in the order in which they were added.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    auto* image = button->GetComponent<engine::Image>();
    h.TouchBegin(0, {50, 25});
    h.Step();
    EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->Tint(), button->Colors().pressedColor);
    h.TouchEnd(0, {50, 25});
    h.Step();
    // Letting go does not return the button to its normal state: the press has also selected it.
    EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::Selected);

    // Drops what the clicks so far recorded, so the check for an empty list covers just the
    // disabled presses.
    calls.clear();
    button->SetInteractable(false);
    // The tint follows at once, with no step in between.
    EXPECT_EQ(image->Tint(), button->Colors().disabledColor);
    h.Click("canvas/ok");
    button->SetInteractable(true);
    // The button's own flag is on again here. It is the group on the canvas above it that now
    // blocks the click and makes the state Disabled.
    canvas->GetObject()->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
    h.Click("canvas/ok");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::Disabled);
}

TEST_F(ControlsTest, AButtonDestroyedByItsOwnClickListenerIsLeftAlone) {
    auto* button = Control<engine::Button>("ok", canvas, {0, 0, 100, 50});
    int later = 0;
    // Destroys the event's owner while the event is still calling its listeners. The second
    // listener must run all the same, so the call cannot depend on the button being alive.
    button->OnClick().AddListener([button] { engine::DestroyImmediate(button->GetObject()); });
    button->OnClick().AddListener([&later] { ++later; });
    ASSERT_TRUE(h.Click("canvas/ok"));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(SceneObject::Find("canvas/ok"), nullptr);
    // Runs more frames after the pressed object has gone, in case the input state still refers to
    // it.
    h.Step(2);
}

TEST_F(ControlsTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto* group = canvas->GetObject()->AddComponent<engine::ToggleGroup>();
    std::vector<std::string> changes;
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        const std::string name(1, static_cast<char>('a' + i));
        // The toggles stand side by side at x = 0, 100 and 200, so a click reaches exactly one.
        auto* toggle = Control<engine::Toggle>(name, canvas, {100.0f * static_cast<float>(i), 0, 100, 50});
        auto* check = MakeImage("check", toggle, {0, 0, 10, 10});
        // The check mark lies over the toggle and must not take presses meant for it.
        check->SetRaycastTarget(false);
        toggle->SetGraphic(check);
        // Set before the toggle joins the group and before the listener is added, so the group
        // starts with just the first toggle on and the list of changes starts empty.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        toggle->OnValueChanged().AddListener(
            [&changes, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    ASSERT_TRUE(h.Click("canvas/b"));
    // The order matters: the toggle that was on reports going off before the clicked one reports
    // going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"a-", "b+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<engine::Toggle*>{toggles[1]});
    // The mark is hidden through its alpha; its object stays in place.
    EXPECT_FLOAT_EQ(toggles[0]->GetGraphic()->CanvasAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(toggles[1]->GetGraphic()->CanvasAlpha(), 1.0f);

    changes.clear();
    h.Click("canvas/b");  // the one that is on stays on
    EXPECT_TRUE(changes.empty());
    group->SetAllowSwitchOff(true);
    h.Click("canvas/b");
    EXPECT_EQ(changes, (std::vector<std::string>{"b-"}));
    // With switching off allowed, a click on the toggle that is on turns it off and leaves the
    // group with none.
    EXPECT_FALSE(group->AnyTogglesOn());

    // Out of a group a toggle just flips.
    toggles[2]->SetGroup(nullptr);
    toggles[2]->SetIsOn(true);
    toggles[2]->SetIsOn(false);
    // The list was not cleared, so the "b-" of the last click still leads it.
    EXPECT_EQ(changes, (std::vector<std::string>{"b-", "c+", "c-"}));
}

TEST_F(ControlsTest, SliderFollowsPressesAndDragsAlongItsTrack) {
    // A track 200 wide from x = 100; the fill and the handle live in it.
    auto* slider = Control<engine::Slider>("slider", canvas, {100, 100, 200, 20});
    // The fill and the handle start with no meaningful place of their own along the track; the
    // slider positions them through their anchors.
    auto* fill = MakeRect("fill", slider, {0, 0, 0, 0});
    auto* handle = MakeRect("handle", slider, {0, 0, 10, 20});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&values](float v) { values.push_back(v); });

    // (250 - 100) / 200 = 0.75 of the track, which is 7.5 in a range of 0 to 10.
    Tap({250, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.75f);
    EXPECT_TRUE(Near(fill->AnchorMax(), {0.75f, 1}));
    EXPECT_TRUE(Near(handle->AnchorMin(), {0.75f, 0}));
    EXPECT_EQ(values, std::vector<float>{7.5f});

    // A drag moves it from the first frame (no threshold), and past the end it stops at the end.
    h.Drag(Vec2{250, 110}, {-100, 0}, 2);
    // The drag ends at x = 150, a quarter of the way along: 0.25 * 10.
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    // This one ends at x = 450, well past the track's end at 300, so the value is held at the
    // maximum.
    h.Drag(Vec2{150, 110}, {300, 0}, 3);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);

    slider->SetWholeNumbers(true);
    slider->SetDirection(engine::Slider::Direction::RightToLeft);
    // The same point as the first tap, but measured from the right it is 0.25 of the track.
    Tap({250, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);  // 2.5 rounded
    // The fill now grows from the right edge, so its left anchor sits at 1 - 3 / 10.
    EXPECT_TRUE(Near(fill->AnchorMin(), {0.7f, 0}));

    slider->SetMaxValue(0);  // an empty range
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f);
    // With the minimum equal to the maximum the position is 0 / 0 unless that case is handled, and
    // a NaN would spread into the anchors and the layout.
    EXPECT_FALSE(std::isnan(fill->AnchorMin().x));
}

// Adds a vertical scroll view to the canvas. The content is 600 high in a view of 200, so it can
// travel 400, the number that turns pixels into normalized positions in these tests.
class ScrollRectTest : public ControlsTest {
protected:
    void SetUp() override {
        // The base has to run first, since the view is attached to the canvas it makes.
        ControlsTest::SetUp();
        // A 200 x 200 view at the bottom-left; its content 200 x 600 hangs from the view's top.
        view = Control<engine::ScrollRect>("view", canvas, {0, 0, 200, 200});
        view->GetObject()->AddComponent<engine::RectMask2D>();
        content = engine::RectTransform::Require(SceneObject::Create("content", view->GetTransform()));
        // With anchors and pivot at the top left, an anchored y of 0 means that the content's top
        // meets the view's top. Scrolling down raises y, up to 400 at the bottom.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({200, 600});
        content->GetObject()->AddComponent<engine::Image>();
        view->SetContent(content);
        // Movement is vertical only, so the listener needs to record just y.
        view->SetHorizontal(false);
        view->OnValueChanged().AddListener([this](Vec2 p) { positions.push_back(p.y); });
    }

    engine::ScrollRect* view = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, DragsMoveTheContentAndInertiaCarriesIt) {
    view->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // The position is read after a frame, once the view has had a chance to update.
    h.Step();
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1.0f);  // the top shows
    // The drag begins at the threshold, 20 pixels in, so the content follows the remaining 80.
    h.Drag(Vec2{100, 100}, {0, 100}, 5);
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(released, 80.0f);  // already gliding in the release frame
    EXPECT_GT(view->Velocity().y, 0.0f);
    h.Step(5);
    // No finger is down during these frames, so any further movement comes from inertia.
    EXPECT_GT(content->AnchoredPosition().y, released);
    view->StopMovement();
    const float stopped = content->AnchoredPosition().y;
    h.Step(5);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, stopped);
    // The normalized position is 1 at the top and falls as y rises over the travel of 600 - 200 =
    // 400.
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1.0f - stopped / 400.0f, 1e-4f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), view->VerticalNormalizedPosition(), 1e-4f);

    // Clamped: dragged far past the bottom, it stops at the bottom.
    h.Drag(Vec2{100, 100}, {0, 1000}, 5);
    // Gives any speed left from the drag time to push against the limit, which must hold at 400.
    h.Step(30);
    EXPECT_NEAR(content->AnchoredPosition().y, 400.0f, 1e-3f);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    view->SetVerticalNormalizedPosition(0.5f);
    // Half of the 400 of travel; the setter moves the content without a step.
    EXPECT_NEAR(content->AnchoredPosition().y, 200.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndTheWheelScrolls) {
    // With inertia off, movement after the release can only come from the spring.
    view->SetInertia(false);
    h.TouchBegin(0, {100, 150});
    h.Step();
    // Moves in five steps of 20 so that the drag passes its threshold in the first of them, and
    // pulls down, away from the content below.
    for (int i = 1; i <= 5; ++i) {
        h.TouchMove(0, {100, 150.0f - 20.0f * static_cast<float>(i)});
        h.Step();
    }
    // 80 pixels past the top, held back by the rubber band.
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    // Less than the finger's travel past the threshold: the further out the content is, the less
    // it follows.
    EXPECT_GT(pulled, -80.0f);
    h.TouchEnd(0, {100, 50});
    // One second is time enough for the spring to bring the content back to within a pixel of the
    // top.
    h.RunFor(1.0);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1.0f);

    // The wheel goes to what lies under the pointer, so the mouse has to be over the view first.
    h.MouseMove({100, 100});
    h.Scroll({0, -30});  // the wheel towards the player shows what is below
    h.Step();
    // The wheel's -30 becomes +30 in y. The tolerance of 1 covers what the spring may have left
    // over.
    EXPECT_NEAR(content->AnchoredPosition().y, 30.0f, 1.0f);
}

TEST_F(ControlsTest, InputFieldTakesTypedCharactersWhileFocused) {
    auto* field = Control<engine::InputField>("field", canvas, {0, 0, 200, 40});
    auto* label = MakeRect("label", field, {0, 0, 200, 40})->GetObject()->AddComponent<engine::Text>();
    auto* placeholder =
        MakeRect("placeholder", field, {0, 0, 200, 40})->GetObject()->AddComponent<engine::Text>();
    // The label and the placeholder cover the whole field, so either would take the click if it
    // could be hit.
    label->SetRaycastTarget(false);
    placeholder->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->OnValueChanged().AddListener([&changes](std::string text) { changes.push_back(text); });
    field->OnEndEdit().AddListener([&ends](std::string text) { ends.push_back(text); });

    h.GuiKey({true, engine::KeyCode::None, U'x'});  // not focused yet
    ASSERT_TRUE(h.Click("canvas/field"));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(engine::EventSystem::CurrentSelectedGameObject(), field->GetObject());
    h.GuiKey({true, engine::KeyCode::None, U'a'});
    // A character of three bytes in UTF-8, which shows that typing and Backspace work on
    // characters and not on bytes.
    h.GuiKey({true, engine::KeyCode::None, U'中'});
    h.Step();
    EXPECT_EQ(field->GetText(), "a\xE4\xB8\xAD");
    EXPECT_EQ(label->GetText(), field->GetText());
    EXPECT_FALSE(placeholder->Enabled());
    h.GuiKey({true, engine::KeyCode::Backspace, 0});
    h.GuiKey({true, engine::KeyCode::Return, 0});
    h.Step();
    // One event for each edit. The "x" typed before the focus is absent, and the last entry shows
    // Backspace removing all three bytes at once.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "a\xE4\xB8\xAD", "a"}));
    // Return ends the edit, reports the final text once and gives up the focus.
    EXPECT_EQ(ends, std::vector<std::string>{"a"});
    EXPECT_FALSE(field->IsFocused());

    field->SetContentType(engine::InputField::ContentType::IntegerNumber);
    field->SetText("-12a3");
    // The content type filters text set from code too: the letter is dropped and the digits close
    // up.
    EXPECT_EQ(field->GetText(), "-123");
    field->SetCharacterLimit(2);
    // Lowering the limit cuts the text already there down to its first two characters.
    EXPECT_EQ(field->GetText(), "-1");
    field->SetContentType(engine::InputField::ContentType::Password);
    // The label shows one star for each character of "-1", so the field's own text and what is
    // drawn part ways here.
    EXPECT_EQ(label->GetText(), "**");
    field->SetText("");
    EXPECT_TRUE(placeholder->Enabled());

    // Focus ends when the press goes elsewhere.
    ASSERT_TRUE(h.Click("canvas/field"));
    Tap({390, 390});
    EXPECT_FALSE(field->IsFocused());
    // The first end came from Return, the second from losing the focus to a press elsewhere.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(ControlsTest, DropdownOpensItsListAndTakesTheChosenItem) {
    auto* dropdown = Control<engine::Dropdown>("dd", canvas, {0, 300, 200, 40});
    auto* caption = MakeRect("caption", dropdown, {0, 0, 200, 40})->GetObject()->AddComponent<engine::Text>();
    caption->SetRaycastTarget(false);
    // The template hangs below the dropdown; its item is 40 high at its top.
    engine::RectTransform* list = MakeRect("Template", dropdown, {0, -150, 200, 150});
    auto* item = Control<engine::Toggle>("Item", list, {0, 110, 200, 40});
    auto* label = MakeRect("Item Label", item, {0, 0, 200, 40})->GetObject()->AddComponent<engine::Text>();
    label->SetRaycastTarget(false);
    // The template is a pattern to copy and stays inactive; the list that opens is a separate
    // object.
    list->GetObject()->SetActive(false);
    dropdown->SetTemplate(list);
    dropdown->SetCaptionText(caption);
    dropdown->SetItemText(label);
    dropdown->AddOptions({"A", "B", "C"});
    std::vector<int> chosen;
    dropdown->OnValueChanged().AddListener([&chosen](int value) { chosen.push_back(value); });
    // Adding options to an empty dropdown selects the first one and shows it in the caption,
    // without any click.
    EXPECT_EQ(caption->GetText(), "A");

    ASSERT_TRUE(h.Click("canvas/dd"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The open list is a child of the dropdown named "Dropdown List", and its items are named by
    // index and option text. The clicks below depend on these names.
    const SceneObject* third = SceneObject::Find("canvas/dd/Dropdown List/Item 2: C");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetComponentInChildren<engine::Text>()->GetText(), "C");
    EXPECT_FALSE(SceneObject::Find("canvas/dd/Dropdown List/Item 0: A")->GetComponent<engine::Toggle>() ==
                 nullptr);

    ASSERT_TRUE(h.Click("canvas/dd/Dropdown List/Item 2: C"));
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(caption->GetText(), "C");
    EXPECT_FALSE(dropdown->IsExpanded());
    // Closing removes the copied list from the scene, so the next opening builds a new one.
    EXPECT_EQ(SceneObject::Find("canvas/dd/Dropdown List"), nullptr);

    // A press beside the open list lands on the blocker and closes it.
    ASSERT_TRUE(h.Click("canvas/dd"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // To the right of the dropdown and below its list, so neither of them gets the press.
    Tap({390, 10});
    EXPECT_FALSE(dropdown->IsExpanded());
    // Dismissing the list keeps the earlier choice.
    EXPECT_EQ(dropdown->Value(), 2);
    // The blocker has to go along with the list, or it would go on taking presses meant for the
    // rest of the canvas.
    EXPECT_EQ(SceneObject::Find("canvas/Blocker"), nullptr);
}

}  // namespace

namespace {

// A window template as content writes it: a canvas of its own on the window layer, a button whose
// target graphic is named by its path, and a label.
constexpr const char* kWindowTemplate = R"({"root": {
    "name": "ConfirmUI",
    "components": [
        {"type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "engine.Canvas", "fields": {"overrideSorting": true, "sortingLayer": "UIWindow", "sortingOrder": 10}},
        {"type": "engine.GraphicRaycaster"}
    ],
    "children": [{
        "name": "btnTrue",
        "components": [
            {"type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                        "anchoredPosition": [10, 10], "sizeDelta": [100, 40]}},
            {"type": "engine.Image", "fields": {"color": "FF0000FF"}},
            {"type": "engine.Button", "fields": {"targetGraphic": {"$ref": "btnTrue"}}}
        ],
        "children": [{
            "name": "Text",
            "components": [
                {"type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                {"type": "engine.Text", "fields": {"text": "OK", "fontSize": 30, "raycastTarget": false}}
            ]
        }]
    }]
}})";

TEST_F(ControlsTest, AWindowTemplateBuildsWorkingControls) {
    // Loading reports faults in the template here. The list must stay empty, and its first entry
    // is printed if it does not.
    std::vector<std::string> problems;
    const auto prefab =
        engine::Prefab::FromJson("UI/ConfirmUI", nlohmann::json::parse(kWindowTemplate), &problems);
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    SceneObject* window = engine::Instantiate(prefab, canvas->GetTransform());
    ASSERT_NE(window, nullptr);
    window->SetName("ConfirmUI");  // the copy takes the template's name, a path
    auto* button = window->GetTransform()->Find("btnTrue")->GetObject()->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // The template names the graphic by path. In the copy this has to resolve to the copy's own
    // image.
    EXPECT_EQ(button->TargetGraphic(), button->GetComponent<engine::Image>());
    EXPECT_EQ(button->GetComponentInChildren<engine::Text>()->GetText(), "OK");
    const auto* windowCanvas = window->GetComponent<engine::Canvas>();
    // The window's canvas lies inside another one and must still keep the layer and order from its
    // own fields.
    EXPECT_EQ(windowCanvas->SortingLayerName(), "UIWindow");
    EXPECT_EQ(windowCanvas->SortingOrder(), 10);
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });
    // Finds the button by the name given above and clicks it through the nested canvas, which
    // proves that the loaded components work together.
    ASSERT_TRUE(h.Click("canvas/ConfirmUI/btnTrue"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
