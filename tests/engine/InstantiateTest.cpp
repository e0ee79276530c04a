/*
 * Checks how object trees are copied and built: from prefabs packed in bundles, from live objects,
 * from scenes and from JSON. The main concern is references: one that points inside the copied
 * tree must lead to the matching object or component of the new copy, while one that points
 * outside keeps its target. `Mover` carries such fields and also notes what it saw when it woke,
 * which shows that fields are set before the hook runs. The fixtures own a harness, so each test
 * starts with its own engine state, while the packed bundles are shared.
 */
#include "engine/Instantiate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Bundle.h"
#include "engine/Destroy.h"
#include "engine/ObjectTree.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/TreeTestTypes.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"

using engine::ObjectTree;
using engine::Prefab;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::PackedFixture;
using tree_test::Mover;

namespace {

// Answers null when the path leads to no object, so tests assert the result or use paths their
// template is known to have.
SceneObject* Child(SceneObject* object, std::string_view path) {
    Transform* t = object->GetTransform()->Find(path);
    return t ? t->GetObject() : nullptr;
}

class InstantiateTest : public ::testing::Test {
protected:
    // Derives the bundle's name from the prefab's path, reads that bundle and loads the prefab by
    // its bare name. A failed read gives null, which the tests assert against before they go on.
    std::shared_ptr<Prefab> Template(const std::string& name) {
        auto read = packed.Read(h, GameFramework::BundlePacker::BundleNameOf("Prefabs/" + name + ".prefab"));
        return read ? read->LoadAsset<Prefab>(name) : nullptr;
    }

    testing_support::Harness h;
    const PackedFixture& packed = PackedFixture::Shared("prefabs");
};

TEST_F(InstantiateTest, ReferencesInsideATemplatePointIntoEachCopy) {
    const auto linked = Template("Linked");
    ASSERT_NE(linked, nullptr);
    SceneObject* first = engine::Instantiate(linked);
    // A second copy is needed: a reference left pointing at the template or at the first copy
    // would otherwise be hard to notice.
    SceneObject* second = engine::Instantiate(linked);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    for (SceneObject* copy : {first, second}) {
        SCOPED_TRACE(copy == first ? "first copy" : "second copy");
        EXPECT_EQ(copy->Name(), "Linked");
        SceneObject* arm = Child(copy, "Arm");
        SceneObject* hand = Child(copy, "Arm/Hand");
        ASSERT_NE(hand, nullptr);
        // "Arm" carries two components of the same type, so a reference to one of them must keep
        // its index as well as its path; `partner` on the root leads to the second.
        const std::vector<Mover*> armMovers = arm->GetComponents<Mover>();
        ASSERT_EQ(armMovers.size(), 2u);
        Mover* root = copy->GetComponent<Mover>();
        ASSERT_NE(root, nullptr);

        EXPECT_FLOAT_EQ(root->speed, 3.5f);
        EXPECT_EQ(root->label, "root");
        EXPECT_EQ(root->target.Get(), hand);
        EXPECT_EQ(root->partner.Get(), armMovers[1]);
        EXPECT_EQ(root->anchor.Get(), hand->GetTransform());
        ASSERT_EQ(root->waypoints.size(), 3u);
        EXPECT_EQ(root->waypoints[0].Get(), copy);
        // A null entry stays in the list as an empty reference, so the entry after it keeps its
        // index.
        EXPECT_FALSE(root->waypoints[1]);
        EXPECT_EQ(root->waypoints[2].Get(), arm);
        EXPECT_EQ(armMovers[0]->partner.Get(), root);
        EXPECT_FALSE(armMovers[1]->Enabled());
        EXPECT_EQ(armMovers[1]->label, "second");
        // Every field was in place when the component woke.
        EXPECT_EQ(root->awakeCount, 1);
        EXPECT_FLOAT_EQ(root->speedAtAwake, 3.5f);
        EXPECT_TRUE(root->hadTargetAtAwake);
        EXPECT_EQ(armMovers[1]->awakeCount, 1);
    }
}

TEST_F(InstantiateTest, AnInactiveTemplateGivesInactiveCopiesThatWakeWhenActivated) {
    const auto sleeping = Template("Sleeping");
    ASSERT_NE(sleeping, nullptr);
    EXPECT_FALSE(sleeping->ActiveSelf());
    SceneObject* copy = engine::Instantiate(sleeping);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Sleeping");
    EXPECT_FALSE(copy->ActiveSelf());
    // The child is inactive through its root; nothing in the copy has woken yet.
    EXPECT_FALSE(Child(copy, "Child")->ActiveInHierarchy());
    EXPECT_EQ(copy->GetComponent<Mover>()->awakeCount, 0);
    // Activating the root wakes the whole copy, so the counts of root and child both go from 0 to
    // 1.
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Mover>()->awakeCount, 1);
    EXPECT_EQ(Child(copy, "Child")->GetComponent<Mover>()->awakeCount, 1);

