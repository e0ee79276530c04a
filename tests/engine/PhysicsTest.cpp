#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/CollisionShape.h"
#include "engine/Destroy.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Physics.h"
#include "engine/ResetRegistry.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Physics;
using engine::Quat;
using engine::Rigidbody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vec3;

// Counts the contact hooks of its object and can act in them.
class ContactLog : public engine::Component {
public:
    int collisionEnters = 0;
    int collisionExits = 0;
    int triggerEnters = 0;
    int triggerExits = 0;
    std::vector<std::string> seen;  // "Enter:<other name>:<other tag>" and so on
    std::function<void(const Collision&)> onEnter;
    std::function<void(Collider*)> onTrigger;
    Vec3 lastNormal;
    // Where to count collision enters and exits too (two ints), for logs that may be destroyed.
    int* tally = nullptr;

protected:
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnters;
        if (tally) {
            ++tally[0];
        }
        lastNormal = c.normal;
        seen.push_back("Enter:" +
                       (c.object ? c.object->Name() + ":" + c.object->Tag() : std::string("null")));
        if (onEnter) {
            onEnter(c);
        }
    }
    void OnCollisionExit(const Collision& c) override {
        ++collisionExits;
        if (tally) {
            ++tally[1];
        }
        seen.push_back("Exit:" + (c.object ? c.object->Name() : std::string("null")));
    }
    void OnTriggerEnter(Collider* other) override {
        ++triggerEnters;
        seen.push_back("TriggerEnter:" + (other ? other->Name() : std::string("null")));
        if (onTrigger) {
            onTrigger(other);
        }
    }
    void OnTriggerExit(Collider* other) override {
        ++triggerExits;
        seen.push_back("TriggerExit:" + (other ? other->Name() : std::string("null")));
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // A kinematic block with a box collider, as the tower's blocks are.
    SceneObject* Block(const std::string& name, Vec3 position, Vec3 size,
                       engine::Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->GetTransform()->SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        o->AddComponent<Rigidbody>()->SetKinematic(true);
        o->AddComponent<ContactLog>();
        return o;
    }
    SceneObject* Ball(const std::string& name, Vec3 position, float radius = 0.25f) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        o->AddComponent<Rigidbody>();
        o->AddComponent<ContactLog>();
        return o;
    }
    // A ring of twelve thin blocks at height y, like one tower panel; block 0 lies under (2, y, 0).
    std::vector<SceneObject*> Ring(float y, int panel) {
        SceneObject* panelObject = SceneObject::Create("Panel" + std::to_string(panel));
        panelObject->GetTransform()->SetPosition({0, y, 0});
        std::vector<SceneObject*> blocks;
        for (int i = 0; i < 12; ++i) {
            const Quat turn = Quat::Euler(0, 30.0f * static_cast<float>(i), 0);
            SceneObject* b = Block("P" + std::to_string(panel) + "_B" + std::to_string(i), {0, y, 0},
                                   {1.0f, 0.1f, 0.6f}, panelObject->GetTransform());
            b->GetTransform()->SetLocalRotation(turn);
            b->GetTransform()->SetLocalPosition(turn * Vec3(2.0f, 0, 0));
            b->SetTag("normal");
            blocks.push_back(b);
        }
        return blocks;
    }
    static ContactLog& Log(SceneObject* o) { return *o->GetComponent<ContactLog>(); }
    static Rigidbody& Body(SceneObject* o) { return *o->GetComponent<Rigidbody>(); }

    testing_support::Harness h;
};

class PhysicsTowerTest : public PhysicsTest {};

TEST_F(PhysicsTowerTest, AFastFallHitsTheFirstThinBlockAndRestsOnIt) {
    std::vector<std::vector<SceneObject*>> rings;
    for (int p = 0; p < 3; ++p) {
        rings.push_back(Ring(-3.0f * static_cast<float>(p), p));
    }
    // Block 0 of each ring lies under (2, y, 0). The ball falls 6 units per fixed step: it would
    // clear every 0.1-thick block between two samples without the sweep.
    SceneObject* ball = Ball("Ball", {2.0f, 4.0f, 0.0f});
    Body(ball).SetVelocity({0, -300.0f, 0});
    h.Step(10);
    ASSERT_EQ(Log(ball).collisionEnters, 1) << ::testing::PrintToString(Log(ball).seen);
    EXPECT_EQ(Log(ball).seen.front(), "Enter:P0_B0:normal");
    EXPECT_EQ(Log(rings[0][0]).collisionEnters, 1);
    EXPECT_EQ(Log(rings[1][0]).collisionEnters, 0);
    EXPECT_TRUE(engine_test::Near(Log(ball).lastNormal, Vec3::Up(), 1e-3f));
    // It rests on top of the block (0.05 above the panel) without leaving it.
    h.Step(50);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.05f + 0.25f, 0.02f);
    EXPECT_EQ(Log(ball).collisionExits, 0);
    EXPECT_EQ(Log(ball).collisionEnters, 1);
    EXPECT_TRUE(Body(ball).IsSleeping());
}

TEST_F(PhysicsTowerTest, ABallMovedByItsTransformIsSweptToo) {
    // The game moves its character by tweens and per-frame steps, not by velocity.
    Ring(0.0f, 0);
    SceneObject* ball = Ball("Ball", {2.0f, 3.0f, 0.0f});
    Body(ball).SetUseGravity(false);
    h.Step();
    ball->GetTransform()->SetPosition({2.0f, -3.0f, 0.0f});  // through the block in one frame
    h.Step();
    ASSERT_EQ(Log(ball).collisionEnters, 1);
    EXPECT_EQ(Log(ball).seen.front(), "Enter:P0_B0:normal");
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.3f, 0.02f);
}

TEST_F(PhysicsTowerTest, TheCharacterFallsPastAGapToTheNextPanel) {
    std::vector<SceneObject*> top = Ring(0.0f, 0);
    Ring(-3.0f, 1);
    top[0]->SetActive(false);  // a gap in the top panel
    SceneObject* ball = Ball("Ball", {2.0f, 2.0f, 0.0f});
    Body(ball).SetVelocity({0, -100.0f, 0});
    h.Step(10);
    ASSERT_EQ(Log(ball).collisionEnters, 1);
    EXPECT_EQ(Log(ball).seen.front(), "Enter:P1_B0:normal");
}

TEST_F(PhysicsTowerTest, ThePanelTurningUnderARestingBallLetsItFallThroughTheGap) {
    std::vector<SceneObject*> top = Ring(0.0f, 0);
    Ring(-3.0f, 1);
    SceneObject* ball = Ball("Ball", {2.0f, 1.0f, 0.0f}, 0.15f);
    h.Step(60);
    ASSERT_EQ(Log(ball).seen, std::vector<std::string>{"Enter:P0_B0:normal"});
    ASSERT_TRUE(Body(ball).IsSleeping());
    // Half a block's turn of the panel (the player drags the tower) brings a gap under the ball:
    // every block of the panel is somewhere else without any of their own transforms changing.
    top[0]->GetTransform()->Parent()->SetLocalRotation(Quat::Euler(0, 15.0f, 0));
    h.Step(60);
    EXPECT_EQ(Log(ball).seen,
              (std::vector<std::string>{"Enter:P0_B0:normal", "Exit:P0_B0", "Enter:P1_B0:normal"}));
}

TEST_F(PhysicsTest, AColliderResizedOrGivenANewCentreIsSeenAsItIsNow) {
    SceneObject* block = Block("Block", {0, 0, 0}, {2, 0.2f, 2});
    SceneObject* below = Block("Below", {0, -3, 0}, {0, 0, 0});  // no size yet: touches nothing
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
    h.Step(30);
    ASSERT_EQ(Log(ball).collisionEnters, 1);
    below->GetComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    // The box leaves from under the ball while its transform stays where it was.
    auto* box = block->GetComponent<BoxCollider>();
    box->SetCenter({0, 0, 5});
    EXPECT_NEAR(box->GetBounds().center.z, 5.0f, 1e-5f);
    h.Step(60);
    EXPECT_EQ(Log(ball).seen,
              (std::vector<std::string>{"Enter:Block:Untagged", "Exit:Block", "Enter:Below:Untagged"}));
    EXPECT_NEAR(ball->GetTransform()->Position().y, -3.0f + 0.1f + 0.25f, 0.02f);
}

TEST_F(PhysicsTest, PiecesOnALayerThatIgnoresItselfMeetOthersButNotEachOther) {
    // A shattered panel: its pieces heaped on one spot, dynamic and kinematic alike.
    Physics::IgnoreLayerCollision(9, 9);
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < 40; ++i) {
        const Vec3 at{0.01f * static_cast<float>(i), 0, 0};
        SceneObject* p = i % 2 == 0 ? Ball("Piece" + std::to_string(i), at, 0.2f)
                                    : Block("Piece" + std::to_string(i), at, {0.3f, 0.3f, 0.3f});
        p->SetLayer(9);
        Body(p).SetUseGravity(false);
        pieces.push_back(p);
    }
    SceneObject* zone = SceneObject::Create("Zone");
    zone->GetTransform()->SetPosition({0, 5, 0});
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<ContactLog>();
    h.Step(2);
    zone->GetTransform()->SetPosition({0, 0, 0});
    h.Step(2);
    EXPECT_EQ(Log(zone).triggerEnters, 40);
    for (SceneObject* p : pieces) {
        EXPECT_EQ(Log(p).seen, std::vector<std::string>{"TriggerEnter:Zone"}) << p->Name();
        EXPECT_NEAR(p->GetTransform()->Position().y, 0.0f, 1e-6f) << p->Name();
    }
    // A block that only waits to be found changes layer and is found on its new one.
    Physics::IgnoreLayerCollision(4, 9);
    Physics::IgnoreLayerCollision(5, 9);
    pieces[1]->SetLayer(4);
    pieces[0]->SetLayer(5);
    Body(pieces[0]).SetUseGravity(true);
    pieces[0]->GetTransform()->SetPosition({0, 1, 0});
    h.Step(30);
    EXPECT_EQ(Log(pieces[0]).collisionEnters, 1);
    EXPECT_EQ(Log(pieces[1]).collisionEnters, 1);
}

TEST_F(PhysicsTest, AStillBlockMovedOrAddedBeyondAllTheOthersIsFoundThere) {
    // Lookers far from every still block skip them all; a block that goes (or comes) far out
    // must widen what counts as near at once.
    Block("Near", {0, 0, 0}, {1, 0.2f, 1});
    SceneObject* moved = Block("Moved", {2, 0, 0}, {1, 0.2f, 1});
    SceneObject* ball = Ball("Ball", {10, 2, 0});
    SceneObject* other = Ball("Other", {-10, 2, 0});
    Body(ball).SetUseGravity(false);
    Body(other).SetUseGravity(false);
    h.Step(2);
    moved->GetTransform()->SetPosition({10, 0, 0});
    Block("Added", {-10, 0, 0}, {1, 0.2f, 1});
    Body(ball).SetUseGravity(true);
    Body(other).SetUseGravity(true);
    h.Step(60);
    EXPECT_EQ(Log(ball).seen, std::vector<std::string>{"Enter:Moved:Untagged"});
    EXPECT_EQ(Log(other).seen, std::vector<std::string>{"Enter:Added:Untagged"});
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.1f + 0.25f, 0.02f);
}

TEST_F(PhysicsTest, GravityAccelaratesDynamicBodiesOnly) {
    SceneObject* falling = Ball("Falling", {0, 0, 0});
    SceneObject* still = Ball("Still", {10, 0, 0});
    Body(still).SetKinematic(true);
    SceneObject* floating = Ball("Floating", {20, 0, 0});
    Body(floating).SetUseGravity(false);
    h.RunFor(1.0);
    EXPECT_NEAR(Body(falling).Velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler over 50 steps: sum of k * g * dt^2 for k = 1..50.
    EXPECT_NEAR(falling->GetTransform()->Position().y, -9.81f * 0.02f * 0.02f * (50.0f * 51.0f / 2.0f),
                1e-3f);
    EXPECT_EQ(still->GetTransform()->Position(), Vec3(10, 0, 0));
    EXPECT_EQ(floating->GetTransform()->Position(), Vec3(20, 0, 0));

    Physics::SetGravity({0, 0, 0});
    const Vec3 speed = Body(falling).Velocity();
    h.Step(5);
    EXPECT_EQ(Body(falling).Velocity(), speed);
}

TEST_F(PhysicsTest, ForcesConstraintsAndSpin) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* ball = Ball("Ball", {0, 0, 0});
    Rigidbody& body = Body(ball);
    body.SetMass(2.0f);
    body.AddForce({100, 0, 0});  // over one step: 100 / 2 * 0.02 = 1 unit per second
    h.Step();
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
    body.AddForce({0, 4, 0}, engine::ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().y, 2.0f, 1e-5f);
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    const float y = ball->GetTransform()->Position().y;
    h.Step(3);
    EXPECT_EQ(ball->GetTransform()->Position().y, y);
    EXPECT_GT(ball->GetTransform()->Position().x, 0.05f);

    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity({0, 3.14159265f, 0});  // half a turn per second
    h.RunFor(1.0);
    EXPECT_NEAR(std::abs(ball->GetTransform()->Rotation().y), 1.0f, 1e-3f);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    const Quat turned = ball->GetTransform()->Rotation();
    h.Step(5);
    EXPECT_TRUE(engine_test::Near(ball->GetTransform()->Rotation(), turned));
}

