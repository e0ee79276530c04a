/*
 * Runs UpdateManager's three handler lists (fixed-step, force and ordinary) through whole engine
 * frames and compares what ran, and in what order, with expected text. Handlers made by the
 * fixture append labels to one shared line, which is cleared before each step, so a frame's
 * outcome reads as a string such as "x F a b". Removals are only noted when asked for and take
 * effect at the start of the next per-frame update, after that frame's fixed step; many of the
 * expected lines follow from this. Other tests cover ids and their names, pausing, destroyed
 * targets, and the life of the manager's object across scene loads.
 */
#include "framework/core/UpdateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using GameFramework::UpdateHandle;
using GameFramework::UpdateManager;
using testing_support::Harness;

// Handlers write their label into the frame's line; each frame's line is kept.
class UpdateManagerTest : public ::testing::Test {
public:
    void SetUp() override {
        UpdateManager::Instance();
        h.Step();  // started, so its fixed steps run from the next frame on
    }

    // Captures the label and `then` by value, since the handle outlives this call. The label is
    // written before `then` runs, so it is on record even when `then` removes the handler or
    // destroys the manager. Labels are joined by single spaces: "a" followed by "b" gives "a b".
    UpdateHandle Writer(std::string label, std::function<void()> then = {}) {
        return UpdateHandle([this, label, then] {
            line += (line.empty() ? "" : " ") + label;
            if (then) {
                then();
            }
        });
    }

    // A frame in which no handler ran still adds an entry, the empty string, so the result has
    // exactly `count` entries and "" means that nothing was called.
    std::vector<std::string> Frames(int count) {
        std::vector<std::string> frames;
        for (int i = 0; i < count; ++i) {
            line.clear();
            h.Step();
            frames.push_back(line);
        }
        return frames;
    }

    Harness h;
    std::string line;
};

