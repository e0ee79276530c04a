/*
 * Holds a body's settings and motion, checks the numbers it is given and tells physics when
 * something it relies on has changed. Calls that touch the motion first take the body back from
 * free flight through Landed, so that they work on its own fields. Pushes either gather in sums
 * for the next step or change the velocity at once, and then wake the body. The field table at the
 * end goes through the public setters, so content meets the same checks as code.
 */
#include "engine/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/AssetJson.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {
namespace {

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::Rigidbody() : sleepThreshold_(Physics::SleepThreshold()) {}

Rigidbody::~Rigidbody() {
    Physics::BodyDestroyed(*this);
}

// Tested before a vector is stored or added, because one NaN in a running sum such as force_ would
// keep it NaN whatever was added later.
bool Rigidbody::Check(const char* what, Vec3 value) const {
    if (!Finite(value)) {
        Log::Error(std::string("Rigidbody: the ") + what + " given to '" + Name() + "' is not finite");
        return false;
    }
    return true;
}

void Rigidbody::SetMass(float mass) {
    // Zero is refused because impulses divide by the mass. Written as a negated comparison, the
    // test turns away anything that is not above zero.
    if (!std::isfinite(mass) || !(mass > 0.0f)) {
        Log::Error("Rigidbody: the mass of '" + Name() + "' must be finite and above 0");
        return;
    }
    mass_ = mass;
}

void Rigidbody::SetDrag(float drag) {
    // Drag bears on the motion, so the body comes back from flight before the field changes. This
    // happens even when the value is then refused.
    Landed();
    if (!std::isfinite(drag) || drag < 0.0f) {
        Log::Error("Rigidbody: the drag of '" + Name() + "' must be finite and 0 or more");
        return;
    }
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    Landed();
    if (!std::isfinite(drag) || drag < 0.0f) {
        Log::Error("Rigidbody: the angular drag of '" + Name() + "' must be finite and 0 or more");
        return;
    }
    angularDrag_ = drag;
}

// Only the change from kinematic to dynamic wakes the body; going the other way leaves its
// velocity and sleep state as they are. Repeating the present value reports no change to physics,
// though a dynamic body is still passed to Track.
void Rigidbody::SetKinematic(bool kinematic) {
    Landed();
    if (kinematic_ && !kinematic) {
        // Physics did not follow it while kinematic: it starts afresh from where it is.
        hasPrevious_ = false;
        WakeUp();
    }
    // A body that is not on an object yet has no transform to report. The call comes while
    // kinematic_ still holds the old value.
    if (kinematic_ != kinematic && GetObject()) {
        Physics::BodiesChanged(*GetTransform());
    }
    kinematic_ = kinematic;
    if (!kinematic) {
        Physics::Track(*this);
    }
}

// A velocity of zero wakes the body too; Sleep is the call that stops it and leaves it asleep.
void Rigidbody::SetVelocity(Vec3 velocity) {
    Landed();
    if (Check("velocity", velocity)) {
        velocity_ = velocity;
        WakeUp();
    }
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    Landed();
    if (Check("angular velocity", radiansPerSecond)) {
        angularVelocity_ = radiansPerSecond;
        WakeUp();
    }
}

// Force and Acceleration only add to sums that wait for the next step, while the other two modes
// change the velocity here. With a mass of 2, a push of 10 adds 5 to the velocity as an Impulse
// and 10 as a VelocityChange.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    Landed();
    if (!Check("force", force)) {
        return;
    }
    Physics::Track(*this);
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            // Without this flag the next step would skip the sums.
            pushed_ = true;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            pushed_ = true;
            break;
        case ForceMode::Impulse:
            // Uses the mass of this moment; a later SetMass does not alter what the impulse did.
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
    WakeUp();
}

// The turn into world axes uses the rotation at the time of the call, so a force waiting for the
// step does not follow the body if it turns. With a yaw of 90, a local (0, 0, 1) is stored as (1,
// 0, 0). Checking first makes the error line name the caller's own vector and appear once.
void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    if (Check("force", force)) {
        AddForce(Rotation() * force, mode);
    }
}

// Works as AddForce does, with the torque sums and the angular velocity. Since the inertia counts
// as the mass about every axis, an Impulse divides by the mass: a torque of 6 on a mass of 3 adds
// 2 radians a second.
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    Landed();
    if (!Check("torque", torque)) {
        return;
    }
    Physics::Track(*this);
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            pushed_ = true;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            pushed_ = true;
            break;
        case ForceMode::Impulse:
            angularVelocity_ += torque / mass_;
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += torque;
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    if (Check("torque", torque)) {
        AddTorque(Rotation() * torque, mode);
    }
}

void Rigidbody::SetSleepThreshold(float threshold) {
    Landed();
    if (!std::isfinite(threshold) || threshold < 0.0f) {
        Log::Error("Rigidbody: the sleep threshold of '" + Name() + "' must be finite and 0 or more");
        return;
    }
    sleepThreshold_ = threshold;
}