    // The flag on the prefab decides the state of copies made afterwards: with it on, a copy wakes
    // at once; switched off again, the next copy is inactive.
    sleeping->SetActive(true);
    SceneObject* awake = engine::Instantiate(sleeping);
    EXPECT_TRUE(awake->ActiveInHierarchy());
    EXPECT_EQ(awake->GetComponent<Mover>()->awakeCount, 1);
    sleeping->SetActive(false);
    EXPECT_FALSE(engine::Instantiate(sleeping)->ActiveSelf());
}

TEST_F(InstantiateTest, FieldsOfRegisteredBasesAreSetToo) {
    const auto derived = Template("Derived");
    ASSERT_NE(derived, nullptr);
    auto* component = engine::Instantiate(derived)->GetComponent<tree_test::Derived>();
    ASSERT_NE(component, nullptr);
    // This field is declared by the base, so it is set only if the lookup of fields goes up to
    // registered bases.
    EXPECT_EQ(component->baseValue, 7);
    EXPECT_EQ(component->own, 9);
}

TEST_F(InstantiateTest, PlacementUnderAParentOrAtAPosition) {
    const auto linked = Template("Linked");
    ASSERT_NE(linked, nullptr);
    SceneObject* holder = SceneObject::Create("Holder");
    holder->GetTransform()->SetPosition({10, 0, 0});
    SceneObject* under = engine::Instantiate(linked, holder->GetTransform());
    EXPECT_EQ(under->GetTransform()->Parent(), holder->GetTransform());
    // The arm sits one unit above the template's root, so under a holder at x = 10 it ends up at
    // (10, 1, 0).
    EXPECT_TRUE(engine_test::Near(Child(under, "Arm")->GetTransform()->Position(), {10, 1, 0}));

    SceneObject* placed = engine::Instantiate(linked, {0, 0, 5}, engine::Quat::Euler(0, 90, 0));
    EXPECT_EQ(placed->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(engine_test::Near(placed->GetTransform()->Position(), {0, 0, 5}));
    // A turn of 90 degrees about y leaves an offset along y as it is, so the arm is at the given
    // position plus (0, 1, 0).
    EXPECT_TRUE(engine_test::Near(Child(placed, "Arm")->GetTransform()->Position(), {0, 1, 5}));

    testing_support::LogCapture log;
    engine::DestroyImmediate(holder);
    EXPECT_EQ(engine::Instantiate(std::shared_ptr<Prefab>()), nullptr);
    // The cast picks the overload for live objects; the line above covers the one for prefabs.
    // Both answer null, and together they leave two errors in the log.
    EXPECT_EQ(engine::Instantiate(static_cast<SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(InstantiateTest, ACopyOfALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    SceneObject* outside = SceneObject::Create("Outside");
    Mover* outsideMover = outside->AddComponent<Mover>();
    // Destroyed further down, after `waypoints` has taken it in, so the original holds a reference
    // whose target no longer exists when it is copied.
    SceneObject* gone = SceneObject::Create("Gone");

    SceneObject* original = SceneObject::Create("Original");
    original->SetTag("Player");
    original->SetLayer(3);
    original->GetTransform()->SetPosition({1, 2, 3});
    SceneObject* child = SceneObject::Create("Child", original->GetTransform());
    child->GetTransform()->SetLocalPosition({0, 1, 0});
    // A component whose type is not registered cannot be copied; it is left out with a warning,
    // and the rest of the object is still copied.
    child->AddComponent<tree_test::Unregistered>();
    Mover* childMover = child->AddComponent<Mover>();
    childMover->SetEnabled(false);
    Mover* mover = original->AddComponent<Mover>();
    mover->speed = 4;
    mover->steps = 2;
    mover->label = "live";
    mover->target = child;
    // Points outside the tree being copied, so the copy must share this target, unlike `target`
    // and `anchor`, which lead to the child.
    mover->partner = outsideMover;
    mover->anchor = child->GetTransform();
    // Covers four cases in one list: inside, outside, destroyed and null. The copy keeps all four
    // places: the first leads to the copied child, the second to the same `outside`, and the last
    // two are empty.
    mover->waypoints = {child, outside, gone, nullptr};
    childMover->partner = mover;
    engine::DestroyImmediate(gone);

    // Capturing starts here, so the setup above adds nothing to the log that is checked. Exactly
    // one warning is expected, which means the destroyed waypoint is passed over in silence.
    testing_support::LogCapture log;
    SceneObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning), ElementsAre(HasSubstr("Unregistered")));
    EXPECT_EQ(copy->Name(), "Original");
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_EQ(copy->Layer(), 3);
    EXPECT_TRUE(engine_test::Near(copy->GetTransform()->Position(), {1, 2, 3}));

    SceneObject* copiedChild = Child(copy, "Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->GetComponent<tree_test::Unregistered>(), nullptr);
    Mover* copiedChildMover = copiedChild->GetComponent<Mover>();
    ASSERT_NE(copiedChildMover, nullptr);
    EXPECT_FALSE(copiedChildMover->Enabled());

    Mover* copied = copy->GetComponent<Mover>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, mover);
    EXPECT_FLOAT_EQ(copied->speed, 4);
    EXPECT_EQ(copied->steps, 2);
    EXPECT_EQ(copied->label, "live");
    EXPECT_EQ(copied->target.Get(), copiedChild);
    EXPECT_EQ(copied->anchor.Get(), copiedChild->GetTransform());
    EXPECT_EQ(copied->partner.Get(), outsideMover);
    ASSERT_EQ(copied->waypoints.size(), 4u);
    EXPECT_EQ(copied->waypoints[0].Get(), copiedChild);
    EXPECT_EQ(copied->waypoints[1].Get(), outside);
    EXPECT_FALSE(copied->waypoints[2]);
    EXPECT_FALSE(copied->waypoints[3]);
    // The reference runs from child to parent, so it can be resolved only once the components of
    // the whole tree are known.
    EXPECT_EQ(copiedChildMover->partner.Get(), copied);
    // The original is untouched.
    EXPECT_EQ(mover->target.Get(), child);
    EXPECT_EQ(childMover->partner.Get(), mover);

    // The inactive state is copied along, and the copy's component has not woken.
    original->SetActive(false);
    SceneObject* inactiveCopy = engine::Instantiate(original, outside->GetTransform());
    EXPECT_FALSE(inactiveCopy->ActiveSelf());
    EXPECT_EQ(inactiveCopy->GetComponent<Mover>()->awakeCount, 0);
    // With a parent given, the position of the original is kept as the local one.
    EXPECT_TRUE(engine_test::Near(inactiveCopy->GetTransform()->LocalPosition(), {1, 2, 3}));
}

TEST_F(InstantiateTest, ASceneFromABundleResolvesReferencesAcrossItsRoots) {
    auto scenes = packed.Read(h, "scene/linked.scene.bundle");
    ASSERT_NE(scenes, nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Linked"));
    h.Step();
    SceneObject* player = SceneObject::Find("Player");
    ASSERT_NE(player, nullptr);
    // Player and camera are found by name after the scene has loaded; the reference between them
    // shows that paths are resolved over the whole scene and not within one root.
    EXPECT_EQ(player->GetComponent<Mover>()->target.Get(), SceneObject::Find("Camera"));
    EXPECT_EQ(player->GetComponent<Mover>()->label, "player");
}

class ObjectTreeTest : public ::testing::Test {
protected:
    testing_support::Harness h;
};

TEST_F(ObjectTreeTest, TheJsonFormRoundTripsWithPathsAndIndexes) {
    // Paths start below the root: "A/B" is the grandchild, and index 1 its second `Mover`, the
    // disabled one. Keys such as "tag", "transform" and "enabled" are left out in places to use
    // their defaults.
    const nlohmann::json source = nlohmann::json::parse(R"({
        "name": "Root", "tag": "end", "layer": 5, "active": false,
        "transform": {"position": [1, 2, 3], "rotation": [0, 0, 0.7071068, 0.7071068], "scale": [1, 2, 1]},
        "components": [{"type": "TreeTest.Mover", "fields": {"speed": 2, "partner": {"$ref": "A/B", "index": 1},
                        "waypoints": [{"$ref": "A"}, null], "target": null}}],
        "children": [{"name": "A", "children": [{"name": "B", "components": [
            {"type": "TreeTest.Mover"}, {"type": "TreeTest.Mover", "enabled": false}]}]}]
    })");
    std::vector<std::string> problems;
    std::string error;
    const auto tree = ObjectTree::FromTemplateJson(source, &problems, &error);
    ASSERT_TRUE(tree) << error;
    EXPECT_TRUE(problems.empty());
    const nlohmann::json written = tree->ToTemplateJson();
    const auto again = ObjectTree::FromTemplateJson(written, &problems, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(problems.empty());
    // Compares two written forms and not the source, so the result does not depend on which
    // optional keys the source left out.
    EXPECT_EQ(again->ToTemplateJson(), written);

    const nlohmann::json& fields = written["components"][0]["fields"];
    EXPECT_EQ(fields["partner"], nlohmann::json::parse(R"({"$ref": "A/B", "index": 1})"));
    EXPECT_EQ(fields["waypoints"], nlohmann::json::parse(R"([{"$ref": "A"}, null])"));
    EXPECT_TRUE(fields["target"].is_null());
    EXPECT_EQ(written["children"][0]["children"][0]["components"][1]["enabled"], false);

    // `Build` answers a list of roots; a template has one, so the front is the whole tree.
    SceneObject* built = again->Build().front();
    EXPECT_FALSE(built->ActiveSelf());
    EXPECT_EQ(built->Tag(), "end");
    // The quaternion in the source has z = w = 0.7071068, the sine and cosine of 45 degrees, which
    // is a turn of 90 degrees about z.
    EXPECT_TRUE(engine_test::Near(built->GetTransform()->LocalRotation(), engine::Quat::Euler(0, 0, 90)));
    // The reference is resolved though the tree was built inactive.
    EXPECT_EQ(built->GetComponent<Mover>()->partner.Get(), Child(built, "A/B")->GetComponents<Mover>()[1]);
}

TEST_F(ObjectTreeTest, ARootThatDestroysItselfAsItWakesIsNotAnswered) {
    const nlohmann::json json = nlohmann::json::parse(
        R"({"name": "Gone", "components": [{"type": "TreeTest.SelfDestroyer"}], "children": [{"name": "C"}]})");
    // Both outputs are optional: null is accepted for the problems and for the error.
    auto tree = ObjectTree::FromTemplateJson(json, nullptr, nullptr);
    ASSERT_TRUE(tree);
    // The root is destroyed while it wakes, inside `Build`, so the list must leave it out; a
    // caller would otherwise get a dead pointer. `Instantiate` passes this on as null.
    EXPECT_THAT(tree->Build(), ::testing::IsEmpty());
    EXPECT_EQ(engine::Instantiate(Prefab(*tree)), nullptr);
    EXPECT_EQ(SceneObject::Find("Gone"), nullptr);
}

TEST_F(ObjectTreeTest, SmallFaultsAreLeftOutAndListedWhileBrokenFormsFail) {
    const nlohmann::json faulty = nlohmann::json::parse(R"({
        "name": "Root",
        "components": [
            {"type": "Nowhere.Thing"},
            {"type": "TreeTest.Mover", "fields": {"nosuch": 1, "target": {"$ref": "Missing"},
                                                 "partner": {"$ref": ""}, "anchor": "Root"}},
            {"type": "TreeTest.Mover", "fields": {"partner": {"$ref": "", "index": 5}}}
        ]
    })");
    std::vector<std::string> problems;
    std::string error;
    const auto tree = ObjectTree::FromTemplateJson(faulty, &problems, &error);
    ASSERT_TRUE(tree) << error;
    // Five faults give five entries: an unknown type, an unknown field, a path to nowhere, a plain
    // string where a reference belongs, and an index past the last component.
    EXPECT_THAT(problems, ::testing::UnorderedElementsAre(
                              HasSubstr("'Nowhere.Thing' is not a registered component"),
                              HasSubstr("has no such field"), HasSubstr("'Missing' leads to no object"),
                              HasSubstr("a reference is"), HasSubstr("of index 5")));
    // Of the three components in the source, the one of unknown type is dropped; the two with bad
    // fields stay.
    ASSERT_EQ(tree->Nodes()[0].components.size(), 2u);
    // The good reference of the same component stays.
    EXPECT_EQ(tree->Nodes()[0].components[0].references.size(), 1u);

    const nlohmann::json badValue = nlohmann::json::parse(
        R"({"name": "R", "components": [{"type": "TreeTest.Mover", "fields": {"speed": "fast"}}]})");
    // A value of the wrong type does not stop the reading. `CheckFieldValues` reports it without
    // building anything; `Build` logs it and leaves the field at its default, here 1.0.
    const auto withBadValue = ObjectTree::FromTemplateJson(badValue, &problems, &error);
    ASSERT_TRUE(withBadValue);
    EXPECT_THAT(withBadValue->CheckFieldValues(), ElementsAre(HasSubstr("speed does not take \"fast\"")));
    testing_support::LogCapture log;
    EXPECT_FLOAT_EQ(withBadValue->Build().front()->GetComponent<Mover>()->speed, 1.0f);
    EXPECT_TRUE(log.Contains("does not take"));

    nlohmann::json deep = {{"name", "leaf"}};
    // Each pass wraps the tree so far as the one child of a new node, which gives 251 levels with
    // the leaf, more than the reader accepts.
    for (int i = 0; i < 250; ++i) {
        deep = {{"name", "n"}, {"children", {deep}}};
    }
    const struct {
        const char* label;
        nlohmann::json json;
        const char* why;
    } broken[] = {
        {"not an object", nlohmann::json::array(), "not a JSON object"},
        {"child without name", nlohmann::json::parse(R"({"name": "R", "children": [{}]})"), "no \"name\""},
        {"layer out of range", nlohmann::json::parse(R"({"name": "R", "layer": 32})"), "0 to 31"},
        {"bad position", nlohmann::json::parse(R"({"name": "R", "transform": {"position": [1, 2]}})"),
         "position"},
        {"components not a list", nlohmann::json::parse(R"({"name": "R", "components": {}})"), "a list"},
        {"too deep", deep, "deeper than"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.label);
        // Emptied on each pass, so a message left from the case before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(ObjectTree::FromTemplateJson(c.json, nullptr, &error));
        EXPECT_THAT(error, HasSubstr(c.why));
    }
    // An empty object is refused as a scene.
    EXPECT_FALSE(ObjectTree::FromSceneJson(nlohmann::json::object(), nullptr, &error));
}

}  // namespace
