/*
 * Runs the game's frames in an SDL window or without one and turns the outcome into an exit
 * status. Run opens a Session, which settles on a mode, and then lets its loop step frames until
 * the window closes, the frame limit is reached or a hook returns false. The loop and the start
 * hook advance frames through the same Step, so they share one frame count, time mark and closed
 * flag. Opening must succeed before looping, because a windowed step uses the input object made
 * there.
 */
#include "desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/FrameRenderer.h"
#include "desktop/SdlSession.h"
#include "desktop/TextRenderer.h"
#include "desktop/WindowInput.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Loop.h"
#include "engine/Time.h"

namespace desktop {
namespace {

constexpr double kDefaultFrameStep = 1.0 / 60.0;
// The window takes at most this share of the display.
constexpr float kDisplayShare = 0.9f;

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// Zero means no limit: a rate of 60 gives about 0.0167 s, while a rate of 0 or below gives 0.0,
// for which Step does not wait.
double TargetFrameSeconds() {
    const int rate = engine::Time::TargetFrameRate();
    return rate > 0 ? 1.0 / rate : 0.0;
}

// Reads only the environment, so the answer is known before SDL is started. A variable set to an
// empty string counts as unset.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

void Say(const RunOptions& options, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", options.program.c_str(), line.c_str());
}

// The phone's screen scaled down to fit the display.
SDL_Point WindowSize() {
    // One scale serves both sides, which keeps the phone's proportions, and the 1.0 in the minimum
    // keeps a small screen from being enlarged. A 1080 by 1920 phone on a usable area of 1920 by
    // 1000 gets min(1, 1.6, 0.46875), so the window is 506 by 900.
    const float phoneWidth = static_cast<float>(engine::Screen::Width());
    const float phoneHeight = static_cast<float>(engine::Screen::Height());
    float scale = 1.0f;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min({1.0f, kDisplayShare * static_cast<float>(usable.w) / phoneWidth,
                          kDisplayShare * static_cast<float>(usable.h) / phoneHeight});
    }
    return {std::max(1, static_cast<int>(std::lround(phoneWidth * scale))),
            std::max(1, static_cast<int>(std::lround(phoneHeight * scale)))};
}

class Session {
public:
    explicit Session(const RunOptions& options) : options_(options) {}

    // False when the run cannot go on (the reason already said).
    bool Open() {
        if (!options_.headless && OpenWindow()) {
            return true;
        }
        // A failed OpenWindow leaves no window, renderer or SDL session behind, so falling through
        // to headless starts from nothing.
        if (!options_.headless && options_.windowRequired) {
            return false;
        }
        return OpenHeadless();
    }

    int Loop(const RunHooks& hooks) {
        // Set before the start hook, since frames run through its step already measure their wait
        // from here.
        last_ = engine::Clock::Current().RealSeconds();
        if (hooks.start && !hooks.start(window_ != nullptr, [this] { return Step(); })) {
            return 1;
        }
        // Frames the start hook ran are already counted: with a limit of 10 and 4 run there, 6 are
        // left here.
        while (!closed_ && (!options_.frames || frames_ < *options_.frames)) {
            if (!Step() || (hooks.afterFrame && !hooks.afterFrame())) {
                break;
            }
        }
        if (closed_) {
            engine::Loop::SendQuit();
        }
        return Screenshot() ? 0 : 1;
    }

    // One frame: the window's input, the wait for the target frame rate, the frame with its real
    // time (headless: one target frame). False, running none, once the window has closed.
    bool Step() {
        if (closed_) {
            return false;
        }
        const double target = TargetFrameSeconds();
        double step = target > 0.0 ? target : kDefaultFrameStep;
        if (window_) {
            if (!input_->Pump()) {
                closed_ = true;
                return false;
            }
            const engine::Clock& clock = engine::Clock::Current();
            double now = clock.RealSeconds();
            // Sleeps only for the rest of the target: at 60 frames a second with 10 ms gone, 6.67
            // ms remain, cut to 6. The clock is read again so that the step includes the time
            // slept.
            if (target > 0.0 && now - last_ < target) {
                SDL_Delay(static_cast<Uint32>((target - (now - last_)) * 1000.0));
                now = clock.RealSeconds();
            }
            // The first frame has no frame before it to measure from.
            if (frames_ > 0) {
                step = now - last_;
            }
            // Taken after the wait but before the frame runs, so the frame's own work counts
            // towards the next interval.
            last_ = now;
        }
        engine::Loop::RunFrame(step);
        ++frames_;
        return true;
    }

