/*
 * Checks placement in the transform tree: local and world values, changes of parent, sibling order
 * and lookup by name or path. Many tests read a world placement first and then change something
 * above it, because an answer kept from the first read must not outlive the change. Others write
 * in world space and compare with the separate setters or with points worked out by hand. A turn
 * of 90 degrees about y takes forward to right and right to back, which most of the expected
 * numbers rest on.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/LogCapture.h"

using engine::Quat;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;
using engine_test::Near;

namespace {

// Creates an object and hands back its transform; without a parent it becomes a root.
Transform* Make(const char* name, Transform* parent = nullptr) {
    return SceneObject::Create(name, parent)->GetTransform();
}

TEST(TransformTest, WorldPlacementComposesDownTheChain) {
    Transform* parent = Make("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quat::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("child", parent);
    child->SetLocalPosition({0, 0, 1});
    child->SetLocalRotation(Quat::Euler(0, 90, 0));

    // Scaled by 2, then turned forward-to-right, then moved.
    EXPECT_TRUE(Near(child->Position(), {12, 0, 0}));
    // Two turns of 90 degrees about the same axis add up to 180.
    EXPECT_TRUE(Near(child->EulerAngles(), {0, 180, 0}, 1e-3f));
    EXPECT_TRUE(Near(child->LossyScale(), {2, 2, 2}));
    // The child turns (0,0,1) to (1,0,0), the parent scales it to (2,0,0) and turns it to
    // (0,0,-2), and adding the child's position (12,0,0) gives (12,0,-2).
    EXPECT_TRUE(Near(child->TransformPoint({0, 0, 1}), {12, 0, -2}));
    EXPECT_TRUE(Near(child->InverseTransformPoint({12, 0, -2}), {0, 0, 1}));
    // Directions are turned but not scaled, so the length stays 1 despite the parent's scale of 2.
    EXPECT_TRUE(Near(child->TransformDirection(Vec3::Forward()), Vec3::Back()));
    EXPECT_TRUE(Near(child->InverseTransformDirection(Vec3::Back()), Vec3::Forward()));

    child->SetPosition({10, 5, 0});
    // Taking off the parent's position leaves (0,5,0), the turn about y doesn't change that, and
    // halving for the scale gives 2.5.
    EXPECT_TRUE(Near(child->LocalPosition(), {0, 2.5f, 0}));
    child->SetRotation(Quat::Identity());
    // The parent already turns by 90, so the local turn has to be -90 to cancel it.
    EXPECT_TRUE(Near(child->LocalRotation(), Quat::Euler(0, -90, 0)));
    EXPECT_TRUE(Near(child->Rotation(), Quat::Identity()));
}

TEST(TransformTest, SetParentKeepsWorldOrLocalPlacementAsAsked) {
    Transform* parent = Make("parent");
    parent->SetPosition({5, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 1, 1});

    Transform* kept = Make("kept");
    kept->SetPosition({1, 2, 3});
    kept->SetEulerAngles({0, 45, 0});
    kept->SetParent(parent);
    EXPECT_TRUE(Near(kept->Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(kept->Rotation(), Quat::Euler(0, 45, 0)));
    EXPECT_TRUE(Near(kept->LossyScale(), {1, 1, 1}));
    // The local position becomes about (-1.5,2,-4): the offset (-4,2,3) from the parent, turned
    // back by 90 degrees to (-3,2,-4), with x halved for the scale.
    EXPECT_FALSE(Near(kept->LocalPosition(), {1, 2, 3}));

    Transform* local = Make("local");
    local->SetPosition({1, 2, 3});
    // With false the numbers stay as local values and the object moves: (1,2,3) is scaled to
    // (2,2,3), turned to (3,2,-2) and shifted to (8,2,-2).
    local->SetParent(parent, false);
    EXPECT_TRUE(Near(local->LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(local->Position(), parent->TransformPoint({1, 2, 3})));

    // Back to the root with world placement: the world values stay and become the local ones.
    const Vec3 world = kept->Position();
    kept->SetParent(nullptr);
    EXPECT_EQ(kept->Parent(), nullptr);
    EXPECT_TRUE(Near(kept->LocalPosition(), world));
}

TEST(TransformTest, AWorldPlacementReadOnceFollowsEveryLaterChangeUpTheChain) {
    Transform* top = Make("top");
    Transform* mid = Make("mid", top);
    Transform* leaf = Make("leaf", mid);
    leaf->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(Near(leaf->Position(), {1, 0, 0}));

    top->SetLocalPosition({0, 10, 0});
    EXPECT_TRUE(Near(leaf->Position(), {1, 10, 0}));
    // The leaf sits at x 1 inside mid, so a scale of 3 moves it to x 3 without touching the leaf
    // itself.
    mid->SetLocalScale({3, 1, 1});
    EXPECT_TRUE(Near(leaf->Position(), {3, 10, 0}));
    EXPECT_TRUE(Near(leaf->LossyScale(), {3, 1, 1}));
    top->SetLocalRotation(Quat::Euler(0, 90, 0));
    // The turn at the top takes the leaf's offset of 3 along x to -3 along z; the height of 10 is
    // the top's own and stays.
    EXPECT_TRUE(Near(leaf->Position(), {0, 10, -3}));
    EXPECT_TRUE(Near(leaf->Rotation(), Quat::Euler(0, 90, 0)));
    // Local x 1 lies 2 from mid's origin, which the scale makes 6, and the turn puts that on z as
    // -6.
    EXPECT_TRUE(Near(leaf->TransformPoint({1, 0, 0}), {0, 10, -6}));
    // Reads of the middle alone, then a change at the top: the leaf still follows.
    EXPECT_TRUE(Near(mid->Position(), {0, 10, 0}));
    top->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(leaf->Position(), {0, 0, -3}));

    // Moved under another parent, keeping its local placement, and back to the root.
    Transform* other = Make("other");
    other->SetLocalPosition({5, 5, 5});
    leaf->SetParent(other, false);
    // The old parents no longer count: the kept local (1,0,0) plus (5,5,5) gives (6,5,5).
    EXPECT_TRUE(Near(leaf->Position(), {6, 5, 5}));
    other->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(leaf->Position(), {1, 0, 0}));
    leaf->SetParent(nullptr, false);
    EXPECT_TRUE(Near(leaf->Position(), {1, 0, 0}));
    // A former parent must have no hold on the leaf any more, so this move may not show in its
    // position.
    other->SetLocalPosition({7, 7, 7});
    EXPECT_TRUE(Near(leaf->Position(), {1, 0, 0}));

    // A rotated non-uniform scale composes as the whole chain, not as per-axis products.
    Transform* squashed = Make("squashed");
    squashed->SetLocalScale({2, 1, 1});
    Transform* turned = Make("turned", squashed);
    turned->SetLocalRotation(Quat::Euler(0, 90, 0));
    // The child turns (0,0,1) to (1,0,0) before the parent doubles x, giving 2. Multiplying the
    // scales per axis first would give 1 in this check and -2 instead of -1 in the next.
    EXPECT_TRUE(Near(turned->TransformPoint({0, 0, 1}), {2, 0, 0}));
    EXPECT_TRUE(Near(turned->TransformPoint({1, 0, 0}), {0, 0, -1}));
}

TEST(TransformTest, WorldToLocalFollowsEveryChangeUpTheChainAfterItWasRead) {
    Transform* top = Make("top");
    Transform* mid = Make("mid", top);
    Transform* leaf = Make("leaf", mid);
    mid->SetLocalPosition({0, 2, 0});
    const Vec3 point{3, 4, 5};
    // Goes into local space and back, then writes the same point in world space. A stale inverse
    // at the leaf breaks the first check, one at its parent the second. Each call also leaves
    // placements that were read, for the next change to overrule.
    auto roundTrip = [&](const char* what) {
        EXPECT_TRUE(Near(leaf->TransformPoint(leaf->InverseTransformPoint(point)), point, 1e-4f)) << what;
        // A world write lands where it was asked, through the parent's kept inverse.
        leaf->SetPosition(point);
        EXPECT_TRUE(Near(leaf->Position(), point, 1e-4f)) << what;
    };
    roundTrip("first read");
    top->SetLocalRotation(Quat::Euler(10, 70, 0));
    roundTrip("top turned");
    top->SetLocalPosition({-1, 0, 8});
    roundTrip("top moved");
    // No part of the scale is zero, since a flattened axis has no inverse and the round trip could
    // not return the point.
    mid->SetLocalScale({2, 0.5f, 3});
    roundTrip("middle scaled unevenly");
    mid->SetLocalRotation(Quat::Euler(0, 0, 35));
    roundTrip("middle turned under the uneven scale");
    Transform* other = Make("other");
    other->SetLocalPosition({9, 9, 9});
    other->SetLocalRotation(Quat::Euler(0, 180, 0));
    mid->SetParent(other, false);
    roundTrip("middle moved under another parent");
    // Whatever lies above, a transform's own position is the origin of its local space.
    EXPECT_TRUE(Near(mid->InverseTransformPoint(mid->Position()), Vec3::Zero(), 1e-4f));
}

TEST(TransformTest, SetPositionAndRotationPlacesAsTheTwoSettersDoAndMovesWhatIsBelow) {
    // Under an even scale, an uneven one, and one that flattens an axis (where the position asked
    // for cannot be reached, and the fused write must land where the two setters land).
    for (const Vec3 topScale : {Vec3(2, 2, 2), Vec3(2, 1, 3), Vec3(1, 0, 1)}) {
        Transform* top = Make("top");
        top->SetLocalPosition({1, 2, 3});
        top->SetLocalRotation(Quat::Euler(0, 40, 0));
        top->SetLocalScale(topScale);
        Transform* panel = Make("panel", top);
        panel->SetLocalRotation(Quat::Euler(0, 15, 20));
        // Both have the same parent and the same scale, so a difference between them can come only
        // from the way they are written.
        Transform* fused = Make("fused", panel);
        Transform* apart = Make("apart", panel);
        Transform* below = Make("below", fused);
        below->SetLocalPosition({0, 0, 1});
        fused->SetLocalScale({1, 3, 0.5f});
        apart->SetLocalScale({1, 3, 0.5f});
        // Read first, so that the write must replace a kept placement and mark what is below.
        EXPECT_TRUE(Near(below->Position(), fused->TransformPoint({0, 0, 1})));

        const Vec3 position{-4, 7, 2};
        const Quat rotation = Quat::Euler(25, 130, -60);
        // Taken just before the writes. The check below asks only that the number has changed, not
        // by how much.
        const std::uint64_t revision = Transform::Revision();
        fused->SetPositionAndRotation(position, rotation);
        apart->SetRotation(rotation);
        apart->SetPosition(position);
        // The y scale is 2, 1 or 0, so it tells in a failure message which of the three cases went
        // wrong.
        const std::string scale = std::to_string(topScale.y);
        EXPECT_NE(Transform::Revision(), revision);
        EXPECT_TRUE(Near(fused->LocalPosition(), apart->LocalPosition())) << scale;
        EXPECT_TRUE(Near(fused->LocalRotation(), apart->LocalRotation())) << scale;
        EXPECT_TRUE(Near(fused->Position(), apart->Position())) << scale;
        EXPECT_TRUE(Near(fused->Rotation(), rotation)) << scale;
        EXPECT_TRUE(Near(fused->LossyScale(), apart->LossyScale())) << scale;
        for (const Vec3 p : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(2, -3, 4)}) {
            EXPECT_TRUE(Near(fused->TransformPoint(p), apart->TransformPoint(p), 1e-4f)) << scale;
        }
        // The child sits at (0,0,1) inside fused, so it must land where that same local point of
        // apart does.
        EXPECT_TRUE(Near(below->Position(), apart->TransformPoint({0, 0, 1}), 1e-4f)) << scale;
        // With a y scale of 0 everything under top lies at its height of 2, because top turns
        // about y only. The height of 7 can't be reached, and only the match with the two setters
        // counts.
        if (topScale.y != 0.0f) {
            EXPECT_TRUE(Near(fused->Position(), position)) << scale;
        }
    }

    // A root takes both as its local ones.
    Transform* root = Make("root");
    root->SetPositionAndRotation({-4, 7, 2}, Quat::Euler(25, 130, -60));
    // No parent takes part, so the position must come back exactly, without a tolerance.
    EXPECT_EQ(root->LocalPosition(), Vec3(-4, 7, 2));
    EXPECT_TRUE(Near(root->LocalRotation(), Quat::Euler(25, 130, -60)));
}

TEST(TransformTest, ChangesReachChildrenPlacedAgainSinceAChangeFoundThemAllStale) {
    // A change does not visit children that are all stale already; each way a child is placed
    // again must make the next change visit it.
    struct Case {
        const char* how;
        // A plain function pointer, which works because the lambdas in the table capture nothing.
        void (*place)(Transform* child, Transform* grandchild);
    };
    const Case cases[] = {
        {"read",
         [](Transform* child, Transform*) {
             (void)child->Position();
         }},
        {"read below it",
         [](Transform*, Transform* grandchild) {
             (void)grandchild->Position();
         }},
        {"written",
         [](Transform* child, Transform*) {
             // World (2,6,0) under a body at (0,6,0) makes the child's local position (2,0,0),
             // unlike the (1,0,0) of the other two cases.
             child->SetPositionAndRotation({2, 6, 0}, Quat::Identity());
         }},
    };
    for (const Case& c : cases) {
        Transform* body = Make("body", Make("root"));
        Transform* child = Make("child", body);
        Transform* grandchild = Make("grandchild", child);
        child->SetLocalPosition({1, 0, 0});
        grandchild->SetLocalPosition({0, 0, 1});
        body->SetPositionAndRotation({0, 5, 0}, Quat::Identity());
        // The first write leaves everything below stale and the second finds it that way, which is
        // the state where children may be skipped.
        body->SetPositionAndRotation({0, 6, 0}, Quat::Identity());
        c.place(child, grandchild);
        const Quat turn = Quat::Euler(0, 90, 0);
        body->SetPositionAndRotation({0, 7, 0}, turn);
        // Uses the child's current local position because one case changes it. For (1,0,0) the
        // child lands at (0,7,-1) and the grandchild at (1,7,-1).
        const Vec3 expected = Vec3(0, 7, 0) + turn * child->LocalPosition();
        EXPECT_TRUE(Near(child->Position(), expected)) << c.how;
        EXPECT_TRUE(Near(grandchild->Position(), expected + turn * Vec3(0, 0, 1))) << c.how;
    }
}

TEST(TransformTest, ALeafWrittenInWorldSpaceMovesWhatIsPutBelowItLater) {
    // Flying pieces are written as leaves; one that is given a child (kept or not where it was)
    // must move it at its next write, and a child gone again leaves it a leaf.
    for (const bool keep : {false, true}) {
        Transform* leaf = Make("leaf", Make("panel"));
        // Written twice while it has no children, so that it is treated as a leaf when the child
        // arrives.
        leaf->SetPositionAndRotation({0, 5, 0}, Quat::Identity());
        leaf->SetPositionAndRotation({0, 6, 0}, Quat::Identity());
        Transform* child = Make("child");
        child->SetLocalPosition({1, 0, 0});
        child->SetParent(leaf, keep);
        // Read back because it depends on keep: (1,0,0) when the local values are kept, and
        // (1,-6,0) when the world position is, with the leaf at height 6.
        const Vec3 offset = child->LocalPosition();
        (void)child->Position();
        const Quat turn = Quat::Euler(0, 90, 0);
        leaf->SetPositionAndRotation({0, 7, 0}, turn);
        // With the offset (1,0,0) the child ends at (0,7,-1); with (1,-6,0) it ends at (0,1,-1).
        EXPECT_TRUE(Near(child->Position(), Vec3(0, 7, 0) + turn * offset)) << keep;
        child->SetParent(nullptr);
        leaf->SetPositionAndRotation({0, 8, 0}, Quat::Identity());
        EXPECT_TRUE(Near(leaf->Position(), Vec3(0, 8, 0))) << keep;
        // Leaving the parent kept the child's world position, and the leaf's later write to height
        // 8 must not carry it along.
        EXPECT_TRUE(Near(child->Position(), Vec3(0, 7, 0) + turn * offset)) << keep;
    }
}

TEST(TransformTest, ZeroScaleDoesNotMakeNaNs) {
    Transform* flat = Make("flat");
    flat->SetLocalScale({0, 1, 1});
    const Vec3 p = flat->InverseTransformPoint({3, 4, 5});
    // Dividing 3 by the zero scale would give infinity; the flattened axis answers 0, and y passes
    // through unchanged.
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 4.0f);
    Transform* child = Make("child");
    child->SetParent(flat);
    // No local scale under a zero one can keep the world scale of 1, so that axis becomes 0 and
    // not infinite.
    EXPECT_EQ(child->LocalScale().x, 0.0f);
}

TEST(TransformTest, ChildrenKeepSiblingOrderAndAreFoundByNameOrPath) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", root);
    Transform* c = Make("c", root);
    Transform* deep = Make("deep", b);
    // Switched off to show that counting, indexing and finding children ignore the active state.
    b->GetObject()->SetActive(false);

    EXPECT_EQ(root->ChildCount(), 3);
    EXPECT_EQ(root->GetChild(1), b);
    // An index past either end gives null, so a caller can't count on a pointer without checking
    // the range.
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_EQ(root->Find("b/deep"), deep);   // inactive ones are found
    EXPECT_EQ(root->Find("deep"), nullptr);  // a child only, not any descendant
    // The slash leaves an empty last name, which matches no child.
    EXPECT_EQ(root->Find("b/"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(deep->Root(), root);
    EXPECT_TRUE(deep->IsChildOf(root));
    // A transform counts as a child of itself, which matters to callers that mean strictly below.
    EXPECT_TRUE(deep->IsChildOf(deep));
    EXPECT_FALSE(root->IsChildOf(deep));

    // The order goes from a, b, c to c, a, b. Index 99 is cut to the last place, giving c, b, a,
    // and -5 to the first, giving a, c, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2), a);
    a->SetSiblingIndex(-5);
    EXPECT_EQ(root->GetChild(0), a);

    // Roots have sibling order in their scene too.
    Transform* other = Make("other");
    // Counts on root being the only other root object in the scene at this point.
    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(root->GetSiblingIndex(), 1);

    // Reparenting moves a child to the end of its new siblings.
    deep->SetParent(root);
    // Root had three children, so the newcomer takes index 3, and b is left with none.
    EXPECT_EQ(root->GetChild(3), deep);
    EXPECT_EQ(b->ChildCount(), 0);
}

TEST(TransformTest, RefusesToParentUnderItselfOrItsDescendant) {
    testing_support::LogCapture log;
    Transform* root = Make("root");
    Transform* child = Make("child", root);
    // Either move would make a loop, which walks up or down the tree would not get out of. Both
    // are refused with one error each, and the tree stays as it was.
    root->SetParent(child);
    root->SetParent(root);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(child->Parent(), root);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

}  // namespace
