/*
 * Keeps all tweens and sequences as records and moves them forward once per step. An id names a
 * slot and a generation, the slot points at the record, and dead records stay in place until
 * Compact runs, so indices hold during a step. Step sends simple tweens through StepPlain and the
 * others through Advance, which renders, runs onUpdate and then finishes. A sequence moves its own
 * children through Pass and RenderChild. Callbacks, getters and setters may change or kill tweens,
 * so a version is taken beforehand and Alive compares it before the work goes on.
 */
#include "engine/tween/TweenStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/Log.h"
#include "engine/Quat.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {
namespace {

using Values = std::array<float, 4>;

constexpr double kEps = kTimeEpsilon;

// The loop that `run` seconds reach: a run that ends right on a loop's end stays in that loop, so
// every loop shows its end value before the next one starts over.
double LoopAt(double run, double loopLength) {
    // With loops of 2 s, a run of 4 gives ceil(just under 2) - 1 = 1, the end of the second loop,
    // and 4.5 gives 2. A run of 0 would give -1, hence the floor at 0. loopLength must be above
    // zero; RenderSequence deals with empty sequences before it gets here.
    return std::max(0.0, std::ceil((run - kEps) / loopLength) - 1.0);
}

// The share of the way from start to end (before easing) where a tween's last loop ends.
double EndShare(const TweenRecord& r) {
    // An even yoyo finishes where it began: 2 loops go out and back, so the share is 0, while 3
    // loops end at 1. Without a duration there is no way back to play, and the end value holds.
    const bool evenYoyo = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    return evenYoyo && r.duration > 0.0f ? 0.0 : 1.0;
}

// Where a begun tween stands `run` seconds after its delay, as a share of the way from its start
// to its end value (before easing); `ended` once it is past its last loop.
[[gnu::always_inline]] inline double Share(const TweenRecord& r, double run, bool& ended) {
    if (run + kEps >= r.endRun) {
        ended = true;
        return EndShare(r);
    }
    // In loops: a run that ends right on a loop's end stays in that loop (as LoopAt).
    const double loops = run * r.perSecond;
    // With perSecond at 0.5 and a run of 3.5 s, loops is 1.75, loop is 1 and the share 0.75, which
    // a yoyo mirrors to 0.25 because loop 1 is odd. The clamp below is for a run a hair past a
    // loop's end: the epsilon keeps it in the old loop, where the share would come out just above
    // 1.
    const double loop = std::max(0.0, std::ceil(loops - kEps * r.perSecond) - 1.0);
    const double share = std::clamp(loops - loop, 0.0, 1.0);
    return r.loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1 ? 1.0 - share : share;
}

Values FromVec3(Vec3 v) {
    return {v.x, v.y, v.z, 0.0f};
}

Vec3 ToVec3(const Values& v) {
    return {v[0], v[1], v[2]};
}

Values FromQuat(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

Quat ToQuat(const Values& v) {
    return {v[0], v[1], v[2], v[3]};
}

// Hands out a reference, so Read can fetch one axis and WriteTo can overwrite it with the same
// helper. Any axis other than 0 and 1 means z.
float& Axis(Vec3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Quat Slerp(Quat a, Quat b, float t) {
    float d = Quat::Dot(a, b);
    // A quaternion and its negative are the same rotation. Flipping b when the dot is negative
    // makes the blend take the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations: the plain blend is exact enough and avoids dividing by sin(0).
    if (d < 0.9995f) {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

bool IsVector(TweenKind kind) {
    return kind == TweenKind::Position || kind == TweenKind::LocalPosition || kind == TweenKind::LocalScale;
}

// Depends on the order of the enum: a kind that uses `t` in Read or WriteTo must come no later
// than LocalRotation or be named here, otherwise `t` stays null there.
bool OnTransform(TweenKind kind) {
    return kind <= TweenKind::LocalRotation || kind == TweenKind::Shake;
}

bool IsRotation(TweenKind kind) {
    return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation;
}

// Offsets of a shake from where it began: 0, then one point per move, then 0 again.
std::vector<Vec3> ShakePoints(const TweenExtras& extras, float duration) {
    // A vibrato of 10 over 0.5 s makes 5 moves and 6 points: zero, four offsets, zero. With
    // fadeOut the offsets have 4/5, 3/5, 2/5 and 1/5 of the strength. At least 2 moves are made,
    // so that a very short shake still has one point away from its origin.
    const int moves =
        std::max(2, static_cast<int>(std::lround(static_cast<float>(extras.vibrato) * duration)));
    const float randomness = std::clamp(extras.randomness, 0.0f, 180.0f);
    std::vector<Vec3> points;
    points.reserve(static_cast<std::size_t>(moves) + 1);
    points.push_back(Vec3::Zero());
    // The first way is any direction; each next one turns back from the last, off by at most
    // `randomness` degrees about a random axis.
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // An even z together with an even angle spreads the first direction evenly over the sphere;
    // picking two angles evenly would crowd it at the poles.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vec3 way{r * std::cos(phi), r * std::sin(phi), z};
    for (int k = 1; k < moves; ++k) {
        if (k > 1) {
            Vec3 axis = Vec3::Cross(way, {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                                          Random::Range(-1.0f, 1.0f)})
                            .Normalized();
            if (axis == Vec3::Zero()) {
                axis = Vec3::Cross(way, Vec3::Up()).Normalized();
            }
            // The axis is at right angles to `way`, so the whole angle goes into the tilt. A
            // randomness of 0 swings back and forth on one line; 90 lets a move stray up to a
            // right angle from it.
            way = Quat::AngleAxis(Random::Range(-randomness, randomness), axis) * -way;
        }
        const float size = extras.fadeOut
                               ? extras.strength * static_cast<float>(moves - k) / static_cast<float>(moves)
                               : extras.strength;
        points.push_back(way * size);
    }
    points.push_back(Vec3::Zero());
    return points;
}

Vec3 ShakeOffset(const std::vector<Vec3>& points, float t) {
    if (points.size() < 2) {
        return Vec3::Zero();
    }
    const auto segments = static_cast<float>(points.size() - 1);
    const float s = std::clamp(t, 0.0f, 1.0f) * segments;
    // With 6 points and t = 0.5, s is 2.5: halfway from point 2 to point 3. At t = 1, s is 5, and
    // the cap at 4 keeps j + 1 inside the list while f becomes 1, which gives the last point.
    const auto j = std::min(static_cast<std::size_t>(s), points.size() - 2);
    const float f = s - static_cast<float>(j);
    return points[j] + (points[j + 1] - points[j]) * f;
}

}  // namespace

TweenStore& TweenStore::Get() {
    static TweenStore store;
    return store;
}

TweenId TweenStore::Create(TweenKind kind, Component* target) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    // The generation goes up here and again in MarkDead, so an id from an earlier use of the slot
    // no longer matches and its calls find nothing.
    ++s.generation;
    s.index = static_cast<std::uint32_t>(records_.size());
    TweenRecord& record = records_.emplace_back();
    record.kind = kind;
    record.slot = slot;
    if (target != nullptr) {
        record.state.hasTarget = true;
        record.target = HandleOf(target);
    }
    if (kind == TweenKind::Shake) {
        // The shake points are spread evenly over the share, so a linear ease gives each move the
        // same time.
        record.ease = Ease::Linear;
    }
    return {slot, s.generation};
}

std::size_t TweenStore::IndexOf(TweenId id) const {
    // Generation 0 stands for "no tween"; the callback entries of a sequence carry such an id, so
    // a lookup on them yields kNone instead of some record.
    if (id.generation == 0 || id.slot >= slots_.size() || slots_[id.slot].generation != id.generation) {
        return kNone;
    }
    const std::size_t index = slots_[id.slot].index;
    return records_[index].state.dead ? kNone : index;
}

TweenRecord* TweenStore::Find(TweenId id) {
    const std::size_t index = IndexOf(id);
    return index == kNone ? nullptr : &records_[index];
}

TweenRecord* TweenStore::FindFree(TweenId id, std::string_view operation) {
    TweenRecord* record = Find(id);
    if (record != nullptr && record->state.inSequence) {
        Log::Error("Tween." + std::string(operation) + ": a tween inside a sequence goes with its sequence");
        return nullptr;
    }
    return record;
}

// Asks for more than not being dead: Pause, Restart, Complete and a completing Kill raise the
// version too. Code that took the version before a callback thus learns that its work has been
// overtaken and must leave the record alone.
bool TweenStore::Alive(std::size_t index, std::uint32_t version) const {
    return !records_[index].state.dead && records_[index].version == version;
}

bool TweenStore::TargetAlive(const TweenRecord& record) const {
    return !record.state.hasTarget || ResolveComponent(record.target) != nullptr;
}

void TweenStore::MarkDead(std::size_t index) {
    TweenRecord& record = records_[index];
    if (record.state.dead) {
        return;
    }
    // Set before the children are visited, so a second call on the same record ends at the check
    // above. The record itself stays in records_, since a walk by index may be under way; only the
    // id stops working at once.
    record.state.dead = true;
    ++record.version;
    ++slots_[record.slot].generation;
    freeSlots_.push_back(record.slot);
    anyDead_ = true;
    // Children have no life outside their sequence: Step skips them, so they would stay behind as
    // records nobody moves.
    if (record.kind == TweenKind::Sequence && record.extras) {
        for (const SequenceItem& item : record.extras->items) {
            if (const std::size_t child = IndexOf(item.tween); child != kNone) {
                MarkDead(child);
            }
        }
    }
}

void TweenStore::Compact() {
    if (!anyDead_) {
        return;
    }
    // The dead must go before the slots are renumbered. A slot is free for reuse as soon as its
    // record dies, so a dead and a live record can name the same slot, and the dead one could
    // otherwise overwrite the live one's index.
    std::erase_if(records_, [](const TweenRecord& r) { return r.state.dead; });
    for (std::size_t i = 0; i < records_.size(); ++i) {
        slots_[records_[i].slot].index = static_cast<std::uint32_t>(i);
    }
    anyDead_ = false;
}

// Returns false before it has changed anything, when the target is gone or the last loop is over.
// Advance then adds the same delta to the untouched elapsed time; storing it here first would
// count the frame twice.
[[gnu::always_inline]] inline bool TweenStore::StepPlain(const World& world, TweenRecord& r, double delta) {
    Component* target = world.ResolveComponent(r.target);
    if (target == nullptr) {
        return false;
    }
    const double elapsed = r.elapsed + delta;
    bool ended = false;
    const double share = Share(r, elapsed - r.delay, ended);
    if (ended) {
        return false;
    }
    r.elapsed = elapsed;
    const float eased = EaseValue(r.ease, static_cast<float>(share));
    // Straight lines of a transform's vectors, the bulk of all tweens, without the general blend.
    if (r.kind == TweenKind::LocalPosition || r.kind == TweenKind::Position ||
        r.kind == TweenKind::LocalScale) {
        const Vec3 v{r.from[0] + (r.to[0] - r.from[0]) * eased, r.from[1] + (r.to[1] - r.from[1]) * eased,
                     r.from[2] + (r.to[2] - r.from[2]) * eased};
        auto* t = static_cast<Transform*>(target);
        if (r.kind == TweenKind::LocalPosition) {
            t->SetLocalPosition(v);
        } else if (r.kind == TweenKind::Position) {
            t->SetPosition(v);
        } else {
            t->SetLocalScale(v);
        }
        return true;
    }
    WriteTo(target, r, Interpolate(r, eased));
    return true;
}

void TweenStore::Step(float scaledDelta, float unscaledDelta) {
    // A callback may call Step. A nested run would compact the records under the indices of the
    // outer one, so it is refused.
    if (stepping_) {
        Log::Error("TweenManager.Step: a step is already running");
        return;
    }
    Compact();
    stepping_ = true;
    const World& world = World::Get();
    // Taken once, so tweens created by callbacks during this step are appended past the count and
    // first move in the next step.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[i];
        const float delta = r.state.unscaled ? unscaledDelta : scaledDelta;
        // Most tweens run no user code in a step and take the short way, unless they reach their
        // end or find their target gone.
        if (r.state.Plain() && StepPlain(world, r, delta)) {
            continue;
        }
        if (r.state.dead || r.state.inSequence || !r.state.playing || r.state.complete) {
            continue;
        }
        Advance(i, delta);
    }
    stepping_ = false;
    Compact();
}

void TweenStore::Advance(std::size_t index, double delta) {
    TweenRecord& r = records_[index];
    if (!TargetAlive(r)) {
        MarkDead(index);
        return;
    }
    const double elapsed = r.elapsed + delta;
    const Outcome outcome =
        r.kind == TweenKind::Sequence ? RenderSequence(index, elapsed, false) : Render(index, elapsed, false);
    // Changed means that the tween died or was taken over by another call, Waiting that its delay
    // still runs. Neither has a new value to report, so onUpdate stays silent.
    if (outcome == Outcome::Changed || outcome == Outcome::Waiting) {
        return;
    }
    if (!RunCallback(index, &TweenExtras::onUpdate)) {
        return;
    }
    if (outcome == Outcome::Ended) {
        Finish(index);
    }
}

void TweenStore::Finish(std::size_t index) {
    // Set before onComplete runs, so a Complete call from inside that callback returns at once
    // instead of finishing the tween again.
    records_[index].state.complete = true;
    const std::uint32_t version = records_[index].version;
    if (!RunCallback(index, &TweenExtras::onComplete) || !Alive(index, version)) {
        return;
    }
    // Read after the callback, which may have changed it. If onComplete restarted the tween, the
    // version differs, the function has already returned and the tween plays on. Without autoKill
    // the record stays, skipped by Step, until it is restarted or killed.
    if (records_[index].autoKill) {
        MarkDead(index);
    }
}

bool TweenStore::RunCallback(std::size_t index, std::function<void()> TweenExtras::*which) {
    const TweenRecord& r = records_[index];
    if (!r.extras || !(r.extras.get()->*which)) {
        return true;
    }
    // A copy: the callback may replace itself or kill its tween.
    const std::function<void()> callback = r.extras.get()->*which;
    const std::uint32_t version = r.version;
    callback();
    return Alive(index, version);
}

bool TweenStore::Begin(std::size_t index) {
    const std::uint32_t version = records_[index].version;
    // The start value is taken at the first render after the delay, not at creation, so the tween
    // sets out from wherever the value is by then. For a Float this runs the caller's getter,
    // hence the version check that follows.
    const Values start = Read(index);
    if (!Alive(index, version)) {
        return false;
    }
    TweenRecord& r = records_[index];
    r.state.started = true;
    r.from = start;
    // Speed can only become a duration once the start is known: 10 units at 4 per second take 2.5
    // s. A speed of zero or less gives a duration of 0.
    if (r.speedBased) {
        r.duration = r.speed > 0.0f ? Distance(r) / r.speed : 0.0f;
    }
    r.Timed();
    // Comes after the duration is settled, because the number of moves depends on it. The points
    // are made once and kept, so each loop repeats the same shake.
    if (r.kind == TweenKind::Shake) {
        r.extras->shakePoints = ShakePoints(*r.extras, r.duration);
    }
    return true;
}

float TweenStore::Distance(const TweenRecord& r) {
    if (IsRotation(r.kind)) {
        return Quat::Angle(ToQuat(r.from), ToQuat(r.to));
    }
    if (IsVector(r.kind)) {
        return Vec3::Distance(ToVec3(r.from), ToVec3(r.to));
    }
    // The remaining kinds count as plain numbers in up to four channels, so a color's distance
    // takes in its alpha as well.
    float sum = 0.0f;
    for (std::size_t c = 0; c < r.from.size(); ++c) {
        sum += (r.to[c] - r.from[c]) * (r.to[c] - r.from[c]);
    }
    return std::sqrt(sum);
}

TweenStore::Values TweenStore::Read(std::size_t index) {
    const TweenRecord& r = records_[index];
    if (r.kind == TweenKind::Float) {
        return {r.extras->getter ? r.extras->getter() : 0.0f, 0.0f, 0.0f, 0.0f};
    }
    // The target must still exist, as the cases below use it unchecked. The callers test
    // TargetAlive before they render.
    Component* target = ResolveComponent(r.target);
    const auto* t = OnTransform(r.kind) ? static_cast<const Transform*>(target) : nullptr;
    switch (r.kind) {
        case TweenKind::Position:
            return FromVec3(t->Position());
        case TweenKind::LocalPosition:
        case TweenKind::Shake:
            return FromVec3(t->LocalPosition());
        case TweenKind::PositionAxis: {
            Vec3 p = t->Position();
            return {Axis(p, r.axis), 0.0f, 0.0f, 0.0f};
        }
        case TweenKind::LocalPositionAxis: {
            Vec3 p = t->LocalPosition();
            return {Axis(p, r.axis), 0.0f, 0.0f, 0.0f};
        }
        case TweenKind::LocalScale:
            return FromVec3(t->LocalScale());
        case TweenKind::Rotation:
            return FromQuat(t->Rotation());
        case TweenKind::LocalRotation:
            return FromQuat(t->LocalRotation());
        case TweenKind::AnchoredPosition: {
            const Vec2 p = static_cast<const RectTransform*>(target)->AnchoredPosition();
            return {p.x, p.y, 0.0f, 0.0f};
        }
        case TweenKind::AnchoredPositionY:
            return {static_cast<const RectTransform*>(target)->AnchoredPosition().y, 0.0f, 0.0f, 0.0f};
        case TweenKind::FillAmount:
            return {static_cast<const Image*>(target)->FillAmount(), 0.0f, 0.0f, 0.0f};
        case TweenKind::GraphicAlpha:
            return {static_cast<const Graphic*>(target)->GetColor().a, 0.0f, 0.0f, 0.0f};
        case TweenKind::GroupAlpha:
            return {static_cast<const CanvasGroup*>(target)->Alpha(), 0.0f, 0.0f, 0.0f};
        case TweenKind::GraphicColor: {
            const Color c = static_cast<const Graphic*>(target)->GetColor();
            return {c.r, c.g, c.b, c.a};
        }
        case TweenKind::Float:
        case TweenKind::Sequence:
            break;
    }
    return {};
}

TweenStore::Values TweenStore::Interpolate(const TweenRecord& r, float t) {
    if (IsRotation(r.kind)) {
        return FromQuat(Slerp(ToQuat(r.from), ToQuat(r.to), t));
    }
    if (r.kind == TweenKind::Shake) {
        Vec3 p = ToVec3(r.from) + ShakeOffset(r.extras->shakePoints, t);
        // Rounds the final position, not the offset: a start of 0.4 with an offset of 0.3 gives
        // 0.7 and lands on 1.
        if (r.extras->snapping) {
            p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        }
        return FromVec3(p);
    }
    Values v;
    // t is not clamped here, so an eased share above 1 carries the value past its end. With from
    // 2, to 6 and t 1.25, the result is 7.
    for (std::size_t c = 0; c < v.size(); ++c) {
        v[c] = r.from[c] + (r.to[c] - r.from[c]) * t;
    }
    return v;
}

void TweenStore::Write(std::size_t index, const Values& v) {
    const TweenRecord& r = records_[index];
    if (r.kind == TweenKind::Float) {
        if (r.extras->setter) {
            r.extras->setter(v[0]);
        }
        return;
    }
    WriteTo(ResolveComponent(r.target), r, v);
}

void TweenStore::WriteTo(Component* target, const TweenRecord& r, const Values& v) {
    auto* t = OnTransform(r.kind) ? static_cast<Transform*>(target) : nullptr;
    switch (r.kind) {
        case TweenKind::Position:
            t->SetPosition(ToVec3(v));
            break;
        case TweenKind::LocalPosition:
        case TweenKind::Shake:
            t->SetLocalPosition(ToVec3(v));
            break;
        case TweenKind::PositionAxis: {
            // Reads the current vector on each write and replaces one part of it, so the other
            // axes stay free: a tween on x and another on y can run on one transform together. The
            // anchored y and the graphic's alpha below work the same way.
            Vec3 p = t->Position();
            Axis(p, r.axis) = v[0];
            t->SetPosition(p);
            break;
        }
        case TweenKind::LocalPositionAxis: {
            Vec3 p = t->LocalPosition();
            Axis(p, r.axis) = v[0];
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::LocalScale:
            t->SetLocalScale(ToVec3(v));
            break;
        case TweenKind::Rotation:
            t->SetRotation(ToQuat(v));
            break;
        case TweenKind::LocalRotation:
            t->SetLocalRotation(ToQuat(v));
            break;
        case TweenKind::AnchoredPosition:
            static_cast<RectTransform*>(target)->SetAnchoredPosition({v[0], v[1]});
            break;
        case TweenKind::AnchoredPositionY: {
            auto* rect = static_cast<RectTransform*>(target);
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, v[0]});
            break;
        }
        case TweenKind::FillAmount:
            static_cast<Image*>(target)->SetFillAmount(v[0]);
            break;
        case TweenKind::GraphicAlpha: {
            auto* graphic = static_cast<Graphic*>(target);
            Color c = graphic->GetColor();
            c.a = v[0];
            graphic->SetColor(c);
            break;
        }
        case TweenKind::GroupAlpha:
            static_cast<CanvasGroup*>(target)->SetAlpha(v[0]);
            break;
        case TweenKind::GraphicColor:
            static_cast<Graphic*>(target)->SetColor({v[0], v[1], v[2], v[3]});
            break;
        case TweenKind::Float:
        case TweenKind::Sequence:
            break;
    }
}

TweenStore::Outcome TweenStore::Render(std::size_t index, double elapsed, bool finish) {
    const std::uint32_t version = records_[index].version;
    // Stored before the delay is checked, otherwise the wait would never add up. With `finish` the
    // delay is passed over, but a tween that has not begun still goes through Begin, since its
    // start and duration are needed for the end state.
    records_[index].elapsed = elapsed;
    if (!finish && elapsed + kEps < records_[index].delay) {
        return Outcome::Waiting;
    }
    if (!records_[index].state.started) {
        if (!Begin(index)) {
            return Outcome::Changed;
        }
        // The getter is the caller's code: it may have destroyed the target.
        if (!TargetAlive(records_[index])) {
            MarkDead(index);
            return Outcome::Changed;
        }
    }
    TweenRecord& r = records_[index];
    bool ended = false;
    double share = 1.0;
    if (finish) {
        ended = true;
        // A delay of 0.5 with 3 loops of 2 s gives 6.5. An endless tween has a negative loop count
        // and is finished as if it had one loop.
        r.elapsed =
            r.delay + (r.duration > 0.0f ? static_cast<double>(r.duration) * std::max(r.loops, 1) : 0.0);
        share = EndShare(r);
    } else {
        share = Share(r, r.elapsed - r.delay, ended);
    }
    Write(index, Interpolate(r, EaseValue(r.ease, static_cast<float>(share))));
    // A Float's setter is the caller's code and may have killed or restarted the tween. Changed
    // tells the caller to do nothing more with it.
    if (!Alive(index, version)) {
        return Outcome::Changed;
    }
    return ended ? Outcome::Ended : Outcome::Moved;
}

bool TweenStore::RenderStart(std::size_t index) {
    TweenRecord& r = records_[index];
    r.elapsed = 0.0;
    r.state.complete = false;
    // A tween that has not begun has no start value to put back and has written nothing yet. One
    // that has begun keeps `started`, so a replay uses the start value and shake points of its
    // first run instead of reading them anew.
    if (!r.state.started) {
        return true;
    }
    const std::uint32_t version = r.version;
    Write(index, Interpolate(r, 0.0f));
    return Alive(index, version);
}

TweenStore::Outcome TweenStore::RenderSequence(std::size_t index, double elapsed, bool finish) {
    TweenRecord& r = records_[index];
    const std::uint32_t version = r.version;
    r.elapsed = elapsed;
    if (!finish && elapsed + kEps < r.delay) {
        return Outcome::Waiting;
    }
    // `loop` is the loop being played, `local` the seconds already played of it, and `entered`
    // tells whether a pass has run in it. `local` grows from 0 to the length even in a yoyo's
    // backward loops; only the positions given to Pass are mirrored.
    TweenExtras* seq = r.extras.get();
    const double length = seq->length;
    const bool firstStep = !r.state.started;
    r.state.started = true;
    if (finish) {
        // Straight to the end state, without the callbacks between here and there.
        const bool evenYoyo = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
        r.elapsed = r.delay + length * std::max(r.loops, 1);
        seq->loop = std::max(r.loops, 1) - 1;
        seq->local = length;
        seq->entered = true;
        // After an even number of yoyo loops the children belong at their starts, so they are
        // rewound. Otherwise each is rendered at its own end, in list order, so that the later of
        // two on one value wins.
        if (evenYoyo) {
            if (!RewindChildren(index, version)) {
                return Outcome::Changed;
            }
        } else {
            for (std::size_t j = 0; j < seq->items.size(); ++j) {
                const SequenceItem& item = seq->items[j];
                // Callback entries are left out. The onUpdate and onComplete of the child tweens
                // themselves still run, through RenderChild.
                if (item.tween.generation == 0) {
                    continue;
                }
                if (!RenderChild(index, version, item, item.length, false)) {
                    return Outcome::Changed;
                }
            }
        }
        return Outcome::Ended;
    }
    if (length <= kEps) {
        // Nothing takes time: one pass over everything, loops or not.
        if (!Pass(index, version, 0.0, 0.0, false, true)) {
            return Outcome::Changed;
        }
        return Outcome::Ended;
    }
    const double run = elapsed - r.delay;
    const bool endless = r.loops < 0;
    const int lastLoop = endless ? std::numeric_limits<int>::max() : r.loops - 1;
    bool ended = !endless && run + kEps >= length * r.loops;
    int targetLoop;
    double targetLocal;
    if (ended) {
        targetLoop = lastLoop;
        targetLocal = length;
    } else {
        // With a length of 2, 3 loops and a run of 4.5, the target is loop 2 at local 0.5. The cap
        // at lastLoop also keeps the cast to int in range when an endless sequence has run for
        // very long.
        targetLoop = static_cast<int>(std::min(LoopAt(run, length), static_cast<double>(lastLoop)));
        targetLocal = std::clamp(run - targetLoop * length, 0.0, length);
    }
    if (firstStep) {
        seq->loop = 0;
        seq->local = 0.0;
        seq->entered = false;
    }
    // Plays each loop between the stored place and the target, so a long frame skips no callback.
    // From loop 0 at 1.5 to a run of 4.5 with a length of 2, the passes are 1.5 to 2, then 0 to 2,
    // then 0 to 0.5.
    while (true) {
        const int loop = seq->loop;
        const bool last = loop >= targetLoop;
        const double to = last ? targetLocal : length;
        const bool backward = r.loopType == LoopType::Yoyo && loop % 2 == 1;
        // A restart pass, and the very first one, begin at their edge; a yoyo turn has already
        // been reached by the pass before it.
        const bool fromEdge = !seq->entered && (loop == 0 || r.loopType == LoopType::Restart);
        const double from = seq->local;
        seq->entered = true;
        // Stored before the pass. If a callback restarts the sequence, Restart sets these fields
        // back to zero and the pass reports false; writing them afterwards would undo the restart.
        seq->local = to;
        // Backward loops are mirrored: with a length of 2, local time 0.5 to 1 becomes the
        // positions 1.5 to 1.
        const double p0 = backward ? length - from : from;
        const double p1 = backward ? length - to : to;
        if (!Pass(index, version, p0, p1, backward, fromEdge)) {
            return Outcome::Changed;
        }
        if (last) {
            break;
        }
        seq->loop = loop + 1;
        seq->local = 0.0;
        seq->entered = false;
        // Puts the children back before the next loop, so that those starting later do not keep
        // showing the end of the last one. A yoyo needs no rewind, because its next pass walks
        // back from here.
        if (r.loopType == LoopType::Restart && !RewindChildren(index, version)) {
            return Outcome::Changed;
        }
    }
    return ended ? Outcome::Ended : Outcome::Moved;
}

bool TweenStore::Pass(std::size_t index, std::uint32_t version, double p0, double p1, bool backward,
                      bool fromEdge) {
    TweenExtras* seq = records_[index].extras.get();
    const std::size_t count = seq->items.size();
    for (std::size_t n = 0; n < count; ++n) {
        // Going backward the list is walked from its end, so that of several children on one value
        // the earliest writes last, as it should when time runs towards the start.
        const std::size_t j = backward ? count - 1 - n : n;
        const SequenceItem& item = seq->items[j];
        const double s = item.at;
        const double e = item.at + item.length;
        bool reached;
        if (!backward) {
            // An item counts if it has started by p1 and was not already over at p0. A callback at
            // 1.0 fires in the pass from 0.5 to 1.0 and not again in the one from 1.0 to 1.5. From
            // an edge the second test is dropped, or a callback at 0 would never fire. The
            // backward test is the mirror image.
            reached = s <= p1 + kEps && (fromEdge || e > p0 + kEps);
        } else {
            reached = e >= p1 - kEps && (fromEdge || s < p0 - kEps);
        }
        if (!reached) {
            continue;
        }
        if (item.tween.generation == 0) {
            if (item.callback) {
                const std::function<void()> callback = item.callback;
                callback();
                if (!Alive(index, version)) {
                    return false;
                }
            }
            continue;
        }
        // Turns the sequence position into the child's own time, delay included. For a child at 1
        // with length 2, position 2.5 gives 1.5 and position 4 gives 2, so a child that the pass
        // jumps over still reaches its end.
        if (!RenderChild(index, version, item, std::clamp(p1 - s, 0.0, item.length), backward)) {
            return false;
        }
    }
    return true;
}

bool TweenStore::RenderChild(std::size_t index, std::uint32_t version, const SequenceItem& item, double at,
                             bool backward) {
    const std::size_t child = IndexOf(item.tween);
    // A child that was killed or has lost its target leaves a gap, and the sequence plays on.
    // False is returned only when the sequence itself was killed or taken over.
    if (child == kNone) {
        return true;
    }
    if (!TargetAlive(records_[child])) {
        MarkDead(child);
        return true;
    }
    // Going back into the child's delay must show its start value. Render would answer Waiting
    // there and leave the child where the last backward pass put it, slightly short of the start.
    if (backward && at < records_[child].delay + kEps) {
        RenderStart(child);
        return Alive(index, version);
    }
    const bool wasComplete = records_[child].state.complete;
    const Outcome outcome = Render(child, at, false);
    if (!Alive(index, version)) {
        return false;
    }
    if (outcome == Outcome::Changed || outcome == Outcome::Waiting) {
        return true;
    }
    // Also clears the flag when a backward pass leaves the end, so the next forward arrival counts
    // as a new completion. While the child rests at its end, wasComplete keeps onComplete from
    // running again.
    records_[child].state.complete = outcome == Outcome::Ended;
    if (!RunCallback(child, &TweenExtras::onUpdate)) {
        return Alive(index, version);
    }
    if (outcome == Outcome::Ended && !wasComplete && !backward) {
        RunCallback(child, &TweenExtras::onComplete);
    }
    return Alive(index, version);
}

bool TweenStore::RewindChildren(std::size_t index, std::uint32_t version) {
    TweenExtras* seq = records_[index].extras.get();
    // Last to first: when several children work on one value, the first one's start is written
    // last and stands.
    for (std::size_t n = seq->items.size(); n-- > 0;) {
        const std::size_t child = IndexOf(seq->items[n].tween);
        if (child == kNone || !TargetAlive(records_[child])) {
            continue;
        }
        RenderStart(child);
        if (!Alive(index, version)) {
            return false;
        }
    }
    return true;
}

void TweenStore::Play(TweenId id) {
    if (TweenRecord* r = FindFree(id, "Play")) {
        r->state.playing = true;
    }
}

void TweenStore::Pause(TweenId id) {
    if (TweenRecord* r = FindFree(id, "Pause")) {
        r->state.playing = false;
        // Makes a step in progress give up on this tween. A Pause from onUpdate on the last step
        // thus holds back Finish until the tween is played again.
        ++r->version;
    }
}

void TweenStore::Restart(TweenId id) {
    TweenRecord* r = FindFree(id, "Restart");
    if (r == nullptr) {
        return;
    }
    const std::size_t index = IndexOf(id);
    // Stops any render of this tween that is still under way further up the call stack. The new
    // version is the one the rewind below checks against.
    const std::uint32_t version = ++r->version;
    if (r->kind == TweenKind::Sequence) {
        if (!RewindChildren(index, version)) {
            return;
        }
        TweenExtras& seq = *records_[index].extras;
        // Set by hand because `started` stays true, so RenderSequence will not treat the next step
        // as its first. With elapsed back at 0, the delay runs again too.
        seq.loop = 0;
        seq.local = 0.0;
        seq.entered = false;
        TweenRecord& again = records_[index];
        again.elapsed = 0.0;
        again.state.complete = false;
        again.state.playing = true;
        return;
    }
    if (!TargetAlive(*r)) {
        MarkDead(index);
        return;
    }
    if (!RenderStart(index)) {
        return;
    }
    records_[index].state.playing = true;
}

void TweenStore::Complete(TweenId id) {
    TweenRecord* r = FindFree(id, "Complete");
    if (r == nullptr || r->state.complete) {
        return;
    }
    const std::size_t index = IndexOf(id);
    if (!TargetAlive(*r)) {
        MarkDead(index);
        return;
    }
    // If the call comes from one of the tween's own callbacks, the step around it sees the new
    // version and stops, so the tween is finished here and not a second time there.
    const std::uint32_t version = ++r->version;
    const Outcome outcome = r->kind == TweenKind::Sequence ? RenderSequence(index, r->elapsed, true)
                                                           : Render(index, r->elapsed, true);
    if (outcome == Outcome::Changed || !Alive(index, version)) {
        return;
    }
    Finish(index);
}

void TweenStore::Kill(TweenId id, bool complete) {
    TweenRecord* r = Find(id);
    if (r == nullptr) {
        return;
    }
    if (complete && !r->state.complete) {
        if (!r->state.inSequence) {
            Complete(id);
        } else if (TargetAlive(*r)) {
            // A tween inside a sequence ends on its own, without the sequence.
            const std::size_t index = IndexOf(id);
            // Complete would refuse this tween through FindFree, so its end is rendered here and
            // onComplete run directly.
            const std::uint32_t version = ++r->version;
            if (Render(index, r->elapsed, true) != Outcome::Changed && Alive(index, version)) {
                records_[index].state.complete = true;
                RunCallback(index, &TweenExtras::onComplete);
            }
        }
    }
    // Looked up again, because Complete may already have killed the tween through autoKill, or a
    // callback may have done so.
    if (const std::size_t index = IndexOf(id); index != kNone) {
        MarkDead(index);
    }
}

int TweenStore::KillTarget(Handle target, bool complete) {
    // The ids are gathered first, since killing with `complete` runs callbacks that may add or
    // kill tweens during the walk. An id that has died by its turn is simply not found, yet it
    // still counts in the result.
    std::vector<TweenId> found;
    for (const TweenRecord& r : records_) {
        if (!r.state.dead && r.state.hasTarget && r.target == target) {
            found.push_back({r.slot, slots_[r.slot].generation});
        }
    }
    for (const TweenId id : found) {
        Kill(id, complete);
    }
    return static_cast<int>(found.size());
}

int TweenStore::KillAll(bool complete) {
    std::vector<TweenId> found;
    for (const TweenRecord& r : records_) {
        // Children are left out, as they die with their sequence and count as part of it.
        if (!r.state.dead && !r.state.inSequence) {
            found.push_back({r.slot, slots_[r.slot].generation});
        }
    }
    for (const TweenId id : found) {
        Kill(id, complete);
    }
    return static_cast<int>(found.size());
}

int TweenStore::ActiveCount() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const TweenRecord& r) {
        return !r.state.dead && !r.state.inSequence;
    }));
}

