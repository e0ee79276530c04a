#include "platform/ScriptedPlayer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"
#include "engine/World.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSlots = 24;
// Blocks of one ring lie at one height; rings lie 3 apart.
constexpr float kRingTolerance = 0.5f;
constexpr float kRingSpacing = 3.0f;
// A ring stays the one below until the character has fallen clear of it (half its height and half
// a block's, with room): turning the tower while the character is still inside the ring sweeps the
// ring's blocks into it.
constexpr float kClearBelow = 0.5f;
// A finger this far from where it pressed lifts and presses again.
constexpr float kFingerTravel = 3000.0f;
// Frames between looks at a scene that showed no ring below the character.
constexpr int kIdleRescanFrames = 15;

float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Into (-180, 180].
float Wrap180(float degrees) {
    float a = Wrap360(degrees);
    return a > 180.0f ? a - 360.0f : a;
}

float AngleOf(float x, float z) {
    return Wrap360(std::atan2(x, z) * 180.0f / kPi);
}

// The direction a block's body lies in, from the tower's axis, for its world rotation.
float BlockAngle(const engine::Quat& rotation) {
    const engine::Vec3 forward = rotation * engine::Vec3::Forward();
    return AngleOf(forward.x, forward.z);
}

constexpr std::string_view kNormalTag = "normal";
constexpr std::string_view kBarrierTag = "barrier";

}  // namespace

ScriptedPlayer::ScriptedPlayer(const Options& options)
    : options_(options), random_(options.seed), degreesPerPixel_(options.initialDegreesPerPixel) {}

