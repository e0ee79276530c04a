/*
 * Checks how GameFrameEntry creates, orders, initialises, updates and shuts down modules. The test
 * modules write their lifecycle calls into one shared journal, and the tests compare that journal,
 * or the labels read from the entry's queue, with the expected sequence. The modules differ in
 * priority, registration and namespace, so the accepted and the refused requests can be told
 * apart. The fixture empties just the journal; the tests also count on an entry that begins with
 * no modules and not started.
 */
#include "framework/core/GameFrameEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Time.h"
#include "framework/core/GameFrameworkException.h"

namespace GameFramework::entry_test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes every operation it receives into the journal as "<label>.<operation>".
class RecordingModule : public GameFrameModule {
public:
    virtual std::string Label() const = 0;
    bool completeAtOnce = true;
    // Runs inside the module's update, after the update has been journaled, so whatever it
    // triggers appears later in the journal.
    std::function<void()> onUpdate;

    void Complete() { CompleteInitialize(); }
    // Lets a test see that the module has been destroyed without touching a pointer that may
    // dangle: the weak pointer expires with the module.
    std::weak_ptr<const bool> Life() const { return LifeToken(); }

protected:
    void OnInit() override {
        Journal().push_back(Label() + ".init");
        // A module that is already initialised reports completion even with completeAtOnce off;
        // otherwise a repeated Initialize would wait for a Complete that no one calls.
        if (completeAtOnce || IsInitialized) {
            CompleteInitialize();
        }
    }
    void OnStart() override { Journal().push_back(Label() + ".start"); }
    void OnUpdate(float elapse, float real) override {
        Journal().push_back(Label() + ".update(" + std::to_string(std::lround(elapse * 10)) + "," +
                            std::to_string(std::lround(real * 10)) + ")");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnLateUpdate() override { Journal().push_back(Label() + ".late"); }
    void OnShutdown() override { Journal().push_back(Label() + ".shutdown"); }
};

// Defines a module class whose label is its own name and registers it with GameFrameModule as
// base. The registration spells out the namespace, so the macro has to be used inside
// GameFramework::entry_test.
#define ENTRY_TEST_MODULE(Name, priority)                        \
    class Name : public RecordingModule {                        \
    public:                                                      \
        int Priority() const override { return priority; }       \
        std::string Label() const override { return #Name; }     \
    };                                                           \
    TOWER_REGISTER_TYPE(GameFramework::entry_test::Name, type) { \
        type.Base<GameFrameModule>();                            \
    }

ENTRY_TEST_MODULE(Logic12, 12)
ENTRY_TEST_MODULE(Version130, 130)
ENTRY_TEST_MODULE(Time60, 60)
ENTRY_TEST_MODULE(Resources119, 119)
ENTRY_TEST_MODULE(Bundle120, 120)
ENTRY_TEST_MODULE(Other60, 60)

class FailingStart : public RecordingModule {
public:
    int Priority() const override { return 100; }
    std::string Label() const override { return "FailingStart"; }

protected:
    void OnStart() override { throw GameFrameworkException("start failed"); }
};
TOWER_REGISTER_TYPE(GameFramework::entry_test::FailingStart, type) {
    type.Base<GameFrameModule>();
}

// A subclass is a class of its own for the entry.
class Version130Variant : public Version130 {};
TOWER_REGISTER_TYPE(GameFramework::entry_test::Version130Variant, type) {
    type.Base<Version130>();
}

// Has no registration, so a lookup by its name finds nothing although the class itself derives
// from a module.
class Unlisted : public Logic12 {};
class WithoutBase : public Logic12 {};
// Registered without a base, so the name is found but no module can be created from it.
TOWER_REGISTER_TYPE(GameFramework::entry_test::WithoutBase, type) {}

}  // namespace GameFramework::entry_test

namespace outside {
// Registered with the right base, so its namespace is the one thing that makes the entry refuse
// it.
class Stray : public GameFramework::entry_test::Logic12 {};
}  // namespace outside
TOWER_REGISTER_TYPE(outside::Stray, type) {
    type.Base<GameFramework::GameFrameModule>();
}

namespace {

using namespace GameFramework;
using namespace GameFramework::entry_test;

class GameFrameEntryTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }

    static std::vector<std::string> Order() {
        std::vector<std::string> labels;
        auto queue = GameFrameEntry::GetAllModule();
        while (!queue.empty()) {
            labels.push_back(static_cast<RecordingModule*>(queue.front())->Label());
            queue.pop();
        }
        return labels;
    }
};