TEST_F(UpdateManagerTest, HandlerListsAcrossFrames) {
    // Each case registers its handlers, then three frames run. A frame's fixed step comes before
    // its per-frame update.
    struct Case {
        const char* what;
        // The fixture comes in as a base-class reference. The test body is a derived class and
        // could not reach protected members through it, so Writer has to stay public.
        std::function<void(UpdateManagerTest&)> setUp;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"force handlers before ordinary ones, each in order of addition",
         [](UpdateManagerTest& t) {
             UpdateManager::AddHandle(t.Writer("a"));
             UpdateManager::AddForceHandle(t.Writer("F"));
             UpdateManager::AddHandle(t.Writer("b"));
             UpdateManager::AddFixedHandle(t.Writer("x"));
         },
         {"x F a b", "x F a b", "x F a b"}},
        {"a handler removing itself runs out its pass and is gone the next frame",
         [](UpdateManagerTest& t) {
             // The id is known only after AddHandle returns, but the handler needs it when it
             // runs. The shared int is captured empty and filled in by the assignment below,
             // before the first frame.
             auto id = std::make_shared<int>();
             *id = UpdateManager::AddHandle(t.Writer("self", [id] { UpdateManager::RemoveHandleById(*id); }));
             UpdateManager::AddHandle(t.Writer("b"));
         },
         {"self b", "b", "b"}},
        {"removing an earlier handler by handler mid-pass still calls it this frame",
         [](UpdateManagerTest& t) {
             const UpdateHandle a = t.Writer("a");
             UpdateManager::AddHandle(a);
             // Removal by handler works from a copy: the captured `a` matches the registered one.
             // In frame 1 `a` has already run when `b` asks for its removal, and `c` must still
             // get its turn, which it would miss if the list shifted during the pass.
             UpdateManager::AddHandle(t.Writer("b", [a] { UpdateManager::RemoveHandle(a); }));
             UpdateManager::AddHandle(t.Writer("c"));
         },
         {"a b c", "b c", "b c"}},
        {"an ordinary handler added by a force handler runs in the same frame",
         [](UpdateManagerTest& t) {
             auto added = std::make_shared<bool>(false);
             UpdateManager::AddForceHandle(t.Writer("F", [&t, added] {
                 // std::exchange returns the old value, so the branch is taken on the first call
                 // only. Without it each frame would add another handler and the lines would keep
                 // growing.
                 if (!std::exchange(*added, true)) {
                     UpdateManager::AddHandle(t.Writer("n"));
                 }
             }));
             UpdateManager::AddHandle(t.Writer("o"));
         },
         {"F o n", "F o n", "F o n"}},
        {"one added by an ordinary handler runs from the next frame",
         [](UpdateManagerTest& t) {
             auto added = std::make_shared<bool>(false);
             UpdateManager::AddHandle(t.Writer("o", [&t, added] {
                 if (!std::exchange(*added, true)) {
                     UpdateManager::AddHandle(t.Writer("p"));
                     // By now the force pass of this frame is over and the ordinary pass does not
                     // take in late additions, so both new handlers wait: frame 1 is "o", frame 2
                     // is "G o p".
                     UpdateManager::AddForceHandle(t.Writer("G"));
                 }
             }));
         },
         {"o", "G o p", "G o p"}},
        {"a removed fixed-step handler keeps running until the next per-frame update",
         [](UpdateManagerTest& t) {
             const UpdateHandle x = t.Writer("x");
             UpdateManager::AddFixedHandle(x);
             UpdateManager::AddFixedHandle(t.Writer("y"));
             auto once = std::make_shared<bool>(false);
             // `r` asks for the removal in frame 1's update. Frame 2's fixed step comes before the
             // update that applies it, so `x` runs once more; frame 3 is the first without it.
             UpdateManager::AddHandle(t.Writer("r", [x, once] {
                 if (!std::exchange(*once, true)) {
                     UpdateManager::RemoveHandle(x);
                 }
             }));
         },
         {"x y r", "x y r", "y r"}},
        {"the first fixed-step handler goes like any other",
         [](UpdateManagerTest& t) {
             const int first = UpdateManager::AddFixedHandle(t.Writer("x"));
             UpdateManager::AddFixedHandle(t.Writer("y"));
             // Asked for before any frame has run, yet frame 1 still shows "x y", because its
             // fixed step comes before the update that carries out removals.
             UpdateManager::RemoveHandleById(first);
         },
         {"x y", "y", "y"}},
        {"a handler registered twice: removing the second id takes its first occurrence",
         [](UpdateManagerTest& t) {
             const UpdateHandle twice = t.Writer("t");
             UpdateManager::AddHandle(twice);
             UpdateManager::AddHandle(t.Writer("b"));
             // The list is t, b, t when the last id is removed. The id leads to its handler, and
             // the first entry equal to that handler goes, leaving "b t" rather than "t b". The
             // removal is applied before the ordinary pass, so even frame 1 shows it.
             UpdateManager::RemoveHandleById(UpdateManager::AddHandle(twice));
         },
         {"b t", "b t", "b t"}},
        {"empty entries are skipped; unknown removals do nothing",
         [](UpdateManagerTest& t) {
             UpdateManager::AddHandle(UpdateHandle());
             UpdateManager::AddFixedHandle(UpdateHandle());
             UpdateManager::AddHandle(t.Writer("a"));
             UpdateManager::RemoveHandleById(9999);
             // A new Writer handle equals no registered one, so this removal finds nothing, just
             // as the unused id above does.
             UpdateManager::RemoveHandle(t.Writer("never added"));
         },
         {"a", "a", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(*this);
        EXPECT_EQ(Frames(3), c.frames);
        // Without this the handlers of one case would still write into the lines of the next.
        engine::DestroyImmediate(
            UpdateManager::Instance()->GetObject());  // a fresh manager for the next case
        UpdateManager::Instance();
        // As in SetUp, the new manager needs one frame to start; otherwise the first frame of the
        // next case would lack its fixed step.
        h.Step();
    }
}

TEST_F(UpdateManagerTest, IdsAreRemovedBeforeHandlersAndTakeTheirNamesWithThem) {
    UpdateManager* manager = UpdateManager::Instance();
    const UpdateHandle a = Writer("a");
    const int id = UpdateManager::AddHandle(a);
    UpdateManager::AddUpdateData(id, "sound", "loop");

    // By handler first, the id would be gone before its turn and its names would stay.
    UpdateManager::RemoveHandle(a);
    // Both removals are noted before the frame runs, and the ids are worked through first whatever
    // the order of the calls. The id therefore still finds its handler and its names go too; the
    // removal by handler then has nothing left to do.
    UpdateManager::RemoveHandleById(id);
    EXPECT_EQ(Frames(1), std::vector<std::string>{""});
    EXPECT_EQ(manager->FindUpdateData(id), nullptr);
    EXPECT_EQ(manager->HandlerCount(), 0u);

    // Registered twice: the asked id's names go, the first id goes from the table.
    const int first = UpdateManager::AddHandle(a);
    const int second = UpdateManager::AddHandle(a);
    UpdateManager::AddUpdateData(first, "first", "");
    UpdateManager::AddUpdateData(second, "second", "");
    // Both ids share one handler, so the table loses the first occurrence, which belongs to
    // `first`, while the names dropped are those of `second`. What stays is the entry `second`
    // without names and the names of `first` without an entry.
    UpdateManager::RemoveHandleById(second);
    UpdateManager::RemoveHandleById(second);  // noted once only
    EXPECT_EQ(Frames(1), std::vector<std::string>{"a"});
    ASSERT_NE(manager->FindUpdateData(first), nullptr);
    EXPECT_EQ(manager->FindUpdateData(first)->actionName, "first");
    EXPECT_EQ(manager->FindUpdateData(second), nullptr);
    UpdateManager::RemoveHandleById(first);  // no longer in the table
    EXPECT_EQ(Frames(1), std::vector<std::string>{"a"});
    // `second` is the id still in the table, so this call takes out the last registration.
    UpdateManager::RemoveHandleById(second);
    EXPECT_EQ(Frames(1), std::vector<std::string>{""});
    EXPECT_EQ(manager->HandlerCount(), 0u);
}

TEST_F(UpdateManagerTest, IdsCountUpSkippingIdsInUseAndWrap) {
    UpdateManager* manager = UpdateManager::Instance();
    EXPECT_EQ(UpdateManager::AddHandle(Writer("a")), 1);
    const int two = UpdateManager::AddHandle(Writer("b"));
    EXPECT_EQ(two, 2);
    UpdateManager::RemoveHandleById(two);
    // The removal needs a frame to take effect; until then 2 would still count as in use.
    h.Step();
    EXPECT_EQ(UpdateManager::AddHandle(Writer("c")), 3);  // a freed id waits for the wrap

    // One short of the wrap: the next id is 2147483646, after which the counter returns to 0 and
    // the search starts again at 1.
    manager->SetLastId(2147483645);
    EXPECT_EQ(UpdateManager::AddHandle(Writer("d")), 2147483646);
    EXPECT_EQ(manager->LastId(), 0);
    // The search passes 1, held by "a", and settles on 2, which was freed earlier.
    EXPECT_EQ(UpdateManager::AddHandle(Writer("e")), 2);  // 1 is still in use
    EXPECT_EQ(manager->LastId(), 2);

    // With the ids above the wrap point in use, the count goes on at 1 instead of overflowing.
    manager->SetLastId(2147483645);
    // 2147483646 is held by "d", so the search moves on to the largest int. One more step would
    // overflow, hence the return to 0.
    EXPECT_EQ(UpdateManager::AddHandle(Writer("f")), 2147483647);
    EXPECT_EQ(manager->LastId(), 0);
}

TEST_F(UpdateManagerTest, AnIdKeepsItsFirstNames) {
    testing_support::LogCapture log;
    // Names can be stored for an id that no handler has; 5 was never handed out here.
    UpdateManager::AddUpdateData(5, "coin", "fly");
    UpdateManager::AddUpdateData(5, "other", "x");
    EXPECT_EQ(UpdateManager::Instance()->FindUpdateData(5)->actionName, "coin");
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0], "重复添加：5");
}