namespace {

struct Candidate {
    engine::SceneObject* object;
    const engine::Transform* transform;
    engine::Vec3 at;
};

// The active objects tagged `tag` below `belowY`, in the order of the scene search by tag, each
// with its position read once. `seen`, when given, gets every one found, below or not.
template <class Seen>
std::vector<Candidate> TaggedBelow(std::string_view tag, float belowY, std::vector<Seen>* seen) {
    const std::vector<engine::SceneObject*> tagged = engine::SceneObject::FindObjectsWithTag(tag);
    std::vector<Candidate> found;
    found.reserve(tagged.size());
    for (engine::SceneObject* object : tagged) {
        const engine::Transform* transform = object->GetTransform();
        const engine::Vec3 at = transform->Position();
        if (seen) {
            seen->push_back({object, transform, at});
        }
        if (at.y < belowY) {
            found.push_back({object, transform, at});
        }
    }
    return found;
}

bool SamePlace(engine::Vec3 a, engine::Vec3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

}  // namespace

std::optional<ScriptedPlayer::Ring> ScriptedPlayer::FindRing(const engine::SceneObject& character,
                                                             Scan* scan) {
    const float belowY = character.GetTransform()->Position().y + kClearBelow;
    std::vector<Scan::Seen>* seen = nullptr;
    if (scan) {
        scan->valid = true;
        scan->found = false;
        scan->version = engine::World::Get().SearchVersion();
        scan->seen.clear();
        seen = &scan->seen;
    }
    const std::vector<Candidate> normal = TaggedBelow(kNormalTag, belowY, seen);
    const std::vector<Candidate> barrier = TaggedBelow(kBarrierTag, belowY, seen);
    if (scan) {
        scan->floor = -std::numeric_limits<float>::infinity();
        scan->ceiling = std::numeric_limits<float>::infinity();
        for (const Scan::Seen& s : scan->seen) {
            if (s.at.y < belowY) {
                scan->floor = std::max(scan->floor, s.at.y);
            } else if (s.at.y >= belowY) {
                scan->ceiling = std::min(scan->ceiling, s.at.y);
            } else {
                // Not a number: no reach tells where it lies.
                scan->valid = false;
            }
        }
    }
    if (normal.empty() && barrier.empty()) {
        return std::nullopt;
    }
    float top = -std::numeric_limits<float>::infinity();
    for (const auto* kind : {&normal, &barrier}) {
        for (const Candidate& c : *kind) {
            top = std::max(top, c.at.y);
        }
    }
    Ring ring;
    ring.blocks.reserve(normal.size() + barrier.size());
    ring.y = top;
    for (const auto* kind : {&normal, &barrier}) {
        const bool deadly = kind == &barrier;
        for (const Candidate& c : *kind) {
            if (std::abs(c.at.y - top) > kRingTolerance) {
                continue;
            }
            if (ring.blocks.empty()) {
                ring.axisX = c.at.x;
                ring.axisZ = c.at.z;
            }
            const engine::Quat rotation = c.transform->Rotation();
            ring.blocks.push_back({c.object, c.transform, rotation, BlockAngle(rotation), deadly});
        }
    }
    if (scan) {
        scan->found = true;
        scan->ring = ring;
    }
    return ring;
}

std::optional<ScriptedPlayer::Ring> ScriptedPlayer::FindRingAgain(const engine::SceneObject& character) {
    const float belowY = character.GetTransform()->Position().y + kClearBelow;
    // Nothing found, taken in or left out can have changed: the search would find the same
    // objects in the same order, at the same places.
    bool same = scan_.valid && scan_.version == engine::World::Get().SearchVersion() &&
                scan_.floor < belowY && belowY <= scan_.ceiling;
    for (std::size_t i = 0; same && i < scan_.seen.size(); ++i) {
        same = SamePlace(scan_.seen[i].transform->Position(), scan_.seen[i].at);
    }
    if (!same) {
        return FindRing(character, &scan_);
    }
    if (!scan_.found) {
        return std::nullopt;
    }
    // Only the blocks' rotations may differ from what the scan read.
    for (Ring::Block& block : scan_.ring.blocks) {
        const engine::Quat rotation = block.transform->Rotation();
        if (!(rotation == block.rotation)) {
            block.rotation = rotation;
            block.angle = BlockAngle(rotation);
        }
    }
    return scan_.ring;
}

std::optional<ScriptedPlayer::View> ScriptedPlayer::Look(const engine::SceneObject& character) {
    const std::optional<Ring> ring = FindRing(character);
    if (!ring) {
        return std::nullopt;
    }
    const engine::Vec3 at = character.GetTransform()->Position();
    return ViewOf(*ring, AngleOf(at.x - ring->axisX, at.z - ring->axisZ));
}

ScriptedPlayer::View ScriptedPlayer::ViewOf(const Ring& ring, float characterAngle) {
    // The ring's slots, laid out from an ordinary block where there is one: deadly blocks may swing
    // off their slots.
    float origin = ring.blocks.front().angle;
    for (const Ring::Block& block : ring.blocks) {
        if (!block.deadly) {
            origin = block.angle;
            break;
        }
    }
    std::array<bool, kSlots> taken{};
    std::vector<float> deadly;
    for (const Ring::Block& block : ring.blocks) {
        const int slot = static_cast<int>(std::lround(Wrap360(block.angle - origin) / kSlotDegrees)) % kSlots;
        taken[static_cast<std::size_t>(slot)] = true;
        if (block.deadly) {
            deadly.push_back(block.angle);
        }
    }
    auto slotAngle = [origin](int slot) {
        return Wrap360(origin + kSlotDegrees * static_cast<float>(slot));
    };
    auto deadlyDistance = [&deadly](float angle) {
        float nearest = 360.0f;
        for (float d : deadly) {
            nearest = std::min(nearest, std::abs(Wrap180(angle - d)));
        }
        return nearest;
    };

    View view;
    view.ringY = ring.y;
    view.characterAngle = characterAngle;

    // Runs of free slots that keep clear of deadly blocks; the widest part of a run is aimed at
    // its middle. Without any, the free slot farthest from a deadly block.
    struct Choice {
        float angle;
        int width;
        float turn;
    };
    std::optional<Choice> best;
    auto better = [](const Choice& a, const Choice& b) {
        // Two slots or more beat one; then the shorter turn.
        const bool aWide = a.width >= 2;
        const bool bWide = b.width >= 2;
        if (aWide != bWide) {
            return aWide;
        }
        return std::abs(a.turn) < std::abs(b.turn);
    };
    std::array<bool, kSlots> safe{};
    for (int s = 0; s < kSlots; ++s) {
        safe[static_cast<std::size_t>(s)] =
            !taken[static_cast<std::size_t>(s)] && deadlyDistance(slotAngle(s)) >= kSafeDistance - 0.5f;
    }
    const bool allSafe = std::all_of(safe.begin(), safe.end(), [](bool b) { return b; });
    if (allSafe) {
        view.targetAngle = view.characterAngle;
        view.turn = 0.0f;
        view.safe = true;
        return view;
    }
    // Start the walk just after a slot that is not safe, so no run is cut in two.
    int start = 0;
    while (safe[static_cast<std::size_t>(start)]) {
        ++start;
    }
    for (int i = 1; i <= kSlots;) {
        const int s = (start + i) % kSlots;
        if (!safe[static_cast<std::size_t>(s)]) {
            ++i;
            continue;
        }
        int width = 0;
        while (i + width <= kSlots && safe[static_cast<std::size_t>((start + i + width) % kSlots)]) {
            ++width;
        }
        const float middle = slotAngle(s) + kSlotDegrees * static_cast<float>(width - 1) * 0.5f;
        const Choice choice{Wrap360(middle), width, Wrap180(view.characterAngle - middle)};
        if (!best || better(choice, *best)) {
            best = choice;
        }
        i += width;
    }
    if (best) {
        view.targetAngle = best->angle;
        view.turn = best->turn;
        view.safe = true;
        return view;
    }
    float farthest = -1.0f;
    for (int s = 0; s < kSlots; ++s) {
        if (taken[static_cast<std::size_t>(s)]) {
            continue;
        }
        const float d = deadlyDistance(slotAngle(s));
        const float turn = Wrap180(view.characterAngle - slotAngle(s));
        if (d > farthest + 0.01f ||
            (std::abs(d - farthest) <= 0.01f && std::abs(turn) < std::abs(view.turn))) {
            farthest = d;
            view.targetAngle = slotAngle(s);
            view.turn = turn;
        }
    }
    if (farthest < 0.0f) {
        // A ring without a gap: nothing to aim at.
        view.targetAngle = view.characterAngle;
        view.turn = 0.0f;
    }
    return view;
}

bool ScriptedPlayer::CurrentRing(const engine::SceneObject& character, engine::Vec3 characterAt) {
    // The ring found last holds until one of its blocks goes (passed, broken, recycled), the
    // character has fallen clear of it, or the character is more than a ring above it (a block that
    // swept into it lifted it back onto the ring it was falling through): looking the scene over
    // for another costs far more than following these blocks.
    bool still = !ring_.blocks.empty();
    bool first = true;
    // Tags and activity of tagged objects change only with the scene's search version: while it
    // holds, every block followed is still as active and tagged as when last looked at.
    const std::uint64_t version = engine::World::Get().SearchVersion();
    const bool recheck = version != followedVersion_;
    followedVersion_ = version;
    for (Ring::Block& block : ring_.blocks) {
        const engine::SceneObject* object = block.object.Get();
        still = object && (!recheck || (object->ActiveInHierarchy() &&
                                        object->CompareTag(block.deadly ? kBarrierTag : kNormalTag)));
        if (!still) {
            break;
        }
        const engine::Transform* t = block.transform;
        const engine::Vec3 at = t->Position();
        if (!(at.y < characterAt.y + kClearBelow && characterAt.y - at.y <= kRingSpacing + kRingTolerance)) {
            still = false;
            break;
        }
        if (first) {
            first = false;
            ring_.y = at.y;
            ring_.axisX = at.x;
            ring_.axisZ = at.z;
        }
        // Most frames the tower holds still: the angle is worked out again only for a block that
        // turned.
        const engine::Quat rotation = t->Rotation();
        if (!(rotation == block.rotation)) {
            block.rotation = rotation;
            block.angle = BlockAngle(rotation);
            ringMoved_ = true;
        }
    }
    if (still) {
        return true;
    }
    ringMoved_ = true;
    // Below the last ring nothing new turns up for a while: look again only now and then.
    if (idleFrames_ > 0) {
        --idleFrames_;
        ring_.blocks.clear();
        return false;
    }
    std::optional<Ring> found = FindRingAgain(character);
    idleFrames_ = found ? 0 : kIdleRescanFrames;
    if (!found) {
        ring_.blocks.clear();
        return false;
    }
    ring_ = std::move(*found);
    return true;
}

void ScriptedPlayer::Tick() {
    if (!character_ || !character_->CompareTag("Player") || !character_->ActiveInHierarchy()) {
        character_ = engine::SceneObject::FindWithTag("Player");
        idleFrames_ = 0;
    }
    engine::SceneObject* character = character_.Get();
    const engine::Vec3 at = character ? character->GetTransform()->Position() : engine::Vec3{};
    if (!character || !CurrentRing(*character, at)) {
        view_.reset();
        ringY_.reset();
        tracked_ = nullptr;
        Release();
        return;
    }
    // The view changes only when the ring's blocks or the character's place about its axis do.
    const float dx = at.x - ring_.axisX;
    const float dz = at.z - ring_.axisZ;
    if (ringMoved_ || !view_ || dx != seenDx_ || dz != seenDz_) {
        seenDx_ = dx;
        seenDz_ = dz;
        const float characterAngle = AngleOf(dx, dz);
        if (ringMoved_ || !view_ || characterAngle != view_->characterAngle) {
            view_ = ViewOf(ring_, characterAngle);
            ringMoved_ = false;
        }
    }
    view_->ringY = ring_.y;

    // A new ring: take a moment, as a person would, and learn afresh from its blocks.
    if (!ringY_ || std::abs(*ringY_ - view_->ringY) > kRingTolerance) {
        ringY_ = view_->ringY;
        waitFrames_ = std::uniform_int_distribution<int>(0, options_.maxReactionFrames)(random_);
        tracked_ = nullptr;
        lastPixels_ = 0.0f;
    }
    {
        // The turn shows on an ordinary block; deadly ones may swing on their own.
        const Ring::Block* reference = &ring_.blocks.front();
        for (const Ring::Block& b : ring_.blocks) {
            if (!b.deadly) {
                reference = &b;
                break;
            }
        }
        engine::SceneObject* block = reference->object.Get();
        const float angle = reference->angle;
        if (tracked_.Get() == block && std::abs(lastPixels_) >= 1.0f) {
            const float seen = Wrap180(angle - trackedAngle_) / lastPixels_;
            // A frame in which the tower did not turn (steering was off) teaches nothing.
            if (std::abs(seen) > 1e-4f) {
                degreesPerPixel_ = seen;
            }
        }
        tracked_ = block;
        trackedAngle_ = angle;
    }
    lastPixels_ = 0.0f;

    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (!pressing_) {
        Press();
        return;
    }
    if (std::abs(view_->turn) <= options_.aimTolerance) {
        return;
    }
    float pixels = view_->turn / degreesPerPixel_;
    pixels = std::clamp(pixels, -options_.maxPixelsPerFrame, options_.maxPixelsPerFrame);
    if (std::abs(finger_.x + pixels - options_.pressAt.x) > kFingerTravel) {
        Release();
        return;
    }
    Drag(pixels);
}

void ScriptedPlayer::Press() {
    std::uniform_real_distribution<float> jitter(-options_.pressJitter, options_.pressJitter);
    const float dx = jitter(random_);
    const float dy = jitter(random_);
    finger_ = {options_.pressAt.x + dx, options_.pressAt.y + dy};
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, finger_);
    pressing_ = true;
}

void ScriptedPlayer::Drag(float pixels) {
    finger_.x += pixels;
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, finger_);
    lastPixels_ = pixels;
}

void ScriptedPlayer::Release() {
    if (!pressing_) {
        return;
    }
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, finger_);
    pressing_ = false;
}

}  // namespace platform