void TweenStore::Add(TweenId sequence, TweenId tween, std::optional<double> at, bool join) {
    TweenRecord* s = FindFree(sequence, "Append");
    if (s == nullptr) {
        return;
    }
    if (s->state.started) {
        Log::Error("Sequence: nothing can be added once it has started");
        return;
    }
    TweenRecord* t = Find(tween);
    if (t == nullptr) {
        Log::Error("Sequence: the tween to add is not active");
        return;
    }
    // The elapsed test also turns away a tween that is still in its delay but has been stepped
    // already; its time would not match its place in the sequence.
    if (t->state.inSequence || t->state.started || t->elapsed > 0.0) {
        Log::Error("Sequence: the tween to add has already started or belongs to a sequence");
        return;
    }
    // An endless tween has no length, so nothing could be placed after it. The speed-based one
    // below has none yet: its duration is worked out only when it begins.
    if (t->loops < 0) {
        Log::Error("Sequence: an endless tween cannot be added");
        return;
    }
    if (t->speedBased) {
        Log::Error("Sequence: a speed-based tween cannot be added");
        return;
    }
    const double length = t->delay + std::max(0.0f, t->duration) * t->loops;
    t->state.inSequence = true;
    TweenExtras& seq = *Find(sequence)->extras;
    // An explicit time comes first, then join, then the current end. Append 2 s, join 3 s, append
    // 1 s: the starts are 0, 0 and 3, and the length grows 2, 3, 4.
    const double start = at ? *at : (join ? seq.lastStart : seq.length);
    seq.items.push_back({start, length, tween, {}});
    seq.lastStart = start;
    seq.length = std::max(seq.length, start + length);
}

