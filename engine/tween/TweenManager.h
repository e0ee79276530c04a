#pragma once

namespace engine {

class Component;

// The tweens of the process as a whole. The loop advances them at its tween step (step 9) with the
// frame's scaled time, or its real time for tweens on unscaled time; creation order is update
// order, so of two tweens on one value the later one has the last word.
class TweenManager {
public:
    // Kills every tween working on `target`, those inside sequences included (the sequences play
    // on without them); with `complete` each first jumps to its end. Returns how many.
    static int Kill(const Component* target, bool complete = false);
    // Kills every tween and sequence.
    static int KillAll(bool complete = false);
    // Tweens and sequences not yet killed (a tween inside a sequence counts with its sequence).
    static int ActiveCount();

    // How many tweens and sequences the game expects at most; recorded, nothing more (the store
    // grows as needed).
    static void SetCapacity(int tweens, int sequences);
    static int TweenCapacity();
    static int SequenceCapacity();

    // One tween step; the loop calls it, and benchmarks may.
    static void Step(float scaledDelta, float unscaledDelta);
};

}  // namespace engine
