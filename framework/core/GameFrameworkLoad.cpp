/*
 * Runs the start-up scene: it shuts down the previous game's modules, then decides between the
 * menu, the platform's hub and a game. For a game it creates the loading modules, initialises them
 * one after another, and at last starts them and requests the main scene. Control passes through
 * two flags: a module's completion callback merely raises InitializeNextGameFrameModule, and
 * Update picks it up to take the next step.
 */
#include "framework/core/GameFrameworkLoad.h"

#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/PresentationServices.h"
#include "framework/core/ResourcesServices.h"
#include "framework/core/SdkServices.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::GameFrameworkLoad, type) {
    type.Base<engine::Component>();
}

TOWER_REGISTER_RESET(GameFrameworkLoad, [] { GameFrameworkLoad::IsFirstEnterLoadScene = true; })

void GameFrameworkLoad::RegisterScene() {
    // LoadScene comes through here on each call, so a repeated registration is filtered out.
    if (engine::SceneManager::Has(kSceneName)) {
        return;
    }
    engine::SceneManager::Register(std::string(kSceneName), [] {
        engine::SceneObject::Create(std::string(kSceneName))->AddComponent<GameFrameworkLoad>();
    });
}

void GameFrameworkLoad::LoadScene() {
    RegisterScene();
    engine::SceneManager::LoadScene(std::string(kSceneName));
}

void GameFrameworkLoad::Awake() {
    PresentationServices::Get().CloseAllNow();
}

void GameFrameworkLoad::Start() {
    // The bridge keeps the callback past this scene, so it holds the component weakly.
    SdkServices::Instance().AdddStartGameAction(
        [self = engine::Ref<GameFrameworkLoad>(this)](const std::string& gameName) {
            GameFrameworkLoad* boot = self.Get();
            if (boot == nullptr || boot->IsDestroyed()) {
                CLog::Warning("启动场景已不在，忽略平台层启动游戏需求:" + gameName);
                return;
            }
            boot->OnStartGameRequest(gameName);
        });
    CLog::Log("进入到GameFrameworkLoad场景");
    // Comes before the choice below, so that StartEngineGame creates new modules instead of
    // finding the last game's.
    GameFrameEntry::Shutdown();

    if (GameFrameEntry::IsGoGameMenu) {
        if (GlobalData::MineAppName == "-1") {
            SdkServices::Instance().GoUnionGameHome();
        } else if (!GameFrameEntry::GameMenuSceneName.empty()) {
            engine::SceneManager::LoadScene(GameFrameEntry::GameMenuSceneName);
        } else {
            CLog::Error("游戏菜单场景是空的");
        }
    } else if (GlobalData::MineAppName != "-1") {
        StartEngineGame();
    } else if (IsFirstEnterLoadScene) {
        // The platform's start-game request starts the game.
        IsFirstEnterLoadScene = false;
    } else {
        SdkServices::Instance().ShowUnionGame(GlobalData::EngineType, GlobalData::GameName);
    }
}

void GameFrameworkLoad::OnStartGameRequest(const std::string& gameName) {
    // The name becomes the game's folder name. A request without a name leaves the game's name to
    // the data path, which the device folders check themselves.
    if (!gameName.empty() && !GamePath::IsValidFolderName(gameName)) {
        CLog::Error("平台层启动游戏的名字不能用作文件夹名，不启动游戏:[" + gameName + "]");
        return;
    }
    GlobalData::MineAppName = gameName;
    StartEngineGame();
}

void GameFrameworkLoad::StartEngineGame() {
    // Holds Update back while the modules are created and queued.
    IsStartInitialize = false;
    AppSetting::SetMineGameName(GlobalData::MineAppName);
    ResourcesServices& services = ResourcesServices::Instance();
    for (const std::string& name : services.LoadingModuleNames()) {
        GameFrameEntry::GetModule(name);
    }
    // A snapshot in list order: a module created later, say from an OnInit, is not initialised
    // through this queue.
    queue = GameFrameEntry::GetAllModule();
    IsStartInitialize = true;
    // A report left from an earlier start must not skip this one's first module.
    InitializeNextGameFrameModule = false;
    InitializeNext();
}

void GameFrameworkLoad::InitializeNext() {
    if (queue.empty()) {
        // With no modules at all, the next Update still has to see a report, or the start would
        // never finish.
        InitializeNextGameFrameModule = true;
        return;
    }
    GameFrameModule* module = queue.front();
    queue.pop();
    // A module may report long after this component is gone.
    GameFrameEntry::Initialize(*module, [self = engine::Ref<GameFrameworkLoad>(this)] {
        if (GameFrameworkLoad* boot = self.Get()) {
            boot->OneGameFrameModuleInitializeOver();
        }
    });
}

void GameFrameworkLoad::OneGameFrameModuleInitializeOver() {
    // Just a flag is raised, so modules that complete at once do not nest their calls. With three
    // such modules, the first is initialised in StartEngineGame, the next two in the following two
    // Updates, and the third Update starts the game.
    InitializeNextGameFrameModule = true;
}

void GameFrameworkLoad::Update() {
    if (!IsStartInitialize || !InitializeNextGameFrameModule) {
        return;
    }
    // Cleared before InitializeNext, since a module may report during that call and its report
    // must survive.
    InitializeNextGameFrameModule = false;
    if (queue.empty()) {
        IsStartInitialize = false;
        GameFrameInitOver();
        return;
    }
    InitializeNext();
}

void GameFrameworkLoad::GameFrameInitOver() {
    CLog::Log("模块Initialize完成");
    StartMineGame();
}

void GameFrameworkLoad::StartMineGame() {
    // Start must come first, because ResourcesModuleUpdate returns without doing anything until
    // the entry has started.
    GameFrameEntry::Start();
    ResourcesServices& services = ResourcesServices::Instance();
    services.LoadScene(*GameFrameEntry::GetModule(services.ResourcesModuleName()),
                       std::string(kMineGameMainScene));
    GameFrameEntry::ResourcesModuleUpdate(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

}  // namespace GameFramework