void TweenStore::AddCallback(TweenId sequence, std::function<void()> callback) {
    TweenRecord* s = FindFree(sequence, "AppendCallback");
    if (s == nullptr) {
        return;
    }
    if (s->state.started) {
        Log::Error("Sequence: nothing can be added once it has started");
        return;
    }
    TweenExtras& seq = *s->extras;
    // The empty id marks the entry as a callback. It has no length and sits at the current end,
    // and as lastStart moves there too, a tween joined next starts together with it.
    seq.items.push_back({seq.length, 0.0, {}, std::move(callback)});
    seq.lastStart = seq.length;
}

void TweenStore::AddInterval(TweenId sequence, double seconds) {
    TweenRecord* s = FindFree(sequence, "AppendInterval");
    if (s == nullptr) {
        return;
    }
    if (s->state.started) {
        Log::Error("Sequence: nothing can be added once it has started");
        return;
    }
    // Only the end moves; no item is added and lastStart stays. A tween appended next starts after
    // the gap, while a joined one still starts with the last item. Negative seconds count as 0.
    s->extras->length += std::max(0.0, seconds);
}

// Drops the records as they stand: no tween jumps to its end and no onComplete runs.
void TweenStore::Reset() {
    records_.clear();
    slots_.clear();
    freeSlots_.clear();
    stepping_ = false;
    anyDead_ = false;
}

}  // namespace engine::detail