TEST_F(PhysicsTest, ASpinningBodyUnderATurnedParentFliesAsOneAtTheRootAndFollowsTheParentsTurns) {
    SceneObject* tower = SceneObject::Create("Tower");
    tower->GetTransform()->SetLocalRotation(Quat::Euler(0, 40, 0));
    tower->GetTransform()->SetLocalScale({2, 2, 2});
    SceneObject* panel = SceneObject::Create("Panel", tower->GetTransform());
    panel->GetTransform()->SetLocalPosition({0, -3, 0});
    panel->GetTransform()->SetLocalRotation(Quat::Euler(10, 15, 0));
    SceneObject* piece = SceneObject::Create("Piece", panel->GetTransform());
    SceneObject* twin = SceneObject::Create("Twin");
    const Vec3 start{1, 2, 3};
    const Quat turned = Quat::Euler(20, 30, 40);
    for (SceneObject* o : {piece, twin}) {
        o->GetTransform()->SetPosition(start);
        o->GetTransform()->SetRotation(turned);
        Rigidbody* body = o->AddComponent<Rigidbody>();
        body->SetVelocity({3, 5, -1});
        body->SetAngularVelocity({40, -25, 60});  // more than a radian a step: past the series
    }
    for (int i = 0; i < 30; ++i) {
        h.Step();
        if (i == 10) {
            Body(piece).SetAngularVelocity({0.5f, 1, -0.2f});  // and back under it
            Body(twin).SetAngularVelocity({0.5f, 1, -0.2f});
        }
    }
    engine::Transform* p = piece->GetTransform();
    engine::Transform* t = twin->GetTransform();
    EXPECT_TRUE(engine_test::Near(p->Position(), t->Position(), 1e-3f));
    EXPECT_TRUE(engine_test::Near(p->Rotation(), t->Rotation(), 1e-3f));
    EXPECT_TRUE(engine_test::Near(p->LossyScale(), {2, 2, 2}));

    // The tower turns between two steps: the piece is carried with it, then goes on from there.
    const Vec3 before = p->Position();
    tower->GetTransform()->SetLocalRotation(Quat::Euler(0, 100, 0));
    const Vec3 carried = p->Position();
    EXPECT_FALSE(engine_test::Near(carried, before, 0.1f));
    const Vec3 velocity = Body(piece).Velocity();
    const Quat rotation = p->Rotation();
    h.Step();
    EXPECT_TRUE(engine_test::Near(p->Position(), carried + Body(piece).Velocity() * 0.02f, 1e-4f));
    EXPECT_TRUE(engine_test::Near(Body(piece).Velocity(), velocity + Physics::Gravity() * 0.02f, 1e-4f));
    EXPECT_TRUE(engine_test::Near(
        p->Rotation(), Quat::FromRotationVector(Body(piece).AngularVelocity() * 0.02f) * rotation, 1e-5f));
}

// Physics keeps a flying body's pose to itself until something reads its transform: whatever
// moves above it in between, and whoever reads it, it must be where a piece read at every step is.
TEST_F(PhysicsTest, AFlyingPieceLeftUnreadIsWhereOneReadAtEveryStepIsWhateverMovesAboveIt) {
    struct Scene {
        SceneObject* tower;
        SceneObject* panel;
        SceneObject* piece;
        SceneObject* mark;  // a child of the piece
        SceneObject* elsewhere;
    };
    struct Pose {
        Vec3 position, local, mark, velocity;
        Quat rotation, localRotation;
        bool operator==(const Pose&) const = default;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;  // made between steps 6 and 7, before any read
    };
    const std::vector<Case> cases = {
        {"nothing",
         [](Scene&) {
         }},
        {"tower turned",
         [](Scene& s) {
             s.tower->GetTransform()->SetLocalRotation(Quat::Euler(0, 75, 0));
         }},
        {"panel placed",
         [](Scene& s) {
             s.panel->GetTransform()->SetPositionAndRotation({1, -2, 0.5f}, Quat::Euler(5, 60, 0));
         }},
        {"panel moved away",
         [](Scene& s) {
             s.panel->GetTransform()->SetParent(s.elsewhere->GetTransform(), false);
         }},
        {"panel rescaled",
         [](Scene& s) {
             s.panel->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
         }},
        {"panel scaled unevenly",
         [](Scene& s) {
             s.panel->GetTransform()->SetLocalScale({1, 2, 1});
         }},
        {"piece moved",
         [](Scene& s) {
             s.piece->GetTransform()->SetLocalPosition({0.5f, 0, 0});
         }},
        {"piece reparented",
         [](Scene& s) {
             s.piece->GetTransform()->SetParent(s.elsewhere->GetTransform());
         }},
        {"child read",
         [](Scene& s) {
             (void)s.mark->GetTransform()->Position();
         }},
        // Bodies inside one another: each one's pose holds only while the other's does not move.
        {"child flies too",
         [](Scene& s) {
             Rigidbody* body = s.mark->AddComponent<Rigidbody>();
             body->SetVelocity({-1, 0, 2});
             body->SetAngularVelocity({0, 3, 1});
         }},
        {"panel flies too",
         [](Scene& s) {
             Rigidbody* body = s.panel->AddComponent<Rigidbody>();
             body->SetUseGravity(false);
             body->SetVelocity({0.5f, 0, 0});
             body->SetAngularVelocity({0, 2, 0});
         }},
    };
    auto run = [&](const Case& c, bool readEveryStep) {
        Scene s{};
        s.tower = SceneObject::Create("Tower");
        s.tower->GetTransform()->SetLocalRotation(Quat::Euler(0, 40, 0));
        s.tower->GetTransform()->SetLocalScale({2, 2, 2});
        s.panel = SceneObject::Create("Panel", s.tower->GetTransform());
        s.panel->GetTransform()->SetLocalPosition({0, -3, 0});
        s.panel->GetTransform()->SetLocalRotation(Quat::Euler(10, 15, 0));
        s.elsewhere = SceneObject::Create("Elsewhere");
        s.elsewhere->GetTransform()->SetPosition({3, 1, 0});
        s.piece = SceneObject::Create("Piece", s.panel->GetTransform());
        s.piece->GetTransform()->SetPosition({1, 2, 3});
        s.piece->AddComponent<BoxCollider>()->SetSize({0.5f, 0.2f, 0.3f});
        Rigidbody* body = s.piece->AddComponent<Rigidbody>();
        body->SetVelocity({1, 2, -1});
        body->SetAngularVelocity({4, -2, 6});
        s.mark = SceneObject::Create("Mark", s.piece->GetTransform());
        s.mark->GetTransform()->SetLocalPosition({0.3f, 0, 0});
        // The piece lands on it in the last steps, placed from its pose as the steps left it.
        SceneObject* floor = Block("Floor", {0, -1, 0}, {40, 1, 40});
        std::vector<Pose> poses;
        for (int i = 0; i < 60; ++i) {
            if (i == 6) {
                c.change(s);
            }
            const std::uint64_t revision = engine::Transform::Revision();
            h.Step();
            EXPECT_NE(engine::Transform::Revision(), revision) << c.name << " step " << i;
            if (readEveryStep || i == 3 || i == 59) {
                engine::Transform* t = s.piece->GetTransform();
                poses.push_back({t->Position(), t->LocalPosition(), s.mark->GetTransform()->Position(),
                                 Body(s.piece).Velocity(), t->Rotation(), t->LocalRotation()});
            }
        }
        const std::vector<Pose> seen = readEveryStep ? std::vector<Pose>{poses[3], poses[59]} : poses;
        // Left alone, it lands on the floor.
        if (&c == &cases.front()) {
            EXPECT_GT(Log(floor).collisionEnters, 0);
        }
        if (!s.mark->GetComponent<Rigidbody>()) {
            EXPECT_TRUE(
                engine_test::Near(seen.back().mark, s.piece->GetTransform()->TransformPoint({0.3f, 0, 0})));
        }
        for (SceneObject* o : {s.tower, s.elsewhere, floor}) {
            engine::DestroyImmediate(o);
        }
        return seen;
    };
    for (const Case& c : cases) {
        const std::vector<Pose> read = run(c, true);
        const std::vector<Pose> unread = run(c, false);
        // To the bit: the pose is made from the same numbers in the same order either way.
        EXPECT_TRUE(read == unread) << c.name;
        EXPECT_FALSE(read[0].position == read[1].position) << c.name;
    }
}

// A flying box far from everything is not placed at every step. Whatever happens to it on the
// way, what it meets, when and where, must be as for a box placed at every step: a trigger around
// the whole flight places both boxes at every step in the witness run.
TEST_F(PhysicsTest, ACoastingBoxMeetsWhatABoxPlacedAtEveryStepMeets) {
    struct Scene {
        SceneObject* panel;
        SceneObject* piece;
        SceneObject* other;
        SceneObject* elsewhere;
    };
    struct Met {
        int step;
        std::string who;
        Vec3 point, normal, relativeVelocity;
        bool operator==(const Met&) const = default;
    };
    struct Trace {
        std::vector<Met> met;
        Vec3 position, otherPosition, velocity;
        Quat rotation;
        bool operator==(const Trace&) const = default;
    };
    struct Case {
        const char* name;
        // Made before the steps it meets the gate and the wall in (when left alone), and the ones before.
        std::function<void(Scene&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing",
         [](Scene&) {
         }},
        {"moved",
         [](Scene& s) {
             s.piece->GetTransform()->SetPosition(s.piece->GetTransform()->Position() + Vec3(0.05f, 0, 0));
         }},
        {"read",
         [](Scene& s) {
             (void)s.piece->GetTransform()->Rotation();
         }},
        {"resized",
         [](Scene& s) {
             s.piece->GetComponent<BoxCollider>()->SetSize({0.6f, 0.2f, 0.3f});
         }},
        {"pushed",
         [](Scene& s) {
             Body(s.piece).AddForce({0, 10, 10});
         }},
        {"a body elsewhere destroyed",
         [](Scene& s) {
             engine::DestroyImmediate(s.elsewhere);
             s.elsewhere = SceneObject::Create("Elsewhere");
             s.elsewhere->AddComponent<Rigidbody>();
         }},
        {"its panel turned",
         [](Scene& s) {
             s.panel->GetTransform()->SetLocalRotation(Quat::Euler(0, 30, 5));
         }},
    };
    auto run = [&](const Case& c, bool witness) {
        Physics::SetGravity({0, 0, 0});
        Scene s{};
        s.panel = SceneObject::Create("Panel");
        s.panel->GetTransform()->SetLocalRotation(Quat::Euler(10, 15, 0));
        s.panel->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        auto flyer = [&](const char* name, Vec3 at, Vec3 velocity, Vec3 spin) {
            SceneObject* o = SceneObject::Create(name, s.panel->GetTransform());
            o->GetTransform()->SetPosition(at);
            auto* box = o->AddComponent<BoxCollider>();
            box->SetSize({0.5f, 0.2f, 0.3f});
            box->SetCenter({0, 0, 0.3f});
            Rigidbody* body = o->AddComponent<Rigidbody>();
            body->SetVelocity(velocity);
            body->SetAngularVelocity(spin);
            o->AddComponent<ContactLog>();
            return o;
        };
        // The other flies into the piece's path; the piece goes on to the wall.
        s.piece = flyer("Piece", {0, 0, 0}, {20, 0, 0}, {3, 7, 2});
        s.other = flyer("Other", {1.2f, 2.5f, 0}, {0, -4, 0}, {-5, 1, 4});
        s.elsewhere = Ball("Elsewhere", {0, 50, 0});
        SceneObject* wall = Block("Wall", {9.0f, 0, 0}, {1, 6, 6});
        // A still trigger it flies through on the way.
        SceneObject* gate = SceneObject::Create("Gate");
        gate->GetTransform()->SetPosition({4.0f, 0, 0});
        gate->AddComponent<BoxCollider>()->SetSize({0.1f, 3, 3});
        gate->GetComponent<BoxCollider>()->SetTrigger(true);
        SceneObject* around = nullptr;
        if (witness) {
            around = SceneObject::Create("Around");
            around->GetTransform()->SetPosition({0, 0, 0});
            auto* box = around->AddComponent<BoxCollider>();
            box->SetSize({100, 100, 100});
            box->SetTrigger(true);
        }
        Trace trace;
        int step = 0;
        for (SceneObject* o : {s.piece, s.other}) {
            Log(o).onEnter = [&trace, &step, o](const Collision& hit) {
                trace.met.push_back({step, o->Name() + ">" + hit.object->Name(), hit.point, hit.normal,
                                     hit.relativeVelocity});
            };
            Log(o).onTrigger = [&trace, &step, o](Collider* other) {
                if (other->Name() == "Gate") {
                    trace.met.push_back({step, o->Name() + ">Gate", {}, {}, {}});
                }
            };
        }
        for (step = 0; step < 30; ++step) {
            if (step == 6 || step == 7 || step == 19 || step == 20) {
                c.change(s);
            }
            Physics::Simulate(0.02f);
        }
        // Both met something: the flight is the one meant.
        EXPECT_GT(Log(s.piece).collisionEnters, 0) << c.name;
        EXPECT_GT(Log(wall).collisionEnters, 0) << c.name;
        trace.position = s.piece->GetTransform()->Position();
        trace.rotation = s.piece->GetTransform()->Rotation();
        trace.otherPosition = s.other->GetTransform()->Position();
        trace.velocity = Body(s.piece).Velocity();
        for (SceneObject* o : {s.panel, s.elsewhere, wall, gate, around}) {
            if (o) {
                engine::DestroyImmediate(o);
            }
        }
        return trace;
    };
    for (const Case& c : cases) {
        const Trace placed = run(c, true);
        const Trace coasted = run(c, false);
        EXPECT_TRUE(placed == coasted) << c.name;
        EXPECT_FALSE(placed.met.empty()) << c.name;
    }
}

