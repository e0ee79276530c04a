#include "engine/Loop.h"

#include <algorithm>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr int kStepCount = static_cast<int>(FrameStep::EndOfFrame);

struct Extension {
    int order;
    std::uint64_t sequence;
    Loop::HookId id;  // 0 for systems
    std::string name;
    Loop::Work work;
    bool removed = false;
};

struct PendingExtension {
    FrameStep step;
    Extension extension;
};

struct LoopState {
    // Per step, kept sorted by (order, sequence).
    std::vector<Extension> extensions[kStepCount];
    // Added during a frame: they join at its end, so no list changes under a running step.
    std::vector<PendingExtension> pending;
    std::uint64_t sequence = 0;
    Loop::HookId lastHook = 0;
    bool inFrame = false;
    FrameStep step = FrameStep::Clocks;
    bool removedAny = false;
};

LoopState& State() {
    static LoopState state;
    return state;
}

std::vector<Extension>& ExtensionsOf(FrameStep step) {
    return State().extensions[static_cast<int>(step) - 1];
}

void Insert(FrameStep step, Extension extension) {
    if (State().inFrame) {
        State().pending.push_back({step, std::move(extension)});
        return;
    }
    std::vector<Extension>& list = ExtensionsOf(step);
    const auto at = std::upper_bound(list.begin(), list.end(), extension.order,
                                     [](int order, const Extension& e) { return order < e.order; });
    list.insert(at, std::move(extension));
}

// Runs the work of an extension that is still there. No list changes during a frame (additions
// wait, removals and the reset only mark), so the work is called in place.
void RunExtension(const Extension& extension) {
    if (!extension.removed) {
        extension.work();
    }
}

void RemoveMarked() {
    LoopState& state = State();
    if (!state.removedAny) {
        return;
    }
    for (auto& list : state.extensions) {
        std::erase_if(list, [](const Extension& e) { return e.removed; });
    }
    state.removedAny = false;
}

// The list is sorted by order, so the extensions below zero (before the step's own work) come
// first; the list does not change during a frame.
template <class Own>
void RunStep(FrameStep step, Own own) {
    State().step = step;
    const std::vector<Extension>& list = ExtensionsOf(step);
    std::size_t i = 0;
    for (; i < list.size() && list[i].order < 0; ++i) {
        RunExtension(list[i]);
    }
    own();
    for (; i < list.size(); ++i) {
        RunExtension(list[i]);
    }
}

void Nothing() {}

}  // namespace

void Loop::RunFrame(double unscaledDeltaSeconds) {
    LoopState& state = State();
    if (state.inFrame) {
        Log::Error("RunFrame: a frame is already running");
        return;
    }
    state.inFrame = true;
    // A frame left by an exception is over: the next one may run.
    struct Leave {
        LoopState& state;
        ~Leave() { state.inFrame = false; }
    } leave{state};
    World& world = World::Get();

    RunStep(FrameStep::Clocks, [unscaledDeltaSeconds] { Time::BeginFrame(unscaledDeltaSeconds); });
    RunStep(FrameStep::Input, [] { Input::BeginFrame(); });
    RunStep(FrameStep::Platform, Nothing);
    RunStep(FrameStep::AsyncWork, [] { AsyncWork::AdvanceAll(); });
    state.step = FrameStep::FixedSteps;
    while (Time::TakeFixedStep()) {
        Time::SetInFixedStep(true);
        RunStep(FrameStep::FixedSteps, [&world] { world.RunFixedUpdate(); });
        Time::SetInFixedStep(false);
    }
    RunStep(FrameStep::UiEvents, Nothing);
    RunStep(FrameStep::Update, [&world] { world.RunStartAndUpdate(); });
    RunStep(FrameStep::Routines, [] { RoutineScheduler::ResumeWaiting(); });
    RunStep(FrameStep::Tweens, Nothing);
    RunStep(FrameStep::LateUpdate, [&world] { world.RunLateUpdate(); });
    RunStep(FrameStep::Gui, [&world] { world.RunGui(); });
    RunStep(FrameStep::Render, Nothing);
    RunStep(FrameStep::EndOfFrame, [&world] {
        RoutineScheduler::ResumeEndOfFrame();
        world.RunDeferredDestroys();
    });

    state.inFrame = false;
    RemoveMarked();
    auto pending = std::move(state.pending);
    state.pending.clear();
    for (PendingExtension& p : pending) {
        if (!p.extension.removed) {
            Insert(p.step, std::move(p.extension));
        }
    }
}

bool Loop::InFrame() {
    return State().inFrame;
}

FrameStep Loop::CurrentStep() {
    return State().step;
}

void Loop::AddSystem(FrameStep step, std::string name, Work work, int order) {
    if (!work) {
        return;
    }
    LoopState& state = State();
    Insert(step, {order, ++state.sequence, 0, std::move(name), std::move(work)});
}

Loop::HookId Loop::AddHook(FrameStep step, Work work, int order) {
    if (!work) {
        return 0;
    }
    LoopState& state = State();
    const HookId id = ++state.lastHook;
    Insert(step, {order, ++state.sequence, id, {}, std::move(work)});
    return id;
}

void Loop::RemoveHook(HookId id) {
    if (id == 0) {
        return;
    }
    LoopState& state = State();
    for (auto& list : state.extensions) {
        for (Extension& e : list) {
            if (e.id == id) {
                e.removed = true;
                state.removedAny = true;
            }
        }
    }
    for (PendingExtension& p : state.pending) {
        if (p.extension.id == id) {
            p.extension.removed = true;
        }
    }
    if (!state.inFrame) {
        RemoveMarked();
    }
}

void Loop::SendFocus(bool hasFocus) {
    World::Get().SendFocus(hasFocus);
}

void Loop::SendPause(bool paused) {
    World::Get().SendPause(paused);
}

void Loop::SendQuit() {
    World::Get().SendQuit();
}

TOWER_REGISTER_RESET(
    EngineLoop,
    [] {
        LoopState& state = State();
        for (auto& list : state.extensions) {
            for (Extension& e : list) {
                if (e.id != 0) {
                    e.removed = true;
                    state.removedAny = true;
                }
            }
        }
        std::erase_if(state.pending, [](const PendingExtension& p) { return p.extension.id != 0; });
        state.lastHook = 0;
        // Within a frame (a hook resets) the hooks go at its end: one of them is running.
        if (!state.inFrame) {
            RemoveMarked();
        }
    },
    ResetRegistry::kEnginePhase)

}  // namespace engine
