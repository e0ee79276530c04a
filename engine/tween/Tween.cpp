/*
 * Creates tween records and changes them through their ids, while TweenStore owns the records. A
 * maker checks its input with Valid, fills a record with Make and wraps the id in a Tween, or
 * returns an empty handle when the input is refused. Setters look the record up anew at each call,
 * so a handle whose tween is gone changes nothing. The functions in detail do the same for the
 * controls that tweens and sequences share. End values of every type travel as four floats, whose
 * meaning depends on the tween's kind.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Quat.h"
#include "engine/Transform.h"
#include "engine/tween/TweenStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenStore;

bool Finite(float v) {
    return std::isfinite(v);
}

bool Finite(Vec3 v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}

// The checks every maker shares; an error line names the maker.
bool Valid(const char* maker, const void* target, float duration, bool finiteEnd) {
    // The pointer is only compared with null, so a void pointer serves every target type. The
    // checks stop at the first failure, which gives one error line for each refused call.
    if (target == nullptr) {
        Log::Error(std::string("Tween.") + maker + ": no target");
        return false;
    }
    if (!Finite(duration)) {
        Log::Error(std::string("Tween.") + maker + ": the duration is not a finite number");
        return false;
    }
    if (!finiteEnd) {
        Log::Error(std::string("Tween.") + maker + ": the end value is not a finite number");
        return false;
    }
    return true;
}

// Expects input that has passed Valid. The record is filled before the id is handed out, so later
// setters find the duration, end value and axis in place.
TweenId Make(TweenKind kind, Component* target, float duration, std::array<float, 4> to,
             std::uint8_t axis = 0) {
    TweenStore& store = TweenStore::Get();
    const TweenId id = store.Create(kind, target);
    TweenRecord& r = *store.Find(id);
    r.duration = duration;
    // The same number is kept twice because SetSpeedBased may later declare it a speed. The
    // duration can then be recalculated while the speed stays as given.
    r.speed = duration;
    r.to = to;
    r.axis = axis;
    return id;
}

// The fourth number is unused for vectors and stays 0.
std::array<float, 4> Of(Vec3 v) {
    return {v.x, v.y, v.z, 0.0f};
}

// Rotations are stored as quaternions, so all four numbers count and the angles cannot be read
// back from the record directly.
std::array<float, 4> OfRotation(Vec3 degrees) {
    const Quat q = Quat::Euler(degrees);
    return {q.x, q.y, q.z, q.w};
}

// Shared by the ChangeEndValue overloads. `fits` tells whether the tween's kind takes this type of
// value, and `what` names the type in the error line. A refused value leaves the record as it was.
void ChangeEnd(TweenId id, std::array<float, 4> to, bool finite, bool (*fits)(TweenKind), const char* what) {
    TweenRecord* r = TweenStore::Get().Find(id);
    // A tween that is gone is no error, so this comes before the checks that log.
    if (r == nullptr) {
        return;
    }
    if (!finite) {
        Log::Error("Tween.ChangeEndValue: the end value is not a finite number");
        return;
    }
    // The four floats carry no type, so without this check a colour could be read as a position.
    if (!fits(r->kind)) {
        Log::Error(std::string("Tween.ChangeEndValue: this tween does not take ") + what);
        return;
    }
    r->to = to;
    // A running speed-based tween needs a new duration, since its distance has changed: a distance
    // of 20 at speed 5 gives 4 seconds. One that has not begun is left alone, as its time is
    // worked out when it begins.
    if (r->state.started && r->speedBased) {
        // A speed of 0 or less would divide by zero or give a negative time, so the duration
        // becomes 0.
        r->duration = r->speed > 0.0f ? TweenStore::Distance(*r) / r->speed : 0.0f;
        // Needed after the duration changes, just as TweenSetLoops calls it after changing the
        // loops.
        r->Timed();
    }
}

}  // namespace

// The end value goes into the first of the four floats whichever axis is meant, and the axis is
// kept apart: MoveY to 3 stores {3, 0, 0, 0} with axis 1. `maker` is the public method's name, so
// an error line points to the call that was made.
Tween Tween::MakeAxis(const char* maker, Transform* target, int axis, bool local, float to, float duration) {
    if (!Valid(maker, target, duration, Finite(to))) {
        return {};
    }
    return Tween(Make(local ? TweenKind::LocalPositionAxis : TweenKind::PositionAxis, target, duration,
                      {to, 0.0f, 0.0f, 0.0f}, static_cast<std::uint8_t>(axis)));
}

// Tweens all three axes under one kind, unlike the single-axis makers, which go through MakeAxis.
Tween Tween::Move(Transform* target, Vec3 to, float duration) {
    if (!Valid("Move", target, duration, Finite(to))) {
        return {};
    }
    return Tween(Make(TweenKind::Position, target, duration, Of(to)));
}

Tween Tween::MoveX(Transform* target, float to, float duration) {
    return MakeAxis("MoveX", target, 0, false, to, duration);
}

Tween Tween::MoveY(Transform* target, float to, float duration) {
    return MakeAxis("MoveY", target, 1, false, to, duration);
}

Tween Tween::MoveZ(Transform* target, float to, float duration) {
    return MakeAxis("MoveZ", target, 2, false, to, duration);
}

Tween Tween::LocalMove(Transform* target, Vec3 to, float duration) {
    if (!Valid("LocalMove", target, duration, Finite(to))) {
        return {};
    }
    return Tween(Make(TweenKind::LocalPosition, target, duration, Of(to)));
}

// Differs from MoveX only in the `local` flag, which selects the kind of tween.
Tween Tween::LocalMoveX(Transform* target, float to, float duration) {
    return MakeAxis("LocalMoveX", target, 0, true, to, duration);
}

Tween Tween::LocalMoveY(Transform* target, float to, float duration) {
    return MakeAxis("LocalMoveY", target, 1, true, to, duration);
}

Tween Tween::LocalMoveZ(Transform* target, float to, float duration) {
    return MakeAxis("LocalMoveZ", target, 2, true, to, duration);
}

Tween Tween::Scale(Transform* target, Vec3 to, float duration) {
    if (!Valid("Scale", target, duration, Finite(to))) {
        return {};
    }
    return Tween(Make(TweenKind::LocalScale, target, duration, Of(to)));
}

// The angles are checked in degrees, before the conversion to a quaternion.
Tween Tween::Rotate(Transform* target, Vec3 toDegrees, float duration) {
    if (!Valid("Rotate", target, duration, Finite(toDegrees))) {
        return {};
    }
    return Tween(Make(TweenKind::Rotation, target, duration, OfRotation(toDegrees)));
}

Tween Tween::LocalRotate(Transform* target, Vec3 toDegrees, float duration) {
    if (!Valid("LocalRotate", target, duration, Finite(toDegrees))) {
        return {};
    }
    return Tween(Make(TweenKind::LocalRotation, target, duration, OfRotation(toDegrees)));
}

// Only x and y are checked and stored, and the last two floats stay 0.
Tween Tween::AnchorPos(RectTransform* target, Vec2 to, float duration) {
    if (!Valid("AnchorPos", target, duration, Finite(to.x) && Finite(to.y))) {
        return {};
    }
    return Tween(Make(TweenKind::AnchoredPosition, target, duration, {to.x, to.y, 0.0f, 0.0f}));
}

// Has a kind of its own instead of using the axis field, so the y value sits in the first float
// and the axis stays at its default of 0.
Tween Tween::AnchorPosY(RectTransform* target, float to, float duration) {
    if (!Valid("AnchorPosY", target, duration, Finite(to))) {
        return {};
    }
    return Tween(Make(TweenKind::AnchoredPositionY, target, duration, {to, 0.0f, 0.0f, 0.0f}));
}

Tween Tween::Fill(Image* target, float to, float duration) {
    if (!Valid("Fill", target, duration, Finite(to))) {
        return {};
    }
    return Tween(Make(TweenKind::FillAmount, target, duration, {to, 0.0f, 0.0f, 0.0f}));
}

// Both Fade overloads report errors as "Fade". The target's type picks the overload, and with it
// the kind that is stored.
Tween Tween::Fade(Graphic* target, float to, float duration) {
    if (!Valid("Fade", target, duration, Finite(to))) {
        return {};
    }
    return Tween(Make(TweenKind::GraphicAlpha, target, duration, {to, 0.0f, 0.0f, 0.0f}));
}

Tween Tween::Fade(CanvasGroup* target, float to, float duration) {
    if (!Valid("Fade", target, duration, Finite(to))) {
        return {};
    }
    return Tween(Make(TweenKind::GroupAlpha, target, duration, {to, 0.0f, 0.0f, 0.0f}));
}

Tween Tween::GraphicColor(Graphic* target, Color to, float duration) {
    if (!Valid("GraphicColor", target, duration,
               Finite(to.r) && Finite(to.g) && Finite(to.b) && Finite(to.a))) {
        return {};
    }
    return Tween(Make(TweenKind::GraphicColor, target, duration, {to.r, to.g, to.b, to.a}));
}

// Works without a component: the record gets a null target, and the two functions take its place.
// SetTarget can tie it to an object later.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    // Checked here because calling an empty std::function throws, which would otherwise surface
    // only once the tween is used.
    if (!getter || !setter) {
        Log::Error("Tween.To: a getter and a setter are needed");
        return {};
    }
    // The address of `setter` stands in for the target, so that the null check passes and the
    // other checks can be shared.
    if (!Valid("To", &setter, duration, Finite(to))) {
        return {};
    }
    const TweenId id = Make(TweenKind::Float, nullptr, duration, {to, 0.0f, 0.0f, 0.0f});
    detail::TweenExtras& extras = TweenStore::Get().Find(id)->Extras();
    // The functions are moved into the record's extras, so whatever they capture by reference must
    // live as long as the tween may call them.
    extras.getter = std::move(getter);
    extras.setter = std::move(setter);
    return Tween(id);
}

Tween Tween::ShakePosition(Transform* target, float duration, float strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    // A shake has no end value, so that check is passed as true and Make gets four zeros. The
    // strength and randomness have their own check below.
    if (!Valid("ShakePosition", target, duration, true)) {
        return {};
    }
    if (!Finite(strength) || !Finite(randomness)) {
        Log::Error("Tween.ShakePosition: the strength and the randomness must be finite numbers");
        return {};
    }
    const TweenId id = Make(TweenKind::Shake, target, duration, {});
    // The shake's settings go into the extras, as the shared fields of the record have no room for
    // them.
    detail::TweenExtras& extras = TweenStore::Get().Find(id)->Extras();
    extras.strength = strength;
    extras.vibrato = vibrato;
    extras.randomness = randomness;
    extras.snapping = snapping;
    extras.fadeOut = fadeOut;
    return Tween(id);
}

// Uses the plain lookup and has no check for a start, so the ease can also be changed while the
// tween runs.
Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = TweenStore::Get().Find(id_)) {
        r->ease = ease;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenRecord* r = TweenStore::Get().FindFree(id_, "SetSpeedBased")) {
        // The switch must come before the start, because the time is worked out from the speed
        // when the tween begins. The call is refused with an error line and the tween runs on
        // unchanged.
        if (r->state.started) {
            Log::Error("Tween.SetSpeedBased: the tween has already begun");
            return *this;
        }
        r->speedBased = speedBased;
    }
    return *this;
}

// Takes the kinds whose end value is one number in the first float. A new single-number kind has
// to be added to this list, or its end value can't be changed.
Tween& Tween::ChangeEndValue(float to) {
    ChangeEnd(
        id_, {to, 0.0f, 0.0f, 0.0f}, Finite(to),
        [](TweenKind k) {
            return k == TweenKind::Float || k == TweenKind::PositionAxis ||
                   k == TweenKind::LocalPositionAxis || k == TweenKind::AnchoredPositionY ||
                   k == TweenKind::FillAmount || k == TweenKind::GraphicAlpha || k == TweenKind::GroupAlpha;
        },
        "a single number");
    return *this;
}

Tween& Tween::ChangeEndValue(Vec2 to) {
    ChangeEnd(
        id_, {to.x, to.y, 0.0f, 0.0f}, Finite(to.x) && Finite(to.y),
        [](TweenKind k) { return k == TweenKind::AnchoredPosition; }, "a 2D vector");
    return *this;
}

// The kind is looked up first, because the same three numbers are Euler angles for a rotation and
// plain coordinates otherwise. If the tween is gone, the choice does not matter, as ChangeEnd
// returns without using it.
Tween& Tween::ChangeEndValue(Vec3 to) {
    TweenRecord* r = TweenStore::Get().Find(id_);
    const bool rotation =
        r != nullptr && (r->kind == TweenKind::Rotation || r->kind == TweenKind::LocalRotation);
    ChangeEnd(
        id_, rotation ? OfRotation(to) : Of(to), Finite(to),
        [](TweenKind k) {
            return k == TweenKind::Position || k == TweenKind::LocalPosition || k == TweenKind::LocalScale ||
                   k == TweenKind::Rotation || k == TweenKind::LocalRotation;
        },
        "a 3D vector");
    return *this;
}

// Accepts only tweens of the whole colour. A Fade takes a single number instead, through the float
// overload.
Tween& Tween::ChangeEndValue(Color to) {
    ChangeEnd(
        id_, {to.r, to.g, to.b, to.a}, Finite(to.r) && Finite(to.g) && Finite(to.b) && Finite(to.a),
        [](TweenKind k) { return k == TweenKind::GraphicColor; }, "a colour");
    return *this;
}

namespace detail {

bool TweenIsActive(TweenId id) {
    return TweenStore::Get().Find(id) != nullptr;
}

bool TweenIsPlaying(TweenId id) {
    const TweenRecord* r = TweenStore::Get().Find(id);
    // Playing and complete are separate flags, so both are tested.
    return r != nullptr && r->state.playing && !r->state.complete;
}

// Also false for a tween that is gone. With auto-kill on, a finished tween is therefore not
// reported as complete; turn auto-kill off to ask for this later.
bool TweenIsComplete(TweenId id) {
    const TweenRecord* r = TweenStore::Get().Find(id);
    return r != nullptr && r->state.complete;
}

// These free functions take only an id, so the template in Tween.h can call them without knowing
// TweenStore.
void TweenPlay(TweenId id) {
    TweenStore::Get().Play(id);
}

void TweenPause(TweenId id) {
    TweenStore::Get().Pause(id);
}

void TweenRestart(TweenId id) {
    TweenStore::Get().Restart(id);
}

void TweenComplete(TweenId id) {
    TweenStore::Get().Complete(id);
}

void TweenKill(TweenId id, bool complete) {
    TweenStore::Get().Kill(id, complete);
}

void TweenSetDelay(TweenId id, float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Error("Tween.SetDelay: the delay is not a finite number");
        return;
    }
    if (TweenRecord* r = TweenStore::Get().FindFree(id, "SetDelay")) {
        // A negative delay counts as none.
        r->delay = std::max(0.0f, seconds);
    }
}

void TweenSetLoops(TweenId id, int loops, LoopType type) {
    // Zero and anything below -1 are refused, and the earlier loop setting stays.
    if (loops == 0 || loops < -1) {
        Log::Error("Tween.SetLoops: loops are -1 (endless) or 1 or more, not " + std::to_string(loops));
        return;
    }
    if (TweenRecord* r = TweenStore::Get().FindFree(id, "SetLoops")) {
        r->loops = loops;
        r->loopType = type;
        // The loop count is part of the tween's timing, so it is brought up to date at once.
        r->Timed();
    }
}

void TweenSetUnscaledTime(TweenId id, bool unscaled) {
    if (TweenRecord* r = TweenStore::Get().FindFree(id, "SetUnscaledTime")) {
        r->state.unscaled = unscaled;
    }
}

void TweenSetAutoKill(TweenId id, bool autoKill) {
    if (TweenRecord* r = TweenStore::Get().FindFree(id, "SetAutoKill")) {
        r->autoKill = autoKill;
    }
}

void TweenSetTarget(TweenId id, Component* target) {
    if (TweenRecord* r = TweenStore::Get().Find(id)) {
        // Other kinds act on the component they were made for, so swapping it is refused. Setter
        // tweens and sequences use the target only as an owner.
        if (r->kind != TweenKind::Float && r->kind != TweenKind::Sequence) {
            Log::Error("Tween.SetTarget: this tween keeps the target it was made for");
            return;
        }
        // The flag and the handle change together: null clears both, which unties the tween from
        // its object.
        r->state.hasTarget = target != nullptr;
        r->target = target != nullptr ? HandleOf(target) : Handle{};
    }
}

// The tween holds one callback of this sort, so a second call replaces the first and an empty
// function removes it.
void TweenOnComplete(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = TweenStore::Get().Find(id)) {
        r->Extras().onComplete = std::move(callback);
    }
}

// Kept apart from the completion callback, so setting one does not disturb the other.
void TweenOnUpdate(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = TweenStore::Get().Find(id)) {
        r->Extras().onUpdate = std::move(callback);
    }
}

}  // namespace detail
}  // namespace engine