// A spin only its drag slows turns by the turn kept from the step before, slightly shortened:
// through whatever changes the spin, the body turns as a turn made afresh at every step turns it.
TEST_F(PhysicsTest, ASpinSlowedByItsDragTurnsAsATurnMadeAtEveryStep) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&, float& dt)> change;  // made before step 40
    };
    const std::vector<Case> cases = {
        {"nothing",
         [](Rigidbody&, float&) {
         }},
        {"spin set",
         [](Rigidbody& b, float&) {
             b.SetAngularVelocity({-3, 8, 1});
         }},
        {"torque",
         [](Rigidbody& b, float&) {
             b.AddTorque({0, 50, 0});
         }},
        {"impulse",
         [](Rigidbody& b, float&) {
             b.AddTorque({0, 2, 0}, engine::ForceMode::Impulse);
         }},
        {"drag changed",
         [](Rigidbody& b, float&) {
             b.SetAngularDrag(2.0f);
         }},
        {"step changed",
         [](Rigidbody&, float& dt) {
             dt = 0.01f;
         }},
        {"axis frozen",
         [](Rigidbody& b, float&) {
             b.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX);
         }},
        {"stopped",
         [](Rigidbody& b, float&) {
             b.SetAngularVelocity(Vec3::Zero());
         }},
    };
    for (const Case& c : cases) {
        Physics::SetGravity({0, 0, 0});
        SceneObject* o = SceneObject::Create("Spinner");
        Rigidbody& b = *o->AddComponent<Rigidbody>();
        b.SetAngularDrag(0.3f);
        b.SetAngularVelocity({6, -11, 4});
        Quat expected = o->GetTransform()->Rotation();
        float dt = 0.02f;
        for (int i = 0; i < 80; ++i) {
            if (i == 40) {
                c.change(b, dt);
            }
            // What one step does to the spin, then the turn made from it.
            Vec3 w = b.AngularVelocity();
            if (c.name == std::string("torque") && i == 40) {
                w += Vec3(0, 50, 0) * dt;
            }
            w *= std::max(0.0f, 1.0f - b.AngularDrag() * dt);
            if (b.Constraints() != engine::RigidbodyConstraints::None) {
                w.x = 0.0f;
            }
            if (w != Vec3::Zero()) {
                expected = (Quat::FromRotationVector(w * dt) * expected).Normalized();
            }
            Physics::Simulate(dt);
            ASSERT_EQ(b.AngularVelocity(), w) << c.name << " step " << i;
        }
        EXPECT_TRUE(engine_test::Near(o->GetTransform()->Rotation(), expected, 2e-5f)) << c.name;
        engine::DestroyImmediate(o);
    }
}

// A body in free flight that nothing can meet is moved apart from its body and transform. Whatever
// asks for it on the way, it must move as a body that never flies so (a still body below it keeps
// the witness on the body pass), to the bit.
TEST_F(PhysicsTest, ABodyInFreeFlightMovesAsOneTheBodyPassMoves) {
    struct Flyer {
        SceneObject* o;
        Rigidbody* body;
    };
    struct Case {
        const char* name;
        std::function<void(Flyer&, int step)> change;  // before every step
    };
    const std::vector<Case> cases = {
        {"nothing",
         [](Flyer&, int) {
         }},
        {"read",
         [](Flyer& f, int step) {
             if (step % 3 == 0)
                 (void)f.o->GetTransform()->Position();
         }},
        {"velocity read",
         [](Flyer& f, int step) {
             if (step == 10)
                 (void)f.body->Velocity();
         }},
        {"velocity set",
         [](Flyer& f, int step) {
             if (step == 10)
                 f.body->SetVelocity({0, 3, -1});
         }},
        {"pushed",
         [](Flyer& f, int step) {
             if (step == 10)
                 f.body->AddForce({0, 40, 0});
         }},
        {"spun",
         [](Flyer& f, int step) {
             if (step == 10)
                 f.body->AddTorque({1, 0, 0}, engine::ForceMode::Impulse);
         }},
        {"drag set",
         [](Flyer& f, int step) {
             if (step == 10)
                 f.body->SetDrag(0.5f);
         }},
        {"gravity off",
         [](Flyer& f, int step) {
             if (step == 10)
                 f.body->SetUseGravity(false);
         }},
        {"stopped",
         [](Flyer& f, int step) {
             if (step == 10)
                 f.body->SetVelocity(Vec3::Zero());
         }},
        {"deactivated",
         [](Flyer& f, int step) {
             if (step == 10 || step == 14)
                 f.o->SetActive(step == 14);
         }},
        {"slept",
         [](Flyer& f, int step) {
             if (step == 10)
                 f.body->Sleep();
             if (step == 14)
                 f.body->WakeUp();
         }},
        {"moved",
         [](Flyer& f, int step) {
             if (step == 10)
                 f.o->GetTransform()->SetPosition({1, 1, 1});
         }},
        {"child collider",
         [](Flyer& f, int step) {
             if (step == 10) {
                 SceneObject* child = SceneObject::Create("Child", f.o->GetTransform());
                 child->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
             }
         }},
        {"reparented",
         [](Flyer& f, int step) {
             if (step == 10)
                 f.o->GetTransform()->SetParent(nullptr);
         }},
    };
    for (const Case& c : cases) {
        struct Seen {
            Vec3 position, velocity, spin;
            Quat rotation;
            bool sleeping;
            bool operator==(const Seen&) const = default;
        };
        auto run = [&](bool witness) {
            SceneObject* parent = SceneObject::Create("Parent");
            parent->GetTransform()->SetLocalRotation(Quat::Euler(0, 20, 0));
            Flyer f{SceneObject::Create("Flyer", parent->GetTransform()), nullptr};
            SceneObject::Create("Mesh", f.o->GetTransform());  // a child without a collider
            f.body = f.o->AddComponent<Rigidbody>();
            f.body->SetVelocity({0, 2, 1});
            f.body->SetAngularVelocity({3, -5, 2});
            if (witness) {
                SceneObject::Create("Still", f.o->GetTransform())
                    ->AddComponent<Rigidbody>()
                    ->SetKinematic(true);
            }
            for (int step = 0; step < 30; ++step) {
                c.change(f, step);
                Physics::Simulate(0.02f);
            }
            const Seen seen{f.o->GetTransform()->Position(), f.body->Velocity(), f.body->AngularVelocity(),
                            f.o->GetTransform()->Rotation(), f.body->IsSleeping()};
            engine::DestroyImmediate(parent);
            return seen;
        };
        const Seen flown = run(false);
        const Seen witnessed = run(true);
        EXPECT_TRUE(flown == witnessed) << c.name;
        EXPECT_NE(flown.position, Vec3::Zero()) << c.name;
    }
}

// One that slows to a rest in flight falls asleep as the body pass would put it to sleep, and a
// body destroyed in flight leaves nothing behind.
TEST_F(PhysicsTest, ABodyInFreeFlightFallsAsleepAndGoesAsOthersDo) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* parent = SceneObject::Create("Parent");
    std::vector<Rigidbody*> bodies;
    for (bool witness : {false, true}) {
        Rigidbody* b = SceneObject::Create("Slow", parent->GetTransform())->AddComponent<Rigidbody>();
        b->SetVelocity({0, 0.05f, 0});
        b->SetAngularVelocity({0.1f, 0, 0});
        b->SetDrag(2.0f);
        b->SetAngularDrag(2.0f);
        if (witness) {
            SceneObject::Create("Still", b->GetTransform())->AddComponent<Rigidbody>()->SetKinematic(true);
        }
        bodies.push_back(b);
    }
    SceneObject* gone = SceneObject::Create("Gone", parent->GetTransform());
    Rigidbody* goneBody = gone->AddComponent<Rigidbody>();
    goneBody->SetVelocity({1, 0, 0});
    goneBody->SetAngularVelocity({0, 1, 0});
    int asleepAt[2] = {-1, -1};
    for (int step = 0; step < 40; ++step) {
        if (step == 5) {
            engine::DestroyImmediate(gone);
        }
        Physics::Simulate(0.02f);
        for (int i = 0; i < 2; ++i) {
            if (asleepAt[i] < 0 && bodies[static_cast<std::size_t>(i)]->IsSleeping()) {
                asleepAt[i] = step;
            }
        }
    }
    EXPECT_GE(asleepAt[0], 0);
    EXPECT_EQ(asleepAt[0], asleepAt[1]);
    EXPECT_EQ(bodies[0]->GetTransform()->Position(), bodies[1]->GetTransform()->Position());
    EXPECT_EQ(bodies[0]->GetTransform()->Rotation(), bodies[1]->GetTransform()->Rotation());
    engine::DestroyImmediate(parent);
}

// A coasting box whose body goes stays behind as a still collider: nothing reads the body again.
TEST_F(PhysicsTest, ACoastingBoxOutlivesItsBody) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* piece = SceneObject::Create("Piece", parent->GetTransform());
    piece->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    piece->AddComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    for (int i = 0; i < 5; ++i) {
        Physics::Simulate(0.02f);
    }
    engine::DestroyImmediate(piece->GetComponent<Rigidbody>());
    Physics::Simulate(0.02f);
    const Vec3 left = piece->GetTransform()->Position();
    EXPECT_NEAR(left.x, 0.1f, 1e-5f);
    // A ball thrown at it stops there.
    SceneObject* ball = Ball("Ball", {left.x, 2, 0});
    Body(ball).SetVelocity({0, -5, 0});
    for (int i = 0; i < 30; ++i) {
        Physics::Simulate(0.02f);
    }
    EXPECT_EQ(Log(ball).collisionEnters, 1);
    EXPECT_GT(ball->GetTransform()->Position().y, left.y);
    EXPECT_EQ(piece->GetTransform()->Position(), left);
}

