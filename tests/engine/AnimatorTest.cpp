/*
 * Checks the animator's state machine and the legacy clip player by stepping frames and comparing
 * the current state, the parameters and the log. Controllers are built from JSON, and small
 * behaviours attached to their states write each entry into a shared list, which shows the order
 * of states and unwanted re-entries. The expected times rest on a harness step of 0.02 seconds.
 * Parameters set between steps take effect on transitions in the next step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace animator_test {

// Where the behaviours below write the states they saw entered.
inline std::vector<std::string> g_entered;

// Makes entries countable: a state entered twice appears twice, which the current state alone
// would not show.
class EnterRecorder : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& state) override {
        g_entered.push_back(state.name);
    }
};

// Sets the trigger "roll" on entry, as the character's roll behaviour does.
class Roller : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        animator.SetTrigger("roll");
    }
};

// Destroys the animator's object from inside the animator's own call, the hardest moment for the
// code that is still running the hooks.
class Destroyer : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
        engine::DestroyImmediate(animator.GetObject());
    }
};

}  // namespace animator_test

// The full name is what the "behaviours" lists in the JSON refer to. A controller that names an
// unregistered type is refused, so these registrations must keep the same spelling.
TOWER_REGISTER_TYPE(animator_test::EnterRecorder, type) {
    type.FullName("AnimatorTest.EnterRecorder").Base<engine::StateMachineBehaviour>();
}
TOWER_REGISTER_TYPE(animator_test::Roller, type) {
    type.FullName("AnimatorTest.Roller").Base<engine::StateMachineBehaviour>();
}
TOWER_REGISTER_TYPE(animator_test::Destroyer, type) {
    type.FullName("AnimatorTest.Destroyer").Base<engine::StateMachineBehaviour>();
}

namespace {

using animator_test::g_entered;
using engine::Animator;
using engine::AnimatorController;
using engine::SceneObject;

// The character's controller in small: "SetState" picks the state from any state; Drop rolls
// once on a trigger its behaviour sets; Bounce goes back to Drop when it has played.
const nlohmann::json kController = nlohmann::json::parse(R"({
    "parameters": [{"name": "SetState", "type": "int", "default": 0},
                   {"name": "roll", "type": "trigger"},
                   {"name": "fast", "type": "bool"},
                   {"name": "speed", "type": "float", "default": 1}],
    "states": [{"name": "Idle", "length": 1, "loop": true, "behaviours": ["AnimatorTest.EnterRecorder"]},
               {"name": "Drop", "length": 1, "loop": true,
                "behaviours": ["AnimatorTest.EnterRecorder", "AnimatorTest.Roller"]},
               {"name": "Roll", "length": 0.5, "behaviours": ["AnimatorTest.EnterRecorder"]},
               {"name": "Bounce", "length": 0.2, "behaviours": ["AnimatorTest.EnterRecorder"]},
               {"name": "Super", "length": 1, "behaviours": ["AnimatorTest.EnterRecorder"]}],
    "transitions": [
        {"from": "any", "to": "Idle", "conditions": [{"parameter": "SetState", "mode": "equals", "value": 0}]},
        {"from": "any", "to": "Bounce", "conditions": [{"parameter": "SetState", "mode": "equals", "value": 2}]},
        {"from": "any", "to": "Drop", "conditions": [{"parameter": "SetState", "mode": "equals", "value": 3}]},
        {"from": "Drop", "to": "Roll", "conditions": [{"parameter": "roll", "mode": "if"}]},
        {"from": "Roll", "to": "Drop", "exitTime": 1},
        {"from": "Bounce", "to": "Super", "conditions": [{"parameter": "fast", "mode": "if"},
                                                        {"parameter": "speed", "mode": "greater", "value": 2}]}
    ]})");

class AnimatorTest : public ::testing::Test {
protected:
    // The list is global and outlives each test, so entries of an earlier test would otherwise
    // show up in the next one's comparison.
    void SetUp() override { g_entered.clear(); }
    // Gives a new object an animator with the small controller, whose SetState starts at 0. A test
    // that sets another value before the first step still has Idle entered first, as the default
    // state.
    Animator* Make() {
        auto* a = SceneObject::Create("Body")->AddComponent<Animator>();
        auto controller = AnimatorController::FromJson(kController);
        EXPECT_TRUE(controller.has_value());
        a->SetController(std::move(*controller));
        return a;
    }
    testing_support::Harness h;
};

TEST_F(AnimatorTest, ParametersPickStatesAndEntryHooksRunOncePerEntry) {
    Animator* a = Make();
    h.Step();
    EXPECT_EQ(g_entered, std::vector<std::string>{"Idle"});
    a->SetInteger("SetState", 3);
    // One step takes only the transition from Idle to Drop, although Drop's hook sets "roll"
    // during that very step.
    h.Step();
    // Drop's behaviour set the trigger; the roll follows in the next frame and consumes it.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Drop");
    EXPECT_TRUE(a->GetTrigger("roll"));
    h.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Roll");
    EXPECT_FALSE(a->GetTrigger("roll"));
    // From Roll, "SetState" 3 would lead straight back to Drop from any state; with another value
    // Roll plays out (its exit time) and then goes to Drop.
    a->SetInteger("SetState", 9);
    // Roll lasts 0.5 seconds, which is 25 steps of 0.02. After 23 steps it is at 0.46 and still
    // playing; the next three steps leave room for the end and the change to Drop.
    h.Step(23);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Roll");
    EXPECT_TRUE(h.RunUntil([&] { return a->GetCurrentAnimatorStateInfo().name == "Drop"; }, 3));
    EXPECT_EQ(g_entered, (std::vector<std::string>{"Idle", "Drop", "Roll", "Drop"}));
    // Any-state transitions do not re-enter the state they lead to.
    a->SetInteger("SetState", 0);
    // Entering Drop the second time has set "roll" again, yet Idle comes next in the list and not
    // Roll: a matching any-state transition is taken ahead of the state's own.
    h.Step(3);
    a->SetInteger("SetState", 2);
    h.Step(3);
    EXPECT_EQ(g_entered, (std::vector<std::string>{"Idle", "Drop", "Roll", "Drop", "Idle", "Bounce"}));
}

// Bounce leads to Super only if "fast" is set and "speed" is above 2. With the default speed of 1
// the bool alone isn't enough; 2.5 completes the pair.
TEST_F(AnimatorTest, ConditionsOnBoolsAndFloatsMustAllHold) {
    Animator* a = Make();
    a->SetInteger("SetState", 2);
    h.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Bounce");
    a->SetBool("fast", true);
    h.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Bounce");
    a->SetFloat("speed", 2.5f);
    // With SetState still at 2, the any-state transition to Bounce would match again as soon as
    // Super is current. No transition asks for 9, so Super can stay.
    a->SetInteger("SetState", 9);
    h.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Super");
    EXPECT_TRUE(a->GetBool("fast"));
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 2.5f);
}

// A second controller with its states and parameters in another order: the transitions follow the
// names of the new one, not the places the old one had them at.
TEST_F(AnimatorTest, ANewControllerBringsItsOwnTransitions) {
    Animator* a = Make();
    a->SetInteger("SetState", 2);
    h.Step();
    ASSERT_EQ(a->GetCurrentAnimatorStateInfo().name, "Bounce");
    auto second = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "go", "type": "trigger"}, {"name": "SetState", "type": "int"}],
        "states": [{"name": "Rest", "length": 1, "loop": true}, {"name": "Bounce", "length": 1},
                   {"name": "Idle", "length": 1, "loop": true}],
        "transitions": [
            {"from": "Rest", "to": "Idle", "conditions": [{"parameter": "go", "mode": "if"}]},
            {"from": "any", "to": "Bounce", "conditions": [{"parameter": "SetState", "mode": "equals", "value": 1}]}
        ]})"));
    ASSERT_TRUE(second.has_value());
    // In the new controller Idle moves from the first place to the third and SetState from the
    // first parameter to the second, so positions remembered from the old one would pick the wrong
    // entries.
    a->SetController(std::move(*second));
    h.Step();
    // Rest is current because it is listed first and no default state is named. Neither the
    // earlier SetState of 2 nor a fresh 0 meets the new condition of 1, so Bounce isn't chosen.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Rest");
    a->SetTrigger("go");
    h.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");
    EXPECT_FALSE(a->GetTrigger("go"));
    a->SetInteger("SetState", 1);
    h.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Bounce");
}

// Which transitions a state tries is worked out per state: one from any state back to the state it
// leaves is tried only where the controller allows it, from every state else.
TEST_F(AnimatorTest, AnyStateTransitionsReenterTheirStateOnlyWhenAllowed) {
    auto* a = SceneObject::Create("Body")->AddComponent<Animator>();
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "SetState", "type": "int"}],
        "states": [{"name": "Idle", "length": 1, "loop": true, "behaviours": ["AnimatorTest.EnterRecorder"]},
                   {"name": "Drop", "length": 1, "loop": true, "behaviours": ["AnimatorTest.EnterRecorder"]}],
        "transitions": [
            {"from": "any", "to": "Idle", "conditions": [{"parameter": "SetState", "mode": "equals", "value": 0}]},
            {"from": "any", "to": "Drop", "canTransitionToSelf": true,
             "conditions": [{"parameter": "SetState", "mode": "equals", "value": 3}]}
        ]})"));
    ASSERT_TRUE(controller.has_value());
    a->SetController(std::move(*controller));
    h.Step(3);
    // SetState is 0 for all three steps, so the condition for Idle keeps holding, but without
    // canTransitionToSelf the state is entered just once.
    EXPECT_EQ(g_entered, std::vector<std::string>{"Idle"});
    a->SetInteger("SetState", 3);
    h.Step(3);
    // Drop allows the transition to itself, so it is entered anew in each of the three steps while
    // SetState stays 3.
    EXPECT_EQ(g_entered, (std::vector<std::string>{"Idle", "Drop", "Drop", "Drop"}));
    a->SetInteger("SetState", 0);
    h.Step(3);
    EXPECT_EQ(g_entered, (std::vector<std::string>{"Idle", "Drop", "Drop", "Drop", "Idle"}));
}

// A disabled animator still accepts parameter values but evaluates no transitions. The 3 set
// meanwhile is kept and acted on in the first step after it is enabled again.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsState) {
    Animator* a = Make();
    h.Step();
    a->SetEnabled(false);
    a->SetInteger("SetState", 3);
    h.Step(5);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");
    a->SetEnabled(true);
    h.Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Drop");
}

TEST_F(AnimatorTest, StateTimeRunsOnScaledTime) {
    Animator* a = Make();
    h.Step(11);
    // The first step enters Idle without advancing it, so 11 steps give 10 × 0.02 = 0.2 seconds, a
    // fifth of the state's length of 1.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    h.Step(10);
    // With a time scale of 0 the frames go on but add no time, so ten more steps leave the value
    // where it was.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, AHookThatDestroysItsAnimatorStopsTheEvaluation) {
    nlohmann::json json = kController;
    // Index 1 is Drop. The destroyer stands before the recorder, so a "Drop" in the list would
    // mean that hooks still ran after the animator was gone.
    json["states"][1]["behaviours"] = {"AnimatorTest.Destroyer", "AnimatorTest.EnterRecorder"};
    auto* a = SceneObject::Create("Body")->AddComponent<Animator>();
    a->SetController(*AnimatorController::FromJson(json));
    // A Ref becomes empty when its target is destroyed, so it can be tested after the steps, when
    // the plain pointer a may no longer be used.
    const engine::Ref<Animator> ref(a);
    a->SetInteger("SetState", 3);
    h.Step(3);
    EXPECT_FALSE(ref);
    // Idle is there because the default state is entered before the transition to Drop is taken.
    EXPECT_EQ(g_entered, std::vector<std::string>{"Idle"});
}

// Four bad calls give four log lines, three warnings and one error: an unknown parameter, a float
// written to an int parameter, a NaN and an unknown state. The parameters keep their defaults, 0
// for SetState and 1 for speed.
TEST_F(AnimatorTest, UnknownParametersAndBadValuesChangeNothing) {
    testing_support::LogCapture log;
    Animator* a = Make();
    a->SetInteger("Missing", 1);
    a->SetFloat("SetState", 1.0f);  // an int parameter
    a->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    a->Play("Nowhere");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 3u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(a->GetInteger("SetState"), 0);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.0f);
}

// The faults are, in turn: an unlisted default state, an unknown parameter type, a transition to
// an unlisted state, a condition on an undeclared parameter, the mode "if" on an int, an
// unregistered behaviour type and a negative length. Each must yield no controller and fill in the
// error text.
TEST_F(AnimatorTest, FaultyControllersAreRefused) {
    const char* faults[] = {
        R"({"states": [{"name": "A"}], "defaultState": "B"})",
        R"({"parameters": [{"name": "p", "type": "vector"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A",
            "conditions": [{"parameter": "q", "mode": "if"}]}]})",
        R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "n", "mode": "if"}]}]})",
        R"({"states": [{"name": "A", "behaviours": ["No.Such.Type"]}]})",
        R"({"states": [{"name": "A", "length": -1}]})",
    };
    for (const char* fault : faults) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(fault), &error).has_value()) << fault;
        EXPECT_FALSE(error.empty());
    }
    // Writing a valid controller out and reading it back keeps its six transitions. kController
    // names no default state, so "Idle" here is its first listed state.
    const auto round = AnimatorController::FromJson(AnimatorController::FromJson(kController)->ToJson());
    ASSERT_TRUE(round.has_value());
    EXPECT_EQ(round->transitions.size(), 6u);
    EXPECT_EQ(round->defaultState, "Idle");
}

// The controller and the clips are given as plain component fields of a template. The copy made
// from it must have them ready for use without any SetController or AddClip call.
TEST_F(AnimatorTest, ATemplateCarriesItsControllerAndItsClips) {
    std::vector<std::string> problems;
    const auto prefab = engine::Prefab::FromJson(
        "Block",
        {{"root",
          {{"name", "Block"},
           {"components",
            {{{"type", "engine.Animator"}, {"fields", {{"controller", kController}}}},
             {{"type", "engine.Animation"},
              {"fields",
               {{"clips", {{{"name", "wobble"}, {"length", 0.3}}}}, {"playAutomatically", false}}}}}}}}},
        &problems);
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(problems.empty());
    SceneObject* copy = engine::Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    animator->SetInteger("SetState", 2);
    h.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Bounce");
    auto* animation = copy->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    // One step has passed by now, so this also shows that playAutomatically set to false keeps the
    // clip from starting by itself.
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(animation->DefaultClip(), "wobble");
}

TEST_F(AnimatorTest, ALegacyAnimationPlaysItsDefaultClipForItsLength) {
    auto* animation = SceneObject::Create("Block")->AddComponent<engine::Animation>();
    EXPECT_FALSE(animation->Play());  // no clips yet
    animation->AddClip({"wobble", 0.3f, false});
    animation->AddClip({"spin", 1.0f, true});
    // Play without a name takes the default clip, here "wobble", the first one added.
    ASSERT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying("wobble"));
    // Unlike the animator's first step, the first step after Play already counts: 14 steps reach
    // 0.28 of the clip's 0.3 seconds, and two more reach 0.32 and end it.
    h.Step(14);
    EXPECT_TRUE(animation->IsPlaying());
    h.Step(2);
    EXPECT_FALSE(animation->IsPlaying());
    // Played again it starts over.
    animation->Play();
    h.Step(5);
    // Five steps from the start make 0.1 seconds, so nothing of the earlier run is carried over.
    EXPECT_NEAR(animation->Time(), 0.1f, 1e-4f);
    animation->Play("spin");
    h.Step(60);
    EXPECT_TRUE(animation->IsPlaying("spin"));
    // A looping clip wraps around at its length: 60 steps are 1.2 seconds, which leaves 0.2 in a
    // clip of length 1. The tolerance is wider than above because rounding adds up over more
    // steps.
    EXPECT_NEAR(animation->Time(), 0.2f, 1e-3f);
    // A clip of length 0 has nothing to play, so it has already ended when Play returns, and
    // "spin" doesn't go on in its place.
    animation->AddClip({"none", 0.0f, false});
    animation->Play("none");
    EXPECT_FALSE(animation->IsPlaying());
    testing_support::LogCapture log;
    EXPECT_FALSE(animation->Play("missing"));
    animation->AddClip({"bad", std::numeric_limits<float>::infinity(), false});
    // An unknown clip name and an infinite length are both reported in the log, which makes two
    // lines in all.
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