TEST_F(UpdateManagerTest, PauseStopsEveryPassAndHoldsRemovals) {
    const UpdateHandle a = Writer("a");
    UpdateManager::AddHandle(a);
    UpdateManager::AddFixedHandle(Writer("x"));
    UpdateManager::Instance()->isPause = true;
    // Noted while paused, but the update that would carry it out does not run, so the count below
    // stays at 2: one ordinary and one fixed handler.
    UpdateManager::RemoveHandle(a);
    EXPECT_EQ(Frames(2), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(UpdateManager::Instance()->HandlerCount(), 2u);
    UpdateManager::Instance()->isPause = false;
    // The first frame after the pause runs the fixed handler, then applies the held removal before
    // the ordinary pass, so `a` gets no further call.
    EXPECT_EQ(Frames(1), std::vector<std::string>{"x"});
}

// Counts its calls in a counter that outlives it.
class Ticker : public engine::Component {
public:
    // Points to a local of the test, so the count can still be read after the component is
    // destroyed.
    int* ticks = nullptr;
    void Tick() { ++*ticks; }
};

TEST_F(UpdateManagerTest, AHandlerOfADestroyedEngineObjectIsNotCalled) {
    int gone = 0;
    int kept = 0;
    engine::SceneObject* object = engine::SceneObject::Create("ticker");
    auto* ticker = object->AddComponent<Ticker>();
    ticker->ticks = &gone;
    auto* survivor = engine::SceneObject::Create("survivor")->AddComponent<Ticker>();
    survivor->ticks = &kept;
    UpdateManager::AddHandle(UpdateHandle(ticker, &Ticker::Tick));
    UpdateManager::AddFixedHandle(UpdateHandle(ticker, &Ticker::Tick));
    UpdateManager::AddHandle(UpdateHandle(survivor, &Ticker::Tick));
    h.Step();
    // One frame calls the ticker twice, once from the fixed list and once from the ordinary one.
    EXPECT_EQ(gone, 2);

    engine::DestroyImmediate(object);
    h.Step(2);
    EXPECT_EQ(gone, 2);
    // One call from the first step and two from the frames after the destruction: the dead entry
    // ahead of the survivor in the ordinary list does not stop the pass.
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(UpdateManager::Instance()->HandlerCount(), 3u);  // skipped, not removed
}

// A handler that destroys the manager's object at once ends the pass: the manager and its lists
// are gone, so the handlers after it are not called. Each list and each place in it.
TEST_F(UpdateManagerTest, AHandlerThatDestroysTheManagerAtOnceEndsThePass) {
    const auto destroyer = [this] {
        // A plain Destroy would wait for the end of the frame. DestroyImmediate takes the manager
        // away while its own pass is still on the stack, which is the situation under test.
        return Writer("destroy", [] { engine::DestroyImmediate(UpdateManager::Instance()->GetObject()); });
    };
    const struct {
        const char* what;
        std::function<void()> setUp;
        const char* line;
    } cases[] = {
        {"force list, first",
         [&] {
             UpdateManager::AddForceHandle(destroyer());
             UpdateManager::AddForceHandle(Writer("after"));
             UpdateManager::AddHandle(Writer("ordinary"));
         },
         "destroy"},
        {"ordinary list, between",
         [&] {
             UpdateManager::AddHandle(Writer("before"));
             UpdateManager::AddHandle(destroyer());
             UpdateManager::AddHandle(Writer("after"));
         },
         "before destroy"},
        {"fixed list",
         [&] {
             UpdateManager::AddFixedHandle(destroyer());
             UpdateManager::AddFixedHandle(Writer("after"));
             UpdateManager::AddHandle(Writer("ordinary"));
         },
         "destroy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        EXPECT_EQ(Frames(1), std::vector<std::string>{c.line});
        // Frames does not call Instance, so no new manager comes up by itself and the frame stays
        // empty.
        EXPECT_EQ(Frames(1), std::vector<std::string>{""});
        // The next use makes a new manager.
        UpdateManager::Instance();
        h.Step();
    }
}

TEST(UpdateManagerInstanceTest, TakesTheNamedObjectAndKeepsItThroughSceneLoads) {
    Harness h;
    // Created before the first Instance call, which looks for an object of this name and puts the
    // manager on it instead of making a second object.
    engine::SceneObject* existing = engine::SceneObject::Create("UpdateManager");
    UpdateManager* manager = UpdateManager::Instance();
    EXPECT_EQ(manager->GetObject(), existing);
    EXPECT_EQ(UpdateManager::Instance(), manager);
    EXPECT_TRUE(existing->GetScene()->IsPersistent());

    engine::SceneManager::Register("Play", [] {});
    engine::SceneManager::LoadScene("Play");
    h.Step(2);
    EXPECT_EQ(UpdateManager::Instance(), manager);

    // Gone with its object; the next use makes a new one.
    engine::Destroy(manager->GetObject());
    // Destroy takes effect only as the frame runs, so Instance is asked again after a full step.
    h.Step();
    UpdateManager* next = UpdateManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Name(), "UpdateManager");
    EXPECT_EQ(next->HandlerCount(), 0u);
}

// Waits before it counts, so starting it counts nothing and each later frame adds one. It has no
// end of its own and stops only when its owner does.
engine::Routine CountFrames(int* frames) {
    while (true) {
        co_await engine::NextFrame();
        ++*frames;
    }
}

TEST(UpdateManagerInstanceTest, RoutinesOnItSurviveSceneLoadsAndEndWithItsObject) {
    Harness h;
    int frames = 0;
    const engine::RoutineHandle routine = UpdateManager::Instance()->StartRoutine(CountFrames(&frames));
    engine::SceneManager::Register("Play", [] {});
    engine::SceneManager::LoadScene("Play");
    h.Step(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Play");
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(frames, 3);

    engine::Destroy(UpdateManager::Instance()->GetObject());
    h.Step();
    EXPECT_FALSE(routine.IsRunning());
    h.Step(2);
    // Three frames before the destruction and one more in the frame that carried it out, since the
    // routine still ran before the object went. The two frames after that add nothing.
    EXPECT_EQ(frames, 4);
}

}  // namespace
