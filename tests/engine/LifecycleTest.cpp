// Hook order and lifetime: Awake, OnEnable, Start, the per-frame hooks, OnDisable, OnDestroy, and
// the weak handles that read null once the target is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Loop.h"
#include "engine/Ref.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::Component;
using engine::Ref;
using engine::SceneObject;
using engine_test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Google Test builds a new fixture for each test, so each one begins with its own harness. The
// `events` list that the tests read comes from the base class, and `Record` adds entries to it in
// the form "object:hook".
class LifecycleTest : public engine_test::EventTest {
protected:
    // Each `h.Step()` plays one frame. The delayed destroy test counts on a step being 0.02 s of
    // game time.
    testing_support::Harness h;
};

TEST_F(LifecycleTest, HooksRunInTheirOrderAcrossFrames) {
    SceneObject* o = SceneObject::Create("a");
    // The object is already active, so adding the component wakes and enables it inside this call.
    // Start waits for the next frame.
    o->AddComponent<Recorder>();
    EXPECT_THAT(events, ElementsAre("a:Awake", "a:OnEnable"));
    events.clear();

    // The first frame: no FixedUpdate before Start, then Start, Update, LateUpdate, OnGUI.
    h.Step();
    EXPECT_THAT(events, ElementsAre("a:Start", "a:Update", "a:LateUpdate", "a:OnGUI"));
    events.clear();
    h.Step();
    EXPECT_THAT(events, ElementsAre("a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnGUI"));
    events.clear();

    // A plain Destroy only marks the object. Nothing is recorded until the next step, in which the
    // object still gets all of its frame hooks before OnDisable and OnDestroy close the frame.
    engine::Destroy(o);
    EXPECT_THAT(events, IsEmpty());
    h.Step();
    EXPECT_THAT(events, ElementsAre("a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnGUI", "a:OnDisable",
                                    "a:OnDestroy"));
}

// The loop calls only the frame hooks a type overrides; every way of overriding one counts.
class UpdatesOnly : public Component {
protected:
    void Update() override { engine_test::Record(*this, "Update"); }
};
// Gets Update from its base and adds LateUpdate, so it must be found for both hooks although it
// declares only one of them itself.
class InheritsUpdate : public UpdatesOnly {
protected:
    void LateUpdate() override { engine_test::Record(*this, "LateUpdate"); }
};
class FinalGui final : public Component {
protected:
    void OnGUI() override { engine_test::Record(*this, "OnGUI"); }
};
// The override is private here. C++ checks access against the class named in the call, not against
// the overrider, so a call through the base still lands in it.
class PrivateFixed : public Component {
    void FixedUpdate() override { engine_test::Record(*this, "FixedUpdate"); }
};
class PublicUpdate : public Component {
public:
    void Update() override { engine_test::Record(*this, "Update"); }
};

TEST_F(LifecycleTest, EachFrameHookReachesTheTypesThatOverrideIt) {
    SceneObject::Create("updates")->AddComponent<UpdatesOnly>();
    SceneObject::Create("inherits")->AddComponent<InheritsUpdate>();
    SceneObject::Create("final")->AddComponent<FinalGui>();
    SceneObject::Create("private")->AddComponent<PrivateFixed>();
    SceneObject::Create("public")->AddComponent<PublicUpdate>();
    // Added without its type at hand, as templates add components.
    SceneObject::Create("erased")->AddComponent(std::unique_ptr<Component>(std::make_unique<Recorder>()));
    // This frame spends Start and has no FixedUpdate. Its events are thrown away so that the next
    // frame shows the four frame hooks alone.
    h.Step();
    events.clear();
    h.Step();
    // Events are grouped by hook first and by creation order within a hook. The six objects give
    // ten entries: "erased" holds a Recorder and appears under all four hooks, "inherits" under
    // two, the others under one.
    EXPECT_THAT(events,
                ElementsAre("private:FixedUpdate", "erased:FixedUpdate", "updates:Update", "inherits:Update",
                            "public:Update", "erased:Update", "inherits:LateUpdate", "erased:LateUpdate",
                            "final:OnGUI", "erased:OnGUI"));
}

// Final, with protected overrides, as most engine components are.
class FinalLate final : public UpdatesOnly {
protected:
    // Together with the Update inherited from UpdatesOnly this makes two hooks, the first of them
    // declared only in a class that is not final.
    void LateUpdate() override { engine_test::Record(*this, "LateUpdate"); }
};
// Overrides nothing, so its expected hook mask is 0. The ref tests also use it as a component that
// leaves no events behind.
class NoFrameHooks final : public Component {};

}  // namespace

