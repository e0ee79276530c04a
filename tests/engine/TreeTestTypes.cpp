/*
 * Describes the tree_test component types to the type registry under TreeTest names, so that tests
 * can look them up and reach their fields by string, and defines the Awake that destroys its own
 * object.
 */
#include "tests/engine/TreeTestTypes.h"

#include "engine/Destroy.h"
#include "engine/TypeRegistry.h"

using tree_test::Base;
using tree_test::Derived;
using tree_test::Mover;

TOWER_REGISTER_TYPE(tree_test::Mover, type) {
    type.FullName("TreeTest.Mover")
        .Base<engine::Component>()
        .Field("speed", &Mover::speed)
        .Field("steps", &Mover::steps)
        .Field("label", &Mover::label)
        .Field("target", &Mover::target)
        .Field("partner", &Mover::partner)
        .Field("anchor", &Mover::anchor)
        .Field("waypoints", &Mover::waypoints);
}

TOWER_REGISTER_TYPE(tree_test::Base, type) {
    type.FullName("TreeTest.Base").Base<engine::Component>().Field("baseValue", &Base::baseValue);
}

TOWER_REGISTER_TYPE(tree_test::Derived, type) {
    // Only own is declared here; baseValue reaches this type through the declared base.
    type.FullName("TreeTest.Derived").Base<Base>().Field("own", &Derived::own);
}

void tree_test::SelfDestroyer::Awake() {
    engine::DestroyImmediate(GetObject());
}

TOWER_REGISTER_TYPE(tree_test::SelfDestroyer, type) {
    type.FullName("TreeTest.SelfDestroyer").Base<engine::Component>();
}