TEST_F(PhysicsTest, KinematicBodiesDropTheirForcesAndMoveOnceMadeDynamic) {
    Physics::SetGravity({0, 0, 0});
    // A block of the tower, still for a few steps, then thrown as a shattered piece is.
    SceneObject* piece = Block("Piece", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Physics::Simulate(0.02f);
    Physics::Simulate(0.02f);
    Body(piece).SetKinematic(false);
    Body(piece).SetVelocity({0, 2, 0});
    Physics::Simulate(0.02f);
    EXPECT_NEAR(piece->GetTransform()->Position().y, 0.04f, 1e-5f);

    // A force given while kinematic is dropped at the next step...
    SceneObject* held = Block("Held", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
    Physics::Simulate(0.02f);
    Body(held).AddForce({0, 100, 0});
    Physics::Simulate(0.02f);
    Body(held).SetKinematic(false);
    Physics::Simulate(0.02f);
    EXPECT_EQ(Body(held).Velocity(), Vec3::Zero());
    // ...unless the body turns dynamic before it.
    SceneObject* freed = Block("Freed", {10, 0, 0}, {0.5f, 0.5f, 0.5f});
    Physics::Simulate(0.02f);
    Body(freed).AddForce({0, 100, 0});  // 100 / 1 * 0.02 = 2 units per second
    Body(freed).SetKinematic(false);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(Body(freed).Velocity().y, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, APooledBodyMovesAgainOnceActiveAndKeepsItsForcesTillThen) {
    SceneObject* ball = Ball("Pooled", {0, 0, 0});
    Physics::Simulate(0.02f);
    ball->SetActive(false);
    Physics::Simulate(0.02f);
    Physics::Simulate(0.02f);
    const Vec3 parked = ball->GetTransform()->Position();
    EXPECT_NEAR(Body(ball).Velocity().y, -9.81f * 0.02f, 1e-5f);
    ball->SetActive(true);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(Body(ball).Velocity().y, -9.81f * 0.04f, 1e-5f);
    EXPECT_LT(ball->GetTransform()->Position().y, parked.y);

    // A force given while inactive waits for it to be active; a disabled body waits the same way.
    Physics::SetGravity({0, 0, 0});
    SceneObject* thrown = Ball("Thrown", {5, 0, 0});
    Physics::Simulate(0.02f);
    thrown->SetActive(false);
    Body(thrown).AddForce({0, 100, 0});  // 100 / 1 * 0.02 = 2 units per second
    Physics::Simulate(0.02f);
    Physics::Simulate(0.02f);
    EXPECT_EQ(Body(thrown).Velocity(), Vec3::Zero());
    thrown->SetActive(true);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(Body(thrown).Velocity().y, 2.0f, 1e-5f);
    Body(thrown).SetEnabled(false);
    Physics::Simulate(0.02f);
    Body(thrown).AddForce({0, 100, 0});
    Physics::Simulate(0.02f);
    Body(thrown).SetEnabled(true);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(Body(thrown).Velocity().y, 4.0f, 1e-5f);

    // A kinematic one inactive with a force drops it once active.
    SceneObject* held = Block("Held", {10, 0, 0}, {0.5f, 0.5f, 0.5f});
    Physics::Simulate(0.02f);
    held->SetActive(false);
    Body(held).AddForce({0, 100, 0});
    Physics::Simulate(0.02f);
    held->SetActive(true);
    Physics::Simulate(0.02f);
    Body(held).SetKinematic(false);
    Physics::Simulate(0.02f);
    EXPECT_EQ(Body(held).Velocity(), Vec3::Zero());
}

TEST_F(PhysicsTest, AFlyingBodyDestroyedBetweenStepsIsLeftAndOneMadeInItsPlaceMovesOnceAStep) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        const char* how;
        void (*destroy)(SceneObject* body, testing_support::Harness& h);
    };
    const Case cases[] = {
        {"the body at once",
         [](SceneObject* o, testing_support::Harness&) {
             engine::DestroyImmediate(&Body(o));
         }},
        {"its object at once",
         [](SceneObject* o, testing_support::Harness&) {
             engine::DestroyImmediate(o);
         }},
        {"its parent at once",
         [](SceneObject* o, testing_support::Harness&) {
             engine::DestroyImmediate(o->GetTransform()->Parent()->GetObject());
         }},
        {"its object at the frame's end",
         [](SceneObject* o, testing_support::Harness& harness) {
             engine::Destroy(o);
             harness.Step(1);
         }},
    };
    auto flying = [](const char* name, engine::Transform* parent, Vec3 velocity) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<Rigidbody>()->SetVelocity(velocity);
        return o;
    };
    for (const Case& c : cases) {
        SceneObject* stays = flying("Stays", nullptr, {1, 0, 0});
        SceneObject* goes = flying("Goes", SceneObject::Create("Panel")->GetTransform(), {0, -1, 0});
        Physics::Simulate(0.02f);
        c.destroy(goes, h);
        const float from = stays->GetTransform()->Position().x;
        // Often in the memory the destroyed one had.
        SceneObject* next = flying("Next", nullptr, {0, 1, 0});
        Physics::Simulate(0.02f);
        EXPECT_NEAR(next->GetTransform()->Position().y, 0.02f, 1e-6f) << c.how;
        EXPECT_NEAR(stays->GetTransform()->Position().x - from, 0.02f, 1e-6f) << c.how;
        engine::DestroyImmediate(stays);
        engine::DestroyImmediate(next);
    }
}

TEST_F(PhysicsTest, ABodyOnNoObjectTakesItsValuesAndIsNeverStepped) {
    // As the template field check makes them.
    Rigidbody loose;
    loose.SetKinematic(true);
    loose.SetKinematic(false);
    loose.AddForce({0, 10, 0});
    loose.AddTorque({0, 10, 0});
    Physics::Simulate(0.02f);
    EXPECT_EQ(loose.Velocity(), Vec3::Zero());
}

TEST_F(PhysicsTest, AColliderFollowsItsBodyWhenItMovesUnderOneOrTheBodyGoes) {
    SceneObject* floor = Block("Floor", {0, 0, 0}, {10, 0.1f, 10});
    SceneObject* ball = Ball("Ball", {0, 3, 0});
    SceneObject* hat = SceneObject::Create("Hat");
    hat->GetTransform()->SetPosition({0, 2, 0});
    hat->AddComponent<BoxCollider>();
    h.Step(2);  // the hat stands alone, without a body
    hat->GetTransform()->SetParent(ball->GetTransform());
    h.Step(90);
    // Part of the ball's body now, the hat lands first and holds the ball up.
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.05f + 0.5f + 1.0f, 0.02f);
    EXPECT_EQ(Log(ball).collisionEnters, 1);
    EXPECT_EQ(Log(floor).seen, std::vector<std::string>{"Enter:Hat:Untagged"});

    // Without the body both colliders are still ones: the contact ends and nothing falls.
    engine::DestroyImmediate(&Body(ball));
    h.Step(30);
    EXPECT_EQ(Log(floor).seen, (std::vector<std::string>{"Enter:Hat:Untagged", "Exit:Hat"}));
    EXPECT_EQ(Physics::ContactCount(), 0);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.05f + 0.5f + 1.0f, 0.02f);
}

TEST_F(PhysicsTest, ABouncyBallBouncesAndAQuietOneSleepsUntilWoken) {
    Block("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject* ball = Ball("Ball", {0, 3, 0});
    ball->GetComponent<SphereCollider>()->SetBounciness(0.8f);
    Body(ball).SetVelocity({0, -10, 0});
    EXPECT_TRUE(h.RunUntil([&] { return Log(ball).collisionEnters == 1; }, 50));
    h.Step();
    EXPECT_GT(Body(ball).Velocity().y, 5.0f);
    // Each landing is softer; below the bounce threshold it stays down and falls asleep.
    EXPECT_TRUE(h.RunUntil([&] { return Body(ball).IsSleeping(); }, 1000));
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.75f, 0.02f);
    const int enters = Log(ball).collisionEnters;
    h.Step(20);
    EXPECT_EQ(Log(ball).collisionEnters, enters);
    Body(ball).AddForce({0, 5, 0}, engine::ForceMode::VelocityChange);
    EXPECT_FALSE(Body(ball).IsSleeping());
    h.Step();
    EXPECT_GT(ball->GetTransform()->Position().y, 0.8f);
}

TEST_F(PhysicsTest, ASleepingBodyMovedByItsTransformWakesAndTakesItsForcesInThatStep) {
    SceneObject* moved = SceneObject::Create("Moved");
    SceneObject* still = SceneObject::Create("Still");
    for (SceneObject* o : {moved, still}) {
        o->AddComponent<Rigidbody>();
    }
    Physics::Simulate(0.02f);
    for (SceneObject* o : {moved, still}) {
        Body(o).AddForce({0, 100, 0});
        Body(o).Sleep();
    }
    moved->GetTransform()->SetPosition({0, 5, 0});
    const Vec3 parked = still->GetTransform()->Position();
    Physics::Simulate(0.02f);
    EXPECT_FALSE(Body(moved).IsSleeping());
    const float v = (100.0f - 9.81f) * 0.02f;
    EXPECT_NEAR(Body(moved).Velocity().y, v, 1e-5f);
    EXPECT_NEAR(moved->GetTransform()->Position().y, 5.0f + v * 0.02f, 1e-5f);
    // Not moved, it sleeps on where it is, and the force given before it slept is gone.
    EXPECT_TRUE(Body(still).IsSleeping());
    EXPECT_EQ(still->GetTransform()->Position(), parked);
    Body(still).WakeUp();
    Physics::Simulate(0.02f);
    EXPECT_NEAR(Body(still).Velocity().y, -9.81f * 0.02f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicAndStaticPairsMakeNoCollisions) {
    SceneObject* a = Block("A", {0, 0, 0}, {1, 1, 1});
    SceneObject* b = Block("B", {0.5f, 0, 0}, {1, 1, 1});
    SceneObject* s = SceneObject::Create("Static");
    s->AddComponent<BoxCollider>();
    s->AddComponent<ContactLog>();
    h.Step(3);
    EXPECT_EQ(Log(a).collisionEnters + Log(b).collisionEnters + Log(s).collisionEnters, 0);
    EXPECT_EQ(Physics::ContactCount(), 0);
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhichPairsTouch) {
    struct Case {
        int ballLayer;
        int blockLayer;
        int ignoredA;
        int ignoredB;
        bool touches;
    };
    const Case cases[] = {
        {0, 0, -1, -1, true}, {8, 9, 8, 9, false}, {8, 9, 9, 8, false},
        {8, 9, 8, 8, true},   {5, 5, 5, 5, false}, {31, 0, 0, 31, false},
    };
    for (const Case& c : cases) {
        engine::ResetRegistry::ResetAll();
        testing_support::Harness local;
        if (c.ignoredA >= 0) {
            Physics::IgnoreLayerCollision(c.ignoredA, c.ignoredB);
        }
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.ballLayer, c.blockLayer), !c.touches);
        SceneObject* block = Block("Block", {0, 0, 0}, {2, 0.2f, 2});
        block->SetLayer(c.blockLayer);
        SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
        ball->SetLayer(c.ballLayer);
        local.Step(10);
        EXPECT_EQ(Log(ball).collisionEnters, c.touches ? 1 : 0) << c.ballLayer << "/" << c.blockLayer;
        EXPECT_EQ(Log(block).collisionEnters, c.touches ? 1 : 0);
    }
}

TEST_F(PhysicsTest, TurningAPairBackOnAndOff) {
    SceneObject* block = Block("Block", {0, 0, 0}, {2, 0.2f, 2});
    block->SetLayer(3);
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
    h.Step(10);
    ASSERT_EQ(Log(ball).collisionEnters, 1);
    Physics::IgnoreLayerCollision(0, 3);
    h.Step(2);
    EXPECT_EQ(Log(ball).collisionExits, 1);
    EXPECT_EQ(Log(block).collisionExits, 1);
    Physics::IgnoreLayerCollision(0, 3, false);
    Body(ball).WakeUp();
    h.Step(10);
    EXPECT_EQ(Log(ball).collisionEnters, 2);
}

TEST_F(PhysicsTest, LayersOutsideTheMatrixAreRefused) {
    testing_support::LogCapture log;
    Physics::IgnoreLayerCollision(32, 0);
    Physics::IgnoreLayerCollision(0, -1);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
    for (int layer = 0; layer < Physics::kLayerCount; ++layer) {
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(layer, 31 - layer));
    }
}

class PhysicsContactCountTest : public PhysicsTest {
protected:
    void SetUp() override {
        block = Block("Block", {0, 0, 0}, {2, 0.2f, 2});
        ball = Ball("Ball", {0, 0.5f, 0});
        h.Step(10);
        ASSERT_EQ(Log(ball).collisionEnters, 1);
        ASSERT_EQ(Log(block).collisionEnters, 1);
    }
    SceneObject* block = nullptr;
    SceneObject* ball = nullptr;
};

TEST_F(PhysicsContactCountTest, DisablingAColliderEndsTheContactAndEnablingBeginsANewOne) {
    block->GetComponent<BoxCollider>()->SetEnabled(false);
    h.Step();
    EXPECT_EQ(Log(ball).collisionExits, 1);
    EXPECT_EQ(Log(block).collisionExits, 1);  // its object is active, its other components hear it
    // Off and on again between two steps is still a new contact.
    block->GetComponent<BoxCollider>()->SetEnabled(true);
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    h.Step(10);
    EXPECT_EQ(Log(ball).collisionEnters, 2);
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    h.Step();
    EXPECT_EQ(Log(ball).collisionExits, 2);
    EXPECT_EQ(Log(ball).collisionEnters, 3);
    EXPECT_EQ(Log(block).collisionEnters, 3);
}

TEST_F(PhysicsContactCountTest, AnInactiveObjectHearsNothingAndTheOtherSideHearsTheExit) {
    ball->SetActive(false);
    h.Step(3);
    EXPECT_EQ(Log(block).collisionExits, 1);
    EXPECT_EQ(Log(ball).collisionExits, 0);
    ball->SetActive(true);
    h.Step();
    EXPECT_EQ(Log(ball).collisionEnters, 2);
    EXPECT_EQ(Log(block).collisionEnters, 2);
}

TEST_F(PhysicsContactCountTest, DestroyingOneSideSendsTheOtherAnExitWithoutIt) {
    engine::Destroy(block);
    h.Step(2);
    EXPECT_EQ(Log(ball).collisionExits, 1);
    EXPECT_EQ(Log(ball).seen.back(), "Exit:null");
    EXPECT_EQ(Physics::ContactCount(), 0);
}

TEST_F(PhysicsContactCountTest, TheTagIsReadWhenTheHookRuns) {
    block->GetComponent<BoxCollider>()->SetEnabled(false);
    h.Step();
    block->SetTag("Untagged");  // as a shattered block is re-tagged
    block->GetComponent<BoxCollider>()->SetEnabled(true);
    h.Step(10);
    EXPECT_EQ(Log(ball).seen.back(), "Enter:Block:Untagged");
}