// The full name given here is the key later passed to `TypeRegistry::Find`, so it has to match the
// string in the test's table exactly.
TOWER_REGISTER_TYPE(UpdatesOnly, type) {
    type.FullName("LifecycleTest.UpdatesOnly").Base<Component>();
}
// Names UpdatesOnly as the base rather than Component, following the real inheritance through
// which this type gets its Update.
TOWER_REGISTER_TYPE(InheritsUpdate, type) {
    type.FullName("LifecycleTest.InheritsUpdate").Base<UpdatesOnly>();
}
TOWER_REGISTER_TYPE(FinalGui, type) {
    type.FullName("LifecycleTest.FinalGui").Base<Component>();
}
TOWER_REGISTER_TYPE(PrivateFixed, type) {
    type.FullName("LifecycleTest.PrivateFixed").Base<Component>();
}
TOWER_REGISTER_TYPE(PublicUpdate, type) {
    type.FullName("LifecycleTest.PublicUpdate").Base<Component>();
}
TOWER_REGISTER_TYPE(FinalLate, type) {
    type.FullName("LifecycleTest.FinalLate").Base<UpdatesOnly>();
}
TOWER_REGISTER_TYPE(NoFrameHooks, type) {
    type.FullName("LifecycleTest.NoFrameHooks").Base<Component>();
}

namespace {

// Templates make components by type name: the registry knows each type's hooks, so these reach the
// same hooks as components added with their type at hand, and sit on no other hook's list.
TEST_F(LifecycleTest, ComponentsMadeByTypeNameReachTheHooksTheirTypeOverrides) {
    using namespace engine::detail;
    // Pairs each registered name with the exact mask its type should report. The comparison is for
    // equality, so an extra bit fails just as a lost one does: InheritsUpdate must have both the
    // Update and the LateUpdate bit and no other.
    const struct {
        const char* type;
        std::uint8_t hooks;
    } cases[] = {
        {"LifecycleTest.UpdatesOnly", kUpdateHook},
        {"LifecycleTest.InheritsUpdate", kUpdateHook | kLateUpdateHook},
        {"LifecycleTest.FinalGui", kGuiHook},
        {"LifecycleTest.PrivateFixed", kFixedUpdateHook},
        {"LifecycleTest.PublicUpdate", kUpdateHook},
        {"LifecycleTest.FinalLate", kUpdateHook | kLateUpdateHook},
        {"LifecycleTest.NoFrameHooks", 0},
    };
    for (const auto& c : cases) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
        // An ASSERT, not an EXPECT, because the following lines dereference `type` and must not
        // run when the lookup gave null.
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->FrameHooks(), c.hooks) << c.type;
        // Cuts the 14 characters of "LifecycleTest." off the front, so "LifecycleTest.FinalGui"
        // makes an object called "FinalGui" and its events read "FinalGui:OnGUI".
        const std::string name = std::string(c.type).substr(std::string("LifecycleTest.").size());
        // The component is handed over typed only as Component, so the static type says nothing of
        // its hooks and they have to be known from the registered type.
        ASSERT_NE(SceneObject::Create(name)->AddComponent(type->Create<Component>()), nullptr) << c.type;
    }
    h.Step();
    events.clear();
    h.Step();
    // NoFrameHooks is on an object as well but adds no entry. Within each hook the order is that
    // of the table, since the loop created the components in that order.
    EXPECT_THAT(events, ElementsAre("PrivateFixed:FixedUpdate", "UpdatesOnly:Update", "InheritsUpdate:Update",
                                    "PublicUpdate:Update", "FinalLate:Update", "InheritsUpdate:LateUpdate",
                                    "FinalLate:LateUpdate", "FinalGui:OnGUI"));
}

