/*
 * Drains SDL's event queue into the engine's input queues and screen size. Pump feeds each event
 * to Handle, which translates positions, buttons and text through the helpers above it and sends
 * size changes to Resize. The dragging flag ties press, motion and release into one touch, and the
 * width and dpi taken at construction are the reference for later dpi changes.
 */
#include "desktop/WindowInput.h"

#include <vector>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Vec2.h"

namespace desktop {
namespace {

// SDL counts from the top, the engine's screen from the bottom.
engine::Vec2 ToScreen(int x, int y) {
    // On a screen 800 high, y 100 becomes 700 and the top edge, y 0, becomes 800.
    return {static_cast<float>(x), static_cast<float>(engine::Screen::Height() - y)};
}

// The code points of typed UTF-8 text; a byte that starts no valid sequence is skipped.
std::vector<char32_t> CodePoints(const char* text) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        const int length = *p < 0x80           ? 1
                           : (*p >> 5) == 0x6  ? 2
                           : (*p >> 4) == 0xE  ? 3
                           : (*p >> 3) == 0x1E ? 4
                                               : 0;
        if (length == 0) {
            ++p;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC
        // starts as 2, becomes 0x82 and ends as 0x20AC, the euro sign.
        char32_t code = length == 1 ? *p : *p & (0x7F >> length);
        int i = 1;
        // The terminating zero is no continuation byte, so a sequence cut short stops here before
        // the end of the text is passed.
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i) {
            code = code << 6 | (p[i] & 0x3F);
        }
        if (i == length) {
            out.push_back(code);
        }
        // After a broken sequence, the byte that broke it is looked at next as a possible start.
        p += i;
    }
    return out;
}

// SDL counts middle as 2 and right as 3, so the numbers cannot be passed through; -1 marks a
// button that is not queued.
int EngineButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// The screen must already hold the phone's size and dpi here, before a Resize overwrites them.
WindowInput::WindowInput() : phoneWidth_(engine::Screen::Width()), phoneDpi_(engine::Screen::Dpi()) {}

bool WindowInput::Pump() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Handle stands first so that events queued after a close request are still taken; with
        // open first, && would skip them.
        open = Handle(event) && open;
    }
    return open;
}

bool WindowInput::Handle(const SDL_Event& event) {
    using engine::Input;
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Resize(event.window.data1, event.window.data2);
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const engine::Vec2 at = ToScreen(event.button.x, event.button.y);
            Input::QueueMousePosition(at);
            if (const int button = EngineButton(event.button.button); button >= 0) {
                Input::QueueMouseButton(button, down);
            }
            // Comparing with dragging_ drops a second press and a release without a press, so
            // Began and Ended alternate.
            if (event.button.button == SDL_BUTTON_LEFT && down != dragging_) {
                Input::QueueTouch(0, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, at);
                dragging_ = down;
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            const engine::Vec2 at = ToScreen(event.motion.x, event.motion.y);
            Input::QueueMousePosition(at);
            if (dragging_) {
                Input::QueueTouch(0, engine::TouchPhase::Moved, at);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::QueueScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) {
                Input::QueueKey(engine::KeyCode::Escape, event.type == SDL_KEYDOWN);
            }
            // The GUI's text fields edit with these (held keys repeat).
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) {
                Input::QueueGuiKeyEvent({true, engine::KeyCode::Backspace, 0});
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN) {
                Input::QueueGuiKeyEvent({true, engine::KeyCode::Return, 0});
            }
            break;
        case SDL_TEXTINPUT:
            for (const char32_t character : CodePoints(event.text.text)) {
                Input::QueueGuiKeyEvent({true, engine::KeyCode::None, character});
            }
            break;
        default:
            break;
    }
    return true;
}

void WindowInput::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    engine::Screen::SetSize(width, height);
    if (phoneWidth_ > 0 && phoneDpi_ > 0.0f) {
        // Scales from the first size, not the last, so rounding does not pile up. A phone 1080
        // wide at 400 dpi shown 540 wide gets 200 dpi: 2.7 inches across in both.
        engine::Screen::SetDpi(phoneDpi_ * static_cast<float>(width) / static_cast<float>(phoneWidth_));
    }
}

}  // namespace desktop