TEST_F(PhysicsTest, HooksMayDestroyOrDisableAnythingAtOnce) {
    // A ball lands on a block; the ball's first log acts in its enter. The block's side is told
    // first (it was made first). Counts: enters and exits of the ball's acting log, of its second
    // log and of the block's log. A side that heard the enter hears the exit, if it is still there.
    struct Case {
        const char* what;
        std::function<void(SceneObject* ball, SceneObject* block)> act;
        int counts[6];
    };
    const Case cases[] = {
        {"destroy other",
         [](SceneObject*, SceneObject* block) { engine::DestroyImmediate(block); },
         {1, 1, 0, 1, 1, 0}},
        {"destroy self",
         [](SceneObject* ball, SceneObject*) { engine::DestroyImmediate(ball); },
         {1, 0, 0, 0, 1, 1}},
        {"disable other",
         [](SceneObject*, SceneObject* block) { block->GetComponent<BoxCollider>()->SetEnabled(false); },
         {1, 1, 1, 1, 1, 1}},
        {"deactivate self",
         [](SceneObject* ball, SceneObject*) { ball->SetActive(false); },
         {1, 0, 0, 0, 1, 1}},
        {"destroy both",
         [](SceneObject* ball, SceneObject* block) {
             engine::DestroyImmediate(block);
             engine::DestroyImmediate(ball);
         },
         {1, 0, 0, 0, 1, 0}},
        {"destroy both later",
         [](SceneObject* ball, SceneObject* block) {
             engine::Destroy(block);
             engine::Destroy(ball);
         },
         {1, 0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        engine::ResetRegistry::ResetAll();
        testing_support::Harness local;
        int counts[6] = {};
        SceneObject* block = Block("Block", {0, 0, 0}, {2, 0.2f, 2});
        SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
        ContactLog* second = ball->AddComponent<ContactLog>();
        Log(ball).tally = &counts[0];
        second->tally = &counts[2];
        Log(block).tally = &counts[4];
        const engine::Ref<SceneObject> ballRef(ball);
        const engine::Ref<SceneObject> blockRef(block);
        Log(ball).onEnter = [&](const Collision&) {
            c.act(ballRef.Get(), blockRef.Get());
        };
        local.Step(20);
        EXPECT_THAT(counts, ::testing::ElementsAreArray(c.counts)) << c.what;
        EXPECT_EQ(Physics::ContactCount(), 0) << c.what;
    }
}

TEST_F(PhysicsTest, TwoDynamicBodiesShareTheirImpact) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* moving = Ball("Moving", {0, 0, 0});
    SceneObject* resting = Ball("Resting", {2, 0, 0});
    Body(moving).SetVelocity({10, 0, 0});
    h.Step(20);
    EXPECT_EQ(Log(moving).collisionEnters, 1);
    EXPECT_EQ(Log(resting).collisionEnters, 1);
    // Equal masses, no bounce: they go on together at half the speed, momentum kept.
    EXPECT_NEAR(Body(moving).Velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(Body(resting).Velocity().x, 5.0f, 1e-3f);
    EXPECT_GE(resting->GetTransform()->Position().x - moving->GetTransform()->Position().x, 0.5f - 1e-3f);
}

TEST_F(PhysicsTest, TwoOverlappingBoxesArePushedJustClearOfEachOther) {
    // Each push moves both: the next look at the pair must see where the other one went, or the
    // two are pushed apart again and end far from touching.
    Physics::SetGravity({0, 0, 0});
    SceneObject* left = SceneObject::Create("Left");
    SceneObject* right = SceneObject::Create("Right");
    right->GetTransform()->SetPosition({0.8f, 0, 0});
    for (SceneObject* o : {left, right}) {
        o->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        o->AddComponent<Rigidbody>();
        o->AddComponent<ContactLog>();
    }
    h.Step();
    const float gap = right->GetTransform()->Position().x - left->GetTransform()->Position().x - 1.0f;
    EXPECT_GE(gap, 0.0f);
    EXPECT_LT(gap, 1e-3f);
    EXPECT_NEAR(left->GetTransform()->Position().x + right->GetTransform()->Position().x, 0.8f, 1e-4f);
    EXPECT_EQ(Log(left).collisionEnters, 1);
}

TEST_F(PhysicsTest, ABoxRestingOnAPlateFallsOnceThePlateTurnsShrinksOrMovesFromUnderIt) {
    // The pair keeps its set-up while the contact lasts: each change must reach it. The plate lies
    // turned, so that after each change its world box still meets the box's while the two no
    // longer touch.
    struct Case {
        const char* name;
        std::function<void(SceneObject* plate)> change;
    };
    const Case cases[] = {
        {"turned",
         [](SceneObject* plate) {
             plate->GetTransform()->SetRotation(Quat::Euler(0, 20, 0));
         }},
        {"shrunk",
         [](SceneObject* plate) {
             plate->GetComponent<BoxCollider>()->SetSize({1.6f, 0.2f, 0.4f});
         }},
        {"moved",
         [](SceneObject* plate) {
             engine::Transform* t = plate->GetTransform();
             t->SetPosition(t->TransformDirection({0, 0, 0.6f}));
         }},
    };
    for (const Case& c : cases) {
        engine::ResetRegistry::ResetAll();
        SceneObject* plate = Block("Plate", {0, 0, 0}, {4, 0.2f, 0.4f});
        plate->GetTransform()->SetRotation(Quat::Euler(0, 45, 0));
        SceneObject* box = SceneObject::Create("Box");
        box->GetTransform()->SetPosition(plate->GetTransform()->TransformPoint({1.2f, 0.6f, 0}));
        box->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        box->AddComponent<Rigidbody>();
        box->AddComponent<ContactLog>();
        h.Step(60);
        ASSERT_EQ(Log(box).seen, std::vector<std::string>{"Enter:Plate:Untagged"}) << c.name;
        ASSERT_NEAR(box->GetTransform()->Position().y, 0.3f, 0.02f) << c.name;
        c.change(plate);
        h.Step(30);
        EXPECT_EQ(Log(box).seen, (std::vector<std::string>{"Enter:Plate:Untagged", "Exit:Plate"})) << c.name;
        EXPECT_LT(box->GetTransform()->Position().y, -1.0f) << c.name;
    }
}

TEST_F(PhysicsTest, BoxesRestingOnPlatesStayOnThemWhenLeftCollidersMoveTheirPlacesDown) {
    // Two colliders leave before two resting pairs: physics drops their places at once, so the
    // second pair comes to the places the first had, where the first pair's box set-up was kept.
    // It must take none of it: the plates and boxes differ in size and turn.
    std::vector<SceneObject*> fillers;
    for (int i = 0; i < 2; ++i) {
        fillers.push_back(Block("Filler", {-20.0f - 3.0f * static_cast<float>(i), 0, 0}, {1, 1, 1}));
    }
    auto restingBox = [](Vec3 at, float size) {
        SceneObject* box = SceneObject::Create("Box");
        box->GetTransform()->SetPosition(at);
        box->AddComponent<BoxCollider>()->SetSize({size, size, size});
        box->AddComponent<Rigidbody>();
        box->AddComponent<ContactLog>();
        return box;
    };
    SceneObject* small = restingBox({0, 0.3f, 0}, 0.3f);
    SceneObject* smallPlate = Block("SmallPlate", {0, 0, 0}, {1, 0.1f, 1});
    smallPlate->GetTransform()->SetRotation(Quat::Euler(0, 30, 0));
    SceneObject* big = restingBox({5, 0.4f, 0}, 0.5f);
    Block("BigPlate", {5, -1, 0}, {3, 2.1f, 3});
    h.Step(20);
    ASSERT_NEAR(small->GetTransform()->Position().y, 0.2f, 0.02f);
    ASSERT_NEAR(big->GetTransform()->Position().y, 0.3f, 0.02f);
    for (SceneObject* filler : fillers) {
        engine::DestroyImmediate(filler);
    }
    h.Step(20);
    EXPECT_NEAR(small->GetTransform()->Position().y, 0.2f, 0.02f);
    EXPECT_NEAR(big->GetTransform()->Position().y, 0.3f, 0.02f);
    EXPECT_EQ(Log(small).seen, std::vector<std::string>{"Enter:SmallPlate:Untagged"});
    EXPECT_EQ(Log(big).seen, std::vector<std::string>{"Enter:BigPlate:Untagged"});
}

TEST_F(PhysicsTest, AFastBoxCrossingAThinWallFromAnySideHitsItAndOnePassingBesideDoesNot) {
    struct Case {
        Vec3 direction;
        float wallTurn;  // degrees about the direction
        Vec3 beside;     // where the box passes, off the wall's middle
        bool hits;
    };
    const Case cases[] = {
        {{1, 0, 0}, 0, {}, true},
        {{-1, 0, 0}, 0, {}, true},
        {{0, 1, 0}, 0, {}, true},
        {{0, -1, 0}, 0, {}, true},
        {{0, 0, 1}, 0, {}, true},
        {{0, 0, -1}, 0, {}, true},
        {{1, 0, 0}, 45, {}, true},
        {{0, -1, 0}, 30, {}, true},
        {{1, 0, 0}, 0, {0, 2, 0}, false},
        {{0, -1, 0}, 0, {0, 0, -2}, false},
        {{0, 0, 1}, 45, {1.1f, 1.1f, 0}, false},
    };
    for (const Case& c : cases) {
        engine::ResetRegistry::ResetAll();
        Physics::SetGravity({0, 0, 0});
        // The wall is 0.1 thick along the direction and 2 by 2 across it.
        const Vec3 across =
            Vec3(2, 2, 2) -
            Vec3(std::abs(c.direction.x), std::abs(c.direction.y), std::abs(c.direction.z)) * 1.9f;
        SceneObject* wall = Block("Wall", {0, 0, 0}, across);
        wall->GetTransform()->SetRotation(Quat::AngleAxis(c.wallTurn, c.direction));
        SceneObject* box = SceneObject::Create("Box");
        box->GetTransform()->SetPosition(c.beside - c.direction * 3.0f);
        box->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        box->AddComponent<Rigidbody>()->SetVelocity(c.direction * 300.0f);  // 6 a step
        box->AddComponent<ContactLog>();
        h.Step();
        const std::string where = ::testing::PrintToString(std::vector<float>{
            c.direction.x, c.direction.y, c.direction.z, c.wallTurn, c.beside.x, c.beside.y, c.beside.z});
        EXPECT_EQ(Log(box).collisionEnters, c.hits ? 1 : 0) << where;
        const float along = Vec3::Dot(box->GetTransform()->Position() - c.beside, c.direction);
        if (c.hits) {
            EXPECT_LT(along, -0.05f) << where;  // stopped on the side it came from
        } else {
            EXPECT_NEAR(along, 3.0f, 1e-3f) << where;
        }
    }
}

TEST_F(PhysicsTest, TriggersReportOverlapsAndPushNothing) {
    SceneObject* zone = SceneObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetSize({4, 0.1f, 4});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<ContactLog>();
    SceneObject* ball = Ball("Ball", {0, 3, 0});
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity({0, -250, 0});  // across the thin zone within one step
    h.Step();
    EXPECT_EQ(Log(ball).triggerEnters, 1);
    EXPECT_EQ(Log(zone).triggerEnters, 1);
    EXPECT_EQ(Log(zone).seen.front(), "TriggerEnter:Ball");
    EXPECT_NEAR(Body(ball).Velocity().y, -250.0f, 1e-3f);
    h.Step();
    EXPECT_EQ(Log(ball).triggerExits, 1);
    EXPECT_EQ(Log(zone).triggerExits, 1);
    EXPECT_EQ(Log(ball).collisionEnters, 0);

    // Without a rigid body on either side a trigger hears nothing.
    SceneObject* post = SceneObject::Create("Post");
    post->AddComponent<BoxCollider>();
    post->AddComponent<ContactLog>();
    h.Step(2);
    EXPECT_EQ(Log(post).triggerEnters, 0);
}

TEST_F(PhysicsTest, AKinematicBodyMovedThroughATriggerIsSeen) {
    SceneObject* zone = SceneObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetSize({4, 0.1f, 4});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<ContactLog>();
    SceneObject* mover = Block("Mover", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    h.Step();
    mover->GetTransform()->SetPosition({0, -3, 0});
    h.Step();
    EXPECT_EQ(Log(zone).triggerEnters, 1);
    EXPECT_EQ(Log(mover).triggerEnters, 1);
    h.Step();
    EXPECT_EQ(Log(zone).triggerExits, 1);
}

TEST_F(PhysicsTest, ABodyHearsTheContactsOfTheCollidersBelowIt) {
    Block("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject* body = SceneObject::Create("Body");
    body->GetTransform()->SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody>();
    body->AddComponent<ContactLog>();
    SceneObject* shell = SceneObject::Create("Shell", body->GetTransform());
    shell->AddComponent<SphereCollider>();
    shell->AddComponent<ContactLog>();
    h.Step(60);
    EXPECT_EQ(Log(body).collisionEnters, 1);
    EXPECT_EQ(Log(shell).collisionEnters, 1);
    EXPECT_NEAR(body->GetTransform()->Position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, ATriggerHookThatDestroysTheTriggerIsSafe) {
    SceneObject* coin = SceneObject::Create("Coin");
    coin->AddComponent<SphereCollider>()->SetTrigger(true);
    coin->AddComponent<ContactLog>();
    coin->AddComponent<ContactLog>();
    const engine::Ref<SceneObject> coinRef(coin);
    Log(coin).onTrigger = [&](Collider*) {
        engine::DestroyImmediate(coinRef.Get());
    };
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
    h.Step(3);
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(Log(ball).triggerEnters, 0);  // the coin went before the ball's side was told
    EXPECT_EQ(Log(ball).triggerExits, 0);
    EXPECT_EQ(Physics::ContactCount(), 0);
}

TEST_F(PhysicsTest, BadSizesAndValues) {
    testing_support::LogCapture log;
    SceneObject* flat = Block("Flat", {0, 0, 0}, {2, 0, 2});
    SceneObject* nothing = SceneObject::Create("Nothing");
    nothing->AddComponent<SphereCollider>()->SetRadius(0.0f);
    nothing->AddComponent<Rigidbody>()->SetKinematic(true);
    SceneObject* ball = Ball("Ball", {0, 0.1f, 0});
    h.Step(5);
    EXPECT_EQ(Log(ball).collisionEnters, 0);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 0u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    flat->GetComponent<BoxCollider>()->SetSize({nan, 1, 1});
    flat->GetComponent<BoxCollider>()->SetSize({-1, 1, 1});
    flat->GetComponent<BoxCollider>()->SetCenter({0, inf, 0});
    ball->GetComponent<SphereCollider>()->SetRadius(nan);
    Body(ball).SetVelocity({0, nan, 0});
    Body(ball).AddForce({inf, 0, 0});
    Body(ball).SetMass(0.0f);
    Physics::SetGravity({0, nan, 0});
    Physics::Raycast(engine::Ray({nan, 0, 0}, {0, 1, 0}), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 9u);
    EXPECT_EQ(flat->GetComponent<BoxCollider>()->Size(), Vec3(2, 0, 2));
    EXPECT_EQ(Body(ball).Mass(), 1.0f);
    EXPECT_EQ(Physics::Gravity(), Vec3(0, Physics::kDefaultGravityY, 0));
    h.Step();
    EXPECT_TRUE(std::isfinite(ball->GetTransform()->Position().y));

    // Game code may still put an object at no number: it touches nothing and breaks nothing.
    Block("Floor", {0, -1, 0}, {10, 1, 10});
    SceneObject* lost = Ball("Lost", {0, 0, 0});
    lost->GetTransform()->SetPosition({nan, 0, 0});
    h.Step(3);
    EXPECT_EQ(Log(lost).collisionEnters, 0);
}

TEST_F(PhysicsTest, ARayFindsTheNearestColliderItMayHit) {
    SceneObject* near = Block("Near", {0, 0, 5}, {1, 1, 1});
    SceneObject* far = Block("Far", {0, 0, 10}, {1, 1, 1});
    SceneObject* ghost = SceneObject::Create("Ghost");
    ghost->GetTransform()->SetPosition({0, 0, 2});
    ghost->AddComponent<SphereCollider>()->SetTrigger(true);
    const engine::Ray ray({0, 0, 0}, {0, 0, 1});
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, &hit));
    EXPECT_EQ(hit.collider->Name(), "Ghost");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(ray, &hit, 100.0f, Physics::kAllLayers, false));
    EXPECT_EQ(hit.collider->Name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_TRUE(engine_test::Near(hit.normal, {0, 0, -1}));
    EXPECT_TRUE(engine_test::Near(hit.point, {0, 0, 4.5f}));
    EXPECT_FALSE(Physics::Raycast(ray, &hit, 4.0f, Physics::kAllLayers, false));

    near->SetLayer(2);
    ASSERT_TRUE(Physics::Raycast(ray, &hit, 100.0f, ~(1u << 2), false));
    EXPECT_EQ(hit.collider->Name(), "Far");
    far->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, &hit, 100.0f, ~(1u << 2), false));
    // A ray from inside a collider does not hit it.
    EXPECT_FALSE(Physics::Raycast(engine::Ray({0, 0, 5}, {0, 0, 1}), &hit, 100.0f, 1u << 2, false));
}

TEST_F(PhysicsTest, CapsulesAndMeshBoundsCollide) {
    SceneObject* pillar = SceneObject::Create("Pillar");
    auto* capsule = pillar->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    capsule->SetDirection(0);  // lying along x
    pillar->AddComponent<Rigidbody>()->SetKinematic(true);
    SceneObject* ball = Ball("Ball", {1.5f, 3.0f, 0.0f});
    h.Step(60);
    EXPECT_EQ(Log(ball).collisionEnters, 1);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.75f, 0.02f);

    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine::Ray({0, 0, -5}, {0, 0, 1}), &hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(engine::Ray({5, 0, 0}, {-1, 0, 0}), &hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);

    // A mesh collider is the box of its mesh's bounds, turned and scaled with the object.
    SceneObject* slab = SceneObject::Create("Slab");
    slab->GetTransform()->SetPosition({20, 0, 0});
    slab->GetTransform()->SetLocalScale({4, 0.2f, 4});
    slab->GetTransform()->SetEulerAngles({0, 45, 0});
    slab->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        std::make_shared<engine::Mesh>(engine::Mesh::Cube()));
    slab->AddComponent<engine::MeshCollider>();
    slab->AddComponent<Rigidbody>()->SetKinematic(true);
    SceneObject* onSlab = Ball("OnSlab", {21.2f, 2.0f, 1.2f});  // inside the turned square only
    h.Step(60);
    EXPECT_EQ(Log(onSlab).collisionEnters, 1);
    EXPECT_NEAR(onSlab->GetTransform()->Position().y, 0.35f, 0.02f);
}