TEST_F(LifecycleTest, ComponentsUpdateInCreationOrderAndStartAllBeforeAnyUpdate) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    // The components are added in the opposite order to their objects. Seeing b ahead of a below
    // proves that the order follows the creation of the components, not of the objects.
    b->AddComponent<Recorder>();
    a->AddComponent<Recorder>();
    events.clear();
    h.Step();
    EXPECT_THAT(events, ElementsAre("b:Start", "a:Start", "b:Update", "a:Update", "b:LateUpdate",
                                    "a:LateUpdate", "b:OnGUI", "a:OnGUI"));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesWhenFirstActivated) {
    SceneObject* parent = SceneObject::Create("p");
    parent->SetActive(false);
    // The child's own flag is on, but its parent is inactive, so the component added next is not
    // woken at all.
    SceneObject* child = SceneObject::Create("c", parent->GetTransform());
    child->AddComponent<Recorder>();
    h.Step();
    EXPECT_THAT(events, IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(events, ElementsAre("c:Awake", "c:OnEnable"));
    events.clear();
    // The second time round there is no Awake: it runs once in a component's life, while OnEnable
    // and OnDisable follow every change of activity.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(events, ElementsAre("c:OnDisable", "c:OnEnable"));
    events.clear();

    // A component disabled before its first frame still wakes, but starts only once enabled.
    Recorder* r = child->AddComponent<Recorder>();
    // Both Recorders sit on "c" and record under the same name, so only the number of equal
    // entries tells them apart. One "c:Update" in the next frame means that the disabled one
    // stayed silent.
    r->SetEnabled(false);
    events.clear();
    h.Step();
    // No FixedUpdate here although this is the harness's second frame: the first Recorder had not
    // started when the fixed hooks ran.
    EXPECT_THAT(events, ElementsAre("c:Start", "c:Update", "c:LateUpdate", "c:OnGUI"));
    events.clear();
    r->SetEnabled(true);
    h.Step();
    // The single FixedUpdate belongs to the Recorder that started a frame earlier. The one just
    // enabled starts after it, and from Update onward both take part, giving each hook twice.
    EXPECT_THAT(events, ElementsAre("c:OnEnable", "c:FixedUpdate", "c:Start", "c:Update", "c:Update",
                                    "c:LateUpdate", "c:LateUpdate", "c:OnGUI", "c:OnGUI"));
}

// Activates its targets from its Start.
class Activator : public Component {
public:
    // Activated in the order of the list, which a test may set differently from creation order.
    // The pointers are raw, so the objects must still exist when Start runs.
    std::vector<SceneObject*> targets;

protected:
    void Start() override {
        engine_test::Record(*this, "Start");
        for (SceneObject* target : targets) {
            target->SetActive(true);
        }
    }
};

// Records Start alone, so a test of start order gets a list free of Awake, OnEnable and frame
// hooks.
class StartRecorder : public Component {
protected:
    void Start() override { engine_test::Record(*this, "Start"); }
};

TEST_F(LifecycleTest, ComponentsStartInCreationOrderWhenEverTheyWereEnabled) {
    // Pooled objects waiting inactive, made before and after the one that wakes them.
    SceneObject* early = SceneObject::Create("early");
    early->SetActive(false);
    early->AddComponent<StartRecorder>();
    SceneObject* activator = SceneObject::Create("activator");
    auto* a = activator->AddComponent<Activator>();
    SceneObject* late = SceneObject::Create("late");
    late->SetActive(false);
    late->AddComponent<StartRecorder>();
    SceneObject* plain = SceneObject::Create("plain");
    plain->AddComponent<StartRecorder>();
    // Deliberately the reverse of creation order, so that a start order taken from the moment of
    // enabling would show up in the results.
    a->targets = {late, early};
    // The start pass moves through components in creation order. When the activator's turn wakes
    // both, "late" still lies ahead and is reached before "plain", but the place of "early" has
    // already been passed.
    h.Step();
    // The one made after the activator starts in the same pass, the earlier one in the next.
    EXPECT_THAT(events, ElementsAre("activator:Start", "late:Start", "plain:Start"));
    events.clear();
    h.Step();
    EXPECT_THAT(events, ElementsAre("early:Start"));
    events.clear();

    // Enabled later in the reverse order, they still start in creation order; one disabled
    // before its turn waits until enabled again.
    SceneObject* first = SceneObject::Create("first");
    first->SetActive(false);
    first->AddComponent<StartRecorder>();
    SceneObject* second = SceneObject::Create("second");
    second->SetActive(false);
    second->AddComponent<StartRecorder>();
    SceneObject* third = SceneObject::Create("third");
    third->AddComponent<StartRecorder>();
    // Unlike first and second, third was active when its component was added and loses its turn
    // afterwards. This checks that a component already due to start is held back once it is
    // disabled.
    third->SetActive(false);
    h.Step();
    EXPECT_THAT(events, IsEmpty());
    second->SetActive(true);
    first->SetActive(true);
    h.Step();
    // third is still inactive and therefore missing, though it too was created before this frame.
    EXPECT_THAT(events, ElementsAre("first:Start", "second:Start"));
    events.clear();
    third->SetActive(true);
    h.Step();
    EXPECT_THAT(events, ElementsAre("third:Start"));
}

// Every way of overriding Start counts, as for the frame hooks; a component with nothing to start
// beside one with Start leaves the other to start as before.
class PrivateStart : public Component {
    void Start() override { engine_test::Record(*this, "Start"); }
};
class InheritsStart : public StartRecorder {};
// Records OnEnable to show that it took part in the activation. Having no Start, it must not add a
// start entry or hold back the StartRecorder that shares its object.
class NothingToStart final : public Component {
protected:
    void OnEnable() override { engine_test::Record(*this, "OnEnable"); }
};

}  // namespace

