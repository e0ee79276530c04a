/*
 * Runs procedures, the states of one state machine, through registration, start, change and
 * shutdown. Small procedure classes change state or shut the framework down from inside their own
 * callbacks, while the base class callbacks write the log lines that the tests compare. Register
 * has to come first, then StartProcedure; after that the framework's Update drives the current
 * procedure. Lookup of procedure types by a registered mark is checked at the end.
 */
#include "framework/core/ProcedureManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/CLog.h"
#include "framework/core/FsmManager.h"
#include "framework/core/GameFrameEntry.h"
#include "tests/support/LogCapture.h"

namespace A {

// Moves on to ProcedureY on its first update.
class ProcedureX : public GameFramework::ProcedureBase {
protected:
    // Defined further down, because its body names ProcedureY, which is not declared yet.
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapse, float real) override;
};

class ProcedureY : public GameFramework::ProcedureBase {
public:
    // One entry per leave: true when a shutdown caused it, false for a normal change.
    std::vector<bool> leaves;

protected:
    void OnLeave(GameFramework::ProcedureOwner& owner, bool isShutdown) override {
        ProcedureBase::OnLeave(owner, isShutdown);
        leaves.push_back(isShutdown);
    }
};

void ProcedureX::OnUpdate(GameFramework::ProcedureOwner& owner, float elapse, float real) {
    ProcedureBase::OnUpdate(owner, elapse, real);
    ChangeState<ProcedureY>(owner);
}

// A real procedure type that no test hands to Register, used for lookups and starts that must
// fail.
class Unregistered : public GameFramework::ProcedureBase {};

// Moves on to ProcedureY as soon as it is entered, and shuts the framework down as it leaves.
class ProcedureLeavingForGood : public GameFramework::ProcedureBase {
protected:
    // The change happens while StartProcedure is still running, so leaving, and with it the
    // shutdown, takes place inside that call.
    void OnEnter(GameFramework::ProcedureOwner& owner) override {
        ProcedureBase::OnEnter(owner);
        ChangeState<ProcedureY>(owner);
    }
    void OnLeave(GameFramework::ProcedureOwner& owner, bool isShutdown) override {
        ProcedureBase::OnLeave(owner, isShutdown);
        // A shutdown leaves the running procedure with isShutdown true. Without this check such a
        // leave would ask for another shutdown from within the first.
        if (!isShutdown) {
            GameFramework::GameFrameEntry::Shutdown();
        }
    }
};

struct Marked {};

}  // namespace A

TOWER_REGISTER_TYPE(A::Marked, type) {
    // The text of the mark, not the name of the marked type, is what FindProcedureTypes returns:
    // "A.ProcedureX" and not "A.Marked". The marked struct need not be a procedure.
    type.Mark(GameFramework::ProcedureRegister::kMark, "A.ProcedureX");
}

