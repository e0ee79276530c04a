/*
 * Feeds made-up SDL events to the window input and checks what the engine's input, screen and UI
 * make of them. An event goes from a push helper into SDL's queue, Pump takes it from there, and
 * the harness's next step makes touches, buttons and keys readable. The checks on those therefore
 * need a Pump and then a Step, in that order. A resize shows directly after Pump, and a quit event
 * shows in Pump's own answer.
 */
#include "desktop/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "tests/desktop/DesktopTestUtil.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"

namespace {

// The state follows from the type, so a press and its release cannot disagree with their event.
// Coordinates are SDL's, with y counted from the top. SDL copies the event into its queue, so the
// local one may go.
void PushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// The relative motion and the held-button mask stay zero, so the expected drag has to come from
// the positions and the button events before it.
void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// Only the key code is filled in; the scan code stays zero, so the key has to be recognised by its
// symbol.
void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

class WindowInputTest : public desktop_test::OffScreenTest {};

TEST_F(WindowInputTest, ALeftButtonDragIsTouchZero) {
    testing_support::Harness h;
    engine::Screen::SetSize(360, 640);
    desktop::WindowInput input;
    // Moving without the button held touches nothing.
    PushMotion(90, 300);
    ASSERT_TRUE(input.Pump());
    h.Step();
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    // The height is 640, so 300 from the top is 340 from the bottom.
    EXPECT_EQ(engine::Input::MousePosition(), engine::Vec2(90, 340));

    PushButton(SDL_MOUSEBUTTONDOWN, 100, 300);
    ASSERT_TRUE(input.Pump());
    h.Step();
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0)->fingerId, 0);
    EXPECT_EQ(engine::Input::GetTouch(0)->phase, engine::TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(0)->position, engine::Vec2(100, 340));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));

    // Two moves in one frame add up; SDL's y grows downwards, the screen's upwards.
    PushMotion(130, 300);
    PushMotion(150, 290);
    ASSERT_TRUE(input.Pump());
    h.Step();
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0)->phase, engine::TouchPhase::Moved);
    // Counted from the press at (100, 300) to the last move at (150, 290): 30 and then 20 to the
    // right make 50, and 300 - 290 makes 10 upwards.
    EXPECT_EQ(engine::Input::GetTouch(0)->deltaPosition, engine::Vec2(50, 10));

    PushButton(SDL_MOUSEBUTTONUP, 150, 290);
    ASSERT_TRUE(input.Pump());
    h.Step();
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0)->phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    // An ended touch is reported for one frame; the next step clears it.
    h.Step();
    EXPECT_EQ(engine::Input::TouchCount(), 0);

    // The right button is the mouse's only.
    PushButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(input.Pump());
    h.Step();
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(1));
}

TEST_F(WindowInputTest, AClickGoesThroughTheUiEscapeIsTheBackKeyAndTextReachesTheGui) {
    testing_support::Harness h;
    engine::Screen::SetSize(360, 640);
    desktop::WindowInput input;
    engine::Canvas* canvas = ui_test::MakeCanvas("Canvas");
    // Pixels x 100..200, y 100..150 from the bottom: 490..540 from the top.
    engine::Image* image = ui_test::MakeImage("Ok", canvas, {100, 100, 100, 50});
    auto* button = image->GetObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    h.Step();

    // 515 from the top is 640 - 515 = 125 from the bottom, the middle of the button.
    PushButton(SDL_MOUSEBUTTONDOWN, 150, 515);
    input.Pump();
    h.Step();
    PushButton(SDL_MOUSEBUTTONUP, 150, 515);
    input.Pump();
    h.Step(2);
    EXPECT_EQ(clicks, 1);

    // A press outside, released over the button, is no click.
    PushButton(SDL_MOUSEBUTTONDOWN, 20, 20);
    input.Pump();
    h.Step();
    PushButton(SDL_MOUSEBUTTONUP, 150, 515);
    input.Pump();
    h.Step(2);
    EXPECT_EQ(clicks, 1);

    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    input.Pump();
    h.Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    input.Pump();
    h.Step();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));

    // Typed text reaches the GUI's text fields, a character at a time.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The text is UTF-8 in SDL's fixed buffer: one byte for the first character and three for the
    // second, so the input has to decode it and not pass on bytes.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "a关");
    SDL_PushEvent(&typed);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    input.Pump();
    h.Step();
    const auto& events = engine::Input::GuiKeyEvents();
    // Two characters and one key, in the order they were pushed. The size is asserted first
    // because the lines below index the list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].character, U'a');
    EXPECT_EQ(events[1].character, U'关');
    EXPECT_EQ(events[2].key, engine::KeyCode::Backspace);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // False tells the caller to stop; the earlier pumps that are checked answer true.
    EXPECT_FALSE(input.Pump());
}

TEST_F(WindowInputTest, AResizeSetsTheScreen) {
    testing_support::Harness h;
    // No size is set beforehand, so the values checked below come from the event alone.
    desktop::WindowInput input;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 540;
    event.window.data2 = 960;
    SDL_PushEvent(&event);
    input.Pump();
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Height(), 960);
    EXPECT_FLOAT_EQ(engine::Screen::Dpi(), engine::Screen::kDefaultDpi / 2.0f);
}

}  // namespace