TOWER_REGISTER_TYPE(PrivateStart, type) {
    type.FullName("LifecycleTest.PrivateStart").Base<Component>();
}
TOWER_REGISTER_TYPE(InheritsStart, type) {
    type.FullName("LifecycleTest.InheritsStart").Base<Component>();
}
TOWER_REGISTER_TYPE(NothingToStart, type) {
    type.FullName("LifecycleTest.NothingToStart").Base<Component>();
}

namespace {

TEST_F(LifecycleTest, EveryWayOfOverridingStartGetsItsStart) {
    // Builds the component from its registered name, so the same Start overrides are also tested
    // where the caller knows only the base type.
    const auto byName = [](SceneObject* o, const char* type) {
        return o->AddComponent(engine::TypeRegistry::Find(type)->Create<Component>());
    };
    SceneObject* group = SceneObject::Create("group");
    // With the group inactive, everything made under it stays asleep, and a single activation
    // later enables all the members together.
    group->SetActive(false);
    const auto member = [group](const char* name) {
        return SceneObject::Create(name, group->GetTransform());
    };
    member("private")->AddComponent<PrivateStart>();
    member("inherits")->AddComponent<InheritsStart>();
    SceneObject* mixed = member("mixed");
    mixed->AddComponent<NothingToStart>();
    mixed->AddComponent<StartRecorder>();
    byName(member("privateByName"), "LifecycleTest.PrivateStart");
    byName(member("inheritsByName"), "LifecycleTest.InheritsStart");
    byName(member("nothingByName"), "LifecycleTest.NothingToStart");
    h.Step();
    EXPECT_THAT(events, IsEmpty());
    group->SetActive(true);
    h.Step();
    // Both OnEnable entries come from `SetActive`, before the frame begins. The five Starts follow
    // in the step, in creation order, with the components made by name mixed in on equal terms.
    EXPECT_THAT(events,
                ElementsAre("mixed:OnEnable", "nothingByName:OnEnable", "private:Start", "inherits:Start",
                            "mixed:Start", "privateByName:Start", "inheritsByName:Start"));
    events.clear();
    // Enabled again, nothing starts twice.
    group->SetActive(false);
    group->SetActive(true);
    h.Step();
    EXPECT_THAT(events, ElementsAre("mixed:OnEnable", "nothingByName:OnEnable"));
}

// Moves `target` under `to` from its OnEnable, then records.
class Mover : public Component {
public:
    // Both pointers must be set before the component is first enabled, because OnEnable uses them
    // without a check.
    engine::Transform* target = nullptr;
    engine::Transform* to = nullptr;

protected:
    void OnEnable() override {
        // The move comes before the record, so hooks that run inside `SetParent` appear in the
        // list ahead of this component's own OnEnable.
        target->SetParent(to);
        engine_test::Record(*this, "OnEnable");
    }
};

TEST_F(LifecycleTest, AMoveRunsHooksWhereActivityChangesAndAtOnceUnderAHook) {
    SceneObject* on = SceneObject::Create("on");
    SceneObject* off = SceneObject::Create("off");
    off->SetActive(false);
    SceneObject* a = SceneObject::Create("a", on->GetTransform());
    a->AddComponent<Recorder>();
    SceneObject* b = SceneObject::Create("b", a->GetTransform());
    b->AddComponent<Recorder>();
    SceneObject* hidden = SceneObject::Create("hidden", a->GetTransform());
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>();
    events.clear();

    // From one active parent to another: the activity of a and b does not change, so no hook runs.
    a->GetTransform()->SetParent(SceneObject::Create("other")->GetTransform());
    EXPECT_THAT(events, IsEmpty());
    // Under an inactive parent a and b turn inactive, parent first. "hidden" is part of the moved
    // tree but was never awake, so it has nothing to disable.
    a->GetTransform()->SetParent(off->GetTransform());
    EXPECT_THAT(events, ElementsAre("a:OnDisable", "b:OnDisable"));
    events.clear();
    // Taken out of a's tree before a goes back, so the return under "on" concerns only a and b.
    // They were awake before and get OnEnable without a second Awake.
    hidden->GetTransform()->SetParent(off->GetTransform());
    a->GetTransform()->SetParent(on->GetTransform());
    EXPECT_THAT(events, ElementsAre("a:OnEnable", "b:OnEnable"));
    events.clear();
    // The new parent is active but the object's own flag is still off, so it stays asleep until
    // its own `SetActive(true)`.
    hidden->GetTransform()->SetParent(b->GetTransform());
    EXPECT_THAT(events, IsEmpty());
    hidden->SetActive(true);
    EXPECT_THAT(events, ElementsAre("hidden:Awake", "hidden:OnEnable"));
    events.clear();

    // A component still waiting for its turn in an activation is brought in line by a move made
    // from a hook at once, even when the move keeps its object active.
    SceneObject* p = SceneObject::Create("p");
    p->SetActive(false);
    auto* mover = SceneObject::Create("m", p->GetTransform())->AddComponent<Mover>();
    SceneObject* w = SceneObject::Create("w", p->GetTransform());
    w->AddComponent<Recorder>();
    mover->target = w->GetTransform();
    mover->to = on->GetTransform();
    events.clear();
    // The activation reaches m first, and its OnEnable moves w from p to the active "on" while w
    // is still waiting. w wakes inside that move, and the rest of the activation does not enable
    // it a second time.
    p->SetActive(true);
    EXPECT_THAT(events, ElementsAre("w:Awake", "w:OnEnable", "m:OnEnable"));
    EXPECT_TRUE(w->ActiveInHierarchy());
}

TEST_F(LifecycleTest, ANeverActiveObjectIsDestroyedWithoutHooks) {
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    // Awake never ran, so OnDisable and OnDestroy are left out too: a component hears of its end
    // only if it was once awake.
    engine::DestroyImmediate(o);
    EXPECT_THAT(events, IsEmpty());
}

// Adds a component to its object from its first Update.
class Spawner : public Component {
protected:
    void Update() override {
        // Limits the spawn to one frame. Without the check every Update would add another
        // Recorder, and the second frame's list would hold extra Awake and OnEnable entries.
        if (engine::Time::FrameCount() == 1) {
            GetObject()->AddComponent<Recorder>();
        }
    }
};

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject* o = SceneObject::Create("s");
    o->AddComponent<Spawner>();
    h.Step();
    // It wakes at once but is not started, so it has no per-frame hooks in this frame.
    EXPECT_THAT(events, ElementsAre("s:Awake", "s:OnEnable"));
    events.clear();
    h.Step();
    EXPECT_THAT(events, ElementsAre("s:Start", "s:Update", "s:LateUpdate", "s:OnGUI"));
}

