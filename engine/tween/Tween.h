#pragma once

#include <cstdint>
#include <functional>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/tween/Ease.h"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class Image;
class RectTransform;
class Transform;

enum class LoopType : std::uint8_t {
    Restart,  // each loop runs from the start again
    Yoyo,     // every second loop runs back from the end
};

// The store's name for one tween or sequence: a slot and the generation of what lives there.
// Generation 0 never names anything.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    friend constexpr bool operator==(const TweenId&, const TweenId&) = default;
};

namespace detail {
bool TweenIsActive(TweenId id);
bool TweenIsPlaying(TweenId id);
bool TweenIsComplete(TweenId id);
void TweenPlay(TweenId id);
void TweenPause(TweenId id);
void TweenRestart(TweenId id);
void TweenComplete(TweenId id);
void TweenKill(TweenId id, bool complete);
void TweenSetDelay(TweenId id, float seconds);
void TweenSetLoops(TweenId id, int loops, LoopType type);
void TweenSetUnscaledTime(TweenId id, bool unscaled);
void TweenSetAutoKill(TweenId id, bool autoKill);
void TweenSetTarget(TweenId id, Component* target);
void TweenOnComplete(TweenId id, std::function<void()> callback);
void TweenOnUpdate(TweenId id, std::function<void()> callback);
}  // namespace detail

// What tweens and sequences share. A handle names its tween weakly: once the tween is gone (killed
// by hand, by its auto-kill or because its target was destroyed) every operation does nothing and
// IsActive reads false. Handles are plain values, free to copy and to keep.
//
// Timing: a tween made before the tween step of a frame (step 9) advances in that frame by the
// frame's time; one made during the tween step (in a callback) starts in the next frame. A tween
// takes its start value when its delay has run out, so a tween that follows another starts from
// where that one left the target.
template <class Self>
class TweenControls {
public:
    bool IsActive() const { return detail::TweenIsActive(id_); }
    // Active, not paused and not yet complete.
    bool IsPlaying() const { return detail::TweenIsPlaying(id_); }
    bool IsComplete() const { return detail::TweenIsComplete(id_); }
    TweenId Id() const { return id_; }

    // A tween plays from its creation unless paused before the next tween step.
    Self& Play() { return Do(detail::TweenPlay); }
    Self& Pause() { return Do(detail::TweenPause); }
    // Back to the beginning, delay included, with the start value restored, playing.
    Self& Restart() { return Do(detail::TweenRestart); }
    // Jumps to the end of the last loop (one loop for endless ones) and runs OnComplete.
    void Complete() { detail::TweenComplete(id_); }
    // Stops it where it is; with `complete` it first jumps to the end as Complete does.
    void Kill(bool complete = false) { detail::TweenKill(id_, complete); }

    // Seconds before the first loop begins; a later restart waits again.
    Self& SetDelay(float seconds) {
        detail::TweenSetDelay(id_, seconds);
        return This();
    }
    // `loops` passes (1 by default); -1 repeats without end.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        detail::TweenSetLoops(id_, loops, type);
        return This();
    }
    // Runs on the real frame time, so a time scale of 0 does not hold it.
    Self& SetUnscaledTime(bool unscaled = true) {
        detail::TweenSetUnscaledTime(id_, unscaled);
        return This();
    }
    // On by default: a tween that completes is killed. Off, it stays complete and can restart.
    Self& SetAutoKill(bool autoKill) {
        detail::TweenSetAutoKill(id_, autoKill);
        return This();
    }
    // The object it works on, for a tween made without one (a setter tween, a sequence): it stops
    // when the target is destroyed and is found by TweenManager::Kill.
    Self& SetTarget(Component* target) {
        detail::TweenSetTarget(id_, target);
        return This();
    }
    // Once, when the last loop ends (not when killed without completing).
    Self& OnComplete(std::function<void()> callback) {
        detail::TweenOnComplete(id_, std::move(callback));
        return This();
    }
    // After every step that moved it.
    Self& OnUpdate(std::function<void()> callback) {
        detail::TweenOnUpdate(id_, std::move(callback));
        return This();
    }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}

    TweenId id_;

private:
    Self& This() { return static_cast<Self&>(*this); }
    Self& Do(void (*operation)(TweenId)) {
        operation(id_);
        return This();
    }
};

// A tween of one value of one target from where it is when the tween begins to an end value.
// The makers refuse a missing target, or a duration or end value that is not a finite number, with
// an error line and give a handle that names nothing. A duration of zero or less completes at the
// first tween step with the end value.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

    // Position in the world, or one axis of it (0 x, 1 y, 2 z) with the others left free.
    static Tween Move(Transform* target, Vec3 to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    static Tween MoveZ(Transform* target, float to, float duration);
    // Position relative to the parent.
    static Tween LocalMove(Transform* target, Vec3 to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    static Tween LocalMoveZ(Transform* target, float to, float duration);
    // Local scale.
    static Tween Scale(Transform* target, Vec3 to, float duration);
    // Rotation to the given Euler angles in degrees, the short way round.
    static Tween Rotate(Transform* target, Vec3 toDegrees, float duration);
    static Tween LocalRotate(Transform* target, Vec3 toDegrees, float duration);
    // A UI rectangle's anchored position, or its y alone.
    static Tween AnchorPos(RectTransform* target, Vec2 to, float duration);
    static Tween AnchorPosY(RectTransform* target, float to, float duration);
    // An image's fill amount (0 to 1).
    static Tween Fill(Image* target, float to, float duration);
    // The alpha of a graphic's colour, the rest of the colour left free; or a canvas group's alpha.
    static Tween Fade(Graphic* target, float to, float duration);
    static Tween Fade(CanvasGroup* target, float to, float duration);
    // A graphic's whole colour.
    static Tween GraphicColor(Graphic* target, Color to, float duration);
    // Any float: `getter` gives the start when the tween begins, `setter` takes every step's value.
    // Give it a target (SetTarget) when the setter touches an engine object.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    // Shakes the local position about where it is when the shake begins and puts it back there at
    // the end: `vibrato` moves per second, each up to `strength` away and turned from the way back
    // by at most `randomness` degrees (0 to 180), rounded to whole units with `snapping`, the moves
    // shrinking to nothing over the shake with `fadeOut`. Its ease is linear unless set. The
    // directions come from the engine's random source.
    static Tween ShakePosition(Transform* target, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // kDefaultEase unless set.
    Tween& SetEase(Ease ease);
    // The duration given at creation is read as a speed in units (degrees for rotations) per
    // second; the time follows from the distance when the tween begins. Not inside a sequence.
    Tween& SetSpeedBased(bool speedBased = true);
    // A new end value; the start value and the time already run stay, so the next step moves from
    // the way between the start and the new end.
    Tween& ChangeEndValue(float to);
    Tween& ChangeEndValue(Vec2 to);
    Tween& ChangeEndValue(Vec3 to);
    Tween& ChangeEndValue(Color to);

private:
    friend class Sequence;
    friend class TweenManager;
    explicit Tween(TweenId id) : TweenControls(id) {}
    static Tween MakeAxis(const char* maker, Transform* target, int axis, bool local, float to,
                          float duration);
};

}  // namespace engine
