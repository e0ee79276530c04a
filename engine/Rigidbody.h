#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace engine {

enum class ForceMode {
    Force,           // mass-dependent, spread over the next fixed step
    Acceleration,    // as Force, without the mass
    Impulse,         // mass-dependent, at once
    VelocityChange,  // at once, without the mass
};

// Axes that physics leaves alone: frozen position axes keep their value and frozen rotation axes
// (world axes) do not turn.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// A body that physics moves: the colliders on its object and below it move with it. A dynamic
// body falls under the world gravity (unless told not to), takes forces and is pushed out of what
// it hits; a kinematic one is moved only by its transform, and pushes dynamic bodies out of its
// way. Angular velocity is in radians per second about world axes; the inertia is taken as the
// mass about every axis. A dynamic body whose mass-normalised kinetic energy stays below its sleep
// threshold for a few steps sleeps (it stops moving) until a force, a velocity, a move of its
// transform, a push or the end of one of its contacts wakes it. Values that are not finite are
// refused with an error line.
// Aligned to cache lines, which its fields fill: the body pass reads three lines of each body.
class alignas(64) Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    // Refused (error line) unless positive.
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use) {
        Landed();
        useGravity_ = use;
    }
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints) {
        Landed();
        constraints_ = constraints;
    }

    Vec3 Velocity() const {
        Landed();
        return velocity_;
    }
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const {
        Landed();
        return angularVelocity_;
    }
    void SetAngularVelocity(Vec3 radiansPerSecond);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A force in the object's own axes.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A torque about the object's own axes.
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // Starts at the world setting (Physics::SleepThreshold) when the body is made.
    float SleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);
    bool IsSleeping() const { return sleeping_; }
    void Sleep();
    void WakeUp();

    Vec3 Position() const;
    Quat Rotation() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The colliders it held look for their body again.
    void OnDestroy() override;

private:
    friend class Physics;
    friend class PhysicsStepper;

    bool Check(const char* what, Vec3 value) const;
    // Physics moves a body in free flight apart from it (see Physics::Land): what reads or changes
    // its motion takes it back first.
    void Landed() const {
        if (flight_ != 0) {
            Land();
        }
    }
    void Land() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    float sleepThreshold_;
    bool sleeping_ = false;
    // On the physics list of bodies the steps move.
    bool tracked_ = false;
    // Forces or accelerations wait for the next step (mostly none do: the step then skips them).
    bool pushed_ = false;
    int quietSteps_ = 0;

    // Where physics left it at the end of the last step; a transform moved since wakes it.
    bool hasPrevious_ = false;
    // What the steps read of it beside its motion, on one cache line. The body's place in the step
    // numbered `step_` (only then).
    alignas(64) std::uint64_t step_ = 0;
    // The step that left its pose held last, at `previousPosition_` and `endRotation_`: physics
    // places the boxes it skipped at that pose when it needs them.
    std::uint64_t endStep_ = 0;
    int stepIndex_ = -1;
    // In flight: physics' flight number + 1.
    mutable std::uint32_t flight_ = 0;
    Vec3 previousPosition_;
    Quat endRotation_;

    // Per step, spread over it: forces (mass-dependent) and accelerations.
    Vec3 force_;
    Vec3 acceleration_;
    Vec3 torque_;
    Vec3 angularAcceleration_;
};

}  // namespace engine
