/*
 * Follows state machines from creation to shutdown and checks the order in which their states are
 * called. The Recording states write each call into one shared journal, and the tests compare the
 * journal with an expected list. A test can plant an action in a state, so that it changes state
 * or destroys a machine in the middle of a call. Machines are mostly made through the FsmManager
 * module, which names them, finds them again by owner class and name, and updates and destroys
 * them.
 */
#include "framework/core/Fsm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/FsmManager.h"
#include "framework/core/GameFrameEntry.h"

namespace A {
// Lives in its own namespace so that the full machine names have a qualified owner, "A.B", to
// show.
struct B {};
}  // namespace A

namespace fsm_test {

using GameFramework::Fsm;
using GameFramework::FsmState;
using Machine = Fsm<A::B>;

// One list for all states of all machines, which is what makes the order between different states
// visible. It outlives a single test, so the fixture clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes its operations into the journal and runs an optional action inside OnEnter or OnUpdate.
class Recording : public FsmState<A::B> {
public:
    // Planted by a test and used up by the next matching call; see RunOnce.
    std::function<void(Machine&)> onEnter;
    std::function<void(Machine&)> onUpdate;

    virtual std::string Label() const = 0;

    // Public way into ChangeState, so that a test can trigger a change from outside through the
    // state object.
    template <class S>
    void Go(Machine& fsm) {
        ChangeState<S>(fsm);
    }
    void Subscribe(int id, GameFramework::FsmEventHandler<A::B> handler) {
        SubscribeEvent(id, std::move(handler));
    }
    void Unsubscribe(int id, const GameFramework::FsmEventHandler<A::B>& handler) {
        UnsubscribeEvent(id, handler);
    }

protected:
    void OnInit(Machine& fsm) override {
        FsmState::OnInit(fsm);
        Journal().push_back(Label() + ".init");
    }
    void OnEnter(Machine& fsm) override {
        FsmState::OnEnter(fsm);
        // The entry is written before the action runs. If the action changes state, "Idle.enter"
        // therefore stands before the "Idle.leave" it causes.
        Journal().push_back(Label() + ".enter");
        RunOnce(onEnter, fsm);
    }
    void OnUpdate(Machine& fsm, float elapse, float real) override {
        FsmState::OnUpdate(fsm, elapse, real);
        Journal().push_back(Label() + ".update");
        RunOnce(onUpdate, fsm);
    }
    void OnLeave(Machine& fsm, bool isShutdown) override {
        FsmState::OnLeave(fsm, isShutdown);
        Journal().push_back(Label() + (isShutdown ? ".leave(shutdown)" : ".leave"));
    }
    void OnDestroy(Machine& fsm) override {
        FsmState::OnDestroy(fsm);
        Journal().push_back(Label() + ".destroy");
    }

private:
    // The action is taken out of its field before it is called. An action that leads back into the
    // same state would otherwise run again, and it could overwrite the function object while that
    // is still executing. The field is set to nullptr because a moved-from std::function has no
    // specified content.
    static void RunOnce(std::function<void(Machine&)>& action, Machine& fsm) {
        if (action) {
            auto act = std::move(action);
            action = nullptr;
            act(fsm);
        }
    }
};

// Each use makes a separate class, since a machine finds its states by type. #Name turns the class
// name into the journal label.
#define FSM_TEST_STATE(Name)                                 \
    class Name : public Recording {                          \
    public:                                                  \
        std::string Label() const override { return #Name; } \
    };
FSM_TEST_STATE(Idle)
FSM_TEST_STATE(Walk)
FSM_TEST_STATE(Sprint)

}  // namespace fsm_test

namespace {

using namespace fsm_test;
using GameFramework::FsmManager;
using GameFramework::GameFrameEntry;
using GameFramework::GameFrameworkException;
using Names = std::vector<std::string>;

// The whole message must match. An exception of another type is not caught here and fails the test
// by itself.
void ExpectThrows(const std::function<void()>& act, const std::string& message) {
    try {
        act();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const GameFrameworkException& e) {
        EXPECT_EQ(e.what(), message);
    }
}

class FsmTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }

    // Creates a machine with an Idle and a Walk state. The journal is cleared last, so the two
    // init entries of creation do not appear in the tests' lists. The members idle and walk refer
    // to the states of the latest machine made.
    std::shared_ptr<Machine> Make(std::string_view name = "") {
        idle = std::make_shared<Idle>();
        walk = std::make_shared<Walk>();
        auto fsm = Manager().CreateFsm<A::B>(name, &owner, {idle, walk});
        Journal().clear();
        return fsm;
    }