// The sweep's box test, set up once for a pair, must answer exactly what the box test answers
// at every pose: the same verdict, normal, depth and point, to the bit.
TEST(BoxPairTest, AnswersAsTheBoxTestAtEveryPoseOfASweep) {
    auto box = [](Vec3 center, Vec3 degrees, Vec3 half) {
        engine::CollisionShape s;
        s.kind = engine::CollisionShape::Kind::Box;
        s.center = center;
        s.rotation = Quat::Euler(degrees);
        s.halfExtents = half;
        return s;
    };
    struct Case {
        const char* name;
        engine::CollisionShape a;
        engine::CollisionShape b;
    };
    const Case cases[] = {
        {"turned both ways", box({0, 2, 0}, {10, 35, 5}, {0.3f, 0.3f, 0.3f}),
         box({0, 0, 0}, {0, 70, 0}, {1.0f, 0.05f, 0.3f})},
        {"axes parallel", box({0, 2, 0}, {0, 0, 0}, {0.3f, 0.2f, 0.3f}),
         box({0.1f, 0, 0}, {0, 90, 0}, {1.0f, 0.05f, 0.3f})},
        {"edge on", box({0.5f, 1.0f, 0}, {45, 0, 45}, {0.2f, 0.2f, 0.2f}),
         box({0, 0, 0}, {0, 0, 30}, {1.0f, 0.1f, 1.0f})},
        {"flat box", box({0, 2, 0}, {0, 0, 0}, {0.3f, 0.0f, 0.3f}),
         box({0, 0, 0}, {0, 0, 0}, {1.0f, 0.1f, 1.0f})},
    };
    const Vec3 path{0.4f, -4.0f, 0.2f};
    for (const Case& c : cases) {
        const engine::BoxPairTest pair(c.a, c.b);
        int touching = 0;
        for (const float skin : {0.0f, Physics::kContactOffset}) {
            for (int i = 0; i <= 200; ++i) {
                const Vec3 center = c.a.center + path * (static_cast<float>(i) / 200.0f);
                engine::Penetration expected;
                engine::Penetration got;
                const bool hit = engine::ShapesOverlap(c.a.Moved(center - c.a.center), c.b, skin, &expected);
                ASSERT_EQ(pair.Overlap(center, skin, &got), hit) << c.name << " pose " << i;
                if (hit) {
                    ++touching;
                    EXPECT_EQ(got.normal, expected.normal) << c.name << " pose " << i;
                    EXPECT_EQ(got.depth, expected.depth) << c.name << " pose " << i;
                    EXPECT_EQ(got.point, expected.point) << c.name << " pose " << i;
                }
            }
        }
        // Every pair but the flat one passes through the other box on the way.
        EXPECT_EQ(touching > 0, std::string(c.name) != "flat box") << c.name;
    }
}

engine::CollisionShape TurnedBox(Vec3 center, Vec3 degrees, Vec3 half) {
    engine::CollisionShape s;
    s.kind = engine::CollisionShape::Kind::Box;
    s.center = center;
    s.rotation = Quat::Euler(degrees);
    s.halfExtents = half;
    return s;
}

// The span a sweep takes its first touch from must hold every pose the box test finds touching,
// and only those (up to rounding at its ends).
TEST(BoxPairTest, TheTouchSpanIsWhereTheBoxTestTouches) {
    struct Case {
        const char* name;
        engine::CollisionShape a;
        engine::CollisionShape b;
        Vec3 path;
        bool touches;
    };
    const Case cases[] = {
        {"turned both ways",
         TurnedBox({0, 2, 0}, {10, 35, 5}, {0.3f, 0.3f, 0.3f}),
         TurnedBox({0, 0, 0}, {0, 70, 0}, {1.0f, 0.05f, 0.3f}),
         {0.4f, -4.0f, 0.2f},
         true},
        {"edge on",
         TurnedBox({0.5f, 1.0f, 0}, {45, 0, 45}, {0.2f, 0.2f, 0.2f}),
         TurnedBox({0, 0, 0}, {0, 0, 30}, {1.0f, 0.1f, 1.0f}),
         {0.4f, -4.0f, 0.2f},
         true},
        {"straight down, along the axes",
         TurnedBox({0.5f, 2, 0}, {0, 0, 0}, {0.3f, 0.2f, 0.3f}),
         TurnedBox({0, 0, 0}, {0, 0, 0}, {1.0f, 0.05f, 0.3f}),
         {0, -4.0f, 0},
         true},
        {"straight down beside it",
         TurnedBox({1.5f, 2, 0}, {0, 0, 0}, {0.3f, 0.2f, 0.3f}),
         TurnedBox({0, 0, 0}, {0, 0, 0}, {1.0f, 0.05f, 0.3f}),
         {0, -4.0f, 0},
         false},
        {"stopping short",
         TurnedBox({0, 2, 0}, {0, 20, 0}, {0.3f, 0.2f, 0.3f}),
         TurnedBox({0, 0, 0}, {0, 50, 0}, {1.0f, 0.05f, 0.3f}),
         {0, -1.0f, 0},
         false},
        {"resting on it at the start",
         TurnedBox({0, 0.25f, 0}, {0, 20, 0}, {0.3f, 0.2f, 0.3f}),
         TurnedBox({0, 0, 0}, {0, 50, 0}, {1.0f, 0.05f, 0.3f}),
         {0, 2.0f, 0},
         true},
        {"flat box",
         TurnedBox({0, 2, 0}, {0, 0, 0}, {0.3f, 0.0f, 0.3f}),
         TurnedBox({0, 0, 0}, {0, 0, 0}, {1.0f, 0.1f, 1.0f}),
         {0.4f, -4.0f, 0.2f},
         false},
    };
    constexpr int kPoses = 400;
    constexpr float kRounding = 1e-4f;
    for (const Case& c : cases) {
        const engine::BoxPairTest pair(c.a, c.b);
        for (const float skin : {0.0f, Physics::kContactOffset}) {
            float from = 0.0f;
            float to = 0.0f;
            const bool spans = pair.TouchSpan(c.a.center, c.path, skin, &from, &to);
            ASSERT_EQ(spans, c.touches) << c.name << " skin " << skin;
            if (spans) {
                EXPECT_LE(0.0f, from) << c.name;
                EXPECT_LE(from, to) << c.name;
                EXPECT_LE(to, 1.0f) << c.name;
            }
            for (int i = 0; i <= kPoses; ++i) {
                const float t = static_cast<float>(i) / kPoses;
                const bool hit = pair.Overlap(c.a.center + c.path * t, skin, nullptr);
                if (hit) {
                    ASSERT_TRUE(spans) << c.name << " pose " << i;
                    EXPECT_GE(t, from - kRounding) << c.name << " pose " << i;
                    EXPECT_LE(t, to + kRounding) << c.name << " pose " << i;
                } else if (spans) {
                    EXPECT_FALSE(t > from + kRounding && t < to - kRounding) << c.name << " pose " << i;
                }
            }
        }
    }
}

}  // namespace