TEST_F(GameFrameEntryTest, KeepsDescendingPriorityWithTiesInCreationOrder) {
    // Created in an order unlike the expected one, so the sorting is really exercised; Time60
    // comes before Other60, and the tie keeps that order.
    GameFrameEntry::GetModule<Logic12>();
    GameFrameEntry::GetModule<Version130>();
    GameFrameEntry::GetModule<Time60>();
    GameFrameEntry::GetModule<Resources119>();
    GameFrameEntry::GetModule<Bundle120>();
    GameFrameEntry::GetModule<Other60>();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Version130", "Bundle120", "Resources119", "Time60",
                                                 "Other60", "Logic12"}));
}

TEST_F(GameFrameEntryTest, CreatesOnFirstRequestOnly) {
    EXPECT_EQ(GameFrameEntry::HaveModule<Time60>(), nullptr);
    EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());

    Time60* time = GameFrameEntry::GetModule<Time60>();
    EXPECT_EQ(GameFrameEntry::GetModule<Time60>(), time);
    EXPECT_EQ(GameFrameEntry::HaveModule<Time60>(), time);

    // The variant inherits label and priority from Version130, yet the lookup goes by exact class,
    // so the base is still absent and the list holds two modules.
    GameFrameEntry::GetModule<Version130Variant>();
    EXPECT_EQ(GameFrameEntry::HaveModule<Version130>(), nullptr);
    EXPECT_EQ(GameFrameEntry::GetAllModule().size(), 2u);
}

TEST_F(GameFrameEntryTest, MisuseThrowsAndLeavesTheListAlone) {
    GameFrameEntry::GetModule<Logic12>();
    struct Case {
        const char* message;
        void (*act)();
    };
    const Case cases[] = {
        {"You must get a Game Framework module, but 'outside.Stray' is not.",
         [] {
             GameFrameEntry::GetModule<outside::Stray>();
         }},
        {"You must get a Game Framework module, but 'outside.Stray' is not.",
         [] {
             GameFrameEntry::HaveModule<outside::Stray>();
         }},
        {"Can not find Game Framework module type 'GameFramework.entry_test.Unlisted'.",
         [] {
             GameFrameEntry::GetModule<Unlisted>();
         }},
        {"Can not find Game Framework module type 'GameFramework.entry_test.Unlisted'.",
         [] {
             GameFrameEntry::ShutdownModule<Unlisted>();
         }},
        {"Can not create module 'GameFramework.entry_test.WithoutBase'.",
         [] {
             GameFrameEntry::GetModule<WithoutBase>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.act();
            ADD_FAILURE() << "no exception";
        } catch (const GameFrameworkException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Checked after each case, so a refused request that left a half-made module behind would
        // show up at the case that caused it.
        EXPECT_EQ(Order(), std::vector<std::string>{"Logic12"});
    }
}

// The boot's way of initialising: the next module only in the frame after the previous one
// reported completion.
TEST_F(GameFrameEntryTest, InitialisesOneModulePerFrameThroughTheCallbacks) {
    GameFrameEntry::GetModule<Version130>();
    Bundle120* slow = GameFrameEntry::GetModule<Bundle120>();
    slow->completeAtOnce = false;
    GameFrameEntry::GetModule<Logic12>();

    auto queue = GameFrameEntry::GetAllModule();
    bool ready = true;
    std::vector<std::string> frames;
    for (int frame = 0; frame < 6; ++frame) {
        Journal().clear();
        if (ready && !queue.empty()) {
            // Has to be cleared before Initialize: a module that completes at once runs the
            // callback inside the call, and clearing afterwards would lose that report and stall
            // the loop.
            ready = false;
            GameFrameEntry::Initialize(*queue.front(), [&ready] { ready = true; });
            queue.pop();
        }
        // Bundle120 begins in frame 1 and reports after the entry for frame 2 is taken, so frame 2
        // shows a dash and Logic12 follows in frame 3. The queue is empty after that.
        frames.push_back(Journal().empty() ? "-" : Journal().front());
        if (frame == 2) {
            slow->Complete();  // its loading finishes later in this frame
        }
    }
    EXPECT_EQ(frames,
              (std::vector<std::string>{"Version130.init", "Bundle120.init", "-", "Logic12.init", "-", "-"}));
    EXPECT_TRUE(slow->IsInitialized);

    // Asked again, an initialised module completes at once.
    bool again = false;
    // completeAtOnce is still false here, so the completion comes from IsInitialized alone.
    GameFrameEntry::Initialize(*slow, [&again] { again = true; });
    EXPECT_TRUE(again);
}

TEST_F(GameFrameEntryTest, StartsUpdatesAndShutsDownInListOrder) {
    GameFrameEntry::GetModule<Logic12>();
    GameFrameEntry::GetModule<Version130>();
    GameFrameEntry::GetModule<Time60>();

    GameFrameEntry::Update(0.1f, 0.2f);
    GameFrameEntry::LateUpdate();
    EXPECT_TRUE(Journal().empty());  // not started yet
    EXPECT_FALSE(GameFrameEntry::IsStarted());

    GameFrameEntry::Start();
    EXPECT_TRUE(GameFrameEntry::IsStarted());
    GameFrameEntry::Update(0.1f, 0.2f);
    GameFrameEntry::LateUpdate();
    // Start, update and late update run from the highest priority to the lowest; shut-down runs
    // the other way, so Logic12 goes first and Version130 last.
    GameFrameEntry::Shutdown();
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "Version130.start", "Time60.start", "Logic12.start", "Version130.update(1,2)",
                             "Time60.update(1,2)", "Logic12.update(1,2)", "Version130.late", "Time60.late",
                             "Logic12.late", "Logic12.shutdown", "Time60.shutdown", "Version130.shutdown"}));

    // Shutdown empties the list but does not reset the started flag. Update after it finds no
    // module to call.
    EXPECT_TRUE(GameFrameEntry::IsStarted());
    EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());
    Journal().clear();
    GameFrameEntry::Update(0.1f, 0.1f);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(GameFrameEntry::HaveModule<Time60>(), nullptr);
}