// Landing comes first, so the motion is back in these fields before it is zeroed. Forces already
// gathered for the next step are not cleared.
void Rigidbody::Sleep() {
    Landed();
    sleeping_ = true;
    velocity_ = Vec3::Zero();
    angularVelocity_ = Vec3::Zero();
}

// Clearing the count makes the body go through a full run of quiet steps before it can fall asleep
// again. Calling it on a body that is awake restarts that run.
void Rigidbody::WakeUp() {
    Landed();
    sleeping_ = false;
    quietSteps_ = 0;
}

Vec3 Rigidbody::Position() const {
    return GetTransform()->Position();
}

Quat Rigidbody::Rotation() const {
    return GetTransform()->Rotation();
}

void Rigidbody::Awake() {
    Physics::Register(*this);
}

void Rigidbody::OnDestroy() {
    Landed();
    Physics::BodiesChanged(*GetTransform());
}

void Rigidbody::OnEnable() {
    // The steps drop a body while it is disabled or inactive.
    Physics::Track(*this);
}

// The steps drop a disabled body, so its motion is taken back now rather than left in flight.
void Rigidbody::OnDisable() {
    Landed();
}

// Const because getters such as Velocity must be able to land the body before they read it.
void Rigidbody::Land() const {
    Physics::Land(*this);
}

TOWER_REGISTER_TYPE(engine::Rigidbody, type) {
    // Builds the JSON reader and writer of a float field from its getter and setter, so the
    // setter's own checks apply to content as well.
    auto number = [](float (Rigidbody::*get)() const, void (Rigidbody::*set)(float)) {
        return std::make_pair(std::function<nlohmann::json(const Rigidbody&)>(
                                  [get](const Rigidbody& b) { return nlohmann::json((b.*get)()); }),
                              std::function<bool(Rigidbody&, const nlohmann::json&)>(
                                  [get, set](Rigidbody& b, const nlohmann::json& v) {
                                      if (!v.is_number()) {
                                          return false;
                                      }
                                      (b.*set)(v.get<float>());
                                      // The setter returns nothing, so a refusal shows only by
                                      // reading back: a mass of -1 leaves the old 1 in place, the
                                      // two differ, and the field reports failure.
                                      return (b.*get)() == v.get<float>();
                                  }));
    };
    // The same for a bool, with no reading back, since these setters refuse neither value.
    auto flag = [](bool (Rigidbody::*get)() const, void (Rigidbody::*set)(bool)) {
        return std::make_pair(std::function<nlohmann::json(const Rigidbody&)>(
                                  [get](const Rigidbody& b) { return nlohmann::json((b.*get)()); }),
                              std::function<bool(Rigidbody&, const nlohmann::json&)>(
                                  [set](Rigidbody& b, const nlohmann::json& v) {
                                      if (!v.is_boolean()) {
                                          return false;
                                      }
                                      (b.*set)(v.get<bool>());
                                      return true;
                                  }));
    };
    const auto mass = number(&Rigidbody::Mass, &Rigidbody::SetMass);
    const auto drag = number(&Rigidbody::Drag, &Rigidbody::SetDrag);
    const auto angularDrag = number(&Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag);
    const auto sleep = number(&Rigidbody::SleepThreshold, &Rigidbody::SetSleepThreshold);
    const auto gravity = flag(&Rigidbody::UseGravity, &Rigidbody::SetUseGravity);
    const auto kinematic = flag(&Rigidbody::IsKinematic, &Rigidbody::SetKinematic);
    type.Base<Component>()
        .Field("mass", typeid(float), mass.first, mass.second)
        .Field("drag", typeid(float), drag.first, drag.second)
        .Field("angularDrag", typeid(float), angularDrag.first, angularDrag.second)
        .Field("sleepThreshold", typeid(float), sleep.first, sleep.second)
        .Field("useGravity", typeid(bool), gravity.first, gravity.second)
        .Field("isKinematic", typeid(bool), kinematic.first, kinematic.second)
        .Field(
            "constraints", typeid(int),
            [](const Rigidbody& b) { return nlohmann::json(static_cast<int>(b.Constraints())); },
            [](Rigidbody& b, const nlohmann::json& v) {
                // The six flags are the bits from 2 to 64, so the valid sets are exactly the even
                // numbers from 0 to 126. For instance 80 (16 + 64) freezes rotation about x and z,
                // while 3 is refused for its lowest bit.
                if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 126 ||
                    (v.get<int>() & 1) != 0) {
                    return false;
                }
                b.SetConstraints(static_cast<RigidbodyConstraints>(v.get<int>()));
                return true;
            })
        .Field(
            "velocity", typeid(Vec3), [](const Rigidbody& b) { return asset_json::FromVec3(b.Velocity()); },
            [](Rigidbody& b, const nlohmann::json& v) {
                const auto value = asset_json::ToVec3(v);
                // Tested here as well because SetVelocity would only log the refusal, and the
                // loader needs a false.
                if (!value || !Finite(*value)) {
                    return false;
                }
                b.SetVelocity(*value);
                return true;
            });
}

}  // namespace engine
