/*
 * Checks how scene objects are named, tagged, layered, switched on and off, searched and
 * destroyed. Most tests build a small tree with Create and compare lookups with pointers kept from
 * the building. The longest one drives the tag search through a table of changes and compares it
 * after each with a plain walk of the scenes, so the search's own list can't drift from the
 * hierarchy unseen. Tests that need frames hold a Harness, whose Step carries out destroys that
 * were only asked for; misuse is checked by counting captured log errors.
 */
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::Component;
using engine::SceneObject;
using testing_support::LogCapture;

namespace {

// Not derived from Component, so a lookup by this type has to find it through the component's real
// type.
class IScored {
public:
    virtual ~IScored() = default;
    virtual int Score() const = 0;
};

class Plain : public Component {};

class Scored : public Component, public IScored {
public:
    int Score() const override { return 7; }
};

// Added only to the hidden object, so finding one proves that the search went into inactive
// objects.
class Marker : public Component {};

// Final and derived from Plain, for lookups where the exact type and the base type must give
// different answers.
class Sealed final : public Plain {};

TEST(SceneObjectTest, StartsActiveUntaggedOnLayerZero) {
    SceneObject* o = SceneObject::Create("thing");
    EXPECT_EQ(o->Name(), "thing");
    EXPECT_EQ(o->Tag(), "Untagged");
    EXPECT_EQ(o->Layer(), 0);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_TRUE(o->ActiveInHierarchy());
    // The one component is the transform, which Create adds itself and puts at index 0.
    EXPECT_EQ(o->ComponentCount(), 1);
    EXPECT_EQ(o->GetComponentAt(0), o->GetTransform());
    EXPECT_EQ(o->GetComponent<engine::Transform>(), o->GetTransform());

    o->SetTag("Player");
    EXPECT_TRUE(o->CompareTag("Player"));
    LogCapture log;
    // 32 and -1 lie just outside the range 0 to 31. Each logs one error and leaves the layer at 0,
    // while 31 below is taken.
    o->SetLayer(32);
    o->SetLayer(-1);
    EXPECT_EQ(o->Layer(), 0);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
    o->SetLayer(31);
    EXPECT_EQ(o->Layer(), 31);
}

TEST(SceneObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* mid = SceneObject::Create("mid", root->GetTransform());
    SceneObject* leaf = SceneObject::Create("leaf", mid->GetTransform());
    root->SetActive(false);
    // The object's own flag is untouched by the parent; only the combined state changes.
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    mid->SetActive(false);
    // The root is on again, but mid is still off and keeps the leaf hidden. Moving the leaf
    // straight under the root takes mid out of its chain, and that alone makes it active.
    root->SetActive(true);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    leaf->GetTransform()->SetParent(root->GetTransform());
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // A child made under an inactive parent starts inactive in the hierarchy.
    SceneObject* late = SceneObject::Create("late", mid->GetTransform());
    EXPECT_FALSE(late->ActiveInHierarchy());
}

TEST(SceneObjectTest, ComponentsAreFoundByTypeInterfaceParentAndChildren) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", root->GetTransform());
    SceneObject* hidden = SceneObject::Create("hidden", child->GetTransform());
    Scored* scored = root->AddComponent<Scored>();
    Plain* first = child->AddComponent<Plain>();
    Plain* second = child->AddComponent<Plain>();
    Marker* hiddenMarker = hidden->AddComponent<Marker>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<IScored>(), scored);
    EXPECT_EQ(root->GetComponent<IScored>()->Score(), 7);
    // Scored derives from Component directly, and the Plain ones sit on the child, which this
    // lookup doesn't search.
    EXPECT_EQ(root->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(child->GetComponents<Plain>(), (std::vector<Plain*>{first, second}));
    // The search goes upward: the child has nothing scored, so the answer comes from the root.
    EXPECT_EQ(first->GetComponentInParent<IScored>(), scored);
    EXPECT_EQ(root->GetComponentInChildren<Plain>(), first);
    // The marker's object is inactive, so it is passed over unless the caller asks for inactive
    // ones with true.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hiddenMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Component>().size(), 5u);  // 2 transforms, 3 components
    // The flag matters even for the starting object: the marker sits on it, yet isn't found while
    // that object is inactive.
    EXPECT_EQ(hiddenMarker->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(hiddenMarker->GetComponentInParent<Marker>(true), hiddenMarker);

    // A final type is told by its own type: its base's lookups find it, its own pass the base by.
    SceneObject* mixed = SceneObject::Create("mixed");
    Plain* plain = mixed->AddComponent<Plain>();
    Sealed* sealed = mixed->AddComponent<Sealed>();
    EXPECT_EQ(mixed->GetComponent<Sealed>(), sealed);
    // Both components match Plain, and the one added first is returned.
    EXPECT_EQ(mixed->GetComponent<Plain>(), plain);
    EXPECT_EQ(mixed->GetComponents<Plain>(), (std::vector<Plain*>{plain, sealed}));
    EXPECT_EQ(mixed->GetComponents<Sealed>(), std::vector<Sealed*>{sealed});
    EXPECT_EQ(root->GetComponent<Sealed>(), nullptr);
}

TEST(SceneObjectTest, FindSeesActiveObjectsByNameOrPathAndLogsNothingWhenMissing) {
    LogCapture log;
    SceneObject* ui = SceneObject::Create("UI");
    SceneObject* canvas = SceneObject::Create("Canvas", ui->GetTransform());
    SceneObject* button = SceneObject::Create("Button", canvas->GetTransform());
    SceneObject* off = SceneObject::Create("Off", canvas->GetTransform());
    off->SetActive(false);

    EXPECT_EQ(SceneObject::Find("Button"), button);
    // A path without a leading slash may start at any level, so "Canvas/Button" matches below UI.
    // A leading slash ties the first name to a root.
    EXPECT_EQ(SceneObject::Find("Canvas/Button"), button);
    EXPECT_EQ(SceneObject::Find("UI/Canvas/Button"), button);
    EXPECT_EQ(SceneObject::Find("/UI/Canvas"), canvas);
    EXPECT_EQ(SceneObject::Find("/Canvas/Button"), nullptr);  // Canvas is not a root
    EXPECT_EQ(SceneObject::Find("Off"), nullptr);
    // Being inactive hides an object from a path just as it does from a plain name.
    EXPECT_EQ(SceneObject::Find("Canvas/Off"), nullptr);
    EXPECT_EQ(SceneObject::Find("Nowhere"), nullptr);
    // An empty name, or an empty part between two slashes, matches nothing.
    EXPECT_EQ(SceneObject::Find(""), nullptr);
    EXPECT_EQ(SceneObject::Find("UI//Canvas"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SceneObjectTest, TagsFindActiveObjectsInSearchOrderAndTheKeptOnesLast) {
    testing_support::Harness h;
    SceneObject* kept = SceneObject::Create("Kept");
    kept->SetTag("hb");
    // Made first but moved to the persistent scene, so it has to come last in the results.
    engine::MarkPersistent(kept);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->SetTag("GFUICanvas");
    SceneObject* first = SceneObject::Create("First", canvas->GetTransform());
    first->SetTag("hb");
    SceneObject* hidden = SceneObject::Create("Hidden", canvas->GetTransform());
    hidden->SetTag("hb");
    hidden->SetActive(false);
    SceneObject* second = SceneObject::Create("Second");
    second->SetTag("hb");
    SceneObject* doomed = SceneObject::Create("Doomed");
    doomed->SetTag("hb");
    // No frame is stepped in this test, so the object still exists during the searches; the
    // request alone must take it out of the answer.
    engine::Destroy(doomed);

    EXPECT_EQ(SceneObject::FindWithTag("GFUICanvas"), canvas);
    EXPECT_EQ(SceneObject::FindWithTag("hb"), first);
    EXPECT_EQ(SceneObject::FindObjectsWithTag("hb"), (std::vector<SceneObject*>{first, second, kept}));
    EXPECT_EQ(SceneObject::FindWithTag("gfuicanvas"), nullptr);  // tags match exactly
    EXPECT_TRUE(SceneObject::FindObjectsWithTag("barrier").empty());

    // Giving up the tag removes the object from the search, so the next one in order, Second,
    // becomes the first match.
    first->SetTag("Untagged");
    EXPECT_EQ(SceneObject::FindWithTag("hb"), second);
    canvas->SetActive(false);
    EXPECT_EQ(SceneObject::FindWithTag("GFUICanvas"), nullptr);
}

// What the tag search must answer: active objects with the tag and not asked to be destroyed, in a
// walk of the active scene, the scenes beside it and the persistent one, each depth-first in
// sibling order.
std::vector<SceneObject*> WalkForTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    // Held in a std::function so that the lambda can call itself by name.
    const std::function<void(engine::Transform*)> visit = [&](engine::Transform* t) {
        SceneObject* o = t->GetObject();
        // Leaving here skips the whole subtree, which loses nothing: no object below an inactive
        // one is active in the hierarchy.
        if (!o->ActiveInHierarchy()) {
            return;
        }
        if (o->CompareTag(tag) && !o->IsDestroyed()) {
            found.push_back(o);
        }
        for (int i = 0; i < t->ChildCount(); ++i) {
            visit(t->GetChild(i));
        }
    };
    std::vector<engine::Scene*> scenes = engine::World::Get().LoadedScenes();
    // Added to a local copy of the list, after the loaded scenes, which is what puts persistent
    // objects last.
    scenes.push_back(&engine::World::Get().PersistentScene());
    for (const engine::Scene* scene : scenes) {
        for (SceneObject* root : scene->RootObjects()) {
            visit(root->GetTransform());
        }
    }
    return found;
}

// The step table is filled before some of its objects exist, so its expected results are names and
// not pointers.
std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* o : objects) {
        names.push_back(o->Name());
    }
    return names;
}

