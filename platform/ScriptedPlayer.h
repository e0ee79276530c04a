#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/Quat.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Vec2.h"

namespace platform {

// The person holding the phone in headless runs. It looks only at what a player sees: the object
// tagged "Player" and, of the blocks tagged "normal" (ordinary) and "barrier" (deadly), those of
// the nearest ring below it. It turns the tower by dragging touch 0 until the nearest safe gap of
// that ring lies under the character, learning from the ring's movement how far a pixel turns
// it. Its only randomness (a reaction delay per ring, the point it presses) comes from its own
// seed, so a run with a given seed replays exactly.
//
//   platform::ScriptedPlayer player({.seed = 7});
//   for (;;) { player.Tick(); harness.Step(); }   // Tick queues input for the next frame
class ScriptedPlayer {
public:
    struct Options {
        std::uint32_t seed = 1;
        // Where the finger presses, jittered by up to pressJitter pixels each way.
        engine::Vec2 pressAt{540.0f, 960.0f};
        float pressJitter = 40.0f;
        // The longest drag of one frame, in pixels.
        float maxPixelsPerFrame = 150.0f;
        // A first guess of the turn per pixel, degrees, until the tower has been seen to move.
        float initialDegreesPerPixel = 0.25f;
        // Frames it waits, at most, before it reacts to a new ring.
        int maxReactionFrames = 3;
        // Closer than this to the target, in degrees, it holds still.
        float aimTolerance = 1.0f;
    };

    // What it sees of the ring below: where its blocks and gaps are, and where it aims.
    struct View {
        float ringY = 0.0f;
        // Angles about the tower's axis, degrees from +Z towards +X, in [0, 360).
        float characterAngle = 0.0f;
        float targetAngle = 0.0f;
        // The turn still needed to bring the target under the character, in (-180, 180].
        float turn = 0.0f;
        // Whether the target keeps two slots from every deadly block.
        bool safe = false;
    };

    ScriptedPlayer() : ScriptedPlayer(Options{}) {}
    explicit ScriptedPlayer(const Options& options);

    // Looks at the scene and queues this frame's touch; the engine shows it from the next frame.
    void Tick();
    // Lifts the finger (queued like any touch).
    void Release();

    // What it saw at the last Tick; nothing when there was no character or no ring below it.
    const std::optional<View>& LastView() const { return view_; }
    float DegreesPerPixel() const { return degreesPerPixel_; }
    bool Pressing() const { return pressing_; }

    // The slot width of a ring, and a deadly block's reach on either side that a safe gap keeps.
    static constexpr float kSlotDegrees = 15.0f;
    static constexpr float kSafeDistance = 30.0f;

    // Reads the ring below `character` from the scene; nothing without one. For tests and tools.
    static std::optional<View> Look(const engine::SceneObject& character);

private:
    // The ring below: its height, the tower's axis (read off its first block) and its blocks with
    // the rotation each was last seen at and the angle that gives.
    struct Ring {
        float y = 0.0f;
        float axisX = 0.0f;
        float axisZ = 0.0f;
        struct Block {
            engine::Ref<engine::SceneObject> object;
            // The object's own, read only while `object` still names it.
            const engine::Transform* transform;
            engine::Quat rotation;
            float angle;
            bool deadly;
        };
        std::vector<Block> blocks;
    };
    // What a scan saw: every active tagged block with the position it was read at, the scene's
    // search version then, and the ring it found (none when `found` is false). A scan finds the
    // same again while nothing of that changed and the character's reach stays above `floor` (the
    // highest block it took in) and at most `ceiling` (the lowest it left out).
    struct Scan {
        struct Seen {
            const engine::SceneObject* object;
            const engine::Transform* transform;
            engine::Vec3 at;
        };
        std::vector<Seen> seen;
        std::uint64_t version = 0;
        float floor = 0.0f;
        float ceiling = 0.0f;
        bool found = false;
        bool valid = false;
        Ring ring;
    };
    static std::optional<Ring> FindRing(const engine::SceneObject& character, Scan* scan = nullptr);
    // FindRing, from the last scan where nothing it depends on has changed.
    std::optional<Ring> FindRingAgain(const engine::SceneObject& character);
    static View ViewOf(const Ring& ring, float characterAngle);
    // Brings ring_ up to date with the scene; false when there is no ring below.
    bool CurrentRing(const engine::SceneObject& character, engine::Vec3 characterAt);
    void Press();
    void Drag(float pixels);

    Options options_;
    std::mt19937 random_;
    std::optional<View> view_;
    engine::Ref<engine::SceneObject> character_;
    Ring ring_;
    // The scene's search version when ring_'s blocks were last checked for their tags.
    std::uint64_t followedVersion_ = 0;
    Scan scan_;
    // Whether ring_ changed (other blocks, or one of them turned) since view_ was worked out.
    bool ringMoved_ = true;
    // The character's offset from the axis its angle in view_ was worked out from.
    float seenDx_ = 0.0f;
    float seenDz_ = 0.0f;
    float degreesPerPixel_;
    bool pressing_ = false;
    engine::Vec2 finger_;
    // The ring being steered, told apart by its height, and what the last drag should show.
    std::optional<float> ringY_;
    engine::Ref<engine::SceneObject> tracked_;
    float trackedAngle_ = 0.0f;
    float lastPixels_ = 0.0f;
    int waitFrames_ = 0;
    int idleFrames_ = 0;
};

}  // namespace platform
