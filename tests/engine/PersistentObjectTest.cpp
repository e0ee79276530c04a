/*
 * Checks the lookup that returns a component on a named object, creating the object when there is
 * none to take. Pointer comparisons show whether a call found the existing component or made
 * another, and the object's scene shows whether it was marked persistent.
 */
#include "engine/PersistentObject.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "tests/support/Harness.h"

using engine::FindOrAddPersistent;
using engine::FoundObject;
using engine::SceneManager;
using engine::SceneObject;

namespace {

// Adds nothing of its own; it is a distinct type for the lookup to search for.
class Keeper : public engine::Component {};

TEST(PersistentObjectTest, CreatesTheObjectOnceAndKeepsItThroughSceneLoads) {
    testing_support::Harness h;
    Keeper* keeper = FindOrAddPersistent<Keeper>("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->Name(), "Keeper");
    EXPECT_EQ(keeper->GetObject()->GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(FindOrAddPersistent<Keeper>("Keeper"), keeper);

    SceneManager::Register("Next", [] {});
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    // Gives the scene load frames to take effect before the lookup is repeated.
    h.Step(2);
    EXPECT_EQ(FindOrAddPersistent<Keeper>("Keeper"), keeper);
}

TEST(PersistentObjectTest, TakesAnObjectOfTheNameUnlessItIsGoing) {
    struct Case {
        const char* name;
        FoundObject found;
        bool markedWhenFound;
    };
    for (const Case c : {Case{"Marked", FoundObject::MarkPersistent, true},
                         Case{"InPlace", FoundObject::LeaveInPlace, false}}) {
        SCOPED_TRACE(c.name);
        SceneObject* existing = SceneObject::Create(c.name);
        Keeper* keeper = FindOrAddPersistent<Keeper>(c.name, c.found);
        ASSERT_NE(keeper, nullptr);
        EXPECT_EQ(keeper->GetObject(), existing);
        // An existing object moves to the persistent scene only when the caller asks for marking.
        EXPECT_EQ(existing->GetScene() == &SceneManager::PersistentScene(), c.markedWhenFound);
        EXPECT_EQ(FindOrAddPersistent<Keeper>(c.name, c.found), keeper);

        // An object being destroyed is passed over for a new one, which is always marked.
        engine::Destroy(existing);
        // No frame has run since the destroy call, so the old object is still there under the same
        // name and must be skipped. That also means the new object cannot share its address.
        Keeper* fresh = FindOrAddPersistent<Keeper>(c.name, c.found);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh->GetObject(), existing);
        EXPECT_EQ(fresh->GetObject()->GetScene(), &SceneManager::PersistentScene());
    }
}

}  // namespace