// Sets the tag of its object while the object is being destroyed.
class RetagOnDestroy : public Component {
protected:
    // Runs while the object is already on its way out, so the tag set now must not bring it into
    // any later answer.
    void OnDestroy() override { GetObject()->SetTag("hb"); }
};

// The search keeps its own list of tagged objects; every change that can alter the answer must
// reach it, and the answer must stay in hierarchy order however the tags were set.
TEST(SceneObjectTest, TheTagSearchAnswersAsAWalkWouldThroughEveryChange) {
    testing_support::Harness h;
    // The starting tree is A, then B with B1 and B2, B2a under B2, then C. Depth-first order is
    // therefore A, B, B1, B2, B2a, C.
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* b1 = SceneObject::Create("B1", b->GetTransform());
    SceneObject* b2 = SceneObject::Create("B2", b->GetTransform());
    SceneObject* b2a = SceneObject::Create("B2a", b2->GetTransform());
    SceneObject* c = SceneObject::Create("C");
    // Tagged against the hierarchy order.
    b2a->SetTag("hb");
    b1->SetTag("hb");
    a->SetTag("hb");
    c->SetTag("barrier");
    // Declared outside the table because the steps capture them by reference: one step sets the
    // pointer and later ones use it.
    SceneObject* d = nullptr;
    SceneObject* e = nullptr;
    SceneObject* x = nullptr;

    // The steps run in order on one world, and each expected list depends on all the changes
    // before it. Inserting or moving a step means working out the lists after it again.
    struct Step {
        const char* label;
        std::function<void()> change;
        std::vector<std::string> hb;
    };
    const Step steps[] = {
        {"as built", [] {}, {"A", "B1", "B2a"}},
        {"a tag set", [&] { b2->SetTag("hb"); }, {"A", "B1", "B2", "B2a"}},
        {"a tag changed", [&] { b1->SetTag("barrier"); }, {"A", "B2", "B2a"}},
        {"the same tag again", [&] { b2->SetTag("hb"); }, {"A", "B2", "B2a"}},
        {"an object made and tagged",
         [&] {
             // D becomes the last child of B2 and so follows B2a.
             d = SceneObject::Create("D", b2->GetTransform());
             d->SetTag("hb");
         },
         {"A", "B2", "B2a", "D"}},
        {"a parent deactivated", [&] { b2->SetActive(false); }, {"A"}},
        {"reactivated", [&] { b2->SetActive(true); }, {"A", "B2", "B2a", "D"}},
        {"a child deactivated under an inactive parent",
         [&] {
             // B2a is switched off while B already hides it, so its combined state doesn't change
             // at that moment. The effect shows only once B is back on: B2 and D return and B2a
             // doesn't.
             b->SetActive(false);
             b2a->SetActive(false);
             b->SetActive(true);
         },
         {"A", "B2", "D"}},
        {"a destroy asked for", [&] { engine::Destroy(b2a); }, {"A", "B2", "D"}},
        {"gone at the end of the frame", [&] { h.Step(); }, {"A", "B2", "D"}},
        {"a parent's destroy asked for hides its subtree",
         [&] { engine::Destroy(d->GetTransform()->Parent()->GetObject()); },
         {"A"}},
        {"destroyed with its subtree",
         [&] {
             // The frame's end destroys B2 and D with it, so the pointer is cleared and not left
             // naming an object that is gone.
             h.Step();
             d = nullptr;
         },
         {"A"}},
        {"a new object under another parent",
         [&] {
             // B2 is gone, so B now holds B1, which carries the other tag, and this new D.
             d = SceneObject::Create("D", b->GetTransform());
             d->SetTag("hb");
         },
         {"A", "D"}},
        {"moved under a later root", [&] { a->GetTransform()->SetParent(c->GetTransform()); }, {"D", "A"}},
        {"moved to the front of the roots",
         [&] {
             // A new root goes to the end; moving it to the front must put it before D and A
             // without its tag being set again.
             e = SceneObject::Create("E");
             e->SetTag("hb");
             e->GetTransform()->SetAsFirstSibling();
         },
         {"E", "D", "A"}},
        {"its sibling order changed",
         [&] {
             // D0 is made after D, then D is moved behind it, so the order turns from D, D0 into
             // D0, D.
             SceneObject::Create("D0", b->GetTransform())->SetTag("hb");
             d->GetTransform()->SetAsLastSibling();
         },
         {"E", "D0", "D", "A"}},
        {"kept across scene loads", [&] { engine::MarkPersistent(b); }, {"E", "A", "D0", "D"}},
        {"destroyed at once", [&] { engine::DestroyImmediate(e); }, {"A", "D0", "D"}},
        {"retagged while being destroyed",
         [&] {
             // X carries no "hb" tag until its component sets one during the destroy, so the
             // expected list stays as it was.
             x = SceneObject::Create("X");
             x->AddComponent<RetagOnDestroy>();
             engine::DestroyImmediate(x);
         },
         {"A", "D0", "D"}},
        {"a scene added beside",
         [&] { engine::World::Get().AddScene("Side", [] { SceneObject::Create("S")->SetTag("hb"); }); },
         {"A", "S", "D0", "D"}},
        // The copy takes C's child A with it.
        {"a copy of a tagged object",
         [&] { engine::Instantiate(c)->SetName("C2"); },
         {"A", "A", "S", "D0", "D"}},
        {"the active scene switched",
         [&] { engine::World::Get().SwitchScene("Next", [] { SceneObject::Create("N")->SetTag("hb"); }); },
         {"N", "D0", "D"}},
        {"everything reset",
         [&] {
             // Kept as the last step because it clears even the persistent objects, after which
             // the pointers captured by the other steps must not be used.
             engine::World::Get().Reset();
             SceneObject::Create("R")->SetTag("hb");
         },
         {"R"}},
    };
    // Whoever keeps what a search found relies on the search version to tell it changed.
    std::vector<std::vector<SceneObject*>> lastFound;
    // Takes the answers before the first step as the starting point for the version check below.
    for (const char* tag : {"hb", "barrier"}) {
        lastFound.push_back(SceneObject::FindObjectsWithTag(tag));
    }
    std::uint64_t lastVersion = engine::World::Get().SearchVersion();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        // The handwritten names guard against the search and the walk being wrong in the same way.
        EXPECT_EQ(Names(SceneObject::FindObjectsWithTag("hb")), step.hb);
        // "Untagged" is the tag an object starts with, and "none" is set on no object, so the
        // default and the empty answer are compared too.
        for (const char* tag : {"hb", "barrier", "Untagged", "none"}) {
            SCOPED_TRACE(tag);
            const std::vector<SceneObject*> walked = WalkForTag(tag);
            EXPECT_EQ(SceneObject::FindObjectsWithTag(tag), walked);
            EXPECT_EQ(SceneObject::FindWithTag(tag), walked.empty() ? nullptr : walked.front());
        }
        const std::uint64_t version = engine::World::Get().SearchVersion();
        std::size_t k = 0;
        for (const char* tag : {"hb", "barrier"}) {
            std::vector<SceneObject*> found = SceneObject::FindObjectsWithTag(tag);
            // The rule goes one way: a changed answer needs a new version, but a new version with
            // the same answer is fine. The kept pointers may name destroyed objects, so they are
            // only compared and not followed.
            if (found != lastFound[k]) {
                EXPECT_NE(version, lastVersion) << tag;
            }
            // Slot k stands for the k-th tag, so this loop must list the tags in the same order as
            // the one that first filled lastFound.
            lastFound[k++] = std::move(found);
        }
        lastVersion = version;
    }
}