TEST_F(GameFrameEntryTest, AFailingStartLeavesTheEntryNotStarted) {
    GameFrameEntry::GetModule<Version130>();
    GameFrameEntry::GetModule<FailingStart>();
    GameFrameEntry::GetModule<Logic12>();
    // The exception leaves Start at the second of three modules: Version130 has started, Logic12
    // is never reached, and the started flag stays false.
    EXPECT_THROW(GameFrameEntry::Start(), GameFrameworkException);
    EXPECT_FALSE(GameFrameEntry::IsStarted());
    EXPECT_EQ(Journal(), std::vector<std::string>{"Version130.start"});
}

TEST_F(GameFrameEntryTest, ShutdownModuleTakesTheModuleOutFirst) {
    GameFrameEntry::GetModule<Version130>();
    GameFrameEntry::GetModule<Time60>();
    GameFrameEntry::ShutdownModule<Logic12>();  // none: nothing happens
    EXPECT_TRUE(Journal().empty());

    GameFrameEntry::Start();
    Journal().clear();
    // A module that shuts itself down during its own update, and one created meanwhile: the
    // frame goes on over the modules it began with, and the new one waits for the next frame.
    GameFrameEntry::GetModule<Version130>()->onUpdate = [] {
        GameFrameEntry::ShutdownModule<Version130>();
        GameFrameEntry::GetModule<Bundle120>();
    };
    // Bundle120 has a higher priority than Time60 and already stands before it in the list, yet it
    // gets no update in this walk.
    GameFrameEntry::Update(0.1f, 0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Version130.update(1,1)", "Version130.shutdown",
                                                   "Time60.update(1,1)"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"Bundle120", "Time60"}));
}

TEST_F(GameFrameEntryTest, AModuleThatLeavesDuringAWalkLivesUntilTheWalkEnds) {
    GameFrameEntry::GetModule<Version130>();
    GameFrameEntry::GetModule<Time60>();
    GameFrameEntry::Start();
    const std::weak_ptr<const bool> version = GameFrameEntry::GetModule<Version130>()->Life();
    const std::weak_ptr<const bool> time = GameFrameEntry::GetModule<Time60>()->Life();
    std::vector<bool> seen;
    // Version130 shuts the whole entry down; Time60, later in the walk, goes with it.
    GameFrameEntry::GetModule<Version130>()->onUpdate = [&] {
        // The running lambda is stored in Version130 itself, so destroying the module here would
        // destroy the lambda's captures while they are in use.
        GameFrameEntry::Shutdown();
        // Both tokens are sampled after Shutdown has returned but still inside Update, the moment
        // at which the modules are out of the list and yet alive.
        seen = {!version.expired(), !time.expired()};
    };
    GameFrameEntry::Update(0.1f, 0.1f);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(version.expired());
    EXPECT_TRUE(time.expired());
    EXPECT_TRUE(Order().empty());

    // Outside a walk a module goes at once.
    GameFrameEntry::GetModule<Logic12>();
    const std::weak_ptr<const bool> logic = GameFrameEntry::GetModule<Logic12>()->Life();
    GameFrameEntry::ShutdownModule<Logic12>();
    EXPECT_TRUE(logic.expired());
}

}  // namespace

namespace {

TEST(GameFrameEntryCommonSettingsTest, SetsFrameRateScreenSleepAndNumberFormat) {
    // Changes process-wide state. std::locale() copies the current global locale, and the name C
    // is the classic one, which writes decimals with a point.
    GameFramework::GameFrameEntry::CommonSettings();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_EQ(std::locale().name(), "C");
}

}  // namespace