TEST_F(LifecycleTest, FocusPauseAndQuitReachActiveComponents) {
    SceneObject::Create("on")->AddComponent<Recorder>();
    SceneObject* off = SceneObject::Create("off");
    off->AddComponent<Recorder>();
    off->SetActive(false);
    events.clear();
    // These calls go out directly, with no frame played, so the component on "on" receives them
    // although it has not started. The argument picks the entry: false gives Unfocus here, and
    // true gives Focus in the next test.
    engine::Loop::SendFocus(false);
    engine::Loop::SendPause(true);
    engine::Loop::SendQuit();
    EXPECT_THAT(events, ElementsAre("on:Unfocus", "on:Pause", "on:Quit"));
}

TEST_F(LifecycleTest, FocusReachesComponentsInCreationOrderAcrossReusedSlots) {
    SceneObject* gone = SceneObject::Create("gone");
    gone->AddComponent<Recorder>();
    SceneObject::Create("b")->AddComponent<Recorder>();
    // Destroyed at once so that its places are free before the next object is made. Were the order
    // taken from the slots, c would then come ahead of b.
    engine::DestroyImmediate(gone);
    // Made after b, in the places gone left.
    SceneObject::Create("c")->AddComponent<Recorder>();
    SceneObject* b = SceneObject::Find("b");
    ASSERT_NE(b, nullptr);
    // A second component on the older object b, created last of all. It is called after c, so the
    // calls are not grouped by object either.
    b->AddComponent<Recorder>();
    events.clear();
    engine::Loop::SendFocus(true);
    EXPECT_THAT(events, ElementsAre("b:Focus", "c:Focus", "b:Focus"));
}

