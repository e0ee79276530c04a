#include "tests/e2e/TestMineGameMain.h"

#include <typeinfo>

#include "engine/Destroy.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalEventType.h"

namespace e2e {

TOWER_REGISTER_TYPE(e2e::TestMineGameMain, type) {
    type.Base<engine::Component>();
}

std::vector<std::string> TestMineGameMain::ModuleNames() {
    return {"GameFramework.VersionMondule",  "GameFramework.AssetbundleModule",
            "GameFramework.ResourcesModule", "GameFramework.UIModule",
            "GameFramework.TimeModule",      "GameFramework.FsmManager",
            "GameFramework.ProcedureManager"};
}

TestMineGameMain* TestMineGameMain::Current() {
    for (engine::SceneObject* root : engine::SceneManager::PersistentScene().RootObjects()) {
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
    queue_ = GameFramework::GameFrameEntry::GetAllModule();
    initializing_ = true;
    next_ = true;
}

void TestMineGameMain::Update() {
    if (initializing_ && next_) {
        next_ = false;
        if (queue_.empty()) {
            initializing_ = false;
            GameFrameInitOver();
        } else {
            InitializeNext();
        }
    }
    if (tablesRead) {
        GameFramework::GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    } else {
        GameFramework::GameFrameEntry::ResourcesModuleUpdate(engine::Time::DeltaTime(),
                                                             engine::Time::UnscaledDeltaTime());
    }
}

void TestMineGameMain::InitializeNext() {
    GameFramework::GameFrameModule* module = queue_.front();
    queue_.pop();
    initialised.push_back(
        {std::string(engine::TypeRegistry::Find(typeid(*module))->FullName()), engine::Time::FrameCount()});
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
    tablesRead = true;
}

void TestMineGameMain::OnReadyExitGame(const GameFramework::MsgArgs*) {
    engine::Destroy(GetObject());
}

void TestMineGameMain::OnDestroy() {
    GameFramework::MsgDispatcher::RemoveEventListener(
        GameFramework::GlobalEventType::ReadyExitGame,
        GameFramework::EventHandler(this, &TestMineGameMain::OnReadyExitGame));
}

}  // namespace e2e
