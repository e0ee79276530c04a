#pragma once

#include "engine/Vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// What a collision hook learns of the contact, seen from the receiving side. The pointers hold
// for the call only; the other side's are null on an exit when that side has been destroyed.
struct Collision {
    // The receiver's own collider (null on an exit after it was destroyed).
    Collider* ownCollider = nullptr;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Where the shapes met, and the normal pointing from the other side towards the receiver.
    Vec3 point;
    Vec3 normal;
    // The receiver's velocity minus the other's at the contact's start.
    Vec3 relativeVelocity;
};

}  // namespace engine
