/*
 * Checks loading scenes by name, at the next frame or over several, and which objects live through
 * it. The fixture registers two small scenes as builder functions; a load only records the
 * request, and stepping the harness runs the builder and drops the old objects. Refs tell whether
 * an object made before a load is still there afterwards, and recorded events show the order of
 * the hooks.
 */
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include "engine/Destroy.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::AsyncOperation;
using engine::Ref;
using engine::SceneManager;
using engine::SceneObject;
using engine_test::Recorder;
using ::testing::ElementsAre;

namespace {

// Every test starts with "Menu", whose root records its hooks, and "Play", a Board with one Cell,
// registered but not loaded.
class SceneTest : public engine_test::EventTest {
protected:
    void SetUp() override {
        // This override replaces the base fixture's set-up, so it has to be called by hand.
        EventTest::SetUp();
        SceneManager::Register("Menu", [] { SceneObject::Create("MenuRoot")->AddComponent<Recorder>(); });
        SceneManager::Register("Play", [] {
            SceneObject* board = SceneObject::Create("Board");
            SceneObject::Create("Cell", board->GetTransform());
        });
    }

    // A member, so it is built before SetUp runs and lasts until the test's fixture is destroyed.
    testing_support::Harness h;
};

TEST_F(SceneTest, ALoadReplacesEveryUnmarkedObjectAtStepFourOfTheNextFrame) {
    // A Ref turns false once its object is destroyed, so it can still be asked after the load,
    // when a plain pointer could not.
    Ref<SceneObject> loose = SceneObject::Create("loose");
    Ref<SceneObject> child = SceneObject::Create("child", loose->GetTransform());
    Ref<SceneObject> kept = SceneObject::Create("kept");
    engine::MarkPersistent(kept.Get());
    SceneObject::Create("keptChild", kept->GetTransform());

    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    ASSERT_TRUE(SceneManager::LoadScene("Play"));
    EXPECT_TRUE(loose);  // nothing happens until the next frame
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    h.Step();

    EXPECT_FALSE(loose);
    EXPECT_FALSE(child);
    EXPECT_TRUE(kept);
    // The child was not marked itself; it stays because its root was.
    EXPECT_NE(SceneObject::Find("kept/keptChild"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Play");
    EXPECT_NE(SceneObject::Find("Board/Cell"), nullptr);
    // Board is the one root: Cell is its child, and the kept object belongs to the persistent
    // scene.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 1);
    EXPECT_EQ(kept->GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(SceneManager::PersistentScene().Name(), "Persistent");

    // Loading the same scene again builds it afresh.
    Ref<SceneObject> board = SceneObject::Find("Board");
    SceneManager::LoadScene("Play");
    h.Step();
    // The new Board has the same name, so only the Ref to the old one shows that it was replaced.
    EXPECT_FALSE(board);
    EXPECT_NE(SceneObject::Find("Board"), nullptr);
    EXPECT_TRUE(kept);
}

TEST_F(SceneTest, UnloadedObjectsGetTheirHooksAndLoadedOnesWakeAndStart) {
    SceneManager::LoadScene("Menu");
    h.Step();
    // Waking, starting and the first updates all fall within the frame that loads the scene.
    EXPECT_THAT(events, ElementsAre("MenuRoot:Awake", "MenuRoot:OnEnable", "MenuRoot:Start",
                                    "MenuRoot:Update", "MenuRoot:LateUpdate", "MenuRoot:OnGUI"));
    // Cleared so that the next list holds only what unloading causes; "Play" has no recorder to
    // add to it.
    events.clear();
    SceneManager::LoadScene("Play");
    h.Step();
    EXPECT_THAT(events, ElementsAre("MenuRoot:OnDisable", "MenuRoot:OnDestroy"));
}

// Looks up an object of its scene that is made after it.
class Looker : public engine::Component {
public:
    // Static because the scene's builder creates the component and the test has no pointer to it.
    // It outlives a test, so the test resets it before loading.
    static inline bool sawLater = false;

protected:
    // Later is made after this component is added, so it is found only if Awake waits until the
    // builder has finished.
    void Awake() override { sawLater = SceneObject::Find("Later") != nullptr; }
};

TEST_F(SceneTest, ObjectsOfALoadedSceneWakeOnceAllOfThemExist) {
    Looker::sawLater = false;
    SceneManager::Register("Boot", [] {
        SceneObject::Create("First")->AddComponent<Looker>();
        SceneObject::Create("Later");
    });
    SceneManager::LoadScene("Boot");
    h.Step();
    EXPECT_TRUE(Looker::sawLater);
}

TEST_F(SceneTest, AnAsyncLoadReportsProgressAndCompletes) {
    const auto op = SceneManager::LoadSceneAsync("Play");
    ASSERT_NE(op, nullptr);
    op->SetFramesToTake(3);
    int completions = 0;
    // By the time the callback runs, the new scene is already the active one and progress is full.
    op->OnCompleted([&](AsyncOperation& done) {
        ++completions;
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Play");
        EXPECT_EQ(done.Progress(), 1.0f);
    });
    // The operation is listed under "scene:" plus the scene's name while it runs, and is gone from
    // the list once done.
    EXPECT_EQ(AsyncOperation::FindInFlight("scene:Play"), op);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    h.Step();
    EXPECT_NEAR(op->Progress(), 1.0f / 3.0f, 1e-6);
    op->Hold();
    // Five held frames add nothing. Of the three frames asked for, one has counted so far, so two
    // more are needed after the release.
    h.Step(5);
    EXPECT_NEAR(op->Progress(), 1.0f / 3.0f, 1e-6);
    op->Release();
    h.Step();
    EXPECT_FALSE(op->IsDone());
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(AsyncOperation::FindInFlight("scene:Play"), nullptr);
    EXPECT_TRUE(AsyncOperation::InFlight().empty());

    // A callback added after completion runs at once.
    op->OnCompleted([&](AsyncOperation&) { ++completions; });
    EXPECT_EQ(completions, 2);
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorButAnUnknownNameLookupIsQuiet) {
    testing_support::LogCapture log;
    EXPECT_FALSE(SceneManager::Has("Nowhere"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // Has stays quiet, and the two failed loads log one error each.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(AsyncOperation::InFlight().empty());
}

TEST_F(SceneTest, OnlyRootObjectsCanBeMadePersistent) {
    testing_support::LogCapture log;
    SceneObject* root = SceneObject::Create("root");
    Ref<SceneObject> child = SceneObject::Create("child", root->GetTransform());
    engine::MarkPersistent(child.Get());
    // Null is ignored without a message, so the one warning comes from the child that isn't a
    // root.
    engine::MarkPersistent(nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    SceneManager::LoadScene("Play");
    h.Step();
    EXPECT_FALSE(child);

    // A child put under a persistent object becomes persistent with it.
    SceneObject* keeper = SceneObject::Create("keeper");
    engine::MarkPersistent(keeper);
    Ref<SceneObject> cell = SceneObject::Find("Cell");
    // Cell leaves the Board of the active scene, so the next load, which drops that scene, must
    // pass it by.
    cell->GetTransform()->SetParent(keeper->GetTransform());
    SceneManager::LoadScene("Menu");
    h.Step();
    EXPECT_TRUE(cell);
    EXPECT_EQ(cell->GetScene(), &SceneManager::PersistentScene());
}

}  // namespace
