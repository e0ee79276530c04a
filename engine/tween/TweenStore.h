#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class World;
}  // namespace engine

namespace engine::detail {

// What a tween writes to: a Transform for the kinds up to LocalRotation and for Shake.
enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    LocalScale,
    Rotation,
    LocalRotation,
    Float,
    Shake,
    Sequence,
    AnchoredPosition,
    AnchoredPositionY,
    FillAmount,
    GraphicAlpha,
    GroupAlpha,
    GraphicColor,
};

// One entry of a sequence's timeline: a tween, or a callback when `tween` names nothing.
struct SequenceItem {
    double at = 0.0;
    double length = 0.0;
    TweenId tween;
    std::function<void()> callback;
};

// What only some tweens need, kept apart so that the step reads small records.
struct TweenExtras {
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<float()> getter;
    std::function<void(float)> setter;
    // Shake: the points it moves through, as offsets from where it began; the last is zero.
    std::vector<Vec3> shakePoints;
    float strength = 0.0f;
    float randomness = 0.0f;
    int vibrato = 0;
    bool snapping = false;
    bool fadeOut = false;
    // Sequence.
    std::vector<SequenceItem> items;
    double length = 0.0;     // one pass; Append puts the next item here
    double lastStart = 0.0;  // where Join puts the next item
    int loop = 0;            // the pass the last step reached
    double local = 0.0;      // and how far into it, in timeline order
    bool entered = false;    // whether the pass has begun (its first step starts from its edge)
};

// A tween's flags, in one word so that a step tells the common case with one comparison.
struct TweenState {
    bool playing = true;
    bool started = false;  // the start value is taken
    bool complete = false;
    bool dead = false;
    bool hasTarget = false;
    bool inSequence = false;
    bool hasExtras = false;
    bool unscaled = false;

    // Begun, playing, not complete, with a target, on its own and without callbacks: a step of it
    // runs no user code.
    bool Plain() const {
        // Every flag but the last.
        constexpr auto kMask = std::bit_cast<std::uint64_t>(
            std::array<std::uint8_t, 8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0});
        constexpr TweenState kPlain{true, true, false, false, true, false, false, false};
        return (std::bit_cast<std::uint64_t>(*this) & kMask) ==
               (std::bit_cast<std::uint64_t>(kPlain) & kMask);
    }
};
static_assert(sizeof(TweenState) == 8);

// The fields a step reads come first, so that a plain tween's step mostly stays in one cache line.
struct TweenRecord {
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    TweenState state;
    int loops = 1;
    Handle target;
    double elapsed = 0.0;    // since it began, delay included
    double perSecond = 0.0;  // 1 / duration, once begun
    double endRun = 0.0;     // seconds after the delay at which the last loop ends, once begun
    float delay = 0.0f;
    float duration = 0.0f;  // one loop; a speed-based tween works it out when it begins
    std::array<float, 4> from{};
    std::array<float, 4> to{};
    std::unique_ptr<TweenExtras> extras;
    float speed = 0.0f;
    bool speedBased = false;
    bool autoKill = true;
    std::uint8_t axis = 0;
    std::uint32_t slot = 0;
    std::uint32_t version = 0;  // moves on whenever a control changes its course

    // Works out what follows from the duration and the loops.
    void Timed() {
        perSecond = duration > 0.0f ? 1.0 / duration : 0.0;
        endRun = duration <= 0.0f ? 0.0
                 : loops > 0      ? static_cast<double>(duration) * loops
                                  : std::numeric_limits<double>::infinity();
    }

    TweenExtras& Extras() {
        if (!extras) {
            extras = std::make_unique<TweenExtras>();
            state.hasExtras = true;
        }
        return *extras;
    }
};

// Every tween and sequence of the process, in creation order. Records are only removed between
// steps, so an index found at the start of a step stays valid through the user code that the step
// runs; a reference into the list does not (a callback may add a tween), so code that calls out
// looks the record up again by index.
class TweenStore {
public:
    static TweenStore& Get();

    TweenId Create(TweenKind kind, Component* target);
    // Null when the id names nothing alive.
    TweenRecord* Find(TweenId id);
    // Like Find, with an error line naming `operation` when the tween is inside a sequence.
    TweenRecord* FindFree(TweenId id, std::string_view operation);

    void Step(float scaledDelta, float unscaledDelta);

    void Play(TweenId id);
    void Pause(TweenId id);
    void Restart(TweenId id);
    void Complete(TweenId id);
    void Kill(TweenId id, bool complete);
    int KillTarget(Handle target, bool complete);
    int KillAll(bool complete);
    int ActiveCount() const;

    // Sequence building: a tween at `at`, or appended (or joined to the last item) without one.
    void Add(TweenId sequence, TweenId tween, std::optional<double> at, bool join);
    void AddCallback(TweenId sequence, std::function<void()> callback);
    void AddInterval(TweenId sequence, double seconds);

    // How far a tween goes from its start to its end value (degrees for rotations).
    static float Distance(const TweenRecord& record);

    void Reset();

private:
    using Values = std::array<float, 4>;
    enum class Outcome {
        Waiting,  // still in its delay: nothing written
        Moved,
        Ended,    // at the end of its last loop
        Changed,  // user code killed it or changed its course meanwhile
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t IndexOf(TweenId id) const;
    bool Alive(std::size_t index, std::uint32_t version) const;
    bool TargetAlive(const TweenRecord& record) const;
    void MarkDead(std::size_t index);
    void Compact();

    void Advance(std::size_t index, double delta);
    void Finish(std::size_t index);
    // Runs one of the tween's callbacks; false when it killed the tween or changed its course.
    bool RunCallback(std::size_t index, std::function<void()> TweenExtras::*which);

    // Takes the start value (and works out what depends on it).
    bool Begin(std::size_t index);
    Values Read(std::size_t index);
    void Write(std::size_t index, const Values& value);
    static void WriteTo(Component* target, const TweenRecord& record, const Values& value);
    // One step of a begun tween of a component that has no callbacks; false (nothing done) when it
    // needs the full way: its target is gone or it reaches its end.
    static bool StepPlain(const World& world, TweenRecord& record, double delta);
    static Values Interpolate(const TweenRecord& record, float share);
    // Puts a tween where `elapsed` (delay included) says, or at its very end with `finish`.
    Outcome Render(std::size_t index, double elapsed, bool finish);
    // Puts a begun tween back at its start value.
    bool RenderStart(std::size_t index);

    Outcome RenderSequence(std::size_t index, double elapsed, bool finish);
    // Moves the sequence's timeline from p0 to p1 (p1 < p0 when `backward`), putting every item
    // that the move reaches in place; `fromEdge` counts items at p0 as reached.
    bool Pass(std::size_t index, std::uint32_t version, double p0, double p1, bool backward, bool fromEdge);
    bool RenderChild(std::size_t index, std::uint32_t version, const SequenceItem& item, double at,
                     bool backward);
    bool RewindChildren(std::size_t index, std::uint32_t version);

    std::vector<TweenRecord> records_;
    struct Slot {
        std::uint32_t generation = 0;
        std::uint32_t index = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    bool stepping_ = false;
    bool anyDead_ = false;
};

}  // namespace engine::detail