// A still trigger and still colliders beside it, left alone for steps enough to be kept as they
// are; one change to one of them must be seen by the very next step.
class PhysicsNoticeTest : public PhysicsTest {
public:
    void SetUp() override {
        zone = SceneObject::Create("Zone");
        zone->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        zone->AddComponent<ContactLog>();
        holder = SceneObject::Create("Holder");
        block = Block("Block", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, holder->GetTransform());
        // Touches the zone, but neither side has a body.
        post = SceneObject::Create("Post", SceneObject::Create("PostHolder")->GetTransform());
        post->GetTransform()->SetPosition({0.8f, 0, 0});
        post->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        // A kinematic block in a static box: no contact till one side is dynamic.
        crate = Block("Crate", {10, 0, 0}, {1, 1, 1});
        Body(crate).SetUseGravity(false);
        SceneObject::Create("Wall")->AddComponent<BoxCollider>();
        Physics::SetGravity({0, 0, 0});
        SceneObject* wall = SceneObject::Find("Wall");
        wall->GetTransform()->SetPosition({10.5f, 0, 0});
        Steps(5);
        ASSERT_EQ(Log(zone).seen, std::vector<std::string>{"TriggerEnter:Block"});
        ASSERT_EQ(Log(crate).collisionEnters, 0);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            Physics::Simulate(0.02f);
        }
    }
    SceneObject* zone = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* block = nullptr;
    SceneObject* post = nullptr;
    SceneObject* crate = nullptr;
};