TEST_F(LifecycleTest, ARefReadsNullOnceItsTargetIsDestroyedAtTheEndOfTheFrame) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    Ref<SceneObject> parentRef = parent;
    Ref<Recorder> recorderRef = child->AddComponent<Recorder>();
    // Converting a ref to one of the base type keeps it tied to the same target, so this one must
    // turn null together with `recorderRef`.
    Ref<Component> asBase = recorderRef;
    Ref<engine::Transform> transformRef = child->GetTransform();

    // Only the parent is named, but the child, its Recorder and its transform go with it at the
    // end of the frame.
    engine::Destroy(parent);
    EXPECT_EQ(parentRef.Get(), parent);  // still there for the rest of the frame
    EXPECT_TRUE(recorderRef);
    h.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_EQ(asBase.Get(), nullptr);
    EXPECT_EQ(transformRef.Get(), nullptr);

    // A new object in the freed slot does not revive old refs.
    SceneObject* reborn = SceneObject::Create("reborn");
    reborn->AddComponent<Recorder>();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(Ref<SceneObject>(nullptr).Get(), nullptr);
}

// Refs follow their targets as the store grows and moves its slots, and read nothing once the store
// is reset.
TEST_F(LifecycleTest, RefsFollowTheStoreAsItGrowsAndReadNullAfterAReset) {
    auto* first = SceneObject::Create("first")->AddComponent<NoFrameHooks>();
    const Ref<NoFrameHooks> firstRef = first;
    // Keeps each ref beside the raw pointer it was made from, so that after all the growth the two
    // can be compared one by one.
    std::vector<std::pair<Ref<NoFrameHooks>, NoFrameHooks*>> made;
    for (int i = 0; i < 5000; ++i) {
        NoFrameHooks* c = SceneObject::Create("more")->AddComponent<NoFrameHooks>();
        made.emplace_back(c, c);
    }
    EXPECT_EQ(firstRef.Get(), first);
    EXPECT_TRUE(
        std::all_of(made.begin(), made.end(), [](const auto& p) { return p.first.Get() == p.second; }));
    // Copied out before its target is destroyed, so the check reads a separate ref made while the
    // component was still alive.
    const Ref<NoFrameHooks> last = made.back().first;
    engine::DestroyImmediate(made.back().second->GetObject());
    EXPECT_EQ(last.Get(), nullptr);
    // Past the end of the store: nothing.
    EXPECT_EQ(engine::detail::ResolveComponent({1u << 30, 1}), nullptr);

    // From here on the tests read only the refs. The raw pointers kept in `made` are no longer
    // compared or followed.
    engine::ResetRegistry::ResetAll();
    EXPECT_EQ(firstRef.Get(), nullptr);
    EXPECT_TRUE(
        std::none_of(made.begin(), made.end(), [](const auto& p) { return p.first.Get() != nullptr; }));
    // The slots are taken again after the reset; the old refs stay null.
    SceneObject::Create("after")->AddComponent<NoFrameHooks>();
    EXPECT_EQ(firstRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateRunsTheHooksAtOnceChildrenIncluded) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Ref<SceneObject> childRef = child;
    SceneObject* keep = SceneObject::Create("keep");
    events.clear();

    engine::DestroyImmediate(parent);
    // The whole tree is disabled before any of it hears OnDestroy, and each of the two rounds goes
    // from parent to child.
    EXPECT_THAT(events,
                ElementsAre("parent:OnDisable", "child:OnDisable", "parent:OnDestroy", "child:OnDestroy"));
    EXPECT_FALSE(childRef);
    // "keep" was created after "parent" at the top level. Index 0 shows that the destroyed object
    // has left the list of siblings already, without waiting for a frame.
    EXPECT_EQ(keep->GetTransform()->GetSiblingIndex(), 0);
    // The cast chooses between the overloads for objects and components, which a bare `nullptr`
    // could not do. In both cases null is simply ignored.
    engine::DestroyImmediate(static_cast<SceneObject*>(nullptr));
    engine::Destroy(static_cast<Component*>(nullptr));
}

