/*
 * Passes the process-wide tween calls on to the one TweenStore and holds two capacity numbers that
 * size nothing here. A static initializer hooks Step into the loop's tween step with the scaled
 * and the real frame time, so no other code here has to start the tweens. The registered reset
 * empties the store and puts the default capacities back.
 */
#include "engine/tween/TweenManager.h"

#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "engine/tween/TweenStore.h"

namespace engine {
namespace {

// The defaults before the game sets its own.
constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;

struct Capacity {
    int tweens = kDefaultTweens;
    int sequences = kDefaultSequences;
};

Capacity& Capacities() {
    static Capacity capacity;
    return capacity;
}

[[maybe_unused]] const bool kTweenStep =
    (Loop::AddSystem(FrameStep::Tweens, "tweens",
                     [] { TweenManager::Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); }),
     true);

}  // namespace

int TweenManager::Kill(const Component* target, bool complete) {
    // Null matches nothing: tweens made without a target are not killed by passing null, only
    // KillAll reaches them.
    if (target == nullptr) {
        return 0;
    }
    return detail::TweenStore::Get().KillTarget(detail::HandleOf(target), complete);
}

int TweenManager::KillAll(bool complete) {
    return detail::TweenStore::Get().KillAll(complete);
}

int TweenManager::ActiveCount() {
    return detail::TweenStore::Get().ActiveCount();
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    Capacities() = {tweens, sequences};
}

int TweenManager::TweenCapacity() {
    return Capacities().tweens;
}

int TweenManager::SequenceCapacity() {
    return Capacities().sequences;
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    detail::TweenStore::Get().Step(scaledDelta, unscaledDelta);
}

TOWER_REGISTER_RESET(
    EngineTweens,
    [] {
        detail::TweenStore::Get().Reset();
        Capacities() = {};
    },
    ResetRegistry::kEnginePhase)

}  // namespace engine
