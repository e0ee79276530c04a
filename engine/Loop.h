#pragma once

#include <functional>
#include <string>

namespace engine {

// One frame, in this order:
//  1. Clocks        the clocks advance (scaled and unscaled frame time, time scale);
//  2. Input         the host's input for this frame becomes visible;
//  3. Platform      messages that the platform side sent since the last frame are delivered;
//  4. AsyncWork     asynchronous engine work advances: bundle reads, asset and scene loads, web
//                   requests;
//  5. FixedSteps    fixed steps of 0.02 s, as many as the scaled time asks: FixedUpdate, physics,
//                   contacts (the step's own work and its hooks run once per fixed step);
//  6. UiEvents      the UI event system handles the pointer;
//  7. Update        Start for components not yet started, then Update of every active component in
//                   creation order;
//  8. Routines      routines waiting for a frame or for time resume;
//  9. Tweens        tweens advance;
// 10. LateUpdate    LateUpdate;
// 11. Gui           the immediate-mode GUI pass (OnGUI of components);
// 12. Render        the renderer, if one is attached;
// 13. EndOfFrame    end-of-frame waits resume, then deferred destroys happen.
enum class FrameStep {
    Clocks = 1,
    Input,
    Platform,
    AsyncWork,
    FixedSteps,
    UiEvents,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    Gui,
    Render,
    EndOfFrame,
};

// The frame loop. The host calls RunFrame with each frame's unscaled time: real frame times on the
// desktop, a fixed step in tests and headless runs.
//
// Each step has the engine's own work (none for Platform, UiEvents, Tweens and Render) and may have
// extensions: systems, which engine parts register once for the life of the process (physics,
// tweens, the UI event system, the platform message pump), and hooks, which a host or a test
// attaches and which go at the reset. Both run in ascending `order`; a negative order runs
// before the step's own work, zero or more after it; equal orders keep the order of adding.
class Loop {
public:
    using Work = std::function<void()>;
    using HookId = int;

    static void RunFrame(double unscaledDeltaSeconds);
    static bool InFrame();
    // The step running now; meaningful only InFrame.
    static FrameStep CurrentStep();

    static void AddSystem(FrameStep step, std::string name, Work work, int order = 0);
    static HookId AddHook(FrameStep step, Work work, int order = 0);
    static void RemoveHook(HookId id);

    // Application events from the host, delivered at once to every active and enabled component.
    static void SendFocus(bool hasFocus);
    static void SendPause(bool paused);
    static void SendQuit();
};

}  // namespace engine
