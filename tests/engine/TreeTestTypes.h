#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// Component types with value and reference fields, registered for the object-tree, instantiate
// and bundle tests (and for the "prefabs" fixture, which names them).
namespace tree_test {

struct Mover : engine::Component {
    float speed = 1.0f;
    int steps = 0;
    std::string label;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Mover> partner;
    engine::Ref<engine::Transform> anchor;
    std::vector<engine::Ref<engine::SceneObject>> waypoints;

    // What the fields held when the component woke: they are set before it wakes.
    int awakeCount = 0;
    float speedAtAwake = -1.0f;
    bool hadTargetAtAwake = false;

protected:
    void Awake() override {
        ++awakeCount;
        speedAtAwake = speed;
        hadTargetAtAwake = static_cast<bool>(target);
    }
};

struct Base : engine::Component {
    int baseValue = 0;
};

struct Derived : Base {
    int own = 0;
};

// Destroys its own object at once when it wakes.
struct SelfDestroyer : engine::Component {
protected:
    void Awake() override;
};

// Not registered: copies go without it.
struct Unregistered : engine::Component {};

}  // namespace tree_test