    static FsmManager& Manager() { return *GameFrameEntry::GetModule<FsmManager>(); }

    // The machine hands this very address back from Owner(), so the object has to stay in place
    // while machines use it.
    A::B owner;
    std::shared_ptr<Idle> idle;
    std::shared_ptr<Walk> walk;
};

TEST_F(FsmTest, ConstructionChecksItsArguments) {
    A::B* noOwner = nullptr;
    struct Case {
        std::function<void()> act;
        std::string message;
        Names initialised;
    };
    // States are checked and initialised one after another in list order. With a null in second
    // place Idle has had its OnInit already; with a second Idle in third place both Idle and Walk
    // have.
    const Case cases[] = {
        {[&] { Machine("m", noOwner, {std::make_shared<Idle>()}); }, "FSM owner is invalid.", {}},
        {[&] { Machine("m", &owner, {}); }, "FSM states is invalid.", {}},
        {[&] {
             Machine("m", &owner, {std::make_shared<Idle>(), nullptr});
         },
         "FSM states is invalid.",
         {"Idle.init"}},
        {[&] {
             Machine("m", &owner,
                     {std::make_shared<Idle>(), std::make_shared<Walk>(), std::make_shared<Idle>()});
         },
         "FSM 'A.B.m' state 'fsm_test.Idle' is already exist.",
         {"Idle.init", "Walk.init"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Journal().clear();
        ExpectThrows(c.act, c.message);
        EXPECT_EQ(Journal(), c.initialised);
    }
}

TEST_F(FsmTest, TheManagerNamesMachinesAfterTheirOwnerClass) {
    auto unnamed = Make();
    // Without a name the full name is the owner class alone; with one it is joined by a dot, as in
    // "A.B.x".
    EXPECT_EQ(unnamed->FullName(), "A.B");
    EXPECT_EQ(unnamed->Name(), "");
    auto named = Manager().CreateFsm<A::B>("x", &owner, {std::make_shared<Walk>()});
    EXPECT_EQ(named->FullName(), "A.B.x");
    EXPECT_EQ(named->Owner(), &owner);
    EXPECT_EQ(named->FsmStateCount(), 1);

    EXPECT_EQ(Manager().Count(), 2);
    EXPECT_EQ(Manager().GetFsm<A::B>(), unnamed);
    EXPECT_EQ(Manager().GetFsm<A::B>("x"), named);
    EXPECT_TRUE(Manager().HasFsm<A::B>("x"));
    EXPECT_FALSE(Manager().HasFsm<A::B>("y"));
    EXPECT_EQ(Manager().GetAllFsms(), (std::vector<std::shared_ptr<GameFramework::FsmBase>>{unnamed, named}));
    // A taken name throws and does not return the machine that exists.
    ExpectThrows([&] { Manager().CreateFsm<A::B>("x", &owner, {std::make_shared<Walk>()}); },
                 "Already exist FSM 'A.B.x'.");
}

TEST_F(FsmTest, StartsOnceAndOnlyOnItsOwnStates) {
    auto fsm = Make();
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->CurrentStateName(), "");
    // Events and state changes both need a current state, so they throw until Start has run.
    ExpectThrows([&] { fsm->FireEvent(nullptr, 1); }, "Current state is invalid.");
    ExpectThrows([&] { idle->Go<Walk>(*fsm); }, "Current state is invalid.");
    // A Start that fails on an unknown state leaves the machine stopped, and the next Start
    // succeeds.
    ExpectThrows([&] { fsm->Start<Sprint>(); },
                 "FSM 'A.B' can not start state 'fsm_test.Sprint' which is not exist.");

    fsm->Start<Idle>();
    EXPECT_TRUE(fsm->IsRunning());
    EXPECT_EQ(fsm->CurrentState(), idle.get());
    EXPECT_EQ(fsm->CurrentStateName(), "fsm_test.Idle");
    ExpectThrows([&] { fsm->Start<Walk>(); }, "FSM is running, can not start again.");
    ExpectThrows([&] { idle->Go<Sprint>(*fsm); },
                 "FSM 'A.B' can not change state to 'fsm_test.Sprint' which is not exist.");
    // The refused Start and the refused change left no trace: Idle was not left, because the
    // target is looked up before anything is called.
    EXPECT_EQ(Journal(), Names{"Idle.enter"});

    EXPECT_TRUE(fsm->HasState<Walk>());
    EXPECT_FALSE(fsm->HasState<Sprint>());
    EXPECT_EQ(fsm->GetState<Walk>(), walk.get());
    EXPECT_EQ(fsm->GetState<Sprint>(), nullptr);
}

TEST_F(FsmTest, StateTimeCountsScaledSecondsAndRestartsOnEveryChange) {
    auto fsm = Make();
    fsm->Start<Idle>();
    fsm->Update(0.5f, 2.0f);
    fsm->Update(0.25f, 2.0f);
    // The first argument of Update is what counts: 0.5 + 0.25 = 0.75. The real seconds, 2.0 each
    // time, are not added.
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.75f);

    idle->Go<Idle>(*fsm);  // to itself: leaves and enters again
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);
    // Brings the time up from 0 again, so that the zero after the next change can come from
    // nothing but the reset.
    fsm->Update(0.5f, 0.0f);
    idle->Go<Walk>(*fsm);
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);
    EXPECT_EQ(Journal(), (Names{"Idle.enter", "Idle.update", "Idle.update", "Idle.leave", "Idle.enter",
                                "Idle.update", "Idle.leave", "Walk.enter"}));
}

