/*
 * Runs the game logic module through the framework's real initialise, start, update and shut-down
 * calls and compares the order in which things happen. A stub module, a data manager and three
 * controllers all write into one shared journal, which is cleared before each test. Controllers
 * are registered after the modules have started, and InitCtrl then initialises the data managers
 * followed by the controllers. The later tests change the controller list while it is in use, up
 * to shutting the framework down from inside an update.
 */
#include "framework/resources/MineGameLogicModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "framework/core/AppSetting.h"
#include "framework/core/ControlBase.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GamePath.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/ModelRegister.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace GameFramework::logic_test {

// One list for the whole process, built on first use, so the registered types can write to it
// without being handed a reference.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A module that updates before the game logic module.
class Time60 final : public GameFrameModule {
public:
    // The higher priority puts this module first in updates and last at shut-down, which the
    // expected journals below rely on.
    int Priority() const override { return 60; }

protected:
    void OnInit() override { CompleteInitialize(); }
    void OnStart() override {}
    void OnUpdate(float, float) override { Journal().push_back("Time.update"); }
    void OnShutdown() override { Journal().push_back("Time.shutdown"); }
};
TOWER_REGISTER_TYPE(GameFramework::logic_test::Time60, type) {
    type.Base<GameFrameModule>();
}

// A data manager of the test's game that notes where the pool runs.
class JournalManager final : public DataManagerBase {
public:
    void OnInit() override { Journal().push_back("pool.init"); }
    void OnSave() override { Journal().push_back("pool.save"); }
    void OnRelease() override { Journal().push_back("pool.release"); }
};
TOWER_REGISTER_TYPE(GameFramework::logic_test::JournalManager, type) {
    // The name in the mark is the same game name that SetUp gives AppSetting; keep the two equal.
    type.Base<DataManagerBase>().Mark(ModelRegister::kMark, ModelRegister{"TowerLogicTest", true});
}

// Passing Self on to ControlBase gives A, B and C a static instance each; without it they would
// share one.
template <class Self>
class JournalControl : public ControlBase<Self>, public IControl {
public:
    explicit JournalControl(std::string label) : label_(std::move(label)) {}
    bool ActiveUpdate() const override { return active_; }
    void ActiveUpdate(bool active) override { active_ = active; }
    void OnInit() override {
        Journal().push_back(label_ + ".init");
        // Calling an empty std::function throws, so the hook is tested first. The journal entry is
        // written before it, so whatever the hook notes comes after.
        if (onInit) {
            onInit();
        }
    }
    void Updata(float elapse, float real) override {
        // std::to_string prints six decimals, so 0.5 appears as "0.500000" in the expected
        // journals.
        Journal().push_back(label_ + ".update " + std::to_string(elapse) + " " + std::to_string(real));
        if (onUpdate) {
            onUpdate();
        }
    }
    // Drops the class's own instance, so the module's list may hold the last one.
    static void DropInstance() { ControlBase<Self>::instance.reset(); }
    void OnDispose() override { Journal().push_back(label_ + ".dispose"); }

    std::function<void()> onInit;
    std::function<void()> onUpdate;

private:
    std::string label_;
    bool active_ = true;
};

class A final : public JournalControl<A> {
public:
    A() : JournalControl("A") {}
};
class B final : public JournalControl<B> {
public:
    B() : JournalControl("B") {}
};
class C final : public JournalControl<C> {
public:
    C() : JournalControl("C") {}
};

class MineGameLogicModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        AppSetting::SetMineGameName("TowerLogicTest");
        GamePath::Instance().FindMineGamePath();
    }

    // The modules as the game's main object brings them up: created, initialised, started.
    MineGameLogicModule& StartModules() {
        // Created before Time60 although it updates after it: priority decides the order, not
        // creation.
        MineGameLogicModule* logic = GameFrameEntry::GetModule<MineGameLogicModule>();
        GameFrameEntry::GetModule<Time60>();
        bool done = false;
        // The flag is checked right after the call with no frame stepped, so initialisation has to
        // finish inside Initialize.
        GameFrameEntry::Initialize(*logic, [&done] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_TRUE(logic->IsInitialized);
        GameFrameEntry::Initialize(*GameFrameEntry::GetModule<Time60>(), [] {});
        GameFrameEntry::Start();
        return *logic;
    }

    testing_support::Harness harness;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(MineGameLogicModuleTest, ControllersRunInRegistrationOrderAroundTheDataManagers) {
    MineGameLogicModule& logic = StartModules();
    logic.RegisterLogicCtr(ControlBase<A>::I());
    logic.RegisterLogicCtr(ControlBase<B>::I());
    logic.RegisterLogicCtr(ControlBase<C>::I());
    // B's flag is its own business: it is updated all the same.
    ControlBase<B>::I()->ActiveUpdate(false);
    logic.InitCtrl();
    GameFrameEntry::Update(0.5f, 0.25f);
    GameFrameEntry::Shutdown();

    EXPECT_EQ(Journal(),
              (std::vector<std::string>{
                  "pool.init", "A.init", "B.init", "C.init",
                  "Time.update",  // higher priority first
                  "A.update 0.500000 0.250000", "B.update 0.500000 0.250000", "C.update 0.500000 0.250000",
                  // the game logic module shuts down first; its data managers before its controllers
                  "pool.save", "pool.release", "A.dispose", "B.dispose", "C.dispose", "Time.shutdown"}));
    // Shutting down empties the pool's list but leaves the list itself in place.
    EXPECT_NE(DataManagerPool::Instance().Managers(), nullptr);
    EXPECT_TRUE(DataManagerPool::Instance().Managers()->empty());
}

TEST_F(MineGameLogicModuleTest, ControllersRegisteredTwiceOrDuringInitialisationRunToo) {
    MineGameLogicModule& logic = StartModules();
    const std::shared_ptr<A> a = ControlBase<A>::I();
    // Registers C from within A's init while InitCtrl is walking the list. The first call sees two
    // entries and adds C; the second sees three and adds nothing. InitCtrl must therefore cope
    // with a list that grows under it and still reach the new entry.
    a->onInit = [&logic] {
        if (logic.Controllers().size() < 3) {
            logic.RegisterLogicCtr(ControlBase<C>::I());
        }
    };
    logic.RegisterLogicCtr(a);
    // Registration does not filter duplicates: A stands in the list twice and is initialised
    // twice.
    logic.RegisterLogicCtr(a);
    logic.InitCtrl();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"pool.init", "A.init", "A.init", "C.init"}));

    // A second initialisation starts an empty list.
    GameFrameEntry::Initialize(logic, [] {});
    EXPECT_TRUE(logic.Controllers().empty());

    // The singletons outlive the shut-down.
    GameFrameEntry::Shutdown();
    EXPECT_EQ(ControlBase<A>::I(), a);
}

TEST_F(MineGameLogicModuleTest, AControllerThatShutsTheFrameworkDownInItsUpdateOutlivesIt) {
    MineGameLogicModule& logic = StartModules();
    logic.RegisterLogicCtr(ControlBase<A>::I());
    logic.RegisterLogicCtr(ControlBase<B>::I());
    logic.InitCtrl();
    // A weak pointer watches A without keeping it alive; a shared one here would make the check
    // below pass by itself.
    std::weak_ptr<A> a = ControlBase<A>::I();
    bool aliveAfterShutdown = false;
    // Drops the static instance first and then, through the shut-down, the module's list. What
    // remains to keep A alive is the reference held by the running update, without which this hook
    // would be destroyed while it executes.
    ControlBase<A>::I()->onUpdate = [&] {
        A::DropInstance();
        GameFrameEntry::Shutdown();
        // The update is still under way: neither A nor the module may be gone yet.
        aliveAfterShutdown = !a.expired();
        Journal().push_back("A.after shutdown");
    };
    // Removes the entries from initialisation, so the journal compared below starts with the
    // update.
    Journal().clear();
    GameFrameEntry::Update(0.5f, 0.25f);

    EXPECT_TRUE(aliveAfterShutdown);
    // Once Update has returned, nothing may hold A any longer; a reference kept beyond the call
    // would show here as a leak.
    EXPECT_TRUE(a.expired());
    // B, dropped with the list, is not updated.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Time.update", "A.update 0.500000 0.250000", "pool.save",
                                                   "pool.release", "A.dispose", "B.dispose", "Time.shutdown",
                                                   "A.after shutdown"}));
}

}  // namespace GameFramework::logic_test