    ~Session() {
        // The renderer goes before the window it draws into, and the SDL session last, because
        // both need SDL running.
        renderer_.reset();
        window_.reset();
        sdl_.reset();
    }

private:
    bool OpenWindow() {
        if (!HasDisplay()) {
            Say(options_,
                options_.windowRequired ? "no display for the window" : "no display: running headless");
            return false;
        }
        if (TextRenderer::FindFontFile("").empty()) {
            Say(options_, std::string("no font file ") + TextRenderer::kDefaultFontFile +
                              (options_.windowRequired ? " for the window" : ": running headless"));
            return false;
        }
        std::string error;
        sdl_ = SdlSession::Start(false, error);
        // Each stage runs only if the one before it worked, so a missing renderer stands for a
        // failure of any of them, with the reason in error.
        if (sdl_) {
            const SDL_Point size = WindowSize();
            window_.reset(SDL_CreateWindow(options_.program.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, size.x, size.y, SDL_WINDOW_RESIZABLE));
            if (!window_) {
                error = SDL_GetError();
            } else {
                renderer_ = FrameRenderer::ForWindow(window_.get(), error);
            }
        }
        if (!renderer_) {
            Say(options_, "the window cannot be made (" + error + ")" +
                              (options_.windowRequired ? "" : ": running headless"));
            // A set window is what marks a run as windowed for Step and the start hook, so it must
            // not survive a failure here.
            renderer_.reset();
            window_.reset();
            sdl_.reset();
            return false;
        }
        input_ = std::make_unique<WindowInput>();
        int width = 0;
        int height = 0;
        // Asked back from SDL because the window may not have been given the size requested.
        SDL_GetWindowSize(window_.get(), &width, &height);
        input_->Resize(width, height);
        renderer_->Attach();
        return true;
    }

    bool OpenHeadless() {
        // With no screenshot to draw, a headless run never starts SDL and has no renderer.
        if (options_.screenshot.empty()) {
            return true;
        }
        std::string error;
        sdl_ = SdlSession::Start(true, error);
        if (sdl_) {
            renderer_ = FrameRenderer::OffScreen(engine::Screen::Width(), engine::Screen::Height(), error);
        }
        if (!renderer_) {
            Say(options_, "the screenshot cannot be drawn off-screen (" + error + ")");
            return false;
        }
        // Unlike for a window, a missing font does not end the run here.
        if (TextRenderer::FindFontFile("").empty()) {
            Say(options_,
                std::string("no font file ") + TextRenderer::kDefaultFontFile + ": texts are left out");
        }
        return true;
    }

    bool Screenshot() {
        if (options_.screenshot.empty()) {
            return true;
        }
        if (!renderer_) {
            return false;
        }
        // A headless renderer is never attached to the loop, so this is the only time it draws.
        renderer_->Render();
        std::string error;
        if (!renderer_->SavePng(options_.screenshot, error)) {
            Say(options_, "the screenshot cannot be written to " + options_.screenshot + " (" + error + ")");
            return false;
        }
        return true;
    }

    const RunOptions& options_;
    std::unique_ptr<SdlSession> sdl_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<WindowInput> input_;
    int frames_ = 0;
    double last_ = 0.0;
    bool closed_ = false;
};

}  // namespace

int Run(const RunOptions& options, const RunHooks& hooks) {
    Session session(options);
    if (!session.Open()) {
        return 1;
    }
    return session.Loop(hooks);
}

}  // namespace desktop