TEST_F(FsmTest, StatesMayChangeStateFromEnterAndUpdate) {
    struct Case {
        const char* what;
        bool fromEnter;
        Names journal;
        float time;
    };
    // From OnEnter the change is over before Update, so Walk is updated and counts the 0.5
    // seconds. From OnUpdate the time has been added to Idle when the change resets it to 0, and
    // Walk gets no update in the same round.
    const Case cases[] = {
        {"from OnEnter", true, {"Idle.enter", "Idle.leave", "Walk.enter", "Walk.update"}, 0.5f},
        {"from OnUpdate", false, {"Idle.enter", "Idle.update", "Idle.leave", "Walk.enter"}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The label also serves as the machine's name; with one shared name the second creation
        // would throw.
        auto fsm = Make(c.what);
        auto change = [this](Machine& m) {
            // idle is read when the action runs and therefore means the state of the machine made
            // in this round.
            idle->Go<Walk>(m);
        };
        (c.fromEnter ? idle->onEnter : idle->onUpdate) = change;
        fsm->Start<Idle>();
        fsm->Update(0.5f, 0.5f);
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_EQ(fsm->CurrentState(), walk.get());
        EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), c.time);
    }
}

TEST_F(FsmTest, EventsReachTheCurrentStatesHandlers) {
    auto fsm = Make();
    std::vector<std::string> seen;
    // Kept in a variable because Unsubscribe has to be given the same handler that was subscribed.
    const GameFramework::FsmEventHandler<A::B> handler(
        [&seen](Machine&, const std::any& sender, const std::any& data) {
            seen.push_back(std::any_cast<std::string>(sender) +
                           (data.has_value() ? "+" + std::any_cast<std::string>(data) : std::string()));
        });
    idle->Subscribe(1, handler);
    idle->Subscribe(1, handler);
    walk->Subscribe(2, handler);
    fsm->Start<Idle>();

    // The arguments are passed as std::string and not as literals, since any_cast<std::string>
    // throws on an any that holds a const char*.
    fsm->FireEvent(std::string("s"), 1, std::string("d"));
    fsm->FireEvent(std::string("t"), 2);  // Walk's, not current
    // The handler was subscribed twice and is called twice. Event 2 is missing because Walk is not
    // the current state.
    EXPECT_EQ(seen, (Names{"s+d", "s+d"}));

    seen.clear();
    // Takes away one of the two subscriptions, so the event below arrives once.
    idle->Unsubscribe(1, handler);
    idle->Unsubscribe(3, handler);  // no handlers for the id: nothing
    fsm->FireEvent(std::string("u"), 1);
    EXPECT_EQ(seen, Names{"u"});

    ExpectThrows([&] { idle->Subscribe(1, {}); }, "Event handler is invalid.");
    ExpectThrows([&] { idle->Unsubscribe(1, {}); }, "Event handler is invalid.");
}

