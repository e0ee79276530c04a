/*
 * Plays whole runs of desktop::Run and judges them by what comes out: the exit code, the number of
 * frames, the lines on stderr and the screenshot file. Hooks carry each scene and its checks into
 * the run: start builds the scene or refuses it, and afterFrame counts frames and says whether to
 * go on. The engine's screen, time and input are shared by the whole process, so a size is set
 * before Run and results are read after it returns. The last test drives a real window with events
 * put in SDL's queue.
 */
#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "tests/desktop/DesktopTestUtil.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/TempFolder.h"

namespace {

// Takes a variable out of the environment for a test.
class WithoutVariable {
public:
    // The value is copied before unsetenv, because the pointer getenv gives may not outlive a
    // change to the environment. The name is kept as a bare pointer, so it must outlive the
    // object, as a string literal does.
    explicit WithoutVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            saved_ = value;
        }
        unsetenv(name);
    }
    // A variable that was not set stays unset, while one set to an empty string comes back empty:
    // the optional tells the two apart.
    ~WithoutVariable() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        }
    }
    WithoutVariable(const WithoutVariable&) = delete;
    WithoutVariable& operator=(const WithoutVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

desktop::RunHooks RingScene(engine::Camera*& camera) {
    desktop::RunHooks hooks;
    // Holds a reference to the caller's pointer, which must outlive the hooks and is filled in
    // only when Run calls start.
    hooks.start = [&camera](bool windowed, const desktop::RunHooks::Step&) {
        EXPECT_FALSE(windowed);
        camera = desktop_test::MakeCamera();
        desktop_test::MakeRing();
        return true;
    };
    return hooks;
}

TEST(DesktopHostTest, AHeadlessRunWritesTheLastFrameAsAPng) {
    testing_support::TempFolder folder;
    engine::Screen::SetSize(360, 640);
    desktop::RunOptions options;
    options.headless = true;
    options.frames = 3;
    options.screenshot = folder.File("shot.png");
    engine::Camera* camera = nullptr;
    desktop::RunHooks hooks = RingScene(camera);
    int frames = 0;
    hooks.afterFrame = [&] {
        // Still true after the third frame, so it is options.frames that ends this run.
        return ++frames < 100;
    };
    ASSERT_EQ(desktop::Run(options, hooks), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(engine::Time::FrameCount(), 3);

    // Read back with SDL's own loader.
    std::string error;
    // Declared before the surfaces, so that they are freed before the session ends.
    auto sdl = desktop::SdlSession::Start(true, error);
    ASSERT_NE(sdl, nullptr) << error;
    desktop::SurfacePtr png(IMG_Load(options.screenshot.c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // PixelAt reads four bytes a pixel as red, green, blue and alpha, so the loaded image is
    // brought to that layout first.
    desktop::SurfacePtr rgba(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_EQ(rgba->w, 360);
    EXPECT_EQ(rgba->h, 640);
    // Slot 12 is turned 180 degrees, its body 2 units out and 1 deep, so its near face is at z =
    // -(2 + 0.5) = -2.5.
    const SDL_Point near = desktop_test::ToPixel(*camera, {0, 0, -2.5f});
    EXPECT_TRUE(desktop_test::LooksLike(desktop_test::PixelAt(*rgba, near.x, near.y), desktop_test::kDeadly));
}

TEST(DesktopHostTest, TheRunEndsWhenTheGameSaysSo) {
    desktop::RunOptions options;
    options.headless = true;
    desktop::RunHooks hooks;
    int frames = 0;
    hooks.afterFrame = [&] {
        // False on the seventh call, which makes frame 7 the last; an end asked for by the game
        // still gives exit code 0.
        return ++frames < 7;
    };
    EXPECT_EQ(desktop::Run(options, hooks), 0);
    EXPECT_EQ(frames, 7);

    hooks.start = [](bool, const desktop::RunHooks::Step&) {
        return false;
    };
    EXPECT_EQ(desktop::Run(options, hooks), 1);

    // Frames a start runs itself count towards --frames.
    engine::ResetRegistry::ResetAll();
    // The 4 frames stepped in start leave 6 of the 10 for the run's own loop. afterFrame is still
    // the hook set above: it counts those 6 alone, and as 6 < 7 it does not end the run before the
    // limit does.
    options.frames = 10;
    frames = 0;
    hooks.start = [](bool windowed, const desktop::RunHooks::Step& step) {
        EXPECT_FALSE(windowed);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(step());
        }
        return true;
    };
    EXPECT_EQ(desktop::Run(options, hooks), 0);
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(engine::Time::FrameCount(), 10);
}

TEST(DesktopHostTest, AnUnwritableScreenshotIsAnErrorLine) {
    testing_support::TempFolder folder;
    engine::Screen::SetSize(90, 160);
    desktop::RunOptions options;
    options.program = "balltower";
    options.headless = true;
    options.frames = 1;
    options.screenshot = folder.File("no/such/folder/shot.png");
    testing::internal::CaptureStderr();
    // With no hooks set the frame is still played; the exit code comes from the screenshot, whose
    // parent folders do not exist.
    EXPECT_EQ(desktop::Run(options, {}), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("balltower: the screenshot cannot be written to " + options.screenshot),
              std::string::npos)
        << said;
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

TEST(DesktopHostTest, WithoutADisplayTheRunIsHeadlessUnlessAWindowIsRequired) {
    WithoutVariable display("DISPLAY");
    WithoutVariable wayland("WAYLAND_DISPLAY");
    desktop::RunOptions options;
    options.frames = 2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(desktop::Run(options, {}), 0);
    // The whole output is compared, so a second line would fail the test. The program's name is
    // not set here: the prefix is the one RunOptions starts with.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "balltower: no display: running headless\n");

    options.windowRequired = true;
    int frames = 0;
    desktop::RunHooks hooks;
    hooks.afterFrame = [&] {
        return ++frames > 0;
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(desktop::Run(options, hooks), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "balltower: no display for the window\n");
    // The refusal comes before the first frame, so afterFrame was not called.
    EXPECT_EQ(frames, 0);
}

// The real window: runs where a display is (scripts/test.sh runs it under xvfb-run).
TEST(DesktopWindowTest, TheWindowPlaysScriptedInputAndClosesCleanly) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        GTEST_SKIP() << "no display";
    }
    testing_support::TempFolder folder;
    engine::Time::SetTargetFrameRate(120);
    desktop::RunOptions options;
    options.windowRequired = true;
    options.screenshot = folder.File("window.png");
    // A backstop: if the quit event were lost, the run would still end, and the check for 300
    // frames would fail.
    options.frames = 1000;

    int frame = 0;
    int clicks = 0;
    bool began = false;
    float dragged = 0.0f;
    bool ended = false;
    bool back = false;
    SDL_Point window{0, 0};
    desktop::RunHooks hooks;
    hooks.start = [&](bool windowed, const desktop::RunHooks::Step&) {
        EXPECT_TRUE(windowed);
        desktop_test::MakeCamera();
        desktop_test::MakeRing();
        engine::Canvas* canvas = ui_test::MakeCanvas("Canvas");
        auto* image = ui_test::MakeImage("Ok", canvas, {10, 10, 100, 60});
        // Without a scaler a canvas unit is a pixel: the button covers x 10..110 and y 10..70 from
        // the bottom. The click at (60, h - 40) hits its middle, and the drag, from x = 200 at
        // half height, stays clear of it.
        image->GetObject()->AddComponent<engine::Button>()->OnClick().AddListener([&] { ++clicks; });
        return true;
    };
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        // SDL copies the event into its queue, so a local one will do. Pushed after a frame, it is
        // seen by a later one.
        SDL_PushEvent(&event);
    };
    hooks.afterFrame = [&] {
        ++frame;
        const int h = engine::Screen::Height();
        if (const engine::Touch* touch = engine::Input::GetTouch(0)) {
            // A phase passes within a few frames, so these flags keep what was once seen until the
            // run is over.
            began = began || touch->phase == engine::TouchPhase::Began;
            ended = ended || touch->phase == engine::TouchPhase::Ended;
            dragged += touch->deltaPosition.x;
        }
        back = back || engine::Input::GetKeyDown(engine::KeyCode::Escape);
        if (frame == 20) {
            push(SDL_MOUSEBUTTONDOWN, 200, h / 2);
        } else if (frame > 20 && frame <= 80) {
            // Sixty moves of 2 pixels, from 202 at frame 21 to 320 at frame 80: 120 in all. The
            // release at 320 adds nothing.
            push(SDL_MOUSEMOTION, 200 + 2 * (frame - 20), h / 2);
        } else if (frame == 81) {
            push(SDL_MOUSEBUTTONUP, 320, h / 2);
        } else if (frame == 100) {
            push(SDL_MOUSEBUTTONDOWN, 60, h - 40);
        } else if (frame == 102) {
            push(SDL_MOUSEBUTTONUP, 60, h - 40);
        } else if (frame == 150 || frame == 152) {
            SDL_Event key{};
            key.type = frame == 150 ? SDL_KEYDOWN : SDL_KEYUP;
            key.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&key);
        } else if (frame == 200) {
            // The one window the run opened: SDL numbers windows from 1 within a process.
            for (Uint32 id = 1; id < 64; ++id) {
                if (SDL_Window* opened = SDL_GetWindowFromID(id)) {
                    SDL_SetWindowSize(opened, 400, 700);
                }
            }
        } else if (frame == 299) {
            // Read 99 frames after the resize, because a window system may take a while to carry
            // it out, and before the quit.
            window = {engine::Screen::Width(), engine::Screen::Height()};
        } else if (frame == 300) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return true;
    };
    ASSERT_EQ(desktop::Run(options, hooks), 0);
    EXPECT_EQ(frame, 300);
    EXPECT_TRUE(began);
    EXPECT_FLOAT_EQ(dragged, 120.0f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(back);
    // Real frame times, never shorter than the target frame rate's.
    EXPECT_GE(engine::Time::TimeSinceStartup(), 0.9 * 299.0 / 120.0);

    std::string error;
    auto sdl = desktop::SdlSession::Start(true, error);
    ASSERT_NE(sdl, nullptr) << error;
    desktop::SurfacePtr png(IMG_Load(options.screenshot.c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // The window's new size is the screen's, and the frame's.
    EXPECT_EQ(window.x, 400);
    EXPECT_EQ(window.y, 700);
    EXPECT_EQ(png->w, 400);
    EXPECT_EQ(png->h, 700);
}

}  // namespace
