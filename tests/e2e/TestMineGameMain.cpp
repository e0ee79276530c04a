/*
 * Runs the framework's start-up as a chain of steps spread over frames, steered by three flags.
 * Awake creates the modules and takes them into a queue; Update then initialises one module each
 * time next_ is set, and the completion callback sets it again. Once the queue is found empty, the
 * entry is started and the configuration bundle requested, and its arrival fills the tables. A
 * routine sets tablesRead last, which switches Update from the resources module alone to the whole
 * entry.
 */
#include "tests/e2e/TestMineGameMain.h"

#include <typeinfo>

#include "engine/Destroy.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalEventType.h"
#include "framework/resources/ConfigRead.h"
#include "framework/resources/ResLoadHelper.h"

namespace e2e {

TOWER_REGISTER_TYPE(e2e::TestMineGameMain, type) {
    type.Base<engine::Component>();
}
TOWER_REGISTER_TYPE(e2e::BootLevel, type) {
    type.Base<GameFramework::BaseConfig>().Field("id", &BootLevel::id).Field("name", &BootLevel::name);
}
TOWER_REGISTER_TYPE(e2e::BootAudio, type) {
    type.Base<GameFramework::BaseConfig>().Field("id", &BootAudio::id).Field("res", &BootAudio::res);
}
TOWER_REGISTER_TYPE(e2e::BootSetting, type) {
    type.Base<GameFramework::BaseConfig>().Field("totalLevelNum", &BootSetting::totalLevelNum);
}
TOWER_REGISTER_TYPE(e2e::BootWords, type) {
    type.Base<GameFramework::BaseConfig>();
}

// This order is only the one in which Awake asks for the modules. They are initialised in the
// order of the queue that GetAllModule returns.
std::vector<std::string> TestMineGameMain::ModuleNames() {
    return {"GameFramework.VersionMondule",   "GameFramework.AssetbundleModule",
            "GameFramework.ResourcesModule",  "GameFramework.UIModule",
            "GameFramework.TimeModule",       "GameFramework.FsmManager",
            "GameFramework.ProcedureManager", "GameFramework.MineGameLogicModule"};
}

TestMineGameMain* TestMineGameMain::Current() {
    for (engine::SceneObject* root : engine::SceneManager::PersistentScene().RootObjects()) {
        // Destroying an object can leave its component reachable for a while, so one already
        // marked destroyed is passed over. Only the roots' own components are looked at, which
        // suffices for a component that sits on a root object.
        if (auto* main = root->GetComponent<TestMineGameMain>(); main != nullptr && !main->IsDestroyed()) {
            return main;
        }
    }
    return nullptr;
}

void TestMineGameMain::Awake() {
    engine::MarkPersistent(GetObject());
    for (const std::string& name : ModuleNames()) {
        GameFramework::GameFrameEntry::GetModule(name);
    }
    GameFramework::MsgDispatcher::AddEventListener(
        GameFramework::GlobalEventType::ReadyExitGame,
        GameFramework::EventHandler(this, &TestMineGameMain::OnReadyExitGame));
    // Taken after every module has been requested, because one created later would be missing from
    // this queue. Popping from queue_ uses up only this member's own contents.
    queue_ = GameFramework::GameFrameEntry::GetAllModule();
    initializing_ = true;
    // No module has reported yet, so the flag is set by hand to let the first Update begin.
    next_ = true;
}

void TestMineGameMain::Update() {
    if (initializing_ && next_) {
        // Cleared before InitializeNext, since a module may report completion from within
        // Initialize. Clearing it afterwards would wipe out that report and the start would stall.
        // With eight queued modules that all report at once, frames 1 to 8 initialise them and
        // frame 9 finds the queue empty.
        next_ = false;
        if (queue_.empty()) {
            initializing_ = false;
            GameFrameInitOver();
        } else {
            InitializeNext();
        }
    }
    // Evaluated in every frame, also while modules are still being initialised, so the resources
    // module is updated throughout the start.
    if (tablesRead) {
        GameFramework::GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    } else {
        GameFramework::GameFrameEntry::ResourcesModuleUpdate(engine::Time::DeltaTime(),
                                                             engine::Time::UnscaledDeltaTime());
    }
}

// Needs a non-empty queue, which Update checks first. The step is recorded before Initialize is
// called, so a module's entry in initialised comes before its report even if it completes
// immediately. typeid on the dereferenced pointer gives the module's actual class, which must be
// registered for its name to be found.
void TestMineGameMain::InitializeNext() {
    GameFramework::GameFrameModule* module = queue_.front();
    queue_.pop();
    initialised.push_back(
        {std::string(engine::TypeRegistry::Find(typeid(*module))->FullName()), engine::Time::FrameCount()});
    // The callback holds a Ref instead of this, because the component may be destroyed before the
    // module reports; the report is then dropped.
    GameFramework::GameFrameEntry::Initialize(*module, [self = engine::Ref<TestMineGameMain>(this)] {
        if (TestMineGameMain* main = self.Get()) {
            main->reports.push_back(engine::Time::FrameCount());
            main->next_ = true;
        }
    });
}

void TestMineGameMain::GameFrameInitOver() {
    GameFramework::GameFrameEntry::Start();
    modulesReady = true;
    GameFramework::ResLoadHelper::LoadAsset(
        GameFramework::ConfigRead::configAssetbundle,
        GameFramework::LoadAssetCompleteHandler(this, &TestMineGameMain::ConfigLoadOver));
}

// A null bundle ends the start here: tablesRead stays false and Update goes on with the resources
// module alone. Otherwise each table is read by a different reader. The first two record their
// size even if it is 0, while the last two leave no entry in tables when their reader returns
// nothing.
void TestMineGameMain::ConfigLoadOver(const std::shared_ptr<GameFramework::ResourcesInfo>& bundle) {
    using GameFramework::ConfigRead;
    if (!bundle) {
        GameFramework::CLog::Error("the configuration bundle did not load");
        return;
    }
    configBundle = bundle;
    // Set before the first read, because the read calls are given no bundle of their own.
    ConfigRead::configRes = bundle;
    GameFramework::ConfigDictionary<BootLevel> levels;
    ConfigRead::readConfig(levels);
    tables[ConfigRead::AssetName<BootLevel>()] = levels.size();
    GameFramework::ConfigDictionary<BootAudio> audio;
    ConfigRead::readConfigByEngineJson(audio);
    tables[ConfigRead::AssetName<BootAudio>()] = audio.size();
    if (const std::optional<BootSetting> one = ConfigRead::readConfigVByEngineJson<BootSetting>()) {
        tables[ConfigRead::AssetName<BootSetting>()] = 1;
        setting = one->totalLevelNum;
    }
    if (const auto words = ConfigRead::readConfigB<BootWords>()) {
        tables[ConfigRead::AssetName<BootWords>()] = words->size();
    }
    StartRoutine(WaitForTables());
}

engine::Routine TestMineGameMain::WaitForTables() {
    co_await GameFramework::ConfigRead::waitLoadComplate();
    tablesRead = true;
}

void TestMineGameMain::OnReadyExitGame(const GameFramework::MsgArgs*) {
    engine::Destroy(GetObject());
}

// Builds the handler anew from the same object and method as in Awake, so removal depends on
// handlers being matched by these and not by identity.
void TestMineGameMain::OnDestroy() {
    GameFramework::MsgDispatcher::RemoveEventListener(
        GameFramework::GlobalEventType::ReadyExitGame,
        GameFramework::EventHandler(this, &TestMineGameMain::OnReadyExitGame));
}

}  // namespace e2e