TEST_F(PhysicsNoticeTest, AChangeToAStillColliderEndsItsContactAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(PhysicsNoticeTest&)> change;
        // A collider moved is swept from where it was, so it still touches in the first step.
        int steps = 1;
        const char* exit = "TriggerExit:Block";
    };
    const std::vector<Case> cases = {
        {"its layer",
         [](PhysicsNoticeTest& t) {
             Physics::IgnoreLayerCollision(0, 7);
             t.block->SetLayer(7);
         }},
        {"the zone no longer a trigger",
         [](PhysicsNoticeTest& t) {
             t.zone->GetComponent<BoxCollider>()->SetTrigger(false);
         }},
        {"its size",
         [](PhysicsNoticeTest& t) {
             t.block->GetComponent<BoxCollider>()->SetSize({});
         }},
        {"disabled",
         [](PhysicsNoticeTest& t) {
             t.block->GetComponent<BoxCollider>()->SetEnabled(false);
         }},
        {"deactivated",
         [](PhysicsNoticeTest& t) {
             t.block->SetActive(false);
         }},
        {"its parent scaled to nothing",
         [](PhysicsNoticeTest& t) {
             t.holder->GetTransform()->SetLocalScale({0, 0, 0});
         }},
        {"its body gone",
         [](PhysicsNoticeTest& t) {
             engine::DestroyImmediate(&t.Body(t.block));
         }},
        {"destroyed", [](PhysicsNoticeTest& t) { engine::DestroyImmediate(t.block); }, 1, "TriggerExit:null"},
        {"its centre",
         [](PhysicsNoticeTest& t) {
             t.block->GetComponent<BoxCollider>()->SetCenter({0, 5, 0});
         },
         2},
        {"its parent moved",
         [](PhysicsNoticeTest& t) {
             t.holder->GetTransform()->SetPosition({0, 5, 0});
         },
         2},
        {"put under another parent",
         [](PhysicsNoticeTest& t) {
             SceneObject* far = SceneObject::Create("Far");
             far->GetTransform()->SetPosition({0, 5, 0});
             t.block->GetTransform()->SetParent(far->GetTransform(), false);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ResetRegistry::ResetAll();
        SetUp();
        c.change(*this);
        Steps(c.steps);
        EXPECT_EQ(Log(zone).seen, (std::vector<std::string>{"TriggerEnter:Block", c.exit}));
        Steps(2);
        EXPECT_EQ(Log(zone).triggerExits, 1);
    }
}

TEST_F(PhysicsNoticeTest, AChangeToAStillColliderBeginsAContactAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(PhysicsNoticeTest&)> change;
        std::vector<std::string> zoneHears;
    };
    const std::vector<Case> cases = {
        {"a body above it",
         [](PhysicsNoticeTest& t) {
             t.post->GetTransform()->Parent()->GetObject()->AddComponent<Rigidbody>()->SetKinematic(true);
         },
         {"TriggerEnter:Block", "TriggerEnter:Post"}},
        {"put under a body",
         [](PhysicsNoticeTest& t) { t.post->GetTransform()->SetParent(t.block->GetTransform()); },
         {"TriggerEnter:Block", "TriggerEnter:Post"}},
        {"its layer back",
         [](PhysicsNoticeTest& t) {
             Physics::IgnoreLayerCollision(0, 7);
             t.block->SetLayer(7);
             t.Steps(3);
             t.block->SetLayer(0);
         },
         {"TriggerEnter:Block", "TriggerExit:Block", "TriggerEnter:Block"}},
        {"its parent moved back",
         [](PhysicsNoticeTest& t) {
             t.holder->GetTransform()->SetPosition({0, 5, 0});
             t.Steps(3);
             t.holder->GetTransform()->SetPosition({0, 0, 0});
         },
         {"TriggerEnter:Block", "TriggerExit:Block", "TriggerEnter:Block"}},
        {"moved back in world space",
         [](PhysicsNoticeTest& t) {
             t.block->GetTransform()->SetPositionAndRotation({0, 5, 0}, Quat::Euler(0, 30, 0));
             t.Steps(3);
             t.block->GetTransform()->SetPositionAndRotation({0, 0, 0}, Quat::Identity());
         },
         {"TriggerEnter:Block", "TriggerExit:Block", "TriggerEnter:Block"}},
        {"moved once its body flew and was made kinematic again",
         [](PhysicsNoticeTest& t) {
             t.Body(t.crate).SetKinematic(false);
             t.Steps(2);
             t.Body(t.crate).SetKinematic(true);
             t.Steps(2);
             t.crate->GetTransform()->SetPosition({0, 0, 0});
         },
         {"TriggerEnter:Block", "TriggerEnter:Crate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ResetRegistry::ResetAll();
        SetUp();
        c.change(*this);
        Steps(1);
        EXPECT_EQ(Log(zone).seen, c.zoneHears);
    }
}

TEST_F(PhysicsNoticeTest, AStillKinematicBlockMadeDynamicMeetsWhatItLiesInAtTheNextStep) {
    Body(crate).SetKinematic(false);
    Steps(1);
    EXPECT_EQ(Log(crate).seen, std::vector<std::string>{"Enter:Wall:Untagged"});
    // Kinematic again, pushed clear: the contact ends once it no longer touches.
    Body(crate).SetKinematic(true);
    Steps(1);
    EXPECT_EQ(Log(crate).collisionExits, 1);
}

TEST_F(PhysicsTest, StillCollidersThatLeaveAndComeBackAreFoundWhereTheyAre) {
    // A row of still blocks under a trigger that spans them all; blocks leave the kept lists from
    // the middle (the last one taking a leaver's place), come back, and change layer.
    std::vector<SceneObject*> row;
    for (int i = 0; i < 8; ++i) {
        row.push_back(Block("B" + std::to_string(i), {static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f}));
    }
    SceneObject* zone = SceneObject::Create("Zone");
    zone->GetTransform()->SetPosition({3.5f, 0, 0});
    zone->AddComponent<BoxCollider>()->SetSize({9, 1, 1});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<ContactLog>();
    auto heard = [&] {
        std::vector<std::string> names;
        for (SceneObject* b : row) {
            names.push_back(std::to_string(Log(b).triggerEnters) + std::to_string(Log(b).triggerExits));
        }
        return names;
    };
    Physics::Simulate(0.02f);
    EXPECT_EQ(Log(zone).triggerEnters, 8);
    for (int i : {1, 2, 4}) {
        row[static_cast<std::size_t>(i)]->GetComponent<BoxCollider>()->SetEnabled(false);
    }
    Physics::Simulate(0.02f);
    row[2]->GetComponent<BoxCollider>()->SetEnabled(true);
    Physics::IgnoreLayerCollision(0, 6);
    row[7]->SetLayer(6);
    Physics::Simulate(0.02f);
    EXPECT_EQ(heard(), (std::vector<std::string>{"10", "11", "21", "10", "11", "10", "10", "11"}));
    // The zone moves off: every block still with it says so, found where the lists now keep it.
    zone->GetTransform()->SetPosition({3.5f, 10, 0});
    Physics::Simulate(0.02f);
    Physics::Simulate(0.02f);
    EXPECT_EQ(heard(), (std::vector<std::string>{"11", "11", "22", "11", "11", "11", "11", "11"}));
    EXPECT_EQ(Physics::ContactCount(), 0);
}

TEST_F(PhysicsNoticeTest, AColliderOffWhileItsBodyChangesSeesTheBodyAsItIsOnceOnAgain) {
    // Off and on again between two steps, it keeps its place in physics but heard nothing of the
    // body made dynamic meanwhile.
    auto* box = crate->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Body(crate).SetKinematic(false);
    box->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Log(crate).seen, std::vector<std::string>{"Enter:Wall:Untagged"});
}

TEST_F(PhysicsTest, ABlockUnderATurnedParentIsFoundAsEveryChangeOfTheSameFrameLeftIt) {
    // A block on a panel of a tower and a trigger zone; between two steps the tower turns a quarter
    // and game code changes the block too: the step must see the block as the last change left it.
    const Vec3 home{2, 0, 0};
    const Vec3 turned = Quat::Euler(0, 90, 0) * home;
    const Vec3 far{0, 6, 0};
    struct Case {
        const char* name;
        Vec3 zoneAt;
        std::function<void(SceneObject* block)> change;
        std::vector<std::string> zoneHears;
    };
    const std::vector<Case> cases = {
        {"turned onto the zone", turned, [](SceneObject*) {}, {"TriggerEnter:Block"}},
        {"moved by game code after the turn",
         far,
         [&](SceneObject* block) { block->GetTransform()->SetPosition(far); },
         {"TriggerEnter:Block"}},
        {"moved on its panel after the turn",
         far,
         [&](SceneObject* block) { block->GetTransform()->Parent()->SetPosition(far - turned); },
         {"TriggerEnter:Block"}},
        {"put back where it was, out of the tower",
         home,
         [](SceneObject* block) { block->GetTransform()->SetParent(nullptr, false); },
         {}},
        {"resized to nothing",
         turned,
         [](SceneObject* block) { block->GetComponent<BoxCollider>()->SetSize({}); },
         {}},
        {"disabled",
         turned,
         [](SceneObject* block) { block->GetComponent<BoxCollider>()->SetEnabled(false); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ResetRegistry::ResetAll();
        SceneObject* tower = SceneObject::Create("Tower");
        SceneObject* panel = SceneObject::Create("Panel", tower->GetTransform());
        SceneObject* block = Block("Block", home, {0.5f, 0.5f, 0.5f}, panel->GetTransform());
        SceneObject* zone = SceneObject::Create("Zone");
        zone->GetTransform()->SetPosition(c.zoneAt);
        zone->AddComponent<BoxCollider>()->SetTrigger(true);
        zone->AddComponent<ContactLog>();
        std::vector<std::string> before =
            c.zoneAt == home ? std::vector<std::string>{"TriggerEnter:Block"} : std::vector<std::string>{};
        for (int i = 0; i < 3; ++i) {
            Physics::Simulate(0.02f);
        }
        ASSERT_EQ(Log(zone).seen, before);
        tower->GetTransform()->SetLocalRotation(Quat::Euler(0, 90, 0));
        c.change(block);
        for (int i = 0; i < 3; ++i) {
            Physics::Simulate(0.02f);
        }
        before.insert(before.end(), c.zoneHears.begin(), c.zoneHears.end());
        EXPECT_EQ(Log(zone).seen, before);
    }
}

TEST_F(PhysicsTest, ABlockLeftUnreadSinceItsTowerTurnedIsSeenAsLaterChangesLeaveIt) {
    // Physics keeps a still block relative to the tower above it and does not place it again when
    // only the tower turns; its transform then stays stale, so a later change to it or to its
    // panel sends no notice down. Every such change must still be seen at the next step.
    const Vec3 home{2, 0, 0};
    const Vec3 turned = Quat::Euler(0, 90, 0) * home;
    const Vec3 far{0, 6, 0};
    const Vec3 halfTurnOut = Quat::Euler(0, 180, 0) * Vec3(3, 0, 0);
    const std::vector<std::string> met{"TriggerEnter:Block"};
    const std::vector<std::string> metAndLeft{"TriggerEnter:Block", "TriggerExit:Block"};
    struct Case {
        const char* name;
        Vec3 zoneAt;
        std::function<void(SceneObject* tower, SceneObject* block)> change;
        std::vector<std::string> zoneHears;
    };
    const std::vector<Case> cases = {
        {"moved by game code", far,
         [&](SceneObject*, SceneObject* block) { block->GetTransform()->SetPosition(far); }, met},
        {"moved on its panel", far,
         [&](SceneObject*, SceneObject* block) {
             block->GetTransform()->Parent()->SetPosition(far - turned);
         },
         met},
        {"moved out on its panel, then the tower turned again", halfTurnOut,
         [](SceneObject* tower, SceneObject* block) {
             block->GetTransform()->SetLocalPosition({3, 0, 0});
             tower->GetTransform()->SetLocalRotation(Quat::Euler(0, 180, 0));
         },
         met},
        {"the tower turned again, then moved out on its panel", halfTurnOut,
         [](SceneObject* tower, SceneObject* block) {
             tower->GetTransform()->SetLocalRotation(Quat::Euler(0, 180, 0));
             block->GetTransform()->SetLocalPosition({3, 0, 0});
         },
         met},
        {"taken out of the tower, back where it began",
         home,
         [](SceneObject*, SceneObject* block) { block->GetTransform()->SetParent(nullptr, false); },
         {"TriggerEnter:Block", "TriggerExit:Block", "TriggerEnter:Block"}},
        {"taken out of the tower, which is then destroyed",
         home,
         [](SceneObject* tower, SceneObject* block) {
             block->GetTransform()->SetParent(nullptr, false);
             engine::DestroyImmediate(tower);
         },
         {"TriggerEnter:Block", "TriggerExit:Block", "TriggerEnter:Block"}},
        {"put under another tower", Vec3(0, 5, 0) + turned,
         [](SceneObject*, SceneObject* block) {
             SceneObject* other = SceneObject::Create("Other");
             other->GetTransform()->SetPosition({0, 5, 0});
             other->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
             block->GetTransform()->SetParent(other->GetTransform(), false);
         },
         met},
        {"the tower scaled evenly", turned * 2.0f,
         [](SceneObject* tower, SceneObject*) {
             tower->GetTransform()->SetLocalScale({2, 2, 2});
         },
         met},
        {"the tower stretched along one axis", Quat::Euler(0, 90, 0) * Vec3(6, 0, 0),
         [](SceneObject* tower, SceneObject*) {
             tower->GetTransform()->SetLocalScale({3, 1, 1});
         },
         met},
        {"the tower destroyed",
         turned,
         [](SceneObject* tower, SceneObject*) { engine::DestroyImmediate(tower); },
         {"TriggerEnter:Block", "TriggerExit:null"}},
        {"resized to nothing", turned,
         [](SceneObject*, SceneObject* block) { block->GetComponent<BoxCollider>()->SetSize({}); },
         metAndLeft},
        {"disabled", turned,
         [](SceneObject*, SceneObject* block) { block->GetComponent<BoxCollider>()->SetEnabled(false); },
         metAndLeft},
        {"put on a layer the zone ignores", turned,
         [](SceneObject*, SceneObject* block) {
             Physics::IgnoreLayerCollision(0, 7);
             block->SetLayer(7);
         },
         metAndLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ResetRegistry::ResetAll();
        Physics::SetGravity({0, 0, 0});
        SceneObject* tower = SceneObject::Create("Tower");
        SceneObject* panel = SceneObject::Create("Panel", tower->GetTransform());
        SceneObject* block = Block("Block", home, {0.5f, 0.5f, 0.5f}, panel->GetTransform());
        SceneObject* zone = SceneObject::Create("Zone");
        zone->GetTransform()->SetPosition(c.zoneAt);
        zone->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        zone->AddComponent<ContactLog>();
        for (int i = 0; i < 3; ++i) {
            Physics::Simulate(0.02f);
        }
        tower->GetTransform()->SetLocalRotation(Quat::Euler(0, 90, 0));
        for (int i = 0; i < 3; ++i) {
            Physics::Simulate(0.02f);
        }
        c.change(tower, block);
        for (int i = 0; i < 3; ++i) {
            Physics::Simulate(0.02f);
        }
        EXPECT_EQ(Log(zone).seen, c.zoneHears);
    }
}

TEST_F(PhysicsTest, ABlockSweptThroughATriggerByItsTowersTurnIsSeenAsOneMovedThereByItself) {
    // The tower turns 60 degrees in one step: the block's path passes the zone, though neither
    // end of it touches the zone. A block turned with its tower is swept as one moved alone.
    const Vec3 home{2, 0, 0};
    const Quat turn = Quat::Euler(0, 60, 0);
    for (const bool withTower : {true, false}) {
        SCOPED_TRACE(withTower ? "turned with its tower" : "moved by its own transform");
        engine::ResetRegistry::ResetAll();
        Physics::SetGravity({0, 0, 0});
        SceneObject* tower = SceneObject::Create("Tower");
        SceneObject* block =
            Block("Block", home, {0.3f, 0.3f, 0.3f}, withTower ? tower->GetTransform() : nullptr);
        SceneObject* zone = SceneObject::Create("Zone");
        zone->GetTransform()->SetPosition((home + turn * home) * 0.5f);
        zone->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        zone->AddComponent<ContactLog>();
        for (int i = 0; i < 3; ++i) {
            Physics::Simulate(0.02f);
        }
        if (withTower) {
            tower->GetTransform()->SetLocalRotation(turn);
        } else {
            block->GetTransform()->SetPositionAndRotation(turn * home, turn);
        }
        Physics::Simulate(0.02f);
        EXPECT_EQ(Log(zone).seen, std::vector<std::string>{"TriggerEnter:Block"});
        for (int i = 0; i < 2; ++i) {
            Physics::Simulate(0.02f);
        }
        EXPECT_EQ(Log(zone).seen, (std::vector<std::string>{"TriggerEnter:Block", "TriggerExit:Block"}));
    }
}

TEST_F(PhysicsTest, AColliderGoneFromPhysicsIsNeverReadAgainWhileItsPlaceWaitsToBeReused) {
    // Colliders that left keep their places for a while, so that many leave at the cost of one:
    // one destroyed meanwhile must not be read again, even when every collider looks for its body
    // again (a body gone before it woke).
    std::vector<SceneObject*> row;
    for (int i = 0; i < 8; ++i) {
        row.push_back(Block("B" + std::to_string(i), {static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f}));
    }
    SceneObject* ball = Ball("Ball", {3, 2, 0});
    Physics::Simulate(0.02f);
    row[5]->GetComponent<BoxCollider>()->SetEnabled(false);
    Physics::Simulate(0.02f);
    engine::DestroyImmediate(row[5]);
    SceneObject* idle = SceneObject::Create("Idle");
    idle->SetActive(false);
    idle->AddComponent<Rigidbody>();
    engine::DestroyImmediate(idle);
    // Left and back again: a new place, heard as a new party.
    row[6]->GetComponent<BoxCollider>()->SetEnabled(false);
    Physics::Simulate(0.02f);
    row[6]->GetComponent<BoxCollider>()->SetEnabled(true);
    for (int i = 0; i < 60; ++i) {
        Physics::Simulate(0.02f);
    }
    EXPECT_EQ(Log(ball).seen, std::vector<std::string>{"Enter:B3:Untagged"});
    // Found once by a ray, where it is.
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine::Ray({6, 5, 0}, {0, -1, 0}), &hit));
    EXPECT_EQ(hit.collider, row[6]->GetComponent<BoxCollider>());
}

TEST_F(PhysicsTest, BodiesAndTriggersJoiningAndLeavingOneByOneLeaveTheOthersMeetingWhatTheyTouch) {
    // Balls resting on a floor leave and come back one at a time (as pooled pieces do), enough
    // of them for the places they left to be given up; a block becomes a still trigger over some
    // of them and a plain block again. Every step, each ball there touches the floor, and the
    // trigger those under it.
    Block("Floor", {0, 0, 0}, {40, 0.1f, 2});
    SceneObject* zone = Block("Zone", {6, 10, 0}, {8, 0.5f, 2});
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 8; ++i) {
        balls.push_back(Ball("Ball" + std::to_string(i), {2.0f * static_cast<float>(i) - 7.0f, 0.3f, 0}));
    }
    h.Step(5);
    bool zoneOn = false;
    auto expected = [&] {
        int count = 0;
        for (SceneObject* b : balls) {
            if (b->ActiveInHierarchy()) {
                count += 1 + (zoneOn && b->GetTransform()->Position().x > 2.0f ? 1 : 0);
            }
        }
        return count;
    };
    ASSERT_EQ(Physics::ContactCount(), 8);
    // Which ball leaves before each step (-1: none), the one that left two steps before coming
    // back; and the steps at which the zone turns into a trigger over balls 5 to 7, leaves them
    // (sweeping past them once more) and turns back into a plain block.
    const int leaving[] = {5, 0, 7, -1, 2, 6, 1, -1, -1, 3, 4, -1, -1};
    const int zoneAt = 1;
    const int zoneAway = 8;
    const int zoneOff = 9;
    std::vector<SceneObject*> gone;
    for (int step = 0; step < static_cast<int>(std::size(leaving)); ++step) {
        if (step == zoneAt) {
            zoneOn = true;
            zone->GetComponent<BoxCollider>()->SetTrigger(true);
            zone->GetTransform()->SetPosition({6, 0.55f, 0});
        } else if (step == zoneAway) {
            zone->GetTransform()->SetPosition({6, 10, 0});
        } else if (step == zoneOff) {
            zoneOn = false;
            zone->GetComponent<BoxCollider>()->SetTrigger(false);
        }
        if (gone.size() >= 2) {
            gone.front()->SetActive(true);
            gone.erase(gone.begin());
        }
        if (leaving[step] >= 0) {
            balls[static_cast<std::size_t>(leaving[step])]->SetActive(false);
            gone.push_back(balls[static_cast<std::size_t>(leaving[step])]);
        }
        h.Step();
        EXPECT_EQ(Physics::ContactCount(), expected()) << "step " << step;
    }
    for (SceneObject* b : gone) {
        b->SetActive(true);
    }
    h.Step(3);
    EXPECT_EQ(Physics::ContactCount(), 8);
    EXPECT_EQ(Log(balls[6]).triggerEnters, 2);  // before it left and once back
}

TEST_F(PhysicsTest, AStillBlockMovedPastOthersInItsListIsMetWhereItIsNow) {
    // Still blocks stacked up (their lists keep them sorted by height), in the world or in their
    // holder's frame, and a small still trigger between two of them. Blocks moved past others, into
    // the trigger and away again, or grown long or tall, are met where they are now and left once
    // gone.
    for (const bool framed : {false, true}) {
        SCOPED_TRACE(framed);
        SceneObject* holder = framed ? SceneObject::Create("Holder") : nullptr;
        std::vector<SceneObject*> stack;
        for (int i = 0; i < 10; ++i) {
            stack.push_back(Block("S" + std::to_string(i), {0, 0.5f * static_cast<float>(i), 0}, {1, 0.2f, 1},
                                  holder ? holder->GetTransform() : nullptr));
        }
        SceneObject* probe = Block("Probe", {0, 2.7f, 0}, {0.1f, 0.1f, 0.1f});
        probe->GetComponent<BoxCollider>()->SetTrigger(true);
        h.Step(2);
        std::vector<std::string> expected;
        ASSERT_EQ(Log(probe).seen, expected);
        // What the trigger hears in each of the two steps after the move: a box found through its
        // move in the first, where it is then in the second.
        const struct {
            int block;
            float y;
            float height;  // 0: as it is
            const char* first;
            const char* second;
        } moves[] = {
            {3, 2.7f, 0, "TriggerEnter:S3", nullptr},  // up past two others into the trigger
            {3, 1.5f, 0, nullptr, "TriggerExit:S3"},   // and back down past them
            {8, 2.7f, 0, "TriggerEnter:S8", nullptr},  // down past two others into it
            {8, 4.0f, 0, nullptr, "TriggerExit:S8"},
            {9, 2.7f, 0, "TriggerEnter:S9", nullptr},  // from the top, a move longer than a block
            {9, 4.5f, 0, nullptr, "TriggerExit:S9"},
            {4, 2.5f, 0.6f, "TriggerEnter:S4", nullptr},  // longer than the others, from below
            {4, 2.0f, 0.2f, "TriggerExit:S4", nullptr},   // a shrunk box is swept as it is now
            {7, 3.5f, 40, "TriggerEnter:S7", nullptr},    // taller than the whole stack
            {7, 30, 0, nullptr, "TriggerExit:S7"},        // still tall, up above the trigger
        };
        for (const auto& m : moves) {
            SceneObject* block = stack[static_cast<std::size_t>(m.block)];
            block->GetTransform()->SetPosition({0, m.y, 0});
            if (m.height > 0) {
                block->GetComponent<BoxCollider>()->SetSize({1, m.height, 1});
            }
            for (const char* heard : {m.first, m.second}) {
                h.Step();
                if (heard) {
                    expected.emplace_back(heard);
                }
                EXPECT_EQ(Log(probe).seen, expected) << "block " << m.block;
            }
        }
        engine::DestroyImmediate(probe);
        for (SceneObject* b : stack) {
            engine::DestroyImmediate(b);
        }
        if (holder) {
            engine::DestroyImmediate(holder);
        }
        h.Step();
    }
}