TEST_F(FsmTest, DataIsKeptByNameAndType) {
    auto fsm = Make();
    fsm->SetData<int>("hp", 3);
    EXPECT_TRUE(fsm->HasData("hp"));
    EXPECT_EQ(*fsm->GetData<int>("hp"), 3);
    // Asking for the wrong type gives nullptr, the same answer as for an unknown name.
    EXPECT_EQ(fsm->GetData<float>("hp"), nullptr);
    EXPECT_EQ(fsm->GetData<int>("mp"), nullptr);
    EXPECT_EQ(fsm->GetData("mp"), nullptr);

    int* held = fsm->GetData<int>("hp");
    fsm->SetData<int>("hp", 4);
    EXPECT_EQ(held, fsm->GetData<int>("hp"));  // replaced in place
    EXPECT_EQ(*held, 4);
    // Setting another type under the same name changes the type of the entry, so the int pointer
    // is not used from here on.
    fsm->SetData<std::string>("hp", "full");
    EXPECT_EQ(*fsm->GetData<std::string>("hp"), "full");

    GameFramework::Variable* variable = fsm->GetData("hp");
    EXPECT_EQ(variable->Type(), std::type_index(typeid(std::string)));
    // A variable keeps its type: a value of another type is refused with false and the old text
    // stays.
    EXPECT_FALSE(variable->SetValue(5));
    EXPECT_TRUE(variable->SetValue(std::string("low")));
    EXPECT_EQ(std::any_cast<std::string>(variable->GetValue()), "low");
    variable->Reset();
    // Reset gives the default value of the type and leaves the entry in place, so RemoveData below
    // still finds it.
    EXPECT_EQ(*fsm->GetData<std::string>("hp"), "");

    EXPECT_TRUE(fsm->RemoveData("hp"));
    EXPECT_FALSE(fsm->RemoveData("hp"));
    for (const auto& act :
         std::vector<std::function<void()>>{[&] { fsm->HasData(""); }, [&] { fsm->GetData(""); },
                                            [&] { fsm->GetData<int>(""); }, [&] { fsm->SetData<int>("", 1); },
                                            [&] {
                                                fsm->RemoveData("");
                                            }}) {
        ExpectThrows(act, "Data name is invalid.");
    }
}

TEST_F(FsmTest, DestroyingShutsTheMachineDownForGood) {
    auto fsm = Make();
    fsm->SetData<int>("hp", 3);
    fsm->Start<Walk>();
    Journal().clear();
    EXPECT_TRUE(Manager().DestroyFsm<A::B>());
    // Just the current state is left, with the shutdown flag set. After that all states are
    // destroyed in list order, also Idle, which was never entered.
    EXPECT_EQ(Journal(), (Names{"Walk.leave(shutdown)", "Idle.destroy", "Walk.destroy"}));
    // The manager has let go of the machine, but the test's shared_ptr keeps the object alive, so
    // its state can still be asked for.
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->FsmStateCount(), 0);
    EXPECT_FALSE(fsm->HasData("hp"));
    EXPECT_FALSE(Manager().HasFsm<A::B>());
    EXPECT_FALSE(Manager().DestroyFsm<A::B>());

    auto again = Make();
    // The old machine is still held here, so the new one cannot have been given its address;
    // unequal pointers do prove a new object.
    EXPECT_NE(again, fsm);
    EXPECT_TRUE(Manager().DestroyFsm<A::B>(again.get()));
    // A null pointer throws, while an unknown name gives false.
    ExpectThrows([&] { Manager().DestroyFsm<A::B>(nullptr); }, "FSM is invalid.");
}

TEST_F(FsmTest, TheModuleUpdatesLiveMachinesAndShutsAllDown) {
    auto first = Make("first");
    first->Start<Idle>();
    auto second = Manager().CreateFsm<A::B>("second", &owner, {std::make_shared<Sprint>()});
    second->Start<Sprint>();
    EXPECT_EQ(GameFrameEntry::GetModule<FsmManager>()->Priority(), 80);

    GameFrameEntry::Start();
    Journal().clear();
    // Destroys the second machine while the module is going through its machines, which is the
    // case this test is about.
    idle->onUpdate = [](Machine&) {
        Manager().DestroyFsm<A::B>("second");
    };
    GameFrameEntry::Update(0.1f, 0.1f);
    // There is no "Sprint.update": a machine destroyed earlier in the same round is skipped,
    // although it was alive when the round began.
    EXPECT_EQ(Journal(), (Names{"Idle.update", "Sprint.leave(shutdown)", "Sprint.destroy"}));
    EXPECT_EQ(Manager().Count(), 1);

    Journal().clear();
    GameFrameEntry::Shutdown();
    // Only the first machine was left, so the entries of the second do not appear again.
    EXPECT_EQ(Journal(), (Names{"Idle.leave(shutdown)", "Idle.destroy", "Walk.destroy"}));
    EXPECT_TRUE(first->IsDestroyed());
}

}  // namespace