TEST(SceneObjectTest, ADestroyedObjectTakesNoComponentsOrChildren) {
    testing_support::Harness h;
    LogCapture log;
    SceneObject* o = SceneObject::Create("doomed");
    SceneObject* child = SceneObject::Create("child", o->GetTransform());
    engine::Destroy(o);
    EXPECT_TRUE(o->IsDestroyed());
    // Asking to destroy the parent marks its children at once, before any frame ends.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(o->AddComponent<Plain>(), nullptr);
    EXPECT_EQ(child->AddComponent<Plain>(), nullptr);
    EXPECT_EQ(SceneObject::Create("orphan", o->GetTransform()), nullptr);
    EXPECT_EQ(o->AddComponent<engine::Transform>(), nullptr);
    // One error for each of the four refused calls: three components and one child.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 4u);
    // Still just the transform, so the refused calls left nothing half added.
    EXPECT_EQ(o->ComponentCount(), 1);
    h.Step();
    EXPECT_EQ(SceneObject::Find("doomed"), nullptr);
}

TEST(SceneObjectTest, ATransformIsNeitherAddedNorDisabledNorDestroyedAlone) {
    testing_support::Harness h;
    LogCapture log;
    SceneObject* o = SceneObject::Create("o");
    EXPECT_EQ(o->AddComponent<engine::Transform>(), nullptr);
    o->GetTransform()->SetEnabled(false);
    engine::Destroy(o->GetTransform());
    engine::DestroyImmediate(o->GetTransform());
    // A destroy that had wrongly been queued would take effect in this frame, before the checks
    // below.
    h.Step();
    // Adding, disabling, destroying and destroying at once are refused with one error each.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 4u);
    EXPECT_TRUE(o->GetTransform()->Enabled());
    EXPECT_EQ(SceneObject::Find("o"), o);
}

}  // namespace
