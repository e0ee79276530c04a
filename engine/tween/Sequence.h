#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks that plays as one: its controls (loops, delay, pause, kill,
// callbacks) work on the whole, and the tweens in it go with it. Items are added before it starts
// (before the next tween step); a tween added must be fresh: not begun, not endless, not speed
// based, not in another sequence. Killing a tween inside (by hand, by target, or by its target's
// destruction) takes it out; the rest plays on. Completing a sequence by hand puts every tween at
// its end without running the callbacks placed between.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of everything added so far.
    Sequence& Append(const Tween& tween);
    // Beside the item added last, starting with it.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start, whatever is there already.
    Sequence& Insert(float seconds, const Tween& tween);
    // Empty time at the end.
    Sequence& AppendInterval(float seconds);
    // A call at the end of everything added so far.
    Sequence& AppendCallback(std::function<void()> callback);

    // One pass, without the delay; 0 when inactive.
    float Duration() const;

private:
    explicit Sequence(TweenId id) : TweenControls(id) {}
};

}  // namespace engine
