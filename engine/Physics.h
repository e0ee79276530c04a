#pragma once

#include <cstdint>
#include <limits>

#include "engine/Ray.h"
#include "engine/Vec3.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;
class Transform;
struct Collision;

// The world's physics, run as a system of the fixed steps (step 5, after FixedUpdate). Each step:
//  1. dynamic bodies that are awake take gravity, forces and drag, and move;
//  2. every collider's shape is swept from where the previous step left it to where it is now
//     (whoever moved it: a body, a tween, game code), sampled at half the thinner shape's
//     thickness, so a fast fall never passes through a thin block;
//  3. a dynamic body that hit something is put back at the first touch, pushed out of what it
//     overlaps and loses the velocity into the contact (bouncing back by the pair's bounciness);
//  4. contacts are compared with the previous step's: pairs that began get OnCollisionEnter or
//     OnTriggerEnter, pairs that ended get the Exit, once each, on the enabled components of both
//     objects (and of a body's object when its collider sits below it). Exits come first.
// A pair makes contacts when the layer matrix lets its layers collide and
//  - for a trigger pair (either is a trigger): at least one side has a rigid body;
//  - otherwise: at least one side has a dynamic (non-kinematic) rigid body.
// Shapes less than ContactOffset apart touch, so a body at rest stays in contact. A contact ends
// when the shapes part, when either collider is disabled, its object deactivated or destroyed
// (the Exit goes to the side still there), or when the matrix stops the pair; a collider enabled
// again begins new contacts. The other side's tag, name and state are read when a hook runs. A
// hook may destroy or disable anything, at once too: later hooks see only what is still there.
class Physics {
public:
    static constexpr float kDefaultGravityY = -9.81f;
    static constexpr float kDefaultSleepThreshold = 0.005f;
    static constexpr float kContactOffset = 0.01f;
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    static Vec3 Gravity();
    // Refused (error line) when not finite.
    static void SetGravity(Vec3 gravity);
    // The threshold new bodies start with; refused (error line) when negative or not finite.
    static float SleepThreshold();
    static void SetSleepThreshold(float threshold);

    // The layer collision matrix: every pair collides until told otherwise. Layers outside 0 to
    // 31 are refused with an error line (and read as not ignored).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The nearest collider the ray enters within maxDistance, among active colliders whose object's
    // layer is in `layerMask` (bit n for layer n); triggers count unless told otherwise. Shapes
    // are read where they are now.
    static bool Raycast(const Ray& ray, RaycastHit* hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);

    // One step of `seconds`; the loop runs it in every fixed step. For tools and tests.
    static void Simulate(float seconds);

    // Contacts alive after the last step (pairs, each counted once).
    static int ContactCount();

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Transform;
    friend class PhysicsDispatch;
    friend class PhysicsStepper;
    friend class SceneObject;
    static void CallCollisionEnter(Component& c, const Collision& info);
    static void CallCollisionExit(Component& c, const Collision& info);
    static void CallTriggerEnter(Component& c, Collider* other);
    static void CallTriggerExit(Component& c, Collider* other);
    static void Register(Collider& collider);
    static void Register(Rigidbody& body);
    // Puts a body on the list the steps move, if it is not there: an enabled dynamic one, or one
    // with forces to drop. The tower's still blocks and disabled bodies stay off it; enabling a
    // body tracks it again.
    static void Track(Rigidbody& body);
    // A body in free flight is moved in a list of its own, without its body or transform (see
    // Flight): before anything reads or changes either, it lands, written back to both and tracked
    // again.
    static void Land(const Rigidbody& body);
    static void Land(const Transform& transform);
    static void Land(std::size_t flight);
    static void DropFlight(std::size_t flight);
    // Change notices: a collider physics keeps is read again at the next step only when one of
    // them (or a body the step moves) says it may have changed; the still tower costs nothing.
    enum Dirt : std::uint8_t {
        kPlacementDirt = 1,   // its transform or an ancestor's
        kFieldsDirt = 2,      // its shape's fields, its trigger flag, its object's layer
        kBodyDirt = 4,        // which body it has, or whether that body is kinematic
        kMembershipDirt = 8,  // enabled, disabled, deactivated or destroyed
    };
    static void Touch(Collider& collider, std::uint8_t dirt);
    // Every collider on the transform's object (and, for bodies, on the objects below it).
    static void PlacementChanged(const Transform& transform);
    static void ObjectChanged(const Transform& transform);
    static void BodiesChanged(const Transform& root);
    // Still colliders wait relative to a frame (an ancestor that moves them rigidly) and are not
    // placed again when only it moves.
    // A change that started below a frame met this stale transform, which passes no notice on:
    // the colliders below it are checked again at the next step.
    static void ChangedUnderFrame(const Transform& transform);
    // Numbers the rounds of those reports (one a step); never reset, as the body generation.
    static inline std::uint64_t staleRound_ = 1;
    // A body gone without its OnDestroy (it never woke) could be anyone's: every collider looks
    // for its body again. Never reset: a count from before a reset must not look current.
    static void BodyDestroyed(const Rigidbody& body);
    static std::uint64_t BodyGeneration() { return bodyGeneration_; }
    static inline std::uint64_t bodyGeneration_ = 1;
    // Counts the bodies destroyed while on the list the steps move (whose pointers it then keeps).
    // Never reset, as the body generation.
    static std::uint64_t TrackedBodiesGone() { return trackedBodiesGone_; }
    static inline std::uint64_t trackedBodiesGone_ = 0;
};

}  // namespace engine