namespace {

using GameFramework::GameFrameEntry;
using GameFramework::GameFrameworkException;
using GameFramework::ProcedureManager;
using testing_support::LogCapture;

// The log shows type names with a dot where C++ writes "::".
const std::string kEnterX = "<color=#F1EB0C>[Procedure:]Enter 'A.ProcedureX' procedure.</color>";
const std::string kLeaveX = "<color=#F1EB0C>[Procedure:]Leave 'A.ProcedureX' procedure.</color>";
const std::string kEnterY = "<color=#F1EB0C>[Procedure:]Enter 'A.ProcedureY' procedure.</color>";
const std::string kLeaveY = "<color=#F1EB0C>[Procedure:]Leave 'A.ProcedureY' procedure.</color>";

TEST(ProcedureTest, EveryOperationNeedsRegistrationFirst) {
    ProcedureManager* procedures = GameFrameEntry::GetModule<ProcedureManager>();
    EXPECT_EQ(procedures->Priority(), 90);
    const std::vector<std::function<void()>> acts = {
        [&] { procedures->StartProcedure<A::ProcedureX>(); },
        [&] { procedures->HasProcedure<A::ProcedureX>(); },
        [&] { procedures->GetProcedure<A::ProcedureX>(); },
        [&] { procedures->CurrentProcedure(); },
        [&] { procedures->CurrentProcedureTime(); },
    };
    for (const auto& act : acts) {
        try {
            act();
            // Reached only if the call did not throw; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const GameFrameworkException& e) {
            EXPECT_STREQ(e.what(), "You must initialize procedure first.");
        }
    }
}

TEST(ProcedureTest, ProceduresLogTheirEnteringAndLeaving) {
    LogCapture log;
    ProcedureManager* procedures = GameFrameEntry::GetModule<ProcedureManager>();
    auto x = std::make_shared<A::ProcedureX>();
    auto y = std::make_shared<A::ProcedureY>();
    procedures->Register({x, y});
    // Register creates the state machine, which is filed under the interface type and not under
    // ProcedureManager.
    EXPECT_TRUE(
        GameFrameEntry::GetModule<GameFramework::FsmManager>()->HasFsm<GameFramework::IProcedureManager>());
    EXPECT_TRUE(procedures->HasProcedure<A::ProcedureY>());
    EXPECT_FALSE(procedures->HasProcedure<A::Unregistered>());
    EXPECT_EQ(procedures->GetProcedure<A::ProcedureY>(), y.get());
    // Once procedures are registered but none is started, the answer is null, no longer an
    // exception.
    EXPECT_EQ(procedures->CurrentProcedure(), nullptr);

    procedures->StartProcedure<A::ProcedureX>();
    EXPECT_EQ(procedures->CurrentProcedure(), x.get());
    EXPECT_THROW(procedures->StartProcedure<A::ProcedureY>(), GameFrameworkException);  // running already

    GameFrameEntry::Start();
    GameFrameEntry::Update(0.5f, 0.5f);  // X moves on to Y
    EXPECT_EQ(procedures->CurrentProcedure(), y.get());
    // Only the first argument counts towards the procedure's time, so the result is 0.25 and not
    // 1.0. The 0.5 s of the update before it, in which X handed over, is not added to Y.
    GameFrameEntry::Update(0.25f, 1.0f);
    EXPECT_FLOAT_EQ(procedures->CurrentProcedureTime(), 0.25f);

    GameFrameEntry::Shutdown();
    EXPECT_EQ(y->leaves, std::vector<bool>{true});
    // The whole log is compared, so an extra or repeated line fails too. Leaving X is logged
    // before entering Y.
    const std::vector<std::string> expected = {kEnterX, kLeaveX, kEnterY, kLeaveY};
    EXPECT_EQ(log.Texts(), expected);
}

TEST(ProcedureTest, AProcedureThatShutsTheFrameworkDownAsItLeavesEndsTheChange) {
    LogCapture log;
    ProcedureManager* procedures = GameFrameEntry::GetModule<ProcedureManager>();
    auto y = std::make_shared<A::ProcedureY>();
    procedures->Register({std::make_shared<A::ProcedureLeavingForGood>(), y});
    // Started outside the module update: nothing else holds the machine while it changes state.
    procedures->StartProcedure<A::ProcedureLeavingForGood>();
    // ProcedureY was not left, and the last log line is the leave of the first procedure: the
    // change stopped before Y was entered.
    EXPECT_TRUE(y->leaves.empty());
    EXPECT_EQ(GameFrameEntry::HaveModule<ProcedureManager>(), nullptr);
    EXPECT_EQ(log.Texts().back(),
              "<color=#F1EB0C>[Procedure:]Leave 'A.ProcedureLeavingForGood' procedure.</color>");
}

TEST(ProcedureTest, StartingAnUnknownProcedureThrows) {
    ProcedureManager* procedures = GameFrameEntry::GetModule<ProcedureManager>();
    // Registers one procedure so that the start gets past the "initialize first" check and fails
    // on the unknown state instead.
    procedures->Register({std::make_shared<A::ProcedureX>()});
    try {
        procedures->StartProcedure<A::Unregistered>();
        ADD_FAILURE() << "no exception";
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(
            e.what(),
            "FSM 'GameFramework.IProcedureManager' can not start state 'A.Unregistered' which is not exist.");
    }
}

TEST(ProcedureTest, WithLoggingOffTheLinesAreNotWritten) {
    LogCapture log;
    GameFramework::CLog::SetIsShowLog(false);
    ProcedureManager* procedures = GameFrameEntry::GetModule<ProcedureManager>();
    procedures->Register({std::make_shared<A::ProcedureX>(), std::make_shared<A::ProcedureY>()});
    procedures->StartProcedure<A::ProcedureX>();
    // Starting and shutting down would otherwise write the enter and leave lines of ProcedureX, so
    // both kinds are covered.
    GameFrameEntry::Shutdown();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ProcedureTest, FindsProcedureTypesByTheirMark) {
    EXPECT_EQ(ProcedureManager::FindProcedureTypes(), std::vector<std::string>{"A.ProcedureX"});
}

}  // namespace