// From its Update: destroys one object at once, deactivates one, activates one and makes one.
class Meddler : public Component {
public:
    SceneObject* destroyed = nullptr;
    SceneObject* deactivated = nullptr;
    SceneObject* activated = nullptr;

protected:
    void Update() override {
        // A null `destroyed` keeps the component idle. The test can thus play one ordinary frame
        // first to get everything started, and set the pointers afterwards.
        if (!destroyed) {
            return;
        }
        engine_test::Record(*this, "Update");
        // The exchange clears the member before the object goes, so no pointer to it is kept and
        // the next Update returns early. The meddling happens once.
        engine::DestroyImmediate(std::exchange(destroyed, nullptr));
        deactivated->SetActive(false);
        activated->SetActive(true);
        SceneObject::Create("made")->AddComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, APassSeesWhatEarlierHooksOfItChanged) {
    auto* meddler = SceneObject::Create("meddler")->AddComponent<Meddler>();
    SceneObject* destroyed = SceneObject::Create("destroyed");
    destroyed->AddComponent<Recorder>();
    SceneObject* deactivated = SceneObject::Create("deactivated");
    deactivated->AddComponent<Recorder>();
    SceneObject* activated = SceneObject::Create("activated");
    activated->AddComponent<Recorder>();
    h.Step();
    // It has started by now, so when it is activated again in the middle of a frame it can join
    // the running pass without waiting for a Start.
    activated->SetActive(false);
    events.clear();
    meddler->destroyed = destroyed;
    meddler->deactivated = deactivated;
    meddler->activated = activated;
    h.Step();
    // The meddler's component is the oldest and updates first. The destroyed and deactivated
    // objects had their FixedUpdate but lose their Update; "activated" missed FixedUpdate yet
    // still gets Update in this pass; "made" wakes but has to wait a frame for its Start.
    EXPECT_THAT(events, ElementsAre("destroyed:FixedUpdate", "deactivated:FixedUpdate", "meddler:Update",
                                    "destroyed:OnDisable", "destroyed:OnDestroy", "deactivated:OnDisable",
                                    "activated:OnEnable", "made:Awake", "made:OnEnable", "activated:Update",
                                    "activated:LateUpdate", "activated:OnGUI"));
    events.clear();
    h.Step();
    EXPECT_THAT(events,
                ElementsAre("activated:FixedUpdate", "made:Start", "activated:Update", "made:Update",
                            "activated:LateUpdate", "made:LateUpdate", "activated:OnGUI", "made:OnGUI"));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
    SceneObject* o = SceneObject::Create("o");
    Recorder* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    events.clear();
    engine::Destroy(r);
    // The mark is set by the call itself, while the component stays readable until the end of the
    // frame. That is why `r` may still be used here.
    EXPECT_TRUE(r->IsDestroyed());
    h.Step();
    EXPECT_FALSE(ref);
    // The test added only the Recorder, so the one component left is what `Create` itself put on
    // the object.
    EXPECT_EQ(o->ComponentCount(), 1);
    EXPECT_EQ(SceneObject::Find("o"), o);
    EXPECT_EQ(events.back(), "o:OnDestroy");
}

TEST_F(LifecycleTest, ADelayedDestroyWaitsForScaledTime) {
    Ref<SceneObject> ref = SceneObject::Create("later");
    engine::Destroy(ref.Get(), 0.1f);
    // With a delay the object is not even marked until its time comes, unlike a plain Destroy,
    // which marks at once.
    EXPECT_FALSE(ref->IsDestroyed());
    h.Step(4);  // 0.08 s
    EXPECT_TRUE(ref);
    h.Step();  // 0.10 s
    EXPECT_FALSE(ref);

    Ref<SceneObject> frozen = SceneObject::Create("frozen");
    engine::Destroy(frozen.Get(), 0.05f);
    // At scale 0 no scaled time passes, so ten frames bring the 0.05 s delay no nearer its end.
    engine::Time::SetTimeScale(0.0f);
    h.Step(10);
    EXPECT_TRUE(frozen);
    engine::Time::SetTimeScale(1.0f);
    // Three frames make 0.06 s and pass the 0.05 s delay; two would reach only 0.04 s.
    h.Step(3);
    EXPECT_FALSE(frozen);
}

// Destroys another object from its own OnDestroy.
class Chain : public Component {
public:
    Ref<SceneObject> next;

protected:
    // Runs while the frame's destroys are being carried out, so the request arrives when that work
    // is already under way.
    void OnDestroy() override { engine::Destroy(next.Get()); }
};

TEST_F(LifecycleTest, DestroysAskedForByOnDestroyHappenInTheSameFrame) {
    SceneObject* first = SceneObject::Create("first");
    Ref<SceneObject> second = SceneObject::Create("second");
    first->AddComponent<Chain>()->next = second;
    engine::Destroy(first);
    // One step has to be enough for both: the destroy asked for by first's OnDestroy is handled
    // before the frame ends.
    h.Step();
    EXPECT_FALSE(second);
}

// Destroys `target` at once from its OnDisable or its OnDestroy.
class DestroysAtOnce : public Component {
public:
    // Held as a ref, so it reads null once the target is gone and never gives a stale pointer.
    Ref<SceneObject> target;
    bool fromDisable = false;

protected:
    void OnDisable() override {
        // Recorded before the destroy, since that call may tear down this component's own object
        // while the hook is still running.
        engine_test::Record(*this, "OnDisable");
        if (fromDisable) {
            engine::DestroyImmediate(target.Get());
        }
    }
    void OnDestroy() override {
        engine_test::Record(*this, "OnDestroy");
        if (!fromDisable) {
            engine::DestroyImmediate(target.Get());
        }
    }
};

TEST_F(LifecycleTest, AHookOfAnObjectBeingDestroyedMayDestroyItsParentOrItsOwnObjectAtOnce) {
    // `deferred` chooses Destroy over DestroyImmediate for the first destroy; the one made inside
    // the hook is always immediate. `componentOnly` starts with the destroyer alone and lets it
    // take down its own object, where the other cases start with the child and take down the
    // parent.
    struct Case {
        const char* what;
        bool fromDisable;
        bool deferred;
        bool componentOnly;
    };
    const Case cases[] = {
        {"child at once, parent from OnDestroy", false, false, false},
        {"child at once, parent from OnDisable", true, false, false},
        {"child at the end of the frame, parent from OnDestroy", false, true, false},
        {"one component at once, its object from OnDestroy", false, false, true},
        {"one component at once, its object from OnDisable", true, false, true},
        {"one component at the end of the frame, its object from OnDisable", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        SceneObject* parent = SceneObject::Create("parent");
        parent->AddComponent<Recorder>();
        SceneObject* child = SceneObject::Create("child", parent->GetTransform());
        auto* destroyer = child->AddComponent<DestroysAtOnce>();
        destroyer->fromDisable = c.fromDisable;
        destroyer->target = c.componentOnly ? child : parent;
        // Placed after the destroyer on the same object, so it shows whether a later component
        // still gets both hooks when an earlier one destroys the object or its parent in the
        // middle of the work.
        child->AddComponent<Recorder>();
        Ref<SceneObject> parentRef = parent;
        Ref<SceneObject> childRef = child;
        events.clear();

        if (c.componentOnly) {
            c.deferred ? engine::Destroy(destroyer) : engine::DestroyImmediate(destroyer);
        } else {
            c.deferred ? engine::Destroy(child) : engine::DestroyImmediate(child);
        }
        // Needed for the deferred cases. It also plays a frame after the immediate ones, where
        // frame hooks may add entries, but the counts below look only at OnDisable and OnDestroy.
        h.Step();

        EXPECT_FALSE(childRef);
        // The parent outlives the case only when the destroyer's target was its own object, the
        // child.
        EXPECT_EQ(static_cast<bool>(parentRef), c.componentOnly);
        // Every component hears OnDisable and OnDestroy once.
        for (const char* name : {"child", "parent"}) {
            if (c.componentOnly && std::string(name) == "parent") {
                continue;
            }
            const std::string disable = std::string(name) + ":OnDisable";
            const std::string destroy = std::string(name) + ":OnDestroy";
            // The child holds two components that record under its name, the destroyer and the
            // Recorder; the parent holds one. A higher count would mean that the nested destroy
            // ran a hook again.
            const int expected = std::string(name) == "child" ? 2 : 1;
            EXPECT_EQ(std::count(events.begin(), events.end(), disable), expected) << name;
            EXPECT_EQ(std::count(events.begin(), events.end(), destroy), expected) << name;
        }
        // Removes the parent that the component cases leave behind, so it cannot record under the
        // same name in the next case. In the other cases the ref is already null and the call does
        // nothing.
        engine::DestroyImmediate(parentRef.Get());
    }
}

}  // namespace
